#include "batch/pool_file_commands.hpp"

#include "batch/pool_file.hpp"
#include "batch/pool_file_cells.hpp"
#include "engine/history/abs_speed.hpp"
#include "engine/history/generic_assumptions.hpp"
#include "engine/history/period_speed.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace zembranox::batch {
namespace {

constexpr double absent = std::numeric_limits<double>::quiet_NaN();

std::string optionalNumber(const std::optional<double>& value) { return value ? exactNumber(*value) : std::string{}; }

// ---- a pool's record, as historical-speed and period-speed read it

enum PoolColumn : std::size_t { wacCell, originalTermCell, wamCell, ageCell, startFactorCell, endFactorCell, faceCell,
                                monthsCell, maturityCell, poolNetCouponCell, programmeCell };
constexpr std::array<WantedColumn, 11> poolColumns{{{"wac", false}, {"original_term", true}, {"wam", true},
                                                    {"age", false}, {"start_factor", true}, {"end_factor", true},
                                                    {"original_face", false}, {"months", false},
                                                    {"original_maturity", false}, {"net_coupon", false},
                                                    {"programme", false}}};

// A blank factor is a factor the pool lacks: the engine's verdict says so.
// A blank WAC or age is filled by the generic assumptions where the row
// gives what they need.
engine::PoolRecord poolRecord(RowCells& cells) {
    engine::PoolRecord pool;
    pool.grossCoupon = cells.number(wacCell).value_or(absent);
    pool.originalTerm = cells.requiredMonths(originalTermCell);
    pool.remainingTerm = cells.requiredMonths(wamCell);
    pool.loanAge = cells.months(ageCell);
    pool.startFactor = cells.number(startFactorCell).value_or(absent);
    pool.endFactor = cells.number(endFactorCell).value_or(absent);
    // Without the column every pool weighs alike; a blank face is no face.
    pool.originalFace = cells.given(faceCell) ? cells.number(faceCell) : std::optional(1.0);
    const engine::RecordExtras extras{cells.months(maturityCell), cells.number(poolNetCouponCell),
                                      cells.programme(programmeCell)};
    engine::fillGenericAssumptions(pool, extras);
    if (std::isnan(pool.grossCoupon)) cells.fail(wacCell, "the cell is empty, and no net_coupon and programme give one");
    return pool;
}

// ---- historical-speed

constexpr std::array<std::string_view, 9> historicalAdded{"scheduled_factor", "amortization", "prepayment", "smm",
                                                          "cpr", "psa", "abs", "verdict", "message"};

std::vector<std::string> historicalFigures(const engine::PoolRecord& pool, int months) {
    const engine::FactorSpeed speed = engine::factorSpeed(pool, months);
    const engine::AbsSpeed abs = engine::historicalAbs(pool, months);
    std::vector<std::string> figures(historicalAdded.size());
    if (engine::hasFigures(speed.end)) {
        figures = {exactNumber(speed.scheduledFactor), exactNumber(speed.amortization), exactNumber(speed.prepayment),
                   exactNumber(speed.smm), exactNumber(speed.cpr), optionalNumber(speed.psa),
                   optionalNumber(abs.abs), {}, {}};
    }
    figures[7] = engine::verdictName(speed.end);
    figures[8] = engine::factorSpeedMessage(speed);
    return figures;
}

// ---- period-speed

constexpr std::array<std::string_view, 10> periodAdded{"months", "pools_used", "pools_left_out", "actual_balance",
                                                       "scheduled_balance", "smm", "cpr", "psa", "verdict",
                                                       "message"};

struct PoolGroup {
    std::vector<engine::PoolRecord> pools;
    std::vector<std::string> places;  // empty where the pool was already said to be left out
};

// The groups in the order their first pools came.
struct PoolGroups {
    std::vector<std::string> order;
    std::map<std::string, PoolGroup> byKey;

    void add(const std::string& key, const engine::PoolRecord& pool, std::string place) {
        if (!byKey.contains(key)) order.push_back(key);
        byKey[key].pools.push_back(pool);
        byKey[key].places.push_back(std::move(place));
    }
};

// The group's row of periodAdded, each pool left out named on standard error.
std::vector<std::string> groupFigures(const PoolGroup& group, int months) {
    std::vector<engine::FactorSpeedEnd> verdicts(group.pools.size());
    const engine::PeriodSpeed speed = engine::periodSpeed(group.pools, months, verdicts);
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        if (engine::hasFigures(verdicts[i]) || group.places[i].empty()) continue;
        engine::FactorSpeed refused;
        refused.end = verdicts[i];
        PoolFile::report(group.places[i], "left out: " + std::string(engine::factorSpeedMessage(refused)));
    }
    const auto figure = [&](double value) { return speed.poolsUsed > 0 ? exactNumber(value) : std::string{}; };
    return {std::to_string(months),
            std::to_string(speed.poolsUsed),
            std::to_string(speed.poolsLeftOut),
            figure(speed.actualBalance),
            figure(speed.scheduledBalance),
            figure(speed.smm),
            figure(speed.cpr),
            optionalNumber(speed.psa),
            std::string(engine::verdictName(speed.end)),
            std::string(engine::periodSpeedMessage(speed))};
}

}  // namespace

bool historicalSpeedCommand(const StandardOptions& options, ByteSink& out) {
    PoolFile file(options.inputs, options.delimiter, poolColumns, options.columns, historicalAdded);
    writeCsvRow(out, file.header(), strings(historicalAdded));
    bool everyFigure = true;
    const bool allRead = file.forEach([&](const CsvRecord& record, const std::string& place) {
        RowCells cells(record, file.places(), poolColumns);
        const engine::PoolRecord pool = poolRecord(cells);
        const int months = cells.months(monthsCell).value_or(options.months);
        std::vector<std::string> figures = historicalFigures(pool, months);
        if (!cells.error().empty()) {
            figures.assign(historicalAdded.size(), {});
            figures[7] = "unreadable";
            figures[8] = cells.error();
        }
        writeCsvRow(out, record.fields, figures);
        if (figures[8].empty()) return;
        PoolFile::report(place, figures[8]);
        everyFigure = false;
    });
    return allRead && everyFigure;
}

bool periodSpeedCommand(const StandardOptions& options, ByteSink& out) {
    PoolFile file(options.inputs, options.delimiter, poolColumns, options.columns, {});
    const std::optional<std::size_t> groupColumn =
        options.group ? std::optional(file.columnNamed(*options.group)) : std::nullopt;
    PoolGroups groups;
    bool everyPool = file.forEach([&](const CsvRecord& record, const std::string& place) {
        RowCells cells(record, file.places(), poolColumns);
        engine::PoolRecord pool = poolRecord(cells);
        if (!cells.error().empty()) {
            PoolFile::report(place, "left out: " + cells.error());
            pool.startFactor = absent;  // left out, and already said
        }
        const std::string key = groupColumn && *groupColumn < record.fields.size() ? record.fields[*groupColumn] : "";
        groups.add(key, pool, cells.error().empty() ? place : std::string{});
    });
    std::vector<std::string> names = strings(periodAdded);
    if (options.group) names.insert(names.begin(), *options.group);
    writeCsvRow(out, names);
    for (const std::string& key : groups.order) {
        std::vector<std::string> row = groupFigures(groups.byKey[key], options.months);
        everyPool = everyPool && row[2] == "0" && row.back().empty();
        if (options.group) row.insert(row.begin(), key);
        writeCsvRow(out, row);
    }
    return everyPool;
}

}  // namespace zembranox::batch
