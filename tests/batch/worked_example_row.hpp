#pragma once
// The README's worked example as a CSV row of its five terms, and the figures
// its screens show, as the batch tool writes them.

#include <string>

namespace zembranox::batch::testing {

inline const std::string workedExample = "100000,9.5,300,8.37,105000";
inline const std::string workedFigures = "873.70,8.90,0.00,result,13.3,11,";

}  // namespace zembranox::batch::testing
