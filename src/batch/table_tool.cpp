#include "batch/table_tool.hpp"

#include "batch/byte_stream.hpp"
#include "batch/help.hpp"
#include "batch/inputs.hpp"
#include "batch/number_list.hpp"
#include "batch/record_analysis.hpp"
#include "batch/table_options.hpp"
#include "batch/table_output.hpp"
#include "batch/usable_cores.hpp"
#include "batch/utf8_text.hpp"
#include "records/loan_figures.hpp"
#include "records/table_defaults.hpp"
#include "records/parallel_analysis.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/desk/desk_terms.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace zembranox::batch {

namespace {
constexpr int allTabled = 0, someNotTabled = 1, failed = 2;
constexpr const char* commandName = "zembranox-batch table";

std::string_view modelName(engine::SpeedUnit model) {
    switch (model) {
    case engine::SpeedUnit::annual: return "annual prepayment (%)";
    case engine::SpeedUnit::cpr: return "CPR (%)";
    case engine::SpeedUnit::psa: return "PSA (%)";
    case engine::SpeedUnit::smm: return "SMM (%)";
    case engine::SpeedUnit::smmVector: break;
    }
    return {};
}

std::string termsLine(const engine::LoanTerms& terms, const records::DeskInputs& inputs) {
    std::string line = "principal " + numberText(terms.principalBalance) + ", rate " +
                       numberText(terms.statedRate) + " %, " + numberText(terms.remainingMonths) +
                       " months, required yield " + numberText(terms.requiredYield) + " %, price " +
                       numberText(terms.pricePaid) + " (" +
                       numberText(terms.pricePaid / terms.principalBalance * 100.0) + " % of the balance)";
    if (inputs.netRate) line += ", net rate " + numberText(*inputs.netRate) + " %";
    if (inputs.age > 0) line += ", age " + std::to_string(inputs.age) + " months";
    return line;
}

// Where a loan came from: the name and value of each column that only
// identifies it, and its place in the input.
struct LoanSource {
    SheetRow identity;  // name, value, name, value...
    std::string place;  // "loans.csv, line 2"; empty for the loan given by options
};

// A loan read, waiting for its table.
struct PendingLoan {
    CsvRecord record;
    const std::string* input;
};

// What one loan gives: its table, or why it has none.
struct LoanTable {
    std::string text;     // the table, without the blank line that parts it from the one before
    std::string refusal;  // "WHO: WHY"; empty when tabled
};

// Loans are tabled on the threads a batch at a time and written in input
// order; a batch holds at most about this many cells, so that wide tables
// make short batches, and loans of at most about this many bytes, so that
// long rows do too.
constexpr std::size_t cellsPerBatch = std::size_t{1} << 20;
constexpr std::size_t bytesPerBatch = std::size_t{4} << 20;
constexpr std::size_t mostLoansPerBatch = 1024;
constexpr std::size_t mostYears = 30;  // decrement rows of the longest life the checks take

class TableRun {
public:
    TableRun(const TableOptions& options, TableFormat format) : options_(options), format_(format) {}

    int run() {
        if (options_.loan.anyGiven) {
            write(table({}, options_.loan.terms, options_.loan.deskInputs, "the loan given by options"));
        } else {
            tableInputs();
        }
        out_.flush();
        return notTabled_ ? someNotTabled : allTabled;
    }

private:
    void tableInputs() {
        Inputs inputs(options_.inputs, options_.maxRowBytes);
        const Header header = inputs.readHeaders({}, true);
        std::vector<PendingLoan> batch;
        std::size_t bytes = 0;
        for (CsvReader* reader : inputs.readers()) {
            for (CsvRecord record; reader->next(record);) {
                for (const std::string& field : record.fields) bytes += field.size();
                batch.push_back({std::move(record), &reader->name()});
                if (batch.size() == loansPerBatch() || bytes >= bytesPerBatch) {
                    tableBatch(batch, header);
                    bytes = 0;
                }
            }
        }
        tableBatch(batch, header);
    }

    std::size_t loansPerBatch() const {
        const std::size_t prices = options_.prices.values.empty() ? 9 : options_.prices.values.size();
        const std::size_t cells = (prices + mostYears + 2) * options_.speeds.values.size();
        return std::clamp<std::size_t>(cellsPerBatch / std::max<std::size_t>(cells, 1), 1, mostLoansPerBatch);
    }

    void tableBatch(std::vector<PendingLoan>& batch, const Header& header) {
        std::vector<LoanTable> tables(batch.size());
        const int jobs = options_.jobs > 0 ? options_.jobs : usableCores();
        records::forEachInParallel(batch.size(), jobs, [&](std::size_t i, engine::Schedule&) {
            tables[i] = tableOf(batch[i], header);
        });
        for (const LoanTable& table : tables) write(table);
        batch.clear();
    }

