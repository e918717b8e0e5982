// The tool as a script meets it: files in, rows and exit statuses out.
#include "batch_process.hpp"
#include "output_text.hpp"
#include "worked_example_row.hpp"
#include "version/version.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace zembranox::batch {
namespace {

using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;
using testing::workedExample;
using testing::workedFigures;

const std::string header = "id,principal,rate,months,yield,price\n";
const std::string resultNames =
    "payment,yield_no_prepay,yield_two_payments,outcome,implied_prepay,trials,message\n";

struct BadRow {
    const char* name;
    std::string row;       // after the id
    std::string outcome;
    std::string message;   // of the row on line 3
    int status;
};

void PrintTo(const BadRow& c, std::ostream* out) { *out << c.name; }

class BadRowTest : public ::testing::TestWithParam<BadRow> {};

// Between two good rows, each bad one gets its outcome and message, the
// invalid ones on standard error too, and the good rows are untouched.
TEST_P(BadRowTest, GetsItsOutcomeAndMessageAndLeavesTheOthersAlone) {
    const BadRow& c = GetParam();
    BatchFolder folder;
    folder.write("loans.csv", header + "g1," + workedExample + "\nbad," + c.row + "\ng2," + workedExample + "\n");
    const Finished run = folder.run({"loans.csv"});
    EXPECT_EQ(run.status, c.status);
    const std::vector<std::vector<std::string>> rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    for (std::size_t good : {1u, 3u}) {
        EXPECT_EQ(rows[good], csvRecords("g" + std::to_string(good / 2 + 1) + "," + workedExample + "," +
                                         workedFigures + "\n")[0]);
    }
    ASSERT_EQ(rows[2].size(), 13u);
    EXPECT_EQ(rows[2][0], "bad");
    EXPECT_EQ(rows[2][9], c.outcome);
    EXPECT_EQ(rows[2][12], c.message);
    if (c.outcome == "invalid") {
        EXPECT_EQ(std::vector<std::string>(rows[2].begin() + 6, rows[2].begin() + 12),
                  (std::vector<std::string>{"", "", "", "invalid", "", ""}));
        EXPECT_EQ(run.err, "loans.csv: " + c.message + "\n");
    } else {
        EXPECT_EQ(run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadRowTest,
    ::testing::Values(
        BadRow{"too_many_digits", "10000000000,9.5,300,8.37,105000", "invalid",
               "line 3, column principal: more digits before the point than the field holds", 1},
        BadRow{"too_many_decimals", "100000,9.5001,300,8.37,105000", "invalid",
               "line 3, column rate: more decimals than the field holds", 1},
        BadRow{"cents_on_the_principal", "100000.50,9.5,300,8.37,105000", "invalid",
               "line 3, column principal: the field holds whole numbers only", 1},
        BadRow{"sign", "100000,9.5,300,-8.37,105000", "invalid", "line 3, column yield: a sign is not taken", 1},
        BadRow{"exponent", "100000,9.5,300,8.37,1.05e5", "invalid",
               "line 3, column price: an exponent is not taken", 1},
        BadRow{"thousands_separator", "\"100,000\",9.5,300,8.37,105000", "invalid",
               "line 3, column principal: a thousands separator is not taken", 1},
        BadRow{"text", "100000,9.5,ten,8.37,105000", "invalid", "line 3, column months: not a number", 1},
        BadRow{"empty", "100000,9.5,300,8.37,", "invalid", "line 3, column price: empty", 1},
        BadRow{"too_few_fields", "100000,9.5,300", "invalid", "line 3: expected 6 fields, found 4", 1},
        BadRow{"too_many_fields", workedExample + ",x", "invalid", "line 3: expected 6 fields, found 7", 1},
        BadRow{"broken_quoting", "100000,9\"5,300,8.37,105000", "invalid",
               "line 3: a quote inside a field that is not quoted, or text after a closing quote", 1},
        BadRow{"life_too_short", "100000,9.5,59,8.37,105000", "refused", "remaining life must be 60 to 360 months",
               0},
        BadRow{"discount_required", "100000,9.5,300,10,100000", "refused",
               "Yield > Coupon: Discount purchase required!", 0},
        BadRow{"zero_price", "100000,9.5,300,10,0", "refused", "price paid must not be 0", 0},
        BadRow{"unattainable", "100000,9.5,360,10.5,90000", "yield-unattainable", "Yield Unattainable !", 0}));

TEST(BatchTool, CarriedColumnsComeBackAsTheyWereWithQuotesWhereNeeded) {
    BatchFolder folder;
    folder.write("loans.csv", "\xEF\xBB\xBF" "pool,PRINCIPAL,Rate,months,yield,price,note\r\n"
                              "\"a, b\",100000,9.5,300,8.37,105000,\"say \"\"hi\"\"\"\r\n"
                              "plain, 100000 ,9.5,300,8.37,105000,\"two\nlines\"");
    const Finished run = folder.run({"loans.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "pool,PRINCIPAL,Rate,months,yield,price,note," + resultNames +
                           "\"a, b\",100000,9.5,300,8.37,105000,\"say \"\"hi\"\"\"," + workedFigures + "\n" +
                           "plain, 100000 ,9.5,300,8.37,105000,\"two\nlines\"," + workedFigures + "\n");
}

TEST(BatchTool, StandardInputAndSeveralFilesWithOneHeader) {
    BatchFolder folder;
    folder.write("a.csv", header + "a," + workedExample + "\n");
    const Finished run = folder.run({"a.csv", "-", "a.csv"}, header + "s,100000,9.5,59,8.37,105000\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 4u) << run.out;
    EXPECT_EQ(out[1], "a," + workedExample + "," + workedFigures);
    EXPECT_EQ(out[2].substr(0, 2), "s,");
    EXPECT_EQ(out[3], out[1]);
}

// Nothing reaches standard output: a script sees status 2 and a message.
TEST(BatchTool, InputsThatCannotServeEndTheRunBeforeAnyOutput) {
    BatchFolder folder;
    folder.write("good.csv", header + "a," + workedExample + "\n");
    folder.write("no_price.csv", "id,principal,rate,months,yield\na,100000,9.5,300,8.37\n");
    folder.write("other_header.csv", "pool,principal,rate,months,yield,price\na," + workedExample + "\n");
    folder.write("twice.csv", "rate,principal,Rate,months,yield,price\n");
    folder.write("clash.csv", "outcome,principal,rate,months,yield,price\n");
    folder.write("empty.csv", "");
    using namespace std::string_literals;
    folder.write("utf16.csv", "\xFF\xFEi\0d\0,\0p\0\n\0"s);
    folder.write("utf16be.csv", "\0i\0d\0,\0p\0\n"s);
    std::filesystem::create_directory(folder.path() / "folder");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"good.csv", "missing.csv"}, "zembranox-batch: missing.csv: cannot open: No such file or directory\n"},
        {{"folder"}, "zembranox-batch: folder: cannot read: Is a directory\n"},
        {{"no_price.csv"}, "zembranox-batch: no_price.csv: the header lacks the column \"price\"\n"},
        {{"good.csv", "other_header.csv"},
         "zembranox-batch: other_header.csv: its header differs from that of good.csv\n"},
        {{"twice.csv"}, "zembranox-batch: twice.csv: the header names the column \"rate\" twice\n"},
        {{"clash.csv"},
         "zembranox-batch: clash.csv: the column \"outcome\" is one this tool writes; rename it in the input\n"},
        {{"empty.csv"}, "zembranox-batch: empty.csv: no header row\n"},
        {{"utf16.csv"}, "zembranox-batch: utf16.csv: the input is UTF-16 text, and the tool reads UTF-8 (iconv -f "
                        "UTF-16 -t UTF-8 converts it)\n"},
        {{"utf16be.csv"}, "zembranox-batch: utf16be.csv: the header holds NUL bytes: the input is not UTF-8 text "
                          "(UTF-16 or UTF-32 without a byte-order mark?)\n"},
        {{"--desk", "table", "good.csv"},
         "zembranox-batch: 'table' is a command, and a command comes first: zembranox-batch table [OPTIONS] "
         "[FILE...]\nTry 'zembranox-batch --help' for the options.\n"},
        {{"--jobs", "0", "good.csv"},
         "zembranox-batch: --jobs takes a whole number from 1 to 1024, not '0'\n"
         "Try 'zembranox-batch --help' for the options.\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Finished run = folder.run(arguments);
        EXPECT_EQ(run.status, 2) << arguments[0];
        EXPECT_EQ(run.out, "") << arguments[0];
        EXPECT_EQ(run.err, message);
    }
    EXPECT_EQ(folder.run({"--output", "out.csv", "no_price.csv"}).status, 2);
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"clash.csv", "empty.csv", "folder", "good.csv", "no_price.csv",
                                                        "other_header.csv", "twice.csv", "utf16.csv", "utf16be.csv"}));
}

