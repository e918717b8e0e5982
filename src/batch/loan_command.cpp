// The loans' own command: every input column, then the program's figures of
// each loan (and with --desk the desk's), as CSV or JSON lines.
#include "batch/commands.hpp"
#include "batch/record_analysis.hpp"
#include "batch/result_writer.hpp"
#include "engine/annual/schedule.hpp"

namespace zembranox::batch {

namespace {
std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

class LoanCommand final : public Command {
public:
    LoanCommand(Format format, bool desk) : writer_(makeResultWriter(format, desk)) {}

    std::span<const ColumnSpec> columns() const override { return loanColumns(writer_->desk()); }

    // The output keeps the file's names: none may be one the tool writes.
    std::string takeHeader(const Header& header) override {
        header_ = header;
        for (const std::string_view name : writer_->addedNames()) {
            for (const std::string& column : header.names) {
                if (sameColumnName(column, name)) {
                    return "the column " + quoted(name) + " is one this tool writes; rename it in the input";
                }
            }
        }
        return writer_->headerProblem(header);
    }

    std::string preamble() const override { return writer_->preamble(header_); }

    void compute(const InputRow& row, RowResult& result) const override {
        static thread_local engine::Schedule schedule;
        const RecordFigures figures = analyseRecord(row.record, header_, schedule, writer_->desk(),
                                                    writer_->carryProblem(row.record, header_));
        writer_->appendRow(result.text, row.record, header_, figures);
        if (figures.loan.outcome != records::Outcome::invalid) return;
        result.failed = true;
        result.messages = row.input + ": " + figures.loan.message + "\n";
    }

private:
    std::unique_ptr<ResultWriter> writer_;
    Header header_;
};

class LoanSetup final : public CommandSetup {
public:
    std::vector<OptionRow> options() override {
        return {{"desk", 0, false,
                 [this](std::string_view) {
                     desk_ = true;
                     return std::string();
                 }},
                {"format", 'f', true, [this](std::string_view value) {
                     if (value == "csv") {
                         format_ = Format::csv;
                     } else if (value == "jsonl") {
                         format_ = Format::jsonl;
                     } else {
                         return "--format is csv or jsonl, not '" + std::string(value) + "'";
                     }
                     return std::string();
                 }}};
    }

    std::unique_ptr<Command> make(const CommonOptions&) override {
        return std::make_unique<LoanCommand>(format_, desk_);
    }

private:
    Format format_ = Format::csv;
    bool desk_ = false;
};
}  // namespace

std::unique_ptr<CommandSetup> loanCommandSetup(std::string_view) { return std::make_unique<LoanSetup>(); }

}  // namespace zembranox::batch
