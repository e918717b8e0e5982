// Fuzzed bytes as a file of loans. Whatever they hold, the reader must give
// the same records however the bytes arrive, every record must start on a
// later line than the one before, and each row written back must read as
// what was read: its CSV the same fields, its JSON valid JSON.

#include "batch/byte_stream.hpp"
#include "batch/csv_reader.hpp"
#include "batch/header.hpp"
#include "batch/record_analysis.hpp"
#include "batch/result_writer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace zembranox::batch;

void fail(const char* what) {
    std::fprintf(stderr, "batch rows fuzz: %s\n", what);
    std::abort();
}

class SteppedSource final : public ByteSource {
public:
    SteppedSource(std::string_view bytes, std::size_t step) : bytes_(bytes), step_(step) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t taken = std::min({size, step_, bytes_.size()});
        std::copy_n(bytes_.data(), taken, buffer);
        bytes_.remove_prefix(taken);
        return taken;
    }
    const std::string& name() const override { return name_; }

private:
    std::string_view bytes_;
    std::size_t step_;
    std::string name_ = "fuzz";
};

std::vector<CsvRecord> readAll(std::string_view bytes, std::size_t step) {
    SteppedSource source(bytes, step);
    CsvReader reader(source);
    std::vector<CsvRecord> records;
    for (CsvRecord record; reader.next(record);) records.push_back(std::move(record));
    if (reader.bytesRead() != bytes.size()) fail("not every byte was read");
    return records;
}

bool same(const CsvRecord& a, const CsvRecord& b) {
    return a.fields() == b.fields() && a.line == b.line && a.error == b.error;
}

// The five terms in the first five columns, a carried column after them; with
// the desk, net_rate and age after that.
Header fuzzHeader(bool desk) {
    CsvRecord names;
    for (const char* name : {"principal", "rate", "months", "yield", "price", "note"}) names.append(name);
    if (desk) {
        names.append("net_rate");
        names.append("age");
    }
    return readHeader(names, loanColumns(desk), {}).header;
}

// A record of eight fields is read with the desk columns, any other without.
void checkWrittenBack(const CsvRecord& record, zembranox::engine::Schedule& schedule) {
    static const Header plain = fuzzHeader(false), withDesk = fuzzHeader(true);
    const bool desk = record.size() == withDesk.names.size();
    const Header& header = desk ? withDesk : plain;
    const RecordFigures figures = analyseRecord(record, header, schedule, desk);
    // Behind a first line, as in the output, where a byte-order mark is text.
    std::string csv = "h\n";
    makeResultWriter(Format::csv, desk)->appendRow(csv, record, header, figures);
    const std::vector<CsvRecord> back = readAll(csv, csv.size());
    const std::size_t added = desk ? 14 : 7;
    if (back.size() != 2 || !back[1].error.empty() || back[1].size() != header.names.size() + added) {
        fail("a written CSV row does not read back as one row");
    }
    for (std::size_t i = 0; i < header.names.size(); ++i) {
        const std::string expected = i < record.size() ? std::string(record[i]) : "";
        if (back[1][i] != expected) fail("a carried field changed on its way through");
    }
    std::string json;
    makeResultWriter(Format::jsonl, desk)->appendRow(json, record, header, figures);
    if (!nlohmann::json::accept(json)) fail("a JSON line is not valid JSON");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t step = 1 + data[0] % 7;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<CsvRecord> whole = readAll(bytes, bytes.size() + 1);
    const std::vector<CsvRecord> stepped = readAll(bytes, step);
    if (whole.size() != stepped.size()) fail("the record count depends on how the bytes arrive");
    long lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++lines;
    }
    long previous = 0;
    static auto schedule = std::make_unique<zembranox::engine::Schedule>();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (!same(whole[i], stepped[i])) fail("a record depends on how the bytes arrive");
        if (whole[i].line <= previous || whole[i].line > lines) fail("a record starts on a line out of order");
        previous = whole[i].line;
        checkWrittenBack(whole[i], *schedule);
    }
    return 0;
}
