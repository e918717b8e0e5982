#pragma once
// The header row of a file of loans: where each of the five terms stands
// among the columns, and where asked the optional net_rate and age, matched
// without regard to case or surrounding blanks.

#include "batch/csv_reader.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::batch {

struct Header {
    std::vector<std::string> names;         // as the file spells them
    std::array<std::size_t, 5> termColumn{};  // the index of each term's column, in engine::allTerms order
    // The index of net_rate and age, in records::DeskInput order; empty when
    // absent or not asked for.
    std::array<std::optional<std::size_t>, 2> deskInputColumn;
    // Whether column `index` is one of the above: the rest only identify the loan.
    bool isRead(std::size_t index) const;
};

struct HeaderReading {
    Header header;
    std::string error;  // why the row cannot serve as the header; empty when it can
};

// Refuses a header that lacks a term's column or names one twice, and one
// with a column named like one of `written`, the columns the tool adds. With
// `deskInputs`, net_rate and age are located too, and may not come twice.
HeaderReading readHeader(const CsvRecord& record, std::span<const std::string_view> written, bool deskInputs);

}  // namespace zembranox::batch
