#include "batch/pool_record_row.hpp"

#include "engine/history/generic_assumptions.hpp"

#include <cmath>
#include <limits>

namespace zembranox::batch {

namespace {
constexpr double absent = std::numeric_limits<double>::quiet_NaN();

records::CellReading<engine::Programme> programmeOf(std::string_view text) {
    if (text.empty()) return {};
    const std::optional<engine::Programme> named = engine::programmeNamed(text);
    if (!named) return {std::nullopt, records::quotedCell(text) + " is none of GNMA I, GNMA II, FNMA, FHLMC"};
    return {named, {}};
}
}  // namespace

PoolRecordRow poolRecordRow(RowCells& cells, int months, bool weighed) {
    PoolRecordRow row;
    engine::PoolRecord& pool = row.pool;
    pool.grossCoupon = cells.read(wacCell, records::numberCell).value_or(absent);
    pool.originalTerm = cells.required(originalTermCell, records::wholeCell);
    pool.remainingTerm = cells.required(wamCell, records::wholeCell);
    pool.loanAge = cells.read(ageCell, records::wholeCell);
    pool.startFactor = cells.read(startFactorCell, records::numberCell).value_or(absent);
    pool.endFactor = cells.read(endFactorCell, records::numberCell).value_or(absent);
    // Without the column every pool weighs alike; in a group, a blank face is no face, and the engine
    // leaves the pool out with its verdict.
    const std::optional<double> face = cells.read(faceCell, records::numberCell);
    pool.originalFace = weighed && cells.present(faceCell) ? face : std::optional(face.value_or(1.0));
    row.months = cells.read(monthsCell, records::wholeCell).value_or(months);
    const engine::RecordExtras extras{cells.read(maturityCell, records::wholeCell),
                                      cells.read(netCouponCell, records::numberCell),
                                      cells.read(programmeCell, programmeOf)};
    engine::fillGenericAssumptions(pool, extras);
    if (std::isnan(pool.grossCoupon)) cells.fail(wacCell, "missing, and no net_coupon and programme give one");
    return row;
}

}  // namespace zembranox::batch
