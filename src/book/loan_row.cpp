#include "book/loan_row.hpp"

#include "book/term_text.hpp"

namespace zembranox::book {

RowReading readRow(const std::array<std::string_view, 5>& texts) {
    RowReading row;
    for (engine::Term term : engine::allTerms) {
        const TermReading reading = readTerm(texts[static_cast<std::size_t>(term)], term);
        if (!reading.ok()) return {{}, term, reading.error};
        engine::setTerm(row.terms, term, reading.value);
    }
    return row;
}

}  // namespace zembranox::book
