#pragma once
// Pointing libcups at a spooler of a test's own: in a child's environment or
// in this process. PRINTER and LPDEST would name a destination of their own,
// so they go.

#include <string>
#include <vector>

namespace zembranox::testing {

// "NAME=value" entries: the current environment with the spooler set to `server`.
std::vector<std::string> environmentWithSpooler(const std::string& server);
void useSpoolerInThisProcess(const std::string& server);

}  // namespace zembranox::testing
