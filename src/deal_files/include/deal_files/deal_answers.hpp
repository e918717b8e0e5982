#pragma once
// One deal answered at the speeds asked, as rows of named columns that the
// batch tool writes and the Python module turns into frames:
//
//   flows      speed, month, tranche, balance, principal, interest, accrued, cash_flow:
//              every month of the collateral's life, every tranche in the deal's order
//   summary    speed, tranche, average_life, first_month, last_month; with a price or
//              a yield for some tranche, the pool's priced figures after them (its
//              average life from settlement aside) and a message saying why a
//              tranche's could not be worked out
//   decrement  tranche, year, and a column per speed: each anniversary's balance as
//              printed, then an "average life" row
//
// Speeds are text as engine::readSpeed reads it; prices clean per 100 of the
// tranche's original balance (an IO's notional), yields bond-equivalent.

#include "deal_files/deal_reader.hpp"
#include "engine/conventions/speed_text.hpp"
#include "engine/pricing/pool_pricing.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::deal_files {

enum class DealAnswerKind { flows, summary, decrement };

struct TrancheQuote {
    std::string tranche;
    engine::PoolQuote quote;  // a price or a bond-equivalent yield
};

struct DealQuestion {
    DealAnswerKind kind = DealAnswerKind::flows;
    std::vector<std::string> speeds;   // each answered in turn
    std::vector<TrancheQuote> quotes;  // summary: at most one per tranche
};

struct DealColumn {
    std::string name;
    int decimals = -1;  // as the batch tool writes the figure; -1 for text
};

struct DealCell {
    std::string text;    // a text column's, and a decrement table's printed cells
    double value = NAN;  // a figure; NaN when there is none
};

struct DealAnswer {
    std::string problem;  // why the question has no answer; empty when it has
    std::vector<DealColumn> columns;
    std::vector<std::vector<DealCell>> rows;
};

DealAnswer answerDeal(const DealReading& deal, const DealQuestion& question);
// The deal file's text, read with readDeal.
DealAnswer answerDeal(std::string_view dealJson, const DealQuestion& question);

// A cell as the batch tool writes it: its text, or its figure to the
// column's decimals; empty for no figure.
std::string cellText(const DealColumn& column, const DealCell& cell);

// A tranche's quote as a command line gives it, "A=101.5"; the problem says
// why the text is none.
engine::TextReading<TrancheQuote> readTrancheQuote(std::string_view text, engine::QuoteKind kind);

}  // namespace zembranox::deal_files
