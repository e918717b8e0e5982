// The rules every command shares, tried on each: the width of a row, a
// header with none of its columns, an over-long row inside quotes, figures
// written whole, --columns, streaming, --jobs, -o and the cells.
#include "../deal_files/textbook_json.hpp"
#include "batch_process.hpp"
#include "output_text.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace zembranox::batch {
namespace {

using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;

// A command, its header and a row it computes without a problem (the
// worked example, the market's Ginnie pool at 150 PSA and its month of
// factors, the defaults example B, a premium pool's OAS on four paths), each
// row named by its first column.
struct Sample {
    std::string name;
    std::vector<std::string> words;  // the command and its own options
    std::string header;
    std::string row;
    std::vector<std::pair<std::string, std::string>> files{};  // read besides the rows: a name and its text
};

void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.name; }

const std::vector<Sample> samples{
    {"loans", {}, "id,principal,rate,months,yield,price", "a,100000,9.5,300,8.37,105000"},
    {"table",
     {"table", "--speeds", "0,10", "--prices", "100,105"},
     "id,principal,rate,months,yield,price",
     "a,100000,9.5,300,8.37,105000"},
    {"price", {"price"}, "id,settle,delay,gross,net,wam,speed,price", "p,1999-03-01,45,9.5,9.0,360,150 PSA,100"},
    {"flows", {"flows"}, "id,gross,net,wam,speed", "f,9.5,9.0,12,150 PSA"},
    {"implied", {"implied"}, "id,settle,delay,gross,net,wam,price,yield", "i,1999-03-01,45,9.5,9.0,360,100,9.10674822"},
    {"spread",
     {"spread", "--curve", "curve.csv"},
     "id,settle,delay,gross,net,wam,speed,price",
     "s,1999-03-01,45,9.5,9.0,360,150 PSA,100",
     {{"curve.csv", "tenor,par_yield\n0.5,4.6\n1,4.8\n2,5.0\n5,5.2\n10,6.0\n30,6.5\n"}}},
    {"total_return",
     {"total-return"},
     "id,settle,delay,gross,net,wam,speed,price,horizon,reinvestment",
     "t,1999-03-01,45,9.5,9.0,360,150 PSA,100,1999-06-01,8"},
    {"historical_speed",
     {"historical-speed"},
     "id,wac,original_term,wam,age,start_factor,end_factor",
     "h,9.5,359,344,16,0.85150625,0.84732282"},
    {"period_speed",
     {"period-speed", "--group", "id"},
     "id,original_face,wac,original_term,wam,age,start_factor,end_factor",
     "g,1000000,9.5,359,344,16,0.85150625,0.84732282"},
    {"default_flows",
     {"default-flows", "--totals"},
     "id,balance,wac,wam,age,prepayment,default,lag,severity",
     "d,100000000,8,360,0,150 PSA,100 SDA,12,20"},
    {"oas",
     {"oas", "--curve", ZEMBRANOX_SOURCE_DIR "/tests/batch/treasuries.csv", "--paths", "4"},
     "id,settle,delay,gross,net,wam,price",
     "o,1999-03-01,45,9.5,9.0,360,104"},
};

// The files the sample reads besides its rows, written into the folder.
void prepare(const BatchFolder& folder, const Sample& sample) {
    for (const auto& [name, text] : sample.files) folder.write(name, text);
}

// What the folder should hold: `names` and the sample's files.
std::vector<std::string> filesWith(const Sample& sample, std::vector<std::string> names) {
    for (const auto& file : sample.files) names.push_back(file.first);
    std::sort(names.begin(), names.end());
    return names;
}

std::string program(const Sample& sample) {
    return sample.words.empty() ? "zembranox-batch" : "zembranox-batch " + sample.words.front();
}

