#pragma once
// The four-class sequential deal on the textbook collateral as a deal file
// writes it, settled on the 12th of March 2024 with a 55-day delay.

namespace zembranox::deal_files {

inline constexpr const char* sequentialJson = R"({
  "collateral": {"balance": 400000000, "gross": 8.125, "net": 7.5, "wam": 357, "age": 3,
                 "settle": "2024-03-12", "delay": 55},
  "tranches": [
    {"name": "A", "balance": 194500000, "coupon": 7.5, "type": "sequential"},
    {"name": "B", "balance": 36000000, "coupon": 7.5, "type": "sequential"},
    {"name": "C", "balance": 96500000, "coupon": 7.5, "type": "sequential"},
    {"name": "D", "balance": 73000000, "coupon": 7.5, "type": "sequential"}
  ]
})";

}  // namespace zembranox::deal_files
