#include "batch/row_cells.hpp"

#include "engine/text/plain_text.hpp"

namespace zembranox::batch {

std::string_view RowCells::text(std::size_t column) const {
    const std::optional<std::size_t> index = header_.place[column];
    if (!index || *index >= record_.size()) return {};
    return engine::trimmed(record_[*index]);
}

void RowCells::fail(std::size_t column, std::string_view why) {
    if (!error_.empty()) return;
    error_ = std::string(columns_[column].name) + ": " + std::string(why);
}

}  // namespace zembranox::batch
