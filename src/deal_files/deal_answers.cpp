#include "deal_files/deal_answers.hpp"

#include "engine/deals/decrement_table.hpp"
#include "engine/deals/tranche_figures.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/text/plain_text.hpp"
#include "records/fixed_text.hpp"
#include "records/loan_figures.hpp"
#include "records/pool_request.hpp"

#include <memory>
#include <stdexcept>
#include <utility>

namespace zembranox::deal_files {

namespace {
using namespace engine;

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AskedSpeed {
    std::string text;
    Speed speed;
};

std::vector<AskedSpeed> speedsOf(const DealQuestion& question) {
    if (question.speeds.empty()) throw Refusal("give at least one speed");
    std::vector<AskedSpeed> speeds;
    for (const std::string& text : question.speeds) {
        TextReading<Speed> read = readSpeed(text);
        const std::string_view problem = read.value ? speedProblem(*read.value) : read.problem;
        if (!problem.empty()) throw Refusal("speed \"" + text + "\": " + std::string(problem));
        speeds.push_back({std::string(trimmed(text)), std::move(*read.value)});
    }
    return speeds;
}

DealCell text(std::string t) { return {std::move(t), NAN}; }
DealCell figure(double x) { return {{}, x}; }

// The months the collateral has a balance at their start.
int livingMonths(const CashFlows& collateral) {
    int k = collateral.count();
    while (k > 1 && collateral.balanceBefore(k) == 0.0) --k;
    return k;
}

DealAnswer flowsAnswer(const DealWaterfall& deal, const std::vector<AskedSpeed>& speeds) {
    DealAnswer a;
    a.columns = {{"speed"},        {"month", 0},    {"tranche"},    {"balance", 2},
                 {"principal", 2}, {"interest", 2}, {"accrued", 2}, {"cash_flow", 2}};
    DealFlows flows;
    for (const AskedSpeed& s : speeds) {
        deal.run(flows, *speedModel(s.speed));
        for (int k = 1; k <= livingMonths(flows.collateral); ++k) {
            for (const TrancheFlows& t : flows.tranches) {
                const CashFlowMonth& m = t.flows.month(k);
                a.rows.push_back({text(s.text), figure(k), text(t.name), figure(m.balance), figure(m.principal),
                                  figure(m.interest), figure(m.accrued), figure(m.cashFlow)});
            }
        }
    }
    return a;
}

// The pool's priced columns, but its average life from settlement: the
// summary's is the deal's own.
bool shownPricing(const records::PoolColumn& column) { return column.name != "average_life"; }

const PoolQuote* quoteFor(const std::vector<TrancheQuote>& quotes, const std::string& tranche) {
    for (const TrancheQuote& q : quotes) {
        if (q.tranche == tranche) return &q.quote;
    }
    return nullptr;
}

void checkQuotes(const DealQuestion& question, const DealReading& deal, const DealFlows& flows) {
    if (question.quotes.empty()) return;
    if (!deal.settlement) throw Refusal("collateral: settle and delay are needed to price a tranche");
    for (std::size_t i = 0; i < question.quotes.size(); ++i) {
        const TrancheQuote& q = question.quotes[i];
        bool known = false;
        for (const TrancheFlows& t : flows.tranches) known = known || t.name == q.tranche;
        if (!known) throw Refusal("tranche " + q.tranche + ": no such tranche to price");
        if (quoteFor(question.quotes, q.tranche) != &q.quote) throw Refusal("tranche " + q.tranche + ": priced twice");
        if (const std::string_view problem = poolQuoteProblem(q.quote); !problem.empty()) {
            throw Refusal("tranche " + q.tranche + ": " + std::string(problem));
        }
    }
}

void addPricing(std::vector<DealCell>& row, const TrancheFlows& t, const PoolQuote* quote, const Settlement* settle) {
    std::vector<double> figures;
    std::string message;
    if (quote) {
        try {
            figures = records::pricingFigures(priceTranche(t, *settle, *quote));
        } catch (const std::invalid_argument& refusal) {
            throw Refusal(refusal.what());
        } catch (const ArithmeticFailure& failure) {
            message = records::arithmeticFailureMessage(failure.calculation());
        }
    }
    const auto columns = records::poolOutputColumns(records::PoolComputation::price);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (shownPricing(columns[c])) row.push_back(figure(c < figures.size() ? figures[c] : NAN));
    }
    row.push_back(text(message));
}

DealAnswer summaryAnswer(const DealWaterfall& deal, const std::vector<AskedSpeed>& speeds, const DealQuestion& question,
                         const DealReading& reading) {
    DealAnswer a;
    a.columns = {{"speed"}, {"tranche"}, {"average_life", 5}, {"first_month", 0}, {"last_month", 0}};
    const bool priced = !question.quotes.empty();
    if (priced) {
        for (const records::PoolColumn& c : records::poolOutputColumns(records::PoolComputation::price)) {
            if (shownPricing(c)) a.columns.push_back({std::string(c.name), c.decimals});
        }
        a.columns.push_back({"message"});
    }
    DealFlows flows;
    for (const AskedSpeed& s : speeds) {
        deal.run(flows, *speedModel(s.speed));
        checkQuotes(question, reading, flows);
        for (const TrancheFlows& t : flows.tranches) {
            const TrancheLife life = trancheLife(t);
            const auto month = [](int k) { return figure(k > 0 ? static_cast<double>(k) : NAN); };
            std::vector<DealCell> row{text(s.text), text(t.name), figure(life.averageLife), month(life.firstMonth),
                                      month(life.lastMonth)};
            if (priced) addPricing(row, t, quoteFor(question.quotes, t.name), &*reading.settlement);
            a.rows.push_back(std::move(row));
        }
    }
    return a;
}

DealAnswer decrementAnswer(const DealWaterfall& deal, const std::vector<AskedSpeed>& speeds) {
    std::vector<Speed> models;
    for (const AskedSpeed& s : speeds) models.push_back(s.speed);
    const DecrementTable table = decrementTable(deal, models);
    DealAnswer a;
    a.columns = {{"tranche"}, {"year"}};
    for (const AskedSpeed& s : speeds) a.columns.push_back({s.text});
    for (std::size_t t = 0; t < table.tranches.size(); ++t) {
        for (int y = 0; y <= table.years; ++y) {
            std::vector<DealCell> row{text(table.tranches[t]), text(std::to_string(y))};
            for (std::size_t s = 0; s < speeds.size(); ++s) {
                const double percent = table.percent[t][s][static_cast<std::size_t>(y)];
                row.push_back({printedPercent(percent), percent});
            }
            a.rows.push_back(std::move(row));
        }
        std::vector<DealCell> life{text(table.tranches[t]), text("average life")};
        for (std::size_t s = 0; s < speeds.size(); ++s) {
            const double years = table.averageLife[t][s];
            life.push_back({std::isnan(years) ? std::string() : records::fixedText(years, 2), years});
        }
        a.rows.push_back(std::move(life));
    }
    return a;
}
}  // namespace

