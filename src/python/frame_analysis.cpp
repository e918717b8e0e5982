#include "python/frame_analysis.hpp"

#include "book/figure_text.hpp"
#include "book/parallel_analysis.hpp"
#include "book/term_text.hpp"

#include <limits>
#include <type_traits>
#include <utility>

namespace zembranox::python {

namespace {
constexpr double notComputed = std::numeric_limits<double>::quiet_NaN();

double figure(const std::optional<double>& value) { return value ? *value : notComputed; }

template <typename Field>
auto readAt(const TermColumn& column, std::size_t row, Field field) {
    return std::visit(
        [&](const auto& cells) {
            using Cell = std::remove_cvref_t<decltype(cells[row])>;
            if constexpr (std::is_same_v<Cell, TermCell>) {
                return readCell(cells[row], field);
            } else {
                return readNumber(cells[row], field);
            }
        },
        column);
}

// The five terms, each read by `read(term)`, stopping at the first bad one.
template <typename ReadTerm>
LoanReading readTerms(ReadTerm read) {
    LoanReading reading;
    for (engine::Term term : engine::allTerms) {
        const book::TermReading value = read(term);
        if (!value.ok()) {
            reading.badColumn = book::termColumn(term);
            reading.reason = value.error;
            return reading;
        }
        engine::setTerm(reading.terms, term, value.value);
    }
    return reading;
}

// The net rate and the age after the terms, unless a term was bad already.
template <typename ReadInput>
void readDeskInputs(LoanReading& reading, ReadInput read) {
    for (const book::DeskInput input : {book::DeskInput::netRate, book::DeskInput::age}) {
        if (!reading.ok()) return;
        const book::DeskInputReading value = read(input);
        if (!value.ok()) {
            reading.badColumn = book::deskInputColumn(input);
            reading.reason = value.error;
        } else if (value.value) {
            book::setDeskInput(reading.desk, input, *value.value);
        }
    }
}

const std::optional<TermColumn>& deskColumn(const FrameColumns& columns, book::DeskInput input) {
    return input == book::DeskInput::netRate ? columns.netRate : columns.age;
}

LoanReading readRow(const FrameColumns& columns, std::size_t row, bool desk) {
    LoanReading reading = readTerms([&](engine::Term term) {
        return readAt(columns.terms[static_cast<std::size_t>(term)], row, term);
    });
    if (desk) {
        readDeskInputs(reading, [&](book::DeskInput input) {
            const std::optional<TermColumn>& column = deskColumn(columns, input);
            return column ? readAt(*column, row, input) : book::DeskInputReading{};
        });
    }
    return reading;
}

void storeDesk(const book::DeskColumns& desk, std::size_t row, DeskResults& results) {
    for (std::size_t i = 0; i < book::deskFigureCount; ++i) results.figures[i][row] = figure(desk.figures[i].value);
    results.messages[row] = desk.message;
}

void store(book::LoanFigures&& figures, std::size_t row, FrameResults& results) {
    results.payment[row] = figure(figures.payment);
    results.yieldNoPrepay[row] = figure(figures.yieldNoPrepay);
    results.yieldTwoPayments[row] = figure(figures.yieldTwoPayments);
    results.outcome[row] = static_cast<std::uint8_t>(figures.outcome);
    results.impliedPrepay[row] = figures.impliedPrepay ? book::shownValue(*figures.impliedPrepay, 1) : notComputed;
    // No search ran for a loan that was never analysed: none, not zero.
    results.trials[row] = book::analysed(figures) ? static_cast<double>(figures.trials) : notComputed;
    results.messages[row] = std::move(figures.message);
}
}  // namespace

LoanReading readLoan(const std::array<TermCell, 5>& cells) {
    return readTerms([&](engine::Term term) { return readCell(cells[static_cast<std::size_t>(term)], term); });
}

LoanReading readDeskLoan(const std::array<TermCell, 5>& cells, const TermCell& netRate, const TermCell& age) {
    LoanReading reading = readLoan(cells);
    readDeskInputs(reading, [&](book::DeskInput input) {
        return readCell(input == book::DeskInput::netRate ? netRate : age, input);
    });
    return reading;
}

book::LoanFigures analyseReading(const LoanReading& reading, engine::Schedule& schedule) {
    if (reading.ok()) return book::analyseTerms(reading.terms, schedule);
    book::LoanFigures figures;
    figures.outcome = book::Outcome::invalid;
    figures.message = "column ";
    figures.message.append(reading.badColumn).append(": ").append(reading.reason);
    return figures;
}

void analyseFrame(const FrameColumns& columns, FrameResults& results, int jobs) {
    book::forEachInParallel(columns.rows, jobs, [&](std::size_t row, engine::Schedule& schedule) {
        const LoanReading reading = readRow(columns, row, results.desk != nullptr);
        book::LoanFigures figures = analyseReading(reading, schedule);
        if (results.desk) storeDesk(book::deskColumns(reading.terms, figures, reading.desk), row, *results.desk);
        store(std::move(figures), row, results);
    });
}

}  // namespace zembranox::python
