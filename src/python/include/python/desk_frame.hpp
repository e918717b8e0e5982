#pragma once
// The desk functions over columns of loans: each row's terms, net rate and
// age read from its cells as analyseFrame reads them, and the engine's
// implied speed or figures at a speed, or why the row has none. Nothing here
// knows Python.

#include "engine/desk/desk.hpp"
#include "python/frame_analysis.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zembranox::python {

// An implied speed's verdict is an engine::ImpliedSpeedEnd; a row the engine
// could not take (a cell that cannot be read, terms it refuses, an overflow)
// has this one, and its message says why.
inline constexpr auto unanswered = static_cast<std::uint8_t>(engine::impliedSpeedEndNames.size());

struct ImpliedSpeedColumns {
    std::span<double> speed;          // NaN where none was found
    std::span<std::uint8_t> verdict;  // engine::ImpliedSpeedEnd, or unanswered
    std::vector<std::string>& messages;  // why none was found; empty with a speed
};

using ImpliedSpeedOf = engine::ImpliedSpeed (*)(const engine::DeskTerms&);

// impliedCpr or impliedPsa of every row, as forEachRow runs them.
bool impliedSpeedColumns(const FrameColumns& loans, ImpliedSpeedOf implied, ImpliedSpeedColumns& results, int jobs,
                         const KeepGoing& keepGoing = {});

// The speed and the yield of each row: one value for every row, or a column.
struct DeskFigureRequest {
    engine::SpeedUnit model;
    std::span<const double> speeds;
    std::span<const double> atYields;  // none: the required yield; NaN in a row: its required yield
};

inline constexpr std::size_t deskFigureColumnCount = 7;

// yield_at_price, price, price_percent, average_life, macaulay_duration,
// modified_duration, bond_equivalent_yield: NaN where never computed.
struct DeskFigureColumns {
    std::array<std::span<double>, deskFigureColumnCount> figures;
    std::vector<std::string>& messages;  // why a row has no figures; empty otherwise
};

bool deskFigureColumns(const FrameColumns& loans, const DeskFigureRequest& request, DeskFigureColumns& results, int jobs,
                       const KeepGoing& keepGoing = {});

}  // namespace zembranox::python
