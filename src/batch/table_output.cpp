#include "batch/table_output.hpp"

#include "batch/csv_fields.hpp"

#include <algorithm>

namespace zembranox::batch {

namespace {
void appendCsvRow(std::string& out, const SheetRow& row) {
    for (const std::string& cell : row) {
        appendCsvField(out, cell);
        out.push_back(',');
    }
    out.back() = '\n';
}

template <typename Visit>
void forEachRow(const TableSheet& sheet, Visit visit) {
    visit(sheet.header);
    for (const auto* part : {&sheet.prices, &sheet.figures, &sheet.decrement}) {
        for (const SheetRow& row : *part) visit(row);
    }
}

struct Widths {
    std::size_t label = 0;
    std::size_t number = 0;  // one width for every number column, so the speeds line up as a grid
};

Widths widthsOf(const TableSheet& sheet) {
    Widths widths;
    forEachRow(sheet, [&](const SheetRow& row) {
        widths.label = std::max(widths.label, row.front().size());
        for (std::size_t i = 1; i < row.size(); ++i) widths.number = std::max(widths.number, row[i].size());
    });
    return widths;
}

void appendTextRow(std::string& out, const SheetRow& row, const Widths& widths) {
    const std::size_t start = out.size();
    out += row.front();
    out.append(widths.label - row.front().size(), ' ');
    for (std::size_t i = 1; i < row.size(); ++i) {
        out.append(2 + widths.number - row[i].size(), ' ');
        out += row[i];
    }
    // An empty cell at the end leaves blanks.
    const std::size_t last = out.find_last_not_of(' ');
    out.erase(last == std::string::npos || last < start ? start : last + 1);
    out.push_back('\n');
}
}  // namespace

void appendCsvTable(std::string& out, const SheetRow& identity, const TableSheet& sheet) {
    if (!identity.empty()) appendCsvRow(out, identity);
    forEachRow(sheet, [&](const SheetRow& row) { appendCsvRow(out, row); });
}

void appendTextTable(std::string& out, const std::vector<std::string>& heading, const TableSheet& sheet) {
    for (const std::string& line : heading) out += line + "\n";
    const Widths widths = widthsOf(sheet);
    out.push_back('\n');
    appendTextRow(out, sheet.header, widths);
    for (const auto* part : {&sheet.prices, &sheet.figures, &sheet.decrement}) {
        if (part != &sheet.prices) out.push_back('\n');
        for (const SheetRow& row : *part) appendTextRow(out, row, widths);
    }
}

}  // namespace zembranox::batch