std::vector<std::string> line(const Sample& sample, const std::vector<std::string>& more) {
    std::vector<std::string> all = sample.words;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

std::size_t fieldCount(const std::string& header) {
    return static_cast<std::size_t>(std::count(header.begin(), header.end(), ',')) + 1;
}

class EveryCommand : public ::testing::TestWithParam<Sample> {};

// One field too many or too few is the row's problem, said for the line,
// whatever the command: never figures under the wrong names.
TEST_P(EveryCommand, RefusesARowOfAnotherWidth) {
    const Sample& c = GetParam();
    BatchFolder folder;
    prepare(folder, c);
    folder.write("in.csv", c.header + "\n" + c.row + "\n" + c.row + ",x\n" + c.row.substr(0, c.row.rfind(',')) + "\n");
    const Finished run = folder.run(line(c, {"in.csv"}));
    EXPECT_EQ(run.status, 1) << run.out;
    const std::string width = std::to_string(fieldCount(c.header));
    const std::vector<std::string> said = lines(run.err);
    ASSERT_EQ(said.size(), 2u) << run.err;
    EXPECT_TRUE(said[0].starts_with("in.csv: line 3: ")) << said[0];
    EXPECT_TRUE(said[0].ends_with("expected " + width + " fields, found " + std::to_string(fieldCount(c.header) + 1)))
        << said[0];
    EXPECT_TRUE(said[1].ends_with("expected " + width + " fields, found " + std::to_string(fieldCount(c.header) - 1)))
        << said[1];
}

// Status 2 and a message before anything is written: an --output file from
// before stays as it was, and nothing else is left beside it.
TEST_P(EveryCommand, EmptyInputOrAHeaderWithNoneOfItsColumnsKeepsTheOutput) {
    const Sample& c = GetParam();
    BatchFolder folder;
    prepare(folder, c);
    folder.write("out.csv", "an earlier run\n");
    for (const auto& [input, why] : {std::pair<std::string, std::string>{"", "no header row"},
                                     {"colour,shape\nred,round\n", "the header "}}) {
        folder.write("in.csv", input);
        const Finished run = folder.run(line(c, {"-o", "out.csv", "in.csv"}));
        EXPECT_EQ(run.status, 2) << why;
        EXPECT_TRUE(run.err.starts_with(program(c) + ": in.csv: " + why)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder.read("out.csv"), "an earlier run\n");
        EXPECT_EQ(folder.files(), filesWith(c, {"in.csv", "out.csv"}));
    }
}

// A row past --max-row-bytes inside a quoted field that holds what looks
// like rows: the reader goes on after the field's closing quote, so the
// row is refused once and no row is made of its inside.
TEST_P(EveryCommand, AnOverlongQuotedFieldMakesNoRowsOfItsInside) {
    const Sample& c = GetParam();
    BatchFolder folder;
    prepare(folder, c);
    const std::string rest = c.row.substr(c.row.find(','));
    folder.write("in.csv", c.header + "\n\"" + std::string(2000, 'x') + "\n" + c.row + "\n" + c.row + "\n\"" + rest +
                               "\n" + c.row + "\n");
    folder.write("alone.csv", c.header + "\n" + c.row + "\n");
    const Finished run = folder.run(line(c, {"--max-row-bytes", "1K", "in.csv"}));
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> said = lines(run.err);
    ASSERT_EQ(said.size(), 1u) << run.err;
    EXPECT_TRUE(said[0].starts_with("in.csv: line 2: ")) << said[0];
    EXPECT_TRUE(said[0].ends_with("longer than 1024 bytes, the most a row may hold (--max-row-bytes raises it)"));
    const Finished alone = folder.run(line(c, {"alone.csv"}));
    EXPECT_EQ(lines(run.out).back(), lines(alone.out).back());
}

// The same bytes on one thread as on four, for rows enough to share out.
TEST_P(EveryCommand, WritesTheSameOnAnyNumberOfJobs) {
    const Sample& c = GetParam();
    BatchFolder folder;
    prepare(folder, c);
    std::string many = c.header + "\n";
    for (int i = 0; i < 300; ++i) many += std::to_string(i) + c.row.substr(c.row.find(',')) + "\n";
    folder.write("in.csv", many);
    const Finished one = folder.run(line(c, {"--jobs", "1", "in.csv"}));
    const Finished four = folder.run(line(c, {"-j", "4", "in.csv"}));
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(four.status, 0) << four.err;
    EXPECT_EQ(one.out, four.out);
    EXPECT_GT(lines(one.out).size(), 2u);
}

// -o writes what standard output would get; "-o -" is standard output.
TEST_P(EveryCommand, OutputOptionForEveryCommand) {
    const Sample& c = GetParam();
    BatchFolder folder;
    prepare(folder, c);
    folder.write("in.csv", c.header + "\n" + c.row + "\n");
    const Finished plain = folder.run(line(c, {"in.csv"}));
    EXPECT_EQ(plain.status, 0) << plain.err;
    const Finished file = folder.run(line(c, {"-o", "out.csv", "in.csv"}));
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.out, "");
    EXPECT_EQ(folder.read("out.csv"), plain.out);
    const Finished dash = folder.run(line(c, {"-o", "-", "in.csv"}));
    EXPECT_EQ(dash.out, plain.out);
    EXPECT_EQ(folder.files(), filesWith(c, {"in.csv", "out.csv"}));
}

