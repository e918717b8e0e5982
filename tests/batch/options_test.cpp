// The command line as every command reads it: the common options and a
// command's own, in each of their forms.
#include "batch/command_table.hpp"
#include "batch/common_options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zembranox::batch {
namespace {

struct Reading {
    CommonOptions options;
    std::string error;
};

// As the tool reads a line after the command's word: the common rows, then the command's.
Reading read(std::string_view word, std::vector<std::string_view> arguments) {
    Reading reading;
    std::unique_ptr<CommandSetup> setup = commandNamed(word)->setup(word);
    std::vector<OptionRow> rows = commonOptionRows(reading.options);
    for (OptionRow& row : setup->options()) rows.push_back(std::move(row));
    reading.error = readCommandLine(arguments, rows, reading.options.inputs);
    return reading;
}

TEST(Options, EachCommonOptionInItsLongShortAndJoinedForms) {
    using Line = std::vector<std::string_view>;
    for (const std::string_view word : {"", "table", "price", "historical-speed", "default-flows"}) {
        for (const auto& line :
             {Line{"--jobs", "3", "--output", "o.csv", "--columns", "wac=W", "--delimiter", "|", "--max-row-bytes",
                   "2K", "a.csv"},
              Line{"--jobs=3", "--output=o.csv", "a.csv", "--columns=wac=W", "--delimiter=|", "--max-row-bytes=2K"},
              Line{"-j3", "-c", "wac=W", "-d|", "a.csv", "-o", "o.csv", "--max-row-bytes", "2048"}}) {
            const Reading reading = read(word, line);
            ASSERT_EQ(reading.error, "") << word;
            EXPECT_EQ(reading.options.jobs, 3);
            EXPECT_EQ(reading.options.output, "o.csv");
            EXPECT_EQ(reading.options.reader.delimiter, '|');
            EXPECT_EQ(reading.options.reader.longestRecord, 2048u);
            ASSERT_EQ(reading.options.columns.renames.size(), 1u);
            EXPECT_EQ(reading.options.columns.renames[0].second, "W");
            EXPECT_EQ(reading.options.inputs, std::vector<std::string>{"a.csv"});
        }
    }
}

TEST(Options, NothingGivenMeansStandardInputToStandardOutputOnEveryCore) {
    const Reading reading = read("", {});
    EXPECT_EQ(reading.error, "");
    EXPECT_TRUE(reading.options.inputs.empty());
    EXPECT_FALSE(reading.options.output);
    EXPECT_EQ(reading.options.jobs, 0);
    EXPECT_EQ(reading.options.reader.delimiter, ',');
    EXPECT_EQ(reading.options.reader.longestRecord, defaultLongestRecord);
}

TEST(Options, DashIsStandardInputAndDoubleDashEndsTheOptions) {
    const Reading reading = read("", {"-", "--", "--jobs", "-x"});
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(reading.options.inputs, (std::vector<std::string>{"-", "--jobs", "-x"}));
}

TEST(Options, UsageErrors) {
    struct Case {
        std::string_view word;
        std::vector<std::string_view> line;
        std::string error;
    };
    const Case cases[] = {
        {"", {"--jobs", "0"}, "--jobs takes a whole number from 1 to 1024, not '0'"},
        {"price", {"--jobs=2x"}, "--jobs takes a whole number from 1 to 1024, not '2x'"},
        {"period-speed", {"-j", "1025"}, "--jobs takes a whole number from 1 to 1024, not '1025'"},
        {"table", {"--jobs"}, "--jobs needs a value"},
        {"", {"--format", "xml"}, "--format is csv or jsonl, not 'xml'"},
        {"default-flows", {"--output="}, "--output needs a file name"},
        {"", {"--help=yes"}, "--help takes no value"},
        {"", {"--desk=yes"}, "--desk takes no value"},
        {"implied", {"--version=2"}, "--version takes no value"},
        {"", {"--frobnicate"}, "unknown option '--frobnicate'"},
        {"historical-speed", {"-q"}, "unknown option '-q'"},
        {"price", {"--desk"}, "unknown option '--desk'"},
        {"default-flows", {"--months", "3"}, "unknown option '--months'"},
        {"", {"-", "a.csv", "-"}, "standard input ('-') can be named only once"},
        {"", {"-c", "months=term,months=age"}, "--columns gives the column months twice"},
        {"", {"-c", "months=term,age=TERM"}, "--columns reads the file's 'TERM' twice"},
        {"", {"-c", "months"}, "--columns takes NAME=COLUMN pairs separated by commas, not 'months'"},
        {"", {"-d", "||"}, "--delimiter takes one character (or 'tab'), not '||'"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.word, c.line).error, c.error) << c.word << " " << c.line.front();
}

}  // namespace
}  // namespace zembranox::batch
