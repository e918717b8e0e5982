// --desk as a script meets it: the desk columns after the figures, net_rate
// and age read where the header has them, bad ones making the row invalid.
#include "batch_process.hpp"
#include "output_text.hpp"
#include "worked_example_row.hpp"

#include <gtest/gtest.h>

namespace zembranox::batch {
namespace {

using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;
using testing::workedExample;
using testing::workedFigures;

const std::string header = "id,principal,rate,months,yield,price,Net_Rate,AGE\n";
const std::string deskNames =
    "average_life,modified_duration,bond_equivalent_yield,implied_cpr,implied_psa,average_life_cpr,desk_message";

// The desk columns of a row: the seven after its first fifteen fields.
std::vector<std::string> deskFields(const std::vector<std::string>& row) {
    return row.size() < 15 ? row : std::vector<std::string>(row.begin() + 15, row.end());
}

// The worked example's desk figures (tests/reference/desk_figures.py
// recomputes these): life 6.45 and modified duration 4.37 at the
// implied 13.3 annual, the bond equivalent 8.51 of the last trial's 8.36,
// 11.73 CPR and 259.6 PSA (the engine's implied-speed tests) and a life of
// 6.68 at that CPR; net 9 % at age 24 needs only 1.17 CPR.
TEST(DeskOption, ColumnsAfterTheFiguresForEachKindOfRow) {
    BatchFolder folder;
    folder.write("loans.csv", header + "w," + workedExample + ",,\n" +
                                  "aged," + workedExample + ",9,24\n" +
                                  "short,100000,9.5,59,8.37,105000,,\n" +
                                  "far,100000,9.5,360,10.5,90000,,\n");
    const Finished run = folder.run({"--desk", "loans.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 5u) << run.out;
    EXPECT_EQ(out[0], header.substr(0, header.size() - 1) +
                          ",payment,yield_no_prepay,yield_two_payments,outcome,implied_prepay,trials,message," +
                          deskNames);
    EXPECT_EQ(out[1], "w," + workedExample + ",,," + workedFigures + ",6.45,4.37,8.51,11.73,259.6,6.68,");
    EXPECT_EQ(out[2], "aged," + workedExample + ",9,24," + workedFigures + ",6.45,4.37,8.51,1.17,19.6,15.27,");
    const std::vector<std::vector<std::string>> rows = csvRecords(run.out);
    EXPECT_EQ(rows[3][11], "refused");
    EXPECT_EQ(deskFields(rows[3]), std::vector<std::string>(7));
    EXPECT_EQ(rows[4][11], "yield-unattainable");
    EXPECT_EQ(deskFields(rows[4]), (std::vector<std::string>{"", "", "", "", "", "",
                                                             "the yield lies beyond the yield with no prepayment"}));
}

TEST(DeskOption, JsonLinesHoldNumbersAndNulls) {
    BatchFolder folder;
    folder.write("loans.csv", header + "w," + workedExample + ",,\nshort,100000,9.5,59,8.37,105000,,\n");
    const Finished run = folder.run({"--desk", "--format", "jsonl", "loans.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 2u) << run.out;
    EXPECT_NE(out[0].find(R"("message":"","average_life":6.45,"modified_duration":4.37,"bond_equivalent_yield":8.51,)"
                          R"("implied_cpr":11.73,"implied_psa":259.6,"average_life_cpr":6.68,"desk_message":"",)"
                          R"("trial_list":)"),
              std::string::npos)
        << out[0];
    EXPECT_NE(out[1].find(R"("average_life":null,"modified_duration":null,"bond_equivalent_yield":null,)"
                          R"("implied_cpr":null,"implied_psa":null,"average_life_cpr":null,"desk_message":"")"),
              std::string::npos)
        << out[1];
}

struct BadInput {
    const char* name;
    std::string netRate, age;
    std::string message;
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

class DeskBadInputTest : public ::testing::TestWithParam<BadInput> {};

// Read as the stated rate's field and the remaining life's: a value they
// cannot hold makes the row invalid, every figure empty; the next row is
// untouched. Without --desk the columns are only carried.
TEST_P(DeskBadInputTest, MakesTheRowInvalid) {
    const BadInput& c = GetParam();
    BatchFolder folder;
    folder.write("loans.csv", header + "bad," + workedExample + "," + c.netRate + "," + c.age + "\ngood," +
                                  workedExample + ",,\n");
    const Finished run = folder.run({"--desk", "loans.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "loans.csv: " + c.message + "\n");
    const std::vector<std::vector<std::string>> rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 3u) << run.out;
    EXPECT_EQ(rows[1][11], "invalid");
    EXPECT_EQ(rows[1][14], c.message);
    EXPECT_EQ(deskFields(rows[1]), std::vector<std::string>(7));
    EXPECT_EQ(rows[2][18], "11.73");

    const Finished plain = folder.run({"loans.csv"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(csvRecords(plain.out)[1][11], "result");
}

INSTANTIATE_TEST_SUITE_P(
    Values, DeskBadInputTest,
    ::testing::Values(
        BadInput{"net_rate_decimals", "9.1255", "", "line 2, column net_rate: more decimals than the field holds"},
        BadInput{"net_rate_digits", "100", "",
                 "line 2, column net_rate: more digits before the point than the field holds"},
        BadInput{"net_rate_sign", "-1", "", "line 2, column net_rate: a sign is not taken"},
        BadInput{"net_rate_above_the_rate", "9.501", "",
                 "line 2, column net_rate: above the stated rate, more than the loans pay"},
        BadInput{"net_rate_past_any_rate", "60", "24",
                 "line 2, column net_rate: above the stated rate, more than the loans pay"},
        BadInput{"age_fraction", "", "2.5", "line 2, column age: the field holds whole numbers only"},
        BadInput{"age_digits", "", "1000", "line 2, column age: more digits before the point than the field holds"},
        BadInput{"age_text", "9", "new", "line 2, column age: not a number"}));

// The columns --desk writes may not come in, nor net_rate or age twice.
TEST(DeskOption, HeadersThatCannotServeTheDesk) {
    BatchFolder folder;
    folder.write("clash.csv", "principal,rate,months,yield,price,implied_cpr\n" + workedExample + ",1\n");
    folder.write("twice.csv", "principal,rate,months,yield,price,age,Age\n" + workedExample + ",1,2\n");
    const std::pair<std::string, std::string> cases[] = {
        {"clash.csv", "zembranox-batch: clash.csv: the column \"implied_cpr\" is one this tool writes; rename it in "
                      "the input\n"},
        {"twice.csv", "zembranox-batch: twice.csv: the header names the column \"age\" twice\n"},
    };
    for (const auto& [file, message] : cases) {
        const Finished run = folder.run({"--desk", file});
        EXPECT_EQ(run.status, 2) << file;
        EXPECT_EQ(run.out, "") << file;
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(folder.run({file}).status, 0) << file;
    }
}

// Over several chunks, with net rates and ages that move the monthly model.
TEST(DeskOption, OneJobAndEightJobsWriteTheSameBytes) {
    std::string text = header;
    for (int i = 0; i < 9000; ++i) {
        text += std::to_string(i) + ",100000,9.5," + std::to_string(60 + (i * 7) % 301) + "," +
                std::to_string(4 + i % 8) + "." + std::to_string(i % 100) + "," +
                std::to_string(90000 + (i * 37) % 30000) + "," + (i % 3 == 0 ? "" : std::to_string(8 + i % 2)) + "," +
                (i % 5 == 0 ? "" : std::to_string(i % 120)) + "\n";
    }
    BatchFolder folder;
    folder.write("loans.csv", text);
    const Finished alone = folder.run({"--desk", "--jobs", "1", "loans.csv"});
    const Finished together = folder.run({"--desk", "--jobs", "8", "loans.csv"});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(lines(alone.out).size(), 9001u);
    EXPECT_TRUE(alone.out == together.out);
}

}  // namespace
}  // namespace zembranox::batch
