// deal: one CMO deal, read from its JSON file (or standard input), answered
// at the speeds asked: its tranches' monthly flows, their summary, or the
// decrement table. A deal is no rows: it is read and answered whole before
// the output is made, so a deal that does not add up, or a question it
// cannot answer, is status 2 with nothing written and an -o file kept.
#include "batch/commands.hpp"
#include "batch/csv_fields.hpp"
#include "batch/deal_options.hpp"
#include "records/loan_figures.hpp"
#include "records/utf8_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zembranox::batch {

namespace {
using deal_files::DealAnswer;
using deal_files::DealCell;
using deal_files::DealColumn;

// A deal file is a few kilobytes; this bounds what a run holds of anything
// else named in its place (a device, a stream that does not end).
constexpr std::size_t mostDealBytes = std::size_t{16} << 20;

struct DealFile {
    std::string name;  // as messages give it
    std::string text;
};

// Closes the file a run opened, however its reading ends.
struct OpenedFile {
    int fd;
    ~OpenedFile() {
        if (fd != STDIN_FILENO) ::close(fd);
    }
};

// The whole of the file named, or of standard input for "-".
DealFile readDealFile(const std::string& input) {
    const bool standardInput = input == "-";
    DealFile file{standardInput ? "standard input" : records::shownOnTerminal(input), {}};
    const OpenedFile opened{standardInput ? STDIN_FILENO : ::open(input.c_str(), O_RDONLY | O_CLOEXEC)};
    if (opened.fd < 0) throw StreamError(file.name + ": cannot open: " + std::strerror(errno));
    FdSource source(opened.fd, file.name);
    char block[1 << 16];
    while (const std::size_t got = source.read(block, sizeof block)) {
        file.text.append(block, got);
        if (file.text.size() > mostDealBytes) {
            throw StreamError(file.name + ": longer than 16 MiB, more than a deal holds");
        }
    }
    return file;
}

// The answers as CSV: a line of their columns' names, and their rows, each
// cell as deal_files writes it. A figure that is not finite is written
// empty, and said in its row's message where it has one; a row whose
// figures could not all be given is said on standard error by its line in
// the output.
struct DealLines {
    std::string header;
    std::string rows;
    std::size_t rowCount = 0;
    std::string messages;
};

void appendLine(std::string& out, const std::vector<std::string>& cells) {
    for (const std::string& cell : cells) {
        appendCsvField(out, cell);
        out += ',';
    }
    out.back() = '\n';
}

// The row's cells as written; `failure` says why a figure is missing, or stays empty.
std::vector<std::string> rowTexts(const DealAnswer& answer, const std::vector<DealCell>& row, std::string& failure) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < answer.columns.size(); ++c) {
        const DealColumn& column = answer.columns[c];
        const bool infinite = column.decimals >= 0 && row[c].text.empty() && std::isinf(row[c].value);
        if (infinite && failure.empty()) {
            failure = records::arithmeticFailureMessage(column.name + " is not a finite number");
        }
        cells.push_back(infinite ? std::string() : deal_files::cellText(column, row[c]));
    }
    return cells;
}

void appendAnswer(DealLines& lines, const DealAnswer& answer, const std::string& source) {
    std::vector<std::string> names;
    std::optional<std::size_t> messageColumn;
    for (const DealColumn& column : answer.columns) {
        if (column.name == "message") messageColumn = names.size();
        names.push_back(column.name);
    }
    if (lines.header.empty()) appendLine(lines.header, names);
    for (const std::vector<DealCell>& row : answer.rows) {
        std::string failure;
        std::vector<std::string> cells = rowTexts(answer, row, failure);
        if (messageColumn && cells[*messageColumn].empty()) cells[*messageColumn] = failure;
        if (messageColumn) failure = cells[*messageColumn];
        appendLine(lines.rows, cells);
        ++lines.rowCount;
        if (failure.empty()) continue;
        lines.messages += source + ": output line " + std::to_string(lines.rowCount + 1) + ": " + failure + "\n";
    }
}

// The flows and the summary are answered a speed at a time, so that only
// one speed's cells are held beside the text; the decrement table's columns
// are the speeds, and it is answered whole.
std::vector<deal_files::DealQuestion> questionsOf(const deal_files::DealQuestion& question) {
    if (question.kind == deal_files::DealAnswerKind::decrement) return {question};
    std::vector<deal_files::DealQuestion> parts;
    for (const std::string& speed : question.speeds) parts.push_back({question.kind, {speed}, question.quotes});
    return parts;
}

class DealCommand final : public Command {
public:
    DealCommand(std::string input, deal_files::DealQuestion question)
        : input_(std::move(input)), question_(std::move(question)) {}

    std::span<const ColumnSpec> columns() const override { return {}; }
    bool readsInput() const override { return false; }

    // The deal read and answered, before anything is written.
    std::string takeHeader(const Header&) override {
        const DealFile file = readDealFile(input_);
        const deal_files::DealReading deal = deal_files::readDeal(file.text);
        for (const deal_files::DealQuestion& part : questionsOf(question_)) {
            const DealAnswer answer = deal_files::answerDeal(deal, part);
            if (!answer.problem.empty()) return file.name + ": " + records::shownOnTerminal(answer.problem);
            appendAnswer(lines_, answer, file.name);
        }
        return {};
    }

    std::string preamble() const override { return lines_.header; }

    // No rows are read: the answer is the deal's.
    void compute(const InputRow&, RowResult&) const override {}

    void finish(RowResult& result, int) override {
        result.text = std::move(lines_.rows);
        result.failed = !lines_.messages.empty();
        result.messages = std::move(lines_.messages);
    }

private:
    std::string input_;
    deal_files::DealQuestion question_;
    DealLines lines_;
};

class DealSetup final : public CommandSetup {
public:
    std::vector<OptionRow> options() override { return dealOptionRows(settings_); }
    std::string check(const CommonOptions& options) override { return checkDealSettings(settings_, options); }
    std::unique_ptr<Command> make(const CommonOptions& options) override {
        return std::make_unique<DealCommand>(options.inputs.empty() ? "-" : options.inputs.front(), settings_.question);
    }

private:
    DealSettings settings_;
};
}  // namespace

std::unique_ptr<CommandSetup> dealSetup(std::string_view) { return std::make_unique<DealSetup>(); }

}  // namespace zembranox::batch
