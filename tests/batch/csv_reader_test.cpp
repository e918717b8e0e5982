#include "batch/csv_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zembranox::batch {
namespace {

// Hands out the input a few bytes at a time, so that quotes, line ends and
// the byte-order mark fall across reads.
class TricklingSource final : public ByteSource {
public:
    TricklingSource(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t taken = std::min({size, step_, bytes_.size() - offset_});
        bytes_.copy(buffer, taken, offset_);
        offset_ += taken;
        return taken;
    }
    const std::string& name() const override { return name_; }

private:
    std::string bytes_;
    std::size_t step_;
    std::size_t offset_ = 0;
    std::string name_ = "test";
};

struct Expected {
    std::vector<std::string> fields;
    long line;
    std::string error;
};

std::vector<Expected> records(const std::string& input, std::size_t step, std::size_t longest) {
    TricklingSource source(input, step);
    CsvReader reader(source, longest);
    std::vector<Expected> all;
    CsvRecord record;
    while (reader.next(record)) all.push_back({record.fields(), record.line, record.error});
    EXPECT_EQ(reader.bytesRead(), input.size());
    return all;
}

void expectRecords(const std::string& input, const std::vector<Expected>& expected,
                   std::size_t longest = defaultLongestRecord) {
    for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20}) {
        const std::vector<Expected> got = records(input, step, longest);
        ASSERT_EQ(got.size(), expected.size()) << "read " << step << " at a time: " << input;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].fields, expected[i].fields) << "record " << i << ", read " << step << " at a time";
            EXPECT_EQ(got[i].line, expected[i].line) << "record " << i << ", read " << step << " at a time";
            EXPECT_EQ(got[i].error, expected[i].error) << "record " << i << ", read " << step << " at a time";
        }
    }
}

TEST(CsvReader, QuotedFieldsKeepTheirCommasQuotesAndLineEnds) {
    expectRecords("a,\"b, c\",\"say \"\"hi\"\"\"\n\"two\nlines\",\"\",x\nlast,, \n",
                  {{{"a", "b, c", "say \"hi\""}, 1, ""}, {{"two\nlines", "", "x"}, 2, ""}, {{"last", "", " "}, 4, ""}});
}

// Blanks around a value are the value's: the carried columns come back as written.
TEST(CsvReader, CrlfAByteOrderMarkAndNoLastLineEnd) {
    expectRecords("\xEF\xBB\xBFid,rate\r\n p1 ,9.5\r\n\r\n\np2,\"7\r\n\"\r\np3,8", {{{"id", "rate"}, 1, ""},
                                                                               {{" p1 ", "9.5"}, 2, ""},
                                                                               {{"p2", "7\r\n"}, 5, ""},
                                                                               {{"p3", "8"}, 7, ""}});
}

// Old spreadsheets end lines with a lone CR.
TEST(CsvReader, ALoneCrEndsALine) {
    expectRecords("h1,h2\rx,\"a\rb\"\ry,\"c\"d\rz,1\r\n\rw,2",
                  {{{"h1", "h2"}, 1, ""},
                   {{"x", "a\rb"}, 2, ""},
                   {{"y"}, 4, "a quote inside a field that is not quoted, or text after a closing quote"},
                   {{"z", "1"}, 5, ""},
                   {{"w", "2"}, 7, ""}});
}

// After broken quoting the rest of the record is read through too: a quoted
// field after the break keeps its line ends, which end no record.
TEST(CsvReader, ABrokenRecordIsReportedAndReadingGoesOnAtTheNextLine) {
    const std::string broken = "a quote inside a field that is not quoted, or text after a closing quote";
    expectRecords("h1,h2\nx,9\"5\nok,1\n\"q\"x,2\n\"multi\nline\"y\nok,2\nz,9\"5,\"a\nb,c\"\nok,3\n",
                  {{{"h1", "h2"}, 1, ""},
                   {{"x"}, 2, broken},
                   {{"ok", "1"}, 3, ""},
                   {{}, 4, broken},
                   {{}, 5, broken},
                   {{"ok", "2"}, 7, ""},
                   {{"z"}, 8, broken},
                   {{"ok", "3"}, 10, ""}});
}

TEST(CsvReader, AQuoteLeftOpenAtTheEndIsReported) {
    expectRecords("h\n1\n\"open,\nstill open", {{{"h"}, 1, ""}, {{"1"}, 2, ""}, {{}, 3, "a quoted field is not closed"}});
    expectRecords("", {});
}

// Each field and its separator count, empty ones too; a record past the
// limit comes without its fields, and reading goes on after its end: the
// next line end outside quotes, however many lines its quoted fields hold.
TEST(CsvReader, ARecordLongerThanTheLimitIsReportedAndReadingGoesOn) {
    const std::string tooLong = "longer than 16 bytes, the most a row may hold (--max-row-bytes raises it)";
    expectRecords("h1,h2\n0123456789,abcd\n0123456789,abcde\nx,\"" + std::string(40, 'q') + "\nstill quoted\"\nok,1\n" +
                      std::string(100000, 'z') + "\r\nok,2\n" + std::string(17, ',') + "\nok,3",
                  {{{"h1", "h2"}, 1, ""},
                   {{"0123456789", "abcd"}, 2, ""},
                   {{}, 3, tooLong},
                   {{}, 4, tooLong},
                   {{"ok", "1"}, 6, ""},
                   {{}, 7, tooLong},
                   {{"ok", "2"}, 8, ""},
                   {{}, 9, tooLong},
                   {{"ok", "3"}, 10, ""}},
                  16);
    // An input with no line end at all holds the memory of one record.
    expectRecords(std::string(3 << 20, '\0'), {{{}, 1, "longer than 1048576 bytes, the most a row may hold "
                                                         "(--max-row-bytes raises it)"}});
}

}  // namespace
}  // namespace zembranox::batch
