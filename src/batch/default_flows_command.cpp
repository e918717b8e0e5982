// default-flows: each pool's months under a default assumption, a row per
// month (or, with --totals, a row of totals): the row's own columns, then
// the month's figures, then the message. A pool that cannot run gets one
// row, its figures empty, and the reason.
#include "batch/commands.hpp"
#include "batch/figure_command.hpp"
#include "batch/row_cells.hpp"
#include "engine/flows/default_flows.hpp"
#include "engine/history/generic_assumptions.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "records/loan_figures.hpp"

#include <array>

namespace zembranox::batch {

namespace {
enum FlowCell : std::size_t { balanceCell, wacCell, netCouponCell, wamCell, ageCell, termCell, prepaymentCell,
                              defaultCell, lagCell, severityCell, advancedCell };
constexpr std::array<ColumnSpec, 11> flowColumns{{{"balance", true}, {"wac", true}, {"net_coupon", false},
                                                  {"wam", true}, {"age", false}, {"original_term", false},
                                                  {"prepayment", true}, {"default", true}, {"lag", true},
                                                  {"severity", true}, {"advanced", false}}};
constexpr std::string_view messageName = "message";

// A pool's defaults and the speed its survivors prepay at.
struct DefaultingPool {
    engine::DefaultTerms terms;
    engine::Speed prepayment;
};

bool readsAge(const DefaultingPool& pool) {
    return pool.prepayment.unit == engine::SpeedUnit::psa || pool.terms.defaults.unit == engine::DefaultUnit::sda;
}

DefaultingPool defaultingPool(RowCells& cells) {
    DefaultingPool pool;
    engine::DefaultTerms& terms = pool.terms;
    engine::PoolTerms& loans = terms.pool;
    loans.balance = cells.required(balanceCell, records::numberCell);
    loans.grossCoupon = cells.required(wacCell, records::numberCell);
    loans.netCoupon = cells.read(netCouponCell, records::numberCell).value_or(loans.grossCoupon);
    loans.remainingMonths = cells.required(wamCell, records::wholeCell);
    pool.prepayment = cells.required(prepaymentCell, records::speedCell);
    terms.defaults = cells.required(defaultCell, records::defaultRateCell);
    terms.liquidationLag = cells.required(lagCell, records::wholeCell);
    terms.severity = cells.required(severityCell, records::numberCell);
    terms.advanced = cells.read(advancedCell, records::flagCell).value_or(true);
    const std::optional<int> age = cells.read(ageCell, records::wholeCell);
    const std::optional<int> originalTerm = cells.read(termCell, records::wholeCell);
    if (age) {
        loans.age = originalTerm ? engine::ageWithinTerm(*age, loans.remainingMonths, *originalTerm) : *age;
    } else if (originalTerm) {
        loans.age = engine::calculatedLoanAge(*originalTerm, std::nullopt, 0, loans.remainingMonths);
    } else if (readsAge(pool)) {
        loans.age = -1;  // refused below: the ramp and the curve need an age
    }
    return pool;
}

std::string problemOf(const RowCells& cells, const DefaultingPool& pool) {
    if (!cells.error().empty()) return cells.error();
    if (pool.terms.pool.age < 0) {
        return "age: the PSA ramp and the SDA curve need the loans' age, or an original_term to calculate it";
    }
    if (const std::string_view problem = engine::speedProblem(pool.prepayment); !problem.empty()) {
        return std::string(problem);
    }
    return std::string(engine::defaultTermsProblem(pool.terms));
}

// The first column (month or months) and then a figure per field.
template <typename Figures, std::size_t count>
std::vector<FigureColumn> columnsOf(std::string_view first,
                                    const std::array<engine::FlowField<Figures>, count>& fields) {
    std::vector<FigureColumn> columns{{first, 0}};
    for (const auto& field : fields) columns.push_back({field.name, shortestText});
    return columns;
}

template <typename Figures, std::size_t count>
std::vector<std::optional<double>> valuesOf(int first, const Figures& figures,
                                            const std::array<engine::FlowField<Figures>, count>& fields) {
    std::vector<std::optional<double>> values{static_cast<double>(first)};
    for (const auto& field : fields) values.emplace_back(figures.*field.figure);
    return values;
}

std::vector<FigureColumn> figuresOf(bool totals) {
    return totals ? columnsOf("months", engine::defaultFlowTotalFields)
                  : columnsOf("month", engine::defaultFlowMonthFields);
}

std::vector<std::string_view> namesWritten(const std::vector<FigureColumn>& figures) {
    std::vector<std::string_view> names;
    for (const FigureColumn& column : figures) names.push_back(column.name);
    names.push_back(messageName);
    return names;
}

class DefaultFlowsCommand final : public FigureCommand {
public:
    explicit DefaultFlowsCommand(bool totals)
        : FigureCommand(namesWritten(figuresOf(totals)), false), totals_(totals), figures_(figuresOf(totals)) {}

    std::span<const ColumnSpec> columns() const override { return flowColumns; }

    void compute(const InputRow& row, RowResult& result) const override {
        std::string problem = unreadable(row.record, header());
        DefaultingPool pool;
        if (problem.empty()) {
            RowCells cells(row.record, header(), flowColumns);
            pool = defaultingPool(cells);
            problem = problemOf(cells, pool);
        }
        if (!problem.empty()) return refuse(row, problem, result);
        static thread_local engine::DefaultRun run;
        try {
            engine::defaultFlows(run, pool.terms, *engine::speedModel(pool.prepayment));
        } catch (const engine::ArithmeticFailure& failure) {
            return refuse(row, records::arithmeticFailureMessage(failure.calculation()), result);
        }
        std::vector<std::vector<std::optional<double>>> rows;
        if (totals_) {
            rows.push_back(valuesOf(run.totals.months, run.totals, engine::defaultFlowTotalFields));
        } else {
            for (int i = 0; i < run.totals.months; ++i) {
                rows.push_back(
                    valuesOf(i + 1, run.months[static_cast<std::size_t>(i)], engine::defaultFlowMonthFields));
            }
        }
        for (std::vector<std::optional<double>>& values : rows) {
            std::string overflow = blankNonFinite(values, figures_);
            std::vector<std::string> texts;
            appendFigureTexts(texts, values, figures_);
            texts.push_back(overflow);
            layout().appendRow(result.text, row.record, texts);
            if (overflow.empty() || result.failed) continue;
            result.failed = true;
            result.say(row, overflow);
        }
    }

private:
    void refuse(const InputRow& row, const std::string& problem, RowResult& result) const {
        result.failed = true;
        result.say(row, problem);
        std::vector<std::string> texts(figures_.size());
        texts.push_back(problem);
        layout().appendRow(result.text, row.record, texts, true);
    }

    bool totals_;
    std::vector<FigureColumn> figures_;
};

class DefaultFlowsSetup final : public CommandSetup {
public:
    std::vector<OptionRow> options() override {
        return {{"totals", 't', false, [this](std::string_view) {
                     totals_ = true;
                     return std::string();
                 }}};
    }
    std::unique_ptr<Command> make(const CommonOptions&) override {
        return std::make_unique<DefaultFlowsCommand>(totals_);
    }

private:
    bool totals_ = false;
};
}  // namespace

std::unique_ptr<CommandSetup> defaultFlowsSetup(std::string_view) { return std::make_unique<DefaultFlowsSetup>(); }

}  // namespace zembranox::batch
