#include "batch/pricing_tool.hpp"

#include "batch/byte_stream.hpp"
#include "batch/csv_fields.hpp"
#include "batch/csv_reader.hpp"
#include "batch/help.hpp"
#include "batch/output_file.hpp"
#include "engine/text/plain_text.hpp"
#include "records/fixed_text.hpp"
#include "records/pool_request.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zembranox::batch {

namespace {
constexpr int allComputed = 0, someInvalid = 1, failed = 2;

struct PoolOptions {
    std::vector<std::string> inputs;  // empty: standard input
    std::optional<std::string> output;
    bool help = false;
    std::string error;
};

PoolOptions readPoolOptions(std::span<const std::string_view> arguments) {
    PoolOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        if (a == "-h" || a == "--help") {
            options.help = true;
        } else if (a == "-o" || a == "--output") {
            if (i + 1 == arguments.size()) {
                options.error = std::string(a) + " needs a file name";
                return options;
            }
            options.output = std::string(arguments[++i]);
        } else if (a.starts_with("--output=")) {
            options.output = std::string(a.substr(9));
        } else if (a.size() > 1 && a.front() == '-') {
            options.error = "unknown option " + std::string(a);
            return options;
        } else {
            options.inputs.emplace_back(a);
        }
    }
    return options;
}

bool sameName(std::string_view a, std::string_view b) { return engine::sameLetters(engine::trimmed(a), b); }

// Empty where none was computed; a value that rounds to nothing loses its sign.
std::string figureText(double value, int decimals) {
    if (std::isnan(value)) return {};
    std::string text = records::fixedText(value, decimals);
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    return text;
}

class PoolRun {
public:
    PoolRun(records::PoolComputation computation, ByteSink& out) : computation_(computation), out_(out) {}

    // False when the header cannot serve; its reason on standard error.
    bool read(CsvReader& reader) {
        CsvRecord record;
        if (!reader.next(record)) return true;
        if (!record.error.empty()) return refuseHeader(reader, record.error);
        if (!header_) {
            header_ = record.fields;
            writeHeader();
        } else if (record.fields != *header_) {
            return refuseHeader(reader, "its header differs from the first input's");
        }
        while (reader.next(record)) computeRow(reader, record);
        return true;
    }

    bool anyInvalid() const { return invalid_; }

private:
    bool refuseHeader(const CsvReader& reader, const std::string& why) {
        std::fprintf(stderr, "zembranox-batch %s: %s: %s\n", records::poolComputationName(computation_).data(),
                     reader.name().c_str(), why.c_str());
        return false;
    }

    // A figure named like an input column (price, yield) is written in its
    // place; the others follow the input's columns.
    void writeHeader() {
        std::vector<std::string> names = *header_;
        for (const records::PoolColumn& column : records::poolOutputColumns(computation_)) {
            std::size_t at = 0;
            while (at < header_->size() && !sameName((*header_)[at], column.name)) ++at;
            if (at == header_->size()) {
                at = names.size();
                names.emplace_back(column.name);
            }
            figureColumn_.push_back(at);
        }
        if (computation_ == records::PoolComputation::implied) names.emplace_back("verdict");
        names.emplace_back("message");
        std::string line;
        for (const std::string& name : names) {
            if (!line.empty()) line += ',';
            appendCsvField(line, name);
        }
        out_.write(line + "\n");
        width_ = names.size();
    }

    void computeRow(const CsvReader& reader, const CsvRecord& record) {
        const std::size_t columns = header_->size();
        std::string problem = record.error;
        if (problem.empty() && record.fields.size() != columns) {
            problem = "the row has " + std::to_string(record.fields.size()) + " fields where the header has " +
                      std::to_string(columns);
        }
        records::PoolAnswer answer;
        if (problem.empty()) {
            std::vector<records::PoolField> fields;
            for (std::size_t c = 0; c < columns; ++c) fields.push_back({(*header_)[c], record.fields[c]});
            answer = records::computePool(computation_, fields);
            problem = answer.problem;
        }
        if (!problem.empty()) {
            invalid_ = true;
            std::fprintf(stderr, "%s, line %ld: %s\n", reader.name().c_str(), record.line, problem.c_str());
            writeRow(record.fields, nullptr, answer, problem);
            return;
        }
        for (const std::vector<double>& figures : answer.rows) writeRow(record.fields, &figures, answer, answer.message);
    }

    // An invalid row (no figures) keeps every field it was given.
    void writeRow(const std::vector<std::string>& given, const std::vector<double>* figures,
                  const records::PoolAnswer& answer, const std::string& message) {
        std::vector<std::string> fields(width_);
        std::copy_n(given.begin(), std::min(given.size(), header_->size()), fields.begin());
        const auto columns = records::poolOutputColumns(computation_);
        for (std::size_t c = 0; figures && c < columns.size(); ++c) {
            const int decimals = columns[c].decimals < 0 ? answer.speedDecimals : columns[c].decimals;
            fields[figureColumn_[c]] = figureText((*figures)[c], decimals);
        }
        if (computation_ == records::PoolComputation::implied) fields[width_ - 2] = answer.verdict;
        fields[width_ - 1] = message;
        std::string line;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            if (c > 0) line += ',';
            appendCsvField(line, fields[c]);
        }
        out_.write(line + "\n");
    }

    records::PoolComputation computation_;
    ByteSink& out_;
    std::optional<std::vector<std::string>> header_;
    std::vector<std::size_t> figureColumn_;  // where each figure is written
    std::size_t width_ = 0;                  // fields of an output row
    bool invalid_ = false;
};

int runPool(records::PoolComputation computation, const PoolOptions& options) {
    std::optional<OutputFile> file;
    if (options.output) file.emplace(*options.output);
    FdSink out(file ? file->fd() : STDOUT_FILENO, file ? file->path() : "standard output");
    PoolRun run(computation, out);
    const std::vector<std::string> names = options.inputs.empty() ? std::vector<std::string>{"-"} : options.inputs;
    for (const std::string& name : names) {
        const bool standardInput = name == "-";
        const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw StreamError(name + ": cannot be opened");
        FdSource source(fd, standardInput ? "standard input" : name);
        CsvReader reader(source);
        const bool read = run.read(reader);
        if (!standardInput) ::close(fd);
        if (!read) return failed;
    }
    out.flush();
    if (file) file->commit();
    return run.anyInvalid() ? someInvalid : allComputed;
}
}  // namespace

bool isPricingCommand(std::string_view command) {
    records::PoolComputation computation;
    return records::poolComputationNamed(command, computation);
}

int runPricingTool(std::string_view command, std::span<const std::string_view> arguments) {
    records::PoolComputation computation;
    records::poolComputationNamed(command, computation);
    const std::string name = "zembranox-batch " + std::string(command);
    const PoolOptions options = readPoolOptions(arguments);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", name.c_str(), options.error.c_str(),
                     name.c_str());
        return failed;
    }
    if (options.help) return printText(helpOf("zembranox-batch-" + std::string(command)), name);
    try {
        return runPool(computation, options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.what());
        return failed;
    }
}

}  // namespace zembranox::batch