// Rows of 16,378 empty fields, as a spreadsheet exports them, run in an
// address space of 512 MiB (thread stacks and all): what a row costs is its
// bytes, not its count of fields.
TEST_P(EveryCommand, ManyEmptyFieldsTakeTheMemoryOfTheirBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit a limit on the address space";
#endif
    const Sample& c = GetParam();
    BatchFolder folder;
    prepare(folder, c);
    const std::string empty(16378 - fieldCount(c.header), ',');
    std::string wide = c.header + empty + "\n";
    for (int i = 0; i < 2048; ++i) wide += c.row + empty + "\n";
    folder.write("in.csv", wide);
    const Finished run = folder.run(line(c, {"--jobs", "2", "in.csv"}), "", {.memoryLimit = std::uint64_t{512} << 20});
    EXPECT_EQ(run.status, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryCommand, ::testing::ValuesIn(samples),
                         [](const ::testing::TestParamInfo<Sample>& info) { return info.param.name; });

// Every command but period-speed, whose rows are the groups written at the
// end: the header comes at once, and a row's lines while the feed is open.
TEST(EveryCommandStreams, RowsFromALiveFeedAppearAsTheyAreReady) {
    for (const Sample& c : samples) {
        if (c.name == "period_speed") continue;
        BatchFolder folder;
        prepare(folder, c);
        folder.startFed(line(c, {"--jobs", "2"}));
        const auto linesOut = [&](std::size_t count) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (lines(folder.outSoFar()).size() < count && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return lines(folder.outSoFar()).size();
        };
        const std::size_t preamble = c.name == "table" ? 0 : 1;
        folder.feed(c.header + "\n");
        EXPECT_EQ(linesOut(preamble), preamble) << c.name;
        folder.feed(c.row + "\n");
        EXPECT_GT(linesOut(preamble + 1), preamble) << c.name;
        const Finished run = folder.finish();
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
    }
}

// deal reads a deal, not rows: of the shared rules it keeps those that mean
// something to it. -o writes what standard output would get and keeps an
// earlier file when the deal is refused; any --jobs gives the same bytes;
// the options that say how rows are read are refused.
TEST(EveryCommandDeal, KeepsTheRulesThatApplyToADeal) {
    BatchFolder folder;
    folder.write("deal.json", deal_files::sequentialJson);
    folder.write("bad.json", "{\"collateral\": {}}");
    const std::vector<std::string> ask{"deal", "deal.json", "--speed", "165 PSA", "--speed", "300 PSA"};
    const Finished plain = folder.run(ask);
    EXPECT_EQ(plain.status, 0) << plain.err;
    for (const std::vector<std::string>& more : {std::vector<std::string>{"-o", "-"}, {"-j", "1"}, {"--jobs", "4"}}) {
        std::vector<std::string> words = ask;
        words.insert(words.end(), more.begin(), more.end());
        EXPECT_EQ(folder.run(words).out, plain.out) << more[0] << " " << more[1];
    }
    std::vector<std::string> toFile = ask;
    toFile.insert(toFile.end(), {"-o", "out.csv"});
    EXPECT_EQ(folder.run(toFile).out, "");
    EXPECT_EQ(folder.read("out.csv"), plain.out);
    toFile[1] = "bad.json";
    EXPECT_EQ(folder.run(toFile).status, 2);
    EXPECT_EQ(folder.read("out.csv"), plain.out);
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"bad.json", "deal.json", "out.csv"}));
    for (const std::vector<std::string>& rows : {std::vector<std::string>{"-c", "speed=pace"}, {"-d", "|"},
                                                 {"--max-row-bytes", "2K"}}) {
        std::vector<std::string> words = ask;
        words.insert(words.end(), rows.begin(), rows.end());
        EXPECT_EQ(folder.run(words).status, 2) << rows[0];
    }
}

