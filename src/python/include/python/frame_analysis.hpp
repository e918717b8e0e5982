#pragma once
// The loans of a frame analysed column by column: each row's five cells read
// as the entry field takes them, the loans analysed on several threads, and
// the result columns filled in place. Nothing here knows Python; the binding
// only hands over the frame's arrays and the arrays to fill. With the desk
// figures asked for, each row also reads its optional net rate and age and
// gets the desk columns of records/.

#include "engine/annual/loan_terms.hpp"
#include "engine/annual/schedule.hpp"
#include "python/term_cells.hpp"
#include "records/desk_columns.hpp"
#include "records/figure.hpp"
#include "records/loan_figures.hpp"
#include "records/loan_row.hpp"
#include "records/parallel_analysis.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zembranox::python {

// One term's column: a float64, float32 or int64 array as the frame holds it,
// or cells converted one by one from any other column.
using TermColumn =
    std::variant<std::span<const double>, std::span<const float>, std::span<const std::int64_t>, std::span<const TermCell>>;

// The columns in the order of engine::allTerms, each `rows` long.
struct FrameColumns {
    std::array<TermColumn, 5> terms;
    std::size_t rows = 0;
    // Read when the results have room for the desk columns: the net rate's
    // and the age's, either of which the frame may lack (the stated rate, age 0).
    std::optional<TermColumn> netRate = {};
    std::optional<TermColumn> age = {};
    // Each value rounded half up to its field's decimals before it is read.
    bool roundDecimals = false;
};

// Where one figure of every row goes, each `rows` long and owned by the
// caller: a number or a count as a double (NaN where the loan does not have
// it), an outcome as its records::Outcome, a sentence as text (empty where there
// is nothing to say).
struct FigureColumn {
    std::span<double> numbers = {};
    std::span<std::uint8_t> outcomes = {};
    std::vector<std::string>* texts = nullptr;
};

// One column per rule of records::figureRules(desk), in that order. With the
// desk, each row also reads its net rate and age and gets the desk figures.
struct FrameResults {
    bool desk = false;
    std::vector<FigureColumn> columns;
    std::span<std::uint8_t> rounded = {};  // with roundDecimals: 1 where some value of the row was rounded
};

// Results that keep their own columns, for callers without arrays of their own.
struct OwnedFrameResults {
    OwnedFrameResults(std::size_t rows, bool desk);
    FrameResults results;
    std::vector<std::vector<double>> numbers;
    std::vector<std::uint8_t> outcomes;
    std::vector<std::vector<std::string>> texts;
    // The column of `figure`.
    const FigureColumn& operator[](records::Figure figure) const;
};

// A loan read from its cells, in the order of engine::allTerms; with the desk
// inputs too when given.
records::RowReading readLoan(const std::array<TermCell, 5>& cells);
records::RowReading readDeskLoan(const std::array<TermCell, 5>& cells, const TermCell& netRate, const TermCell& age);

// The figures of a loan as read: an invalid one says "column NAME: REASON".
records::LoanFigures analyseReading(const records::RowReading& reading, engine::Schedule& schedule);

// Asked on the calling thread now and then, with the rows done so far, while
// other threads analyse them: false stops the work. This is where a caller
// from Python looks for Ctrl+C, which only its own thread can take.
using KeepGoing = std::function<bool(std::size_t rowsDone)>;

// work(row, schedule) for every row below `rows` on up to `jobs` threads (0:
// one per core). Without `keepGoing` the calling thread takes part; with it,
// it asks keepGoing every few hundredths of a second. Returns false when
// keepGoing said stop: the threads have stopped and the rows not reached
// were never worked. A thread takes `perTake` rows at a time (one, for rows
// of milliseconds).
using RowWork = std::function<void(std::size_t row, engine::Schedule& schedule)>;
bool forEachRow(std::size_t rows, int jobs, const RowWork& work, const KeepGoing& keepGoing = {},
                std::size_t perTake = records::loansPerTake);

// Every row of the frame, as forEachRow runs them.
bool analyseFrame(const FrameColumns& columns, FrameResults& results, int jobs, const KeepGoing& keepGoing = {});

// A row's terms, and with `desk` its net rate and age, as analyseFrame reads
// them; `rounding` null unless the columns round.
records::RowReading readFrameRow(const FrameColumns& columns, std::size_t row, bool desk, Rounding* rounding);

}  // namespace zembranox::python
