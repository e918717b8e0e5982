#include "batch/record_analysis.hpp"

#include "book/loan_row.hpp"
#include "book/term_text.hpp"

namespace zembranox::batch {

namespace {
std::string lineError(const CsvRecord& record, const std::string& why) {
    return "line " + std::to_string(record.line) + why;
}

std::string columnError(const CsvRecord& record, std::string_view column, std::string_view why) {
    return lineError(record, ", column " + std::string(column) + ": " + std::string(why));
}

// After the terms, as the columns the entry screen does not have.
std::string readDeskInputs(const CsvRecord& record, const Header& header, book::DeskInputs& inputs) {
    for (book::DeskInput input : {book::DeskInput::netRate, book::DeskInput::age}) {
        const std::optional<std::size_t> column = header.deskInputColumn[static_cast<std::size_t>(input)];
        if (!column) continue;
        const book::DeskInputReading reading = book::readDeskInput(record.fields[*column], input);
        if (!reading.ok()) return columnError(record, book::deskInputColumn(input), reading.error);
        if (reading.value) book::setDeskInput(inputs, input, *reading.value);
    }
    return {};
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
    std::array<std::string_view, 5> texts;
    for (std::size_t term = 0; term < texts.size(); ++term) texts[term] = record.fields[header.termColumn[term]];
    const book::RowReading row = book::readRow(texts);
    if (!row.ok()) {
        reading.error = columnError(record, book::termColumn(*row.failed), row.error);
        return reading;
    }
    reading.terms = row.terms;
    reading.error = readDeskInputs(record, header, reading.deskInputs);
    return reading;
}

RecordFigures analyseRecord(const CsvRecord& record, const Header& header, engine::Schedule& schedule, bool desk) {
    const RecordReading reading = readRecord(record, header);
    RecordFigures figures;
    if (reading.ok()) {
        figures.loan = book::analyseTerms(reading.terms, schedule);
    } else {
        figures.loan.outcome = book::Outcome::invalid;
        figures.loan.message = reading.error;
    }
    if (desk) figures.desk = book::deskColumns(reading.terms, figures.loan, reading.deskInputs);
    return figures;
}

}  // namespace zembranox::batch
