#pragma once
// Amounts and rates as the deal's messages write them: dollars grouped by
// thousands, to the cent only where there are cents; percent as printf's %g.

#include <string>

namespace zembranox::engine {

std::string dollarsText(double amount);
std::string percentText(double percent);

}  // namespace zembranox::engine