// The field at `name` of each row after the header.
std::vector<std::string> column(const std::string& out, const std::string& name) {
    const auto rows = csvRecords(out);
    const auto at = std::find(rows.at(0).begin(), rows[0].end(), name) - rows[0].begin();
    std::vector<std::string> values;
    for (std::size_t i = 1; i < rows.size(); ++i) values.push_back(rows[i].at(static_cast<std::size_t>(at)));
    return values;
}

// Figures past any buffer are written whole; one that is not finite is
// written empty and its row says which, and nan and inf are never written.
TEST(EveryCommandFigures, AreWrittenWholeAndNeverNanOrInf) {
    struct Case {
        std::vector<std::string> words;
        std::string input;
        std::string figure;
        std::string shape;  // of the figure's text, or empty: it is not finite
        std::string message;
    };
    const Case cases[] = {
        // At -199 % a year the price is beyond 1e62 per 100.
        {{"price"},
         "pool,settle,delay,gross,net,wam,age,speed,yield\nx,1999-03-01,45,9.5,9.0,360,0,150 PSA,-199\n",
         "price",
         "[0-9]{100,}\\.[0-9]{6}",
         ""},
        {{"flows"},
         "balance,gross,net,wam,speed\n1e60,9.5,9,360,150 PSA\n",
         "end_balance",
         "[0-9]{60}\\.[0-9]{10}",
         ""},
        {{"total-return"},
         "settle,delay,gross,net,wam,speed,price,horizon,reinvestment\n"
         "1999-03-01,45,9.5,9.0,360,150 PSA,100,1999-06-01,1e308\n",
         "horizon_value",
         "[0-9]{70,}\\.[0-9]{6}",
         ""},
        {{"historical-speed"},
         "pool,wac,original_term,wam,age,start_factor,end_factor\n"
         "A,1e-14,359,344,16,0.85150625,0.84732282\n",
         "smm",
         "[0-9.]+",
         ""},
        {{"default-flows", "--totals"},
         "pool,balance,wac,wam,age,prepayment,default,lag,severity\n"
         "B,1e308,8,360,0,150 PSA,100 SDA,12,20\n",
         "cumulative_default_rate",
         "",
         "arithmetic failure: cumulative_default_rate is not a finite number"},
    };
    BatchFolder folder;
    for (const Case& c : cases) {
        const Finished run = folder.run(c.words, c.input);
        EXPECT_EQ(run.status, c.shape.empty() ? 1 : 0) << c.figure << ": " << run.err;
        EXPECT_EQ(run.out.find('\0'), std::string::npos) << c.figure;
        EXPECT_FALSE(std::regex_search(run.out, std::regex("\\b(-?nan|inf)\\b"))) << run.out;
        const std::vector<std::string> figures = column(run.out, c.figure);
        ASSERT_FALSE(figures.empty()) << run.out;
        if (c.shape.empty()) {
            EXPECT_EQ(figures[0], "");
            EXPECT_EQ(column(run.out, "message")[0], c.message);
            EXPECT_EQ(run.err, "standard input: line 2: " + c.message + "\n");
        } else {
            EXPECT_TRUE(std::regex_match(figures[0], std::regex(c.shape))) << figures[0];
        }
    }
}

