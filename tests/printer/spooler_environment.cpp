#include "printer/spooler_environment.hpp"

#include <cups/cups.h>

#include <cstdlib>
#include <string_view>

extern char** environ;

namespace zembranox::testing {

std::vector<std::string> environmentWithSpooler(const std::string& server) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view e(*entry);
        if (e.starts_with("CUPS_SERVER=") || e.starts_with("PRINTER=") || e.starts_with("LPDEST=")) continue;
        result.emplace_back(e);
    }
    result.push_back("CUPS_SERVER=" + server);
    return result;
}

void useSpoolerInThisProcess(const std::string& server) {
    setenv("CUPS_SERVER", server.c_str(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    cupsSetServer(server.c_str());
}

}  // namespace zembranox::testing