DealAnswer answerDeal(const DealReading& reading, const DealQuestion& question) {
    if (!reading.deal) return {reading.problem, {}, {}};
    try {
        const std::vector<AskedSpeed> speeds = speedsOf(question);
        const DealWaterfall deal(*reading.deal);
        switch (question.kind) {
        case DealAnswerKind::flows: return flowsAnswer(deal, speeds);
        case DealAnswerKind::summary: return summaryAnswer(deal, speeds, question, reading);
        case DealAnswerKind::decrement: return decrementAnswer(deal, speeds);
        }
    } catch (const Refusal& refusal) {
        return {refusal.what(), {}, {}};
    } catch (const std::invalid_argument& refusal) {
        return {refusal.what(), {}, {}};
    } catch (const ArithmeticFailure& failure) {
        return {records::arithmeticFailureMessage(failure.calculation()), {}, {}};
    }
    return {};
}

DealAnswer answerDeal(std::string_view dealJson, const DealQuestion& question) {
    return answerDeal(readDeal(dealJson), question);
}

std::string cellText(const DealColumn& column, const DealCell& cell) {
    if (column.decimals < 0 || !cell.text.empty()) return cell.text;
    return std::isnan(cell.value) ? std::string() : records::fixedText(cell.value, column.decimals);
}

TextReading<TrancheQuote> readTrancheQuote(std::string_view text, QuoteKind kind) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {{}, "write it as TRANCHE=NUMBER, such as A=101.5"};
    const std::string_view name = trimmed(text.substr(0, equals));
    const std::optional<double> value = decimalNumber(text.substr(equals + 1));
    if (name.empty()) return {{}, "a tranche's name comes before the ="};
    if (!value) return {{}, "not a number after the ="};
    return {TrancheQuote{std::string(name), {kind, *value}}, {}};
}

}  // namespace zembranox::deal_files
