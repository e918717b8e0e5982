#include "batch/table_sheet.hpp"

#include "records/fixed_text.hpp"

#include <cmath>

namespace zembranox::batch {

namespace {
// Adding 0 makes a -0 a 0; a figure that is not finite is no figure.
std::string twoDecimals(double value) {
    return std::isfinite(value) ? records::fixedText(value + 0.0, 2) : std::string();
}

SheetRow figureRow(const engine::PriceYieldTable& table, std::string label, double engine::SpeedColumn::*figure) {
    SheetRow row{std::move(label)};
    for (const engine::SpeedColumn& column : table.columns) row.push_back(twoDecimals(column.*figure));
    return row;
}

// Every column has as many years as the loan's life holds.
std::vector<SheetRow> decrementRows(const engine::PriceYieldTable& table) {
    std::vector<SheetRow> rows;
    const std::size_t years = table.columns.empty() ? 0 : table.columns.front().decrement.size();
    for (std::size_t year = 0; year < years; ++year) {
        SheetRow row{"year " + std::to_string(year + 1)};
        for (const engine::SpeedColumn& column : table.columns) row.push_back(twoDecimals(column.decrement[year]));
        rows.push_back(std::move(row));
    }
    return rows;
}
}  // namespace

TableSheet tableSheet(const engine::PriceYieldTable& table, const std::vector<std::string>& priceTexts,
                      const std::vector<std::string>& speedTexts) {
    TableSheet sheet;
    sheet.header.push_back("price");
    sheet.header.insert(sheet.header.end(), speedTexts.begin(), speedTexts.end());
    for (std::size_t row = 0; row < table.pricePercents.size(); ++row) {
        SheetRow cells{priceTexts[row]};
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const engine::YieldAtPrice& cell = table.cell(row, column);
            cells.push_back(cell.found ? twoDecimals(cell.yield) : std::string());
        }
        sheet.prices.push_back(std::move(cells));
    }
    sheet.figures.push_back(figureRow(table, "average life", &engine::SpeedColumn::averageLife));
    sheet.figures.push_back(figureRow(table, "modified duration", &engine::SpeedColumn::modifiedDuration));
    sheet.decrement = decrementRows(table);
    return sheet;
}

}  // namespace zembranox::batch