// The map is one: each column gets its name from the file's names as they
// were, whatever order the pairs or the columns come in, and the figures
// are those of the file named plainly.
TEST(EveryCommandColumns, MapAllAtOnce) {
    struct Case {
        std::vector<std::string> words;
        std::string plain;    // header and row
        std::string renamed;  // the same values under other names, two of them swapped
        std::string map;
        std::size_t figures;  // the fields at the end that are figures
    };
    const Case cases[] = {
        {{"--desk"},
         "id,principal,rate,months,age,yield,price\na,100000,9.5,300,24,8.37,105000\n",
         "id,principal,rate,term,months,yield,price\na,100000,9.5,300,24,8.37,105000\n",
         "months=term,age=months",
         14},
        {{"--desk"},
         "id,principal,rate,age,months,yield,price\na,100000,9.5,24,300,8.37,105000\n",
         "id,principal,rate,months,term,yield,price\na,100000,9.5,24,300,8.37,105000\n",
         "age=months,months=term",
         14},
        {{"price"},
         "settle,delay,gross,net,wam,speed,price\n1999-03-01,45,9.5,9.0,360,150 PSA,100\n",
         "settle,delay,net,gross,wam,speed,price\n1999-03-01,45,9.5,9.0,360,150 PSA,100\n",
         "gross=net,net=gross",
         10},
        {{"historical-speed"},
         "wac,original_term,wam,age,start_factor,end_factor\n9.5,359,344,16,0.85150625,0.84732282\n",
         "wac,original_term,age,wam,start_factor,end_factor\n9.5,359,344,16,0.85150625,0.84732282\n",
         "wam=age,age=wam",
         9},
    };
    BatchFolder folder;
    for (const Case& c : cases) {
        const Finished plain = folder.run(c.words, c.plain);
        std::vector<std::string> mapped = c.words;
        mapped.insert(mapped.end(), {"-c", c.map});
        const Finished renamed = folder.run(mapped, c.renamed);
        EXPECT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(renamed.status, 0) << renamed.err;
        const std::vector<std::string> expected = csvRecords(plain.out).at(1), got = csvRecords(renamed.out).at(1);
        EXPECT_EQ(std::vector(got.end() - static_cast<std::ptrdiff_t>(c.figures), got.end()),
                  std::vector(expected.end() - static_cast<std::ptrdiff_t>(c.figures), expected.end()))
            << c.map;
    }
}

// A map whose result would name two columns alike, or a column the command
// writes, is refused before anything is written.
TEST(EveryCommandColumns, RefuseAResultWithDuplicateNames) {
    struct Case {
        std::vector<std::string> words;
        std::string header;
        std::string message;
    };
    const Case cases[] = {
        {{"-c", "principal=payment", "-f", "jsonl"}, "id,payment,rate,months,yield,price",
         "zembranox-batch: in.csv: the column \"payment\" is one this tool writes; rename it in the input"},
        {{"-c", "months=term"}, "id,principal,rate,term,months,yield,price",
         "zembranox-batch: in.csv: the header names the column \"months\" twice once --columns is applied "
         "(\"term\" and \"months\")"},
        {{"historical-speed", "-c", "wac=smm"}, "smm,original_term,wam,start_factor,end_factor",
         "zembranox-batch historical-speed: in.csv: the header has a column \"smm\", which this command writes "
         "(--columns reads it as wac)"},
        {{"price", "-c", "gross=price"}, "settle,delay,price,net,wam,speed,yield",
         "zembranox-batch price: in.csv: the header has a column \"price\", which this command writes (--columns "
         "reads it as gross)"},
        {{"default-flows", "-c", "balance=cash_flow"}, "cash_flow,wac,wam,prepayment,default,lag,severity",
         "zembranox-batch default-flows: in.csv: the header has a column \"cash_flow\", which this command writes "
         "(--columns reads it as balance)"},
    };
    BatchFolder folder;
    for (const Case& c : cases) {
        folder.write("in.csv", c.header + "\n");
        std::vector<std::string> words = c.words;
        words.push_back("in.csv");
        const Finished run = folder.run(words);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message + "\n");
    }
}

