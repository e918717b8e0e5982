#include "batch/record_analysis.hpp"

#include "records/loan_row.hpp"
#include "records/term_text.hpp"

namespace zembranox::batch {

namespace {
std::string lineError(const CsvRecord& record, const std::string& why) {
    return "line " + std::to_string(record.line) + why;
}
}  // namespace

RecordReading readRecord(const CsvRecord& record, const Header& header) {
    RecordReading reading;
    if (!record.error.empty()) {
        reading.error = lineError(record, ": " + record.error);
        return reading;
    }
    if (record.fields.size() != header.names.size()) {
        reading.error = lineError(record, ": expected " + std::to_string(header.names.size()) + " fields, found " +
                                              std::to_string(record.fields.size()));
        return reading;
    }
    records::RowReading row = records::readTerms([&](engine::Term term) {
        return records::readTerm(record.fields[header.termColumn[static_cast<std::size_t>(term)]], term);
    });
    // After the terms, as the columns the entry screen does not have.
    records::readDeskInputs(row, [&](records::DeskInput input) {
        const std::optional<std::size_t> column = header.deskInputColumn[static_cast<std::size_t>(input)];
        return column ? records::readDeskInput(record.fields[*column], input) : records::DeskInputReading{};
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
    if (desk) figures.desk = records::deskColumns(reading.terms, figures.loan, reading.deskInputs);
    return figures;
}

}  // namespace zembranox::batch
