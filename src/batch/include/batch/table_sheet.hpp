#pragma once
// A loan's price/yield table as cells of text, the same for every form the
// table is written in: the header (`price`, then the speeds), a row per price
// with the yield at each speed (two decimals, below 0 too; empty where there
// is none, or it is not finite), the
// rows of the figures under it (`average life`, `modified duration`, two
// decimals) and the decrement rows (`year 1`, ...: each year-end balance as a
// percent of the principal, two decimals).

#include "engine/desk/price_yield_table.hpp"

#include <string>
#include <vector>

namespace zembranox::batch {

using SheetRow = std::vector<std::string>;

struct TableSheet {
    SheetRow header;
    std::vector<SheetRow> prices;
    std::vector<SheetRow> figures;
    std::vector<SheetRow> decrement;
};

// `priceTexts` and `speedTexts` label the rows and the columns.
TableSheet tableSheet(const engine::PriceYieldTable& table, const std::vector<std::string>& priceTexts,
                      const std::vector<std::string>& speedTexts);

}  // namespace zembranox::batch