// A row past the limit is invalid, its fields unread, and the next line is
// read; under the default limit the same row is carried whole.
TEST(BatchTool, ARowLongerThanTheLimitIsInvalidAndTheNextLineIsRead) {
    BatchFolder folder;
    const std::string longId(2000, 'x');
    folder.write("loans.csv", header + longId + "," + workedExample + "\na," + workedExample + "\n");
    const std::string tooLong = "line 2: longer than 1024 bytes, the most a row may hold (--max-row-bytes raises it)";
    const Finished limited = folder.run({"--max-row-bytes", "1K", "loans.csv"});
    EXPECT_EQ(limited.status, 1);
    EXPECT_EQ(limited.err, "loans.csv: " + tooLong + "\n");
    const std::vector<std::vector<std::string>> rows = csvRecords(limited.out);
    ASSERT_EQ(rows.size(), 3u) << limited.out;
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "invalid", "", "", tooLong}));
    EXPECT_EQ(lines(limited.out).at(2), "a," + workedExample + "," + workedFigures);
    const Finished unlimited = folder.run({"loans.csv"});
    EXPECT_EQ(unlimited.status, 0) << unlimited.err;
    EXPECT_EQ(lines(unlimited.out).at(1), longId + "," + workedExample + "," + workedFigures);

    folder.write("long_header.csv", "id" + longId + ",principal,rate,months,yield,price\n");
    const Finished header = folder.run({"--max-row-bytes", "1024", "long_header.csv"});
    EXPECT_EQ(header.status, 2);
    EXPECT_EQ(header.err, "zembranox-batch: long_header.csv: line 1: longer than 1024 bytes, the most a row may hold "
                          "(--max-row-bytes raises it)\n");
    for (const char* bad : {"1023", "2G", "1.5M", "", "1k"}) {
        const Finished run = folder.run({"--max-row-bytes", bad, "loans.csv"});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_EQ(lines(run.err).at(0), "zembranox-batch: --max-row-bytes takes a number of bytes from 1K to 1G "
                                        "(K, M and G count 1024s), not '" + std::string(bad) + "'");
    }
}