    LoanTable tableOf(const PendingLoan& loan, const Header& header) const {
        const RecordReading reading = readRecord(loan.record, header);
        if (!reading.ok()) return {{}, *loan.input + ": " + reading.error};
        return table(sourceOf(loan.record, header, *loan.input), reading.terms, reading.deskInputs,
                     *loan.input + ": line " + std::to_string(loan.record.line));
    }

    static LoanSource sourceOf(const CsvRecord& record, const Header& header, const std::string& input) {
        LoanSource source{{}, input + ", line " + std::to_string(record.line)};
        for (std::size_t i = 0; i < header.names.size() && i < record.fields.size(); ++i) {
            if (header.isRead(i)) continue;
            source.identity.push_back(header.names[i]);
            source.identity.push_back(record.fields[i]);
        }
        return source;
    }

    // `who` names the loan in a message.
    LoanTable table(const LoanSource& source, const engine::LoanTerms& terms, const records::DeskInputs& inputs,
                    const std::string& who) const {
        // The desk's rule, as for every desk figure: any loan it can compute.
        const engine::DeskTerms desk{terms, inputs.netRate, inputs.age};
        if (const std::string_view problem = engine::deskTermsProblem(desk); !problem.empty()) {
            return {{}, who + ": " + std::string(problem)};
        }
        const NumberList prices = options_.prices.values.empty() ? numberListOf(records::defaultTablePrices(terms)) : options_.prices;
        std::vector<engine::Speed> speeds;
        for (double speed : options_.speeds.values) speeds.push_back({options_.model, speed, {}});
        try {
            const engine::PriceYieldTable table = engine::priceYieldTable(desk, prices.values, speeds);
            return {text(source, terms, inputs, tableSheet(table, prices.texts, options_.speeds.texts)), {}};
        } catch (const engine::ArithmeticFailure& failure) {
            return {{}, who + ": " + records::arithmeticFailureMessage(failure.calculation())};
        } catch (const std::invalid_argument& problem) {
            return {{}, who + ": " + problem.what()};
        }
    }

    std::string text(const LoanSource& source, const engine::LoanTerms& terms, const records::DeskInputs& inputs,
                     const TableSheet& sheet) const {
        std::string text;
        if (format_ == TableFormat::csv) {
            appendCsvTable(text, source.identity, sheet);
        } else {
            appendTextTable(text, heading(source, terms, inputs), sheet);
        }
        return text;
    }

    // Carried names and values may hold anything: control bytes are shown
    // escaped, never sent to the terminal.
    std::vector<std::string> heading(const LoanSource& source, const engine::LoanTerms& terms,
                                     const records::DeskInputs& inputs) const {
        std::vector<std::string> lines;
        if (!source.place.empty()) {
            std::string line = shownOnTerminal(source.place);
            for (std::size_t i = 0; i + 1 < source.identity.size(); i += 2) {
                line += (i == 0 ? ": " : ", ") + shownOnTerminal(source.identity[i]) + " " +
                        shownOnTerminal(source.identity[i + 1]);
            }
            lines.push_back(line);
        }
        lines.push_back(termsLine(terms, inputs));
        lines.push_back("yield (%) at each price (% of the balance) and " + std::string(modelName(options_.model)));
        lines.push_back("average life and modified duration in years; year-end balance in % of the principal");
        std::size_t width = 0;
        for (const std::string& line : lines) width = std::max(width, line.size());
        lines.push_back(std::string(width, '-'));
        return lines;
    }

    void write(const LoanTable& table) {
        if (!table.refusal.empty()) {
            out_.flush();
            std::fprintf(stderr, "%s\n", table.refusal.c_str());
            notTabled_ = true;
            return;
        }
        if (tablesWritten_++ > 0) out_.write("\n");
        out_.write(table.text);
    }

    const TableOptions& options_;
    TableFormat format_;
    FdSink out_{STDOUT_FILENO, "standard output"};
    int tablesWritten_ = 0;
    bool notTabled_ = false;
};
}  // namespace

int runTableTool(std::span<const std::string_view> arguments) {
    const TableOptionsReading reading = readTableOptions(arguments);
    if (!reading.error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", commandName, reading.error.c_str(),
                     commandName);
        return failed;
    }
    if (reading.options.help) return printText(helpOf("zembranox-batch-table"), commandName);
    const TableFormat format =
        reading.options.format.value_or(::isatty(STDOUT_FILENO) == 1 ? TableFormat::text : TableFormat::csv);
    try {
        return TableRun(reading.options, format).run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", commandName, failure.what());
        return failed;
    }
}

}  // namespace zembranox::batch
