#include "batch/pool_file_commands.hpp"

#include "batch/pool_file.hpp"
#include "batch/pool_file_cells.hpp"
#include "engine/flows/default_flows.hpp"
#include "engine/history/generic_assumptions.hpp"

#include <array>

namespace zembranox::batch {
namespace {

enum FlowColumn : std::size_t { balanceCell, flowWacCell, netCouponCell, flowWamCell, flowAgeCell, flowTermCell,
                                prepaymentCell, defaultCell, lagCell, severityCell, advancedCell };
constexpr std::array<WantedColumn, 11> flowColumns{{{"balance", true}, {"wac", true}, {"net_coupon", false},
                                                    {"wam", true}, {"age", false}, {"original_term", false},
                                                    {"prepayment", true}, {"default", true}, {"lag", true},
                                                    {"severity", true}, {"advanced", false}}};

template <typename Figures, std::size_t n>
std::vector<std::string_view> fieldNames(std::string_view first, const std::array<engine::FlowField<Figures>, n>& fields) {
    std::vector<std::string_view> names{first};
    for (const auto& field : fields) names.push_back(field.name);
    return names;
}

template <typename Figures, std::size_t n>
std::vector<std::string> fieldValues(int first, const Figures& figures, const std::array<engine::FlowField<Figures>, n>& fields) {
    std::vector<std::string> values{std::to_string(first)};
    for (const auto& field : fields) values.push_back(exactNumber(figures.*field.figure));
    return values;
}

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
    loans.balance = cells.requiredNumber(balanceCell);
    loans.grossCoupon = cells.requiredNumber(flowWacCell);
    loans.netCoupon = cells.number(netCouponCell).value_or(loans.grossCoupon);
    loans.remainingMonths = cells.requiredMonths(flowWamCell);
    pool.prepayment = cells.prepayment(prepaymentCell).value_or(engine::Speed{});
    terms.defaults = cells.defaults(defaultCell).value_or(engine::DefaultRate{});
    terms.liquidationLag = cells.requiredMonths(lagCell);
    terms.severity = cells.requiredNumber(severityCell);
    terms.advanced = cells.yesNo(advancedCell).value_or(true);
    const std::optional<int> age = cells.months(flowAgeCell);
    const std::optional<int> originalTerm = cells.months(flowTermCell);
    if (age) {
        loans.age = originalTerm ? engine::ageWithinTerm(*age, loans.remainingMonths, *originalTerm) : *age;
    } else if (originalTerm) {
        loans.age = engine::calculatedLoanAge(*originalTerm, std::nullopt, 0, loans.remainingMonths);
    } else if (readsAge(pool)) {
        loans.age = -1;  // refused by the caller: the ramp and the curve need an age
    }
    return pool;
}

}  // namespace

bool defaultFlowsCommand(const StandardOptions& options, ByteSink& out) {
    const std::vector<std::string_view> added =
        options.totals ? fieldNames("months", engine::defaultFlowTotalFields) : fieldNames("month", engine::defaultFlowMonthFields);
    PoolFile file(options.inputs, options.delimiter, flowColumns, options.columns, added);
    writeCsvRow(out, file.header(), strings(added));
    static thread_local engine::DefaultRun run;
    bool everyPool = true;
    const bool allRead = file.forEach([&](const CsvRecord& record, const std::string& place) {
        RowCells cells(record, file.places(), flowColumns);
        const DefaultingPool pool = defaultingPool(cells);
        std::string problem = cells.error();
        if (problem.empty() && pool.terms.pool.age < 0)
            problem = "age: the PSA ramp and the SDA curve need the loans' age, or an original_term to calculate it";
        if (problem.empty()) problem = engine::speedProblem(pool.prepayment);
        if (problem.empty()) problem = engine::defaultTermsProblem(pool.terms);
        if (!problem.empty()) {
            PoolFile::report(place, problem);
            everyPool = false;
            return;
        }
        engine::defaultFlows(run, pool.terms, *engine::speedModel(pool.prepayment));
        const engine::DefaultFlowTotals& totals = run.totals;
        if (options.totals) return writeCsvRow(out, record.fields, fieldValues(totals.months, totals, engine::defaultFlowTotalFields));
        for (int i = 0; i < totals.months; ++i) writeCsvRow(out, record.fields, fieldValues(i + 1, run.months[static_cast<std::size_t>(i)], engine::defaultFlowMonthFields));
    });
    return allRead && everyPool;
}

}  // namespace zembranox::batch