// One grammar for each kind of cell: a '+' before a number, a speed that is
// none, and a cell's control bytes, the same to every command.
TEST(EveryCommandCells, ReadAlike) {
    BatchFolder folder;
    const Finished plus = folder.run({"historical-speed"}, "wac,original_term,wam,age,start_factor,end_factor\n"
                                                           "+9.5,359,344,16,0.85150625,0.84732282\n"
                                                           "9.5,359,344,16,0.85150625,0.84732282\n");
    EXPECT_EQ(plus.status, 0) << plus.err;
    EXPECT_EQ(column(plus.out, "cpr")[0], column(plus.out, "cpr")[1]);
    const Finished balance = folder.run({"default-flows", "-t"}, "balance,wac,wam,age,prepayment,default,lag,severity\n"
                                                                 "+100,8,12,0,1 SMM,1 MDR,1,20\n");
    EXPECT_EQ(balance.status, 0) << balance.err;

    const std::string noSpeed = "'- -': write it as 150 PSA, 6 CPR, 0.5 SMM or monthly SMMs separated by ';'";
    const std::pair<std::vector<std::string>, std::string> speeds[] = {
        {{"price"}, "settle,delay,gross,net,wam,speed,price\n1999-03-01,45,9.5,9.0,360,- -,100\n"},
        {{"flows"}, "gross,net,wam,speed\n9.5,9,12,- -\n"},
        {{"total-return"},
         "settle,delay,gross,net,wam,speed,price,horizon,reinvestment\n1999-03-01,45,9.5,9.0,360,- "
         "-,100,1999-06-01,8\n"},
        {{"default-flows"}, "balance,wac,wam,age,speed,default,lag,severity\n100,8,12,0,- -,1 MDR,1,20\n"},
    };
    for (const auto& [words, input] : speeds) {
        std::vector<std::string> mapped = words;
        if (words[0] == "default-flows") mapped.insert(mapped.end(), {"-c", "prepayment=speed"});
        const Finished run = folder.run(mapped, input);
        EXPECT_EQ(run.status, 1) << words[0];
        EXPECT_TRUE(run.err.ends_with(noSpeed + "\n")) << run.err;
    }

    const Finished control = folder.run({"price"}, "settle,delay,gross,net,wam,speed,price\n"
                                                   "1999-03-01,45,9\x1b[31m5,9.0,360,150 PSA,100\n");
    EXPECT_EQ(control.err, "standard input: line 2: gross: '9\\x1B[31m5' is not a number\n");
}

// Near a yield of -200 % the shift down leaves no price: the effective
// measures are none and the row says why, while the figures at the yield stand.
TEST(EveryCommandFigures, ThoseTheEngineCannotGiveAreNoneWithItsReason) {
    BatchFolder folder;
    const Finished steep = folder.run({"price"}, "settle,delay,gross,net,wam,age,speed,yield\n"
                                                 "2001-11-29,30,6.772,6.064,53,0,50000 PSA,-199.95\n");
    EXPECT_EQ(steep.status, 0) << steep.err;
    EXPECT_EQ(column(steep.out, "effective_duration")[0], "");
    EXPECT_NE(column(steep.out, "price")[0], "");
    EXPECT_EQ(column(steep.out, "message")[0], "no effective measures: the yield less the shift is not above -200 %");
}

// period-speed reads a pool's own months, a group per period, and leaves
// out, and names, a pool whose original face is blank: it cannot be weighed.
TEST(EveryCommandPeriodSpeed, ReadsMonthsAndWeighsEveryPool) {
    BatchFolder folder;
    const Finished run = folder.run({"period-speed"},
                                    "pool,original_face,wac,original_term,wam,age,start_factor,end_factor,months\n"
                                    "one,1000000,9.5,359,344,16,0.85150625,0.84732282,1\n"
                                    "six,1000000,9.5,359,344,16,0.85150625,0.82604210,6\n"
                                    "blank,,9.5,359,344,16,0.85150625,0.84732282,1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "standard input: line 4: left out: no original face: a group weighs each pool by its face, so "
                       "this one is left out\n");
    EXPECT_EQ(column(run.out, "months"), (std::vector<std::string>{"1", "6"}));
    EXPECT_EQ(column(run.out, "pools_used"), (std::vector<std::string>{"1", "1"}));
    // The one-month pool's CPR, 5.10, and the six months' 5.24, as historical-speed gives them.
    const std::vector<std::string> cpr = column(run.out, "cpr");
    ASSERT_EQ(cpr.size(), 2u);
    EXPECT_EQ(cpr[0].substr(0, 4), "5.09");
    EXPECT_EQ(cpr[1].substr(0, 4), "5.23");
}

}  // namespace
}  // namespace zembranox::batch
