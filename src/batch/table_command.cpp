// `zembranox-batch table`: the price/yield table of each loan read, or of the
// one loan given by options, tables parted by a blank line. A loan that
// cannot be read, or that the desk cannot compute, is told on standard error
// and the others are still tabled.
#include "batch/commands.hpp"
#include "batch/number_list.hpp"
#include "batch/record_analysis.hpp"
#include "batch/table_options.hpp"
#include "batch/table_output.hpp"
#include "engine/desk/desk_terms.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "records/loan_figures.hpp"
#include "records/table_defaults.hpp"
#include "records/utf8_text.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unistd.h>

namespace zembranox::batch {

namespace {
// A chunk of loans holds at most about this many cells, so that wide
// tables make short chunks.
constexpr std::size_t cellsPerChunk = std::size_t{1} << 20;
constexpr std::size_t mostLoansPerChunk = 1024;
constexpr std::size_t mostYears = 30;  // decrement rows of the longest life the checks take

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

// Whether the table has a figure that is not finite, said as every command says it.
std::string nonFiniteFigure(const engine::PriceYieldTable& table) {
    for (const engine::SpeedColumn& column : table.columns) {
        const bool decrement = std::all_of(column.decrement.begin(), column.decrement.end(),
                                           [](double balance) { return std::isfinite(balance); });
        if (!std::isfinite(column.averageLife) || !std::isfinite(column.modifiedDuration) || !decrement) {
            return records::arithmeticFailureMessage("a figure of the table is not a finite number");
        }
    }
    for (std::size_t row = 0; row < table.pricePercents.size(); ++row) {
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const engine::YieldAtPrice& cell = table.cell(row, column);
            if (cell.found && !std::isfinite(cell.yield)) {
                return records::arithmeticFailureMessage("a yield of the table is not a finite number");
            }
        }
    }
    return {};
}

class TableCommand final : public Command {
public:
    TableCommand(TableSettings settings, TableFormat format) : settings_(std::move(settings)), format_(format) {}

    std::span<const ColumnSpec> columns() const override { return loanColumns(true); }
    bool readsInput() const override { return !settings_.loan.anyGiven; }

    std::string takeHeader(const Header& header) override {
        header_ = header;
        return {};
    }

    std::string preamble() const override { return {}; }

    void compute(const InputRow& row, RowResult& result) const override {
        const RecordReading reading = readRecord(row.record, header_);
        if (!reading.ok()) return refuse(row.input + ": " + reading.error, result);
        table(sourceOf(row), reading.terms, reading.deskInputs,
              row.input + ": line " + std::to_string(row.record.line), result);
    }

    void collect(const InputRow&, RowResult& result) override { part(result); }

    void finish(RowResult& result, int) override {
        if (!settings_.loan.anyGiven) return;
        table({}, settings_.loan.terms, settings_.loan.deskInputs, "the loan given by options", result);
        part(result);
    }

    std::size_t rowsPerChunk() const override {
        const std::size_t prices = settings_.prices.values.empty() ? 9 : settings_.prices.values.size();
        const std::size_t cells = (prices + mostYears + 2) * settings_.speeds.values.size();
        return std::clamp<std::size_t>(cellsPerChunk / std::max<std::size_t>(cells, 1), 1, mostLoansPerChunk);
    }

private:
    static void refuse(std::string message, RowResult& result) {
        result.failed = true;
        result.messages = std::move(message) + "\n";
    }

    // A blank line before every table but the first.
    void part(RowResult& result) {
        if (result.text.empty()) return;
        if (tablesWritten_++ > 0) result.text.insert(0, "\n");
    }

    LoanSource sourceOf(const InputRow& row) const {
        LoanSource source{{}, row.input + ", line " + std::to_string(row.record.line)};
        for (std::size_t i = 0; i < header_.names.size() && i < row.record.size(); ++i) {
            if (header_.isRead(i)) continue;
            source.identity.push_back(header_.names[i]);
            source.identity.emplace_back(row.record[i]);
        }
        return source;
    }

    // `who` names the loan in a message.
    void table(const LoanSource& source, const engine::LoanTerms& terms, const records::DeskInputs& inputs,
               const std::string& who, RowResult& result) const {
        // The desk's rule, as for every desk figure: any loan it can compute.
        const engine::DeskTerms desk{terms, inputs.netRate, inputs.age};
        if (const std::string_view problem = engine::deskTermsProblem(desk); !problem.empty()) {
            return refuse(who + ": " + std::string(problem), result);
        }
        const NumberList prices =
            settings_.prices.values.empty() ? numberListOf(records::defaultTablePrices(terms)) : settings_.prices;
        std::vector<engine::Speed> speeds;
        for (double speed : settings_.speeds.values) speeds.push_back({settings_.model, speed, {}});
        try {
            const engine::PriceYieldTable table = engine::priceYieldTable(desk, prices.values, speeds);
            // Its cells that are not finite are empty, and said.
            if (const std::string overflow = nonFiniteFigure(table); !overflow.empty())
                refuse(who + ": " + overflow, result);
            const TableSheet sheet = tableSheet(table, prices.texts, settings_.speeds.texts);
            if (format_ == TableFormat::csv) {
                appendCsvTable(result.text, source.identity, sheet);
            } else {
                appendTextTable(result.text, heading(source, terms, inputs), sheet);
            }
        } catch (const engine::ArithmeticFailure& failure) {
            refuse(who + ": " + records::arithmeticFailureMessage(failure.calculation()), result);
        } catch (const std::invalid_argument& problem) {
            refuse(who + ": " + problem.what(), result);
        }
    }

    // Carried names and values may hold anything: control bytes are shown
    // escaped, never sent to the terminal.
    std::vector<std::string> heading(const LoanSource& source, const engine::LoanTerms& terms,
                                     const records::DeskInputs& inputs) const {
        std::vector<std::string> lines;
        if (!source.place.empty()) {
            std::string line = records::shownOnTerminal(source.place);
            for (std::size_t i = 0; i + 1 < source.identity.size(); i += 2) {
                line += (i == 0 ? ": " : ", ") + records::shownOnTerminal(source.identity[i]) + " " +
                        records::shownOnTerminal(source.identity[i + 1]);
            }
            lines.push_back(line);
        }
        lines.push_back(termsLine(terms, inputs));
        lines.push_back("yield (%) at each price (% of the balance) and " + std::string(modelName(settings_.model)));
        lines.push_back("average life and modified duration in years; year-end balance in % of the principal");
        std::size_t width = 0;
        for (const std::string& line : lines) width = std::max(width, line.size());
        lines.push_back(std::string(width, '-'));
        return lines;
    }

    TableSettings settings_;
    TableFormat format_;
    Header header_;
    int tablesWritten_ = 0;
};

class TableSetup final : public CommandSetup {
public:
    std::vector<OptionRow> options() override { return tableOptionRows(settings_); }

    std::string check(const CommonOptions& options) override {
        return completeTableSettings(settings_, !options.inputs.empty());
    }

    // Text for a person at a terminal, CSV for a program or a file.
    std::unique_ptr<Command> make(const CommonOptions& options) override {
        const bool terminal = (!options.output || *options.output == "-") && ::isatty(STDOUT_FILENO) == 1;
        return std::make_unique<TableCommand>(
            settings_, settings_.format.value_or(terminal ? TableFormat::text : TableFormat::csv));
    }

private:
    TableSettings settings_;
};
}  // namespace

std::unique_ptr<CommandSetup> tableCommandSetup(std::string_view) { return std::make_unique<TableSetup>(); }

}  // namespace zembranox::batch
