#pragma once
// A pool's record as historical-speed and period-speed read it from a row:
// its coupon, terms, age and two factors, the generic assumptions filling a
// blank WAC or age where the row gives what they need, and the months
// between the factors.

#include "batch/header.hpp"
#include "batch/row_cells.hpp"
#include "engine/history/factor_speeds.hpp"

#include <array>

namespace zembranox::batch {

enum PoolRecordCell : std::size_t {
    wacCell, originalTermCell, wamCell, ageCell, startFactorCell, endFactorCell, faceCell, monthsCell,
    maturityCell, netCouponCell, programmeCell
};

inline constexpr std::array<ColumnSpec, 11> poolRecordColumns{{{"wac", false}, {"original_term", true},
                                                               {"wam", true}, {"age", false},
                                                               {"start_factor", true}, {"end_factor", true},
                                                               {"original_face", false}, {"months", false},
                                                               {"original_maturity", false},
                                                               {"net_coupon", false}, {"programme", false}}};

struct PoolRecordRow {
    engine::PoolRecord pool;  // a blank factor is one the pool lacks: the engine's verdict says so
    int months = 1;           // the row's, or the command's where it has none
};

// With `weighed`, a blank original_face is a problem where the file has the
// column: a group would weigh that pool as nothing. Problems are the cells'.
PoolRecordRow poolRecordRow(RowCells& cells, int months, bool weighed);

}  // namespace zembranox::batch
