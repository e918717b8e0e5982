#pragma once
// The options that let a file keep its own column names: --columns
// NAME=COLUMN,... reads the command's column NAME from the file's COLUMN, and
// --delimiter reads pipe-delimited files (or any one character) as CSV.
// Names match without regard to case or surrounding blanks.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zembranox::batch {

struct ColumnMap {
    std::vector<std::pair<std::string, std::string>> renames;  // the command's name, the file's
    std::string error;                                          // why the text is no map; empty when it is one

    // The command's name for the file's column `fileName`: the map applies
    // to every column at once, so "months=term,age=months" reads term as
    // months and months as age, in whatever order they stand. Empty for a
    // column the map does not name.
    std::optional<std::string_view> nameFor(std::string_view fileName) const;
};

// Refuses a pair without both names, and a name or a column given twice.
ColumnMap readColumnMap(std::string_view text);

bool sameColumnName(std::string_view a, std::string_view b);

struct Delimiter {
    char value = ',';
    std::string error;
};

// One character, or "tab" or "\t" for a tab; never a quote or a line end.
Delimiter readDelimiter(std::string_view text);

}  // namespace zembranox::batch
