#include "records/loan_row.hpp"

namespace zembranox::records {

std::string RowReading::problem() const { return "column " + std::string(column) + ": " + std::string(error); }

RowReading readRow(const std::array<std::string_view, 5>& texts) {
    return readTerms([&](engine::Term term) { return readTerm(texts[static_cast<std::size_t>(term)], term); });
}

}  // namespace zembranox::records
