#include "batch/record_analysis.hpp"

#include "batch/command.hpp"
#include "records/figure_table.hpp"
#include "records/loan_row.hpp"
#include "records/term_text.hpp"

#include <array>
#include <cmath>

namespace zembranox::batch {

namespace {
constexpr std::size_t termCount = std::size(engine::allTerms);
constexpr records::DeskInput deskInputs[] = {records::DeskInput::netRate, records::DeskInput::age};

const std::array<ColumnSpec, termCount + std::size(deskInputs)> allLoanColumns = [] {
    std::array<ColumnSpec, termCount + std::size(deskInputs)> columns{};
    for (engine::Term term : engine::allTerms)
        columns[static_cast<std::size_t>(term)] = {records::termColumn(term), true};
    for (records::DeskInput input : deskInputs) {
        columns[termCount + static_cast<std::size_t>(input)] = {records::deskInputColumn(input), false};
    }
    return columns;
}();

std::string lineError(const CsvRecord& record, const std::string& why) {
    return "line " + std::to_string(record.line) + why;
}

std::optional<std::size_t> deskInputPlace(const Header& header, records::DeskInput input) {
    const std::size_t at = termCount + static_cast<std::size_t>(input);
    return at < header.place.size() ? header.place[at] : std::nullopt;
}

// A desk figure that is not finite is no figure; its message says so.
void keepFinite(records::DeskColumns& desk) {
    for (std::size_t i = 0; i < desk.figures.size(); ++i) {
        if (!desk.figures[i] || std::isfinite(*desk.figures[i])) continue;
        desk.figures[i].reset();
        if (desk.message.empty()) {
            const auto figure =
                static_cast<records::Figure>(static_cast<std::size_t>(records::Figure::averageLife) + i);
            desk.message = records::arithmeticFailureMessage(std::string(records::ruleOf(figure).name) +
                                                             " is not a finite number");
        }
    }
}
}  // namespace

std::span<const ColumnSpec> loanColumns(bool withDeskInputs) {
    return std::span<const ColumnSpec>(allLoanColumns).first(withDeskInputs ? allLoanColumns.size() : termCount);
}

RecordReading readRecord(const CsvRecord& record, const Header& header) {
    RecordReading reading;
    if (const std::string problem = unreadable(record, header); !problem.empty()) {
        reading.error = lineError(record, ": " + problem);
        return reading;
    }
    records::RowReading row = records::readTerms([&](engine::Term term) {
        return records::readTerm(record[*header.place[static_cast<std::size_t>(term)]], term);
    });
    // After the terms, as the columns the entry screen does not have.
    records::readDeskInputs(row, [&](records::DeskInput input) {
        const std::optional<std::size_t> column = deskInputPlace(header, input);
        return column ? records::readDeskInput(record[*column], input) : records::DeskInputReading{};
    });
    if (!row.ok()) {
        reading.error = lineError(record, ", " + row.problem());
        return reading;
    }
    reading.terms = row.terms;
    reading.deskInputs = row.desk;
    return reading;
}

RecordFigures analyseRecord(const CsvRecord& record, const Header& header, engine::Schedule& schedule, bool desk,
                            std::string_view carryProblem) {
    RecordReading reading = readRecord(record, header);
    if (reading.ok() && !carryProblem.empty()) reading.error = lineError(record, ", " + std::string(carryProblem));
    RecordFigures figures;
    if (reading.ok()) {
        figures.loan = records::analyseTerms(reading.terms, schedule);
    } else {
        figures.loan.outcome = records::Outcome::invalid;
        figures.loan.message = reading.error;
    }
    if (desk) {
        figures.desk = records::deskColumns(reading.terms, figures.loan, reading.deskInputs);
        keepFinite(*figures.desk);
    }
    return figures;
}

}  // namespace zembranox::batch
