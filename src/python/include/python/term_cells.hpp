#pragma once
// One term as a caller from Python holds it, read exactly as the entry field
// would take it. A number is read from its shortest round-trip decimal, so
// 8.37 is "8.37" and is taken, while 0.1 + 0.2 is "0.30000000000000004" and
// is not: nothing is rounded to fit the field. A single (a float32 column) is
// written as a single, so 8.37f is "8.37" too.

#include "engine/annual/loan_terms.hpp"
#include "records/desk_columns.hpp"
#include "records/term_text.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace zembranox::python {

struct TermCell {
    enum class Kind {
        missing,    // None, NaN, NA: read as an empty field
        number,     // a double
        single,     // a float32
        text,       // a str, or a whole number or decimal as its own text
        notNumber,  // anything else (a bool, a list, ...)
    };
    Kind kind = Kind::missing;
    float single = 0.0f;
    double number = 0.0;
    // Not owned: a frame of text is read in place, the caller keeping each
    // text alive for as long as the cell is read.
    std::string_view text = {};
};

// For terms computed with floats (7.91 - 0.001 + 0.001 is 7.909999999999999):
// a plain number with more decimals than its field holds, rounded half up to
// them before it is read. `changed` tells whether some value was.
struct Rounding {
    bool changed = false;
};

// `rounding` null: read exactly, nothing rounded.
records::TermReading readCell(const TermCell& cell, engine::Term term, Rounding* rounding = nullptr);
records::TermReading readNumber(double value, engine::Term term, Rounding* rounding = nullptr);  // NaN reads as empty
records::TermReading readNumber(float value, engine::Term term, Rounding* rounding = nullptr);   // NaN reads as empty
records::TermReading readNumber(std::int64_t value, engine::Term term, Rounding* rounding = nullptr);

// The desk's optional inputs the same way; a missing cell (None, NaN) is no value.
records::DeskInputReading readCell(const TermCell& cell, records::DeskInput input, Rounding* rounding = nullptr);
records::DeskInputReading readNumber(double value, records::DeskInput input, Rounding* rounding = nullptr);
records::DeskInputReading readNumber(float value, records::DeskInput input, Rounding* rounding = nullptr);
records::DeskInputReading readNumber(std::int64_t value, records::DeskInput input, Rounding* rounding = nullptr);

// A plain decimal numeral (digits, at most one point) with more than
// `decimals` decimals, rounded half up to them: "7.909999999999999" to 2 is
// "07.91" (a leading 0 the reader takes), "9.995" is "10.00". Any other text
// is given back as it is.
std::string roundedHalfUp(std::string_view text, int decimals);

}  // namespace zembranox::python
