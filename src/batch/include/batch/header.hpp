#pragma once
// The header row a command's inputs share: the names as the file spells
// them, which the output keeps, and where each column the command reads
// stands, found by name through --columns without regard to case or
// surrounding blanks.

#include "batch/column_map.hpp"
#include "batch/csv_reader.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::batch {

// A column a command reads. A required one must be in the header; an
// optional one may be, and its cell may be blank.
struct ColumnSpec {
    std::string_view name;
    bool required;
};

struct Header {
    std::vector<std::string> names;                 // as the file spells them
    std::vector<std::optional<std::size_t>> place;  // of each ColumnSpec, in order; empty when absent
    // Whether column `index` is one the command reads: the rest only identify the row.
    bool isRead(std::size_t index) const;
};

struct HeaderReading {
    Header header;
    std::string error;  // why the row cannot serve as the header; empty when it can
};

// Refuses a header that is not UTF-8 text, that lacks a required column or
// has none of `columns` at all, that names one of them twice (once the map
// has given every column its name), or that the map does not fit: a NAME
// that is none of `columns`, a COLUMN the header lacks.
HeaderReading readHeader(const CsvRecord& record, std::span<const ColumnSpec> columns, const ColumnMap& map);

}  // namespace zembranox::batch