// JSON lines hold each carried name once and each value as it was, or say
// why they cannot; CSV carries the same bytes as they are.
TEST(BatchTool, JsonLinesNeverLoseOrChangeACarriedByte) {
    BatchFolder folder;
    const std::string terms = "principal,rate,months,yield,price\n";
    const std::pair<std::string, std::string> headers[] = {
        {"id,id,", "the header names the column \"id\" twice, and a JSON object holds one (CSV output keeps both)"},
        {",,", "the header names the column \"\" twice, and a JSON object holds one (CSV output keeps both)"},
        {"n\xff,n\xfe,",
         "the name of column 1 is not UTF-8 text, which JSON lines cannot carry unchanged (CSV output can)"},
    };
    for (const auto& [names, message] : headers) {
        folder.write("loans.csv", names + terms + "a,b," + workedExample + "\n");
        const Finished json = folder.run({"--format", "jsonl", "loans.csv"});
        EXPECT_EQ(json.status, 2) << message;
        EXPECT_EQ(json.out, "");
        EXPECT_EQ(json.err, "zembranox-batch: loans.csv: " + message + "\n");
        EXPECT_EQ(folder.run({"loans.csv"}).status, 0) << message;
    }

    // Latin-1, a lone continuation byte, a surrogate and an overlong slash.
    folder.write("loans.csv", "id,note," + terms + "a,caf\xe9," + workedExample + "\nb,\x80," + workedExample +
                                  "\nc,\xed\xa0\x80," + workedExample + "\nd,\xc0\xaf," + workedExample +
                                  "\ne,caf\xc3\xa9 \xf0\x9f\x8f\xa0," + workedExample + "\n");
    const Finished json = folder.run({"--format", "jsonl", "loans.csv"});
    EXPECT_EQ(json.status, 1);
    const std::string why = ", column note: not UTF-8 text, which JSON lines cannot carry unchanged (CSV output can)";
    EXPECT_EQ(json.err, "loans.csv: line 2" + why + "\nloans.csv: line 3" + why + "\nloans.csv: line 4" + why +
                            "\nloans.csv: line 5" + why + "\n");
    const std::vector<std::string> objects = lines(json.out);
    ASSERT_EQ(objects.size(), 5u) << json.out;
    EXPECT_TRUE(objects[0].starts_with("{\"id\":\"a\",\"note\":null,\"principal\":\"100000\",")) << objects[0];
    EXPECT_NE(objects[0].find("\"outcome\":\"invalid\""), std::string::npos) << objects[0];
    EXPECT_TRUE(objects[4].starts_with("{\"id\":\"e\",\"note\":\"caf\xc3\xa9 \xf0\x9f\x8f\xa0\",")) << objects[4];
    EXPECT_NE(objects[4].find("\"outcome\":\"result\""), std::string::npos) << objects[4];

    const Finished csv = folder.run({"loans.csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(lines(csv.out).at(1), "a,caf\xe9," + workedExample + "," + workedFigures);
    EXPECT_EQ(lines(csv.out).at(3), "c,\xed\xa0\x80," + workedExample + "," + workedFigures);
}

// Each row is written once it is analysed, while the feed is still open:
// a slow feed is not held back until thousands of rows have come.
TEST(BatchTool, RowsFromALiveFeedAppearAsTheyAreReady) {
    BatchFolder folder;
    folder.startFed({"--jobs", "2"});
    const auto outLines = [&](std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (lines(folder.outSoFar()).size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines(folder.outSoFar()).size();
    };
    folder.feed(header);
    EXPECT_EQ(outLines(1), 1u);
    folder.feed("a," + workedExample + "\n");
    EXPECT_EQ(outLines(2), 2u);
    folder.feed("b," + workedExample + "\n");
    EXPECT_EQ(outLines(3), 3u);
    const Finished run = folder.finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines(run.out).at(2), "b," + workedExample + "," + workedFigures);
}

// A device is written in place, not replaced; a full one fails the run.
TEST(BatchTool, AWriteThatFailsIsStatusTwo) {
    BatchFolder folder;
    folder.write("loans.csv", header + "a," + workedExample + "\n");
    const Finished run = folder.run({"--output", "/dev/full", "loans.csv"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zembranox-batch: /dev/full: cannot write: No space left on device\n");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// Every command's help: its name line, its synopsis, its options and its
// page, under -h as under --help. The options themselves are checked against
// the pages by the man_page_has_the_*_options tests.
const std::vector<std::string> commands{"",           "table",        "price",
                                        "flows",      "implied",      "total-return",
                                        "spread",     "historical-speed", "period-speed",
                                        "default-flows", "deal"};

TEST(BatchTool, HelpIsTheSynopsisTheOptionsAndThePage) {
    BatchFolder folder;
    for (const std::string& command : commands) {
        const std::string program = command.empty() ? "zembranox-batch" : "zembranox-batch " + command;
        const std::string page = command.empty() ? "zembranox-batch" : "zembranox-batch-" + command;
        for (const char* flag : {"--help", "-h"}) {
            std::vector<std::string> line{flag};
            if (!command.empty()) line.insert(line.begin(), command);
            const Finished run = folder.run(line);
            EXPECT_EQ(run.status, 0) << program << " " << flag;
            EXPECT_EQ(run.err, "") << program;
            EXPECT_TRUE(run.out.starts_with(program + " - ")) << run.out;
            EXPECT_NE(run.out.find("\n\nUsage: " + program + " "), std::string::npos) << run.out;
            EXPECT_NE(run.out.find("\n\nOptions:\n  -"), std::string::npos) << run.out;
            EXPECT_TRUE(run.out.ends_with("\n\nSee " + page + "(1) for the manual.\n")) << run.out;
        }
    }
}

// The paragraphs of a page's OPTIONS, each an option's term and its description.
std::vector<std::string> optionParagraphs(const std::string& page) {
    std::ifstream file(std::string(ZEMBRANOX_SOURCE_DIR) + "/man/" + page + ".1.scd");
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    const std::size_t from = all.find("# OPTIONS\n");
    const std::string section = all.substr(from, all.find("\n# ", from + 1) - from);
    std::vector<std::string> paragraphs;
    for (std::size_t at = section.find("\n*-"); at != std::string::npos; at = section.find("\n*-", at + 1)) {
        paragraphs.push_back(section.substr(at + 1, section.find("\n\n", at) - at - 1));
    }
    return paragraphs;
}

// The options every command takes are written alike on every page, as the
// main page writes them, and after the command's own: all of them, or for
// deal, which reads a deal and no rows, -o, --help and --version.
TEST(BatchTool, EveryPageSaysTheCommonOptionsAlike) {
    const std::vector<std::string> main = optionParagraphs("zembranox-batch");
    const std::vector<std::string> common(main.begin() + 2, main.end());  // after --desk and --format
    ASSERT_EQ(common.size(), 7u);
    EXPECT_TRUE(common.front().starts_with("*-o*, *--output*")) << common.front();
    const std::vector<std::string> forADeal{common[0], common[5], common[6]};
    EXPECT_TRUE(forADeal[1].starts_with("*-h*, *--help*")) << forADeal[1];
    for (const std::string& command : commands) {
        if (command.empty()) continue;
        const std::vector<std::string>& taken = command == "deal" ? forADeal : common;
        const std::vector<std::string> page = optionParagraphs("zembranox-batch-" + command);
        ASSERT_GE(page.size(), taken.size()) << command;
        EXPECT_EQ(std::vector(page.end() - static_cast<std::ptrdiff_t>(taken.size()), page.end()), taken) << command;
    }
}

// Help that could not be written is no success, for any command.
TEST(BatchTool, HelpThatCannotBeWrittenIsStatusTwo) {
    BatchFolder folder;
    for (const std::string& command : commands) {
        const std::string program = command.empty() ? "zembranox-batch" : "zembranox-batch " + command;
        std::vector<std::string> line{"--help"};
        if (!command.empty()) line.insert(line.begin(), command);
        const Finished full = folder.run(line, "", {.out = "/dev/full"});
        EXPECT_EQ(full.status, 2) << program;
        EXPECT_EQ(full.err, program + ": standard output: cannot write: No space left on device\n");
        const Finished closed = folder.run(line, "", {.closed = {1}});
        EXPECT_EQ(closed.status, 2) << program;
        EXPECT_EQ(closed.err, program + ": standard output: cannot write: Bad file descriptor\n");
    }
}

// The version as a script reads it; a failed write is status 2 as for the help.
TEST(BatchTool, VersionIsTheToolAndTheRelease) {
    BatchFolder folder;
    const Finished run = folder.run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "zembranox-batch " + std::string(version::release) + "\n");
    EXPECT_EQ(run.err, "");
    const Finished full = folder.run({"--version"}, "", {.out = "/dev/full"});
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "zembranox-batch: standard output: cannot write: No space left on device\n");
}

// Loans along the reach of the worked example's terms and past it: results,
// unattainable yields, limit boxes and refusals, over several chunks.
std::string manyLoans(int count) {
    std::string text = header;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i) + ",100000,9.5," + std::to_string(60 + (i * 7) % 301) + "," +
                std::to_string(1 + i % 12) + "." + std::to_string(i % 100) + "," + std::to_string(80000 + (i * 37) % 60000) +
                "\n";
    }
    return text;
}

TEST(BatchTool, OneJobAndEightJobsWriteTheSameBytes) {
    BatchFolder folder;
    folder.write("loans.csv", manyLoans(9000));
    for (const char* format : {"csv", "jsonl"}) {
        const Finished alone = folder.run({"--jobs", "1", "--format", format, "loans.csv"});
        const Finished together = folder.run({"--jobs", "8", "--format", format, "loans.csv"});
        EXPECT_EQ(alone.status, 0) << alone.err;
        EXPECT_EQ(lines(alone.out).size(), std::string(format) == "csv" ? 9001u : 9000u);
        EXPECT_TRUE(alone.out == together.out) << format;
    }
}

TEST(BatchTool, OutputFileAppearsOnlyWhenComplete) {
    BatchFolder folder;
    folder.write("loans.csv", header + "a," + workedExample + "\n");
    const Finished run = folder.run({"-o", "out.csv", "loans.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.read("out.csv"), header.substr(0, header.size() - 1) + "," + resultNames + "a," + workedExample +
                                          "," + workedFigures + "\n");
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"loans.csv", "out.csv"}));
}

// A signal while the rows are being written, SIGKILL too: the old file
// stays as it was and nothing else is left in its folder.
TEST(BatchTool, AnInterruptedRunLeavesTheOutputFileAsItWas) {
    for (int signal : {SIGTERM, SIGQUIT, SIGKILL}) {
        BatchFolder folder;
        folder.write("loans.csv", manyLoans(200000));
        folder.write("out.csv", "an earlier run\n");
        folder.start({"--jobs", "1", "--output", "out.csv", "loans.csv"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const auto writing = [&] { return folder.holdsFileBesides({"loans.csv", "out.csv"}); };
        while (!writing() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(writing()) << signal;
        EXPECT_EQ(folder.stop(signal), signal);
        EXPECT_EQ(folder.files(), (std::vector<std::string>{"loans.csv", "out.csv"})) << signal;
        EXPECT_EQ(folder.read("out.csv"), "an earlier run\n") << signal;
    }
}

}  // namespace
}  // namespace zembranox::batch
