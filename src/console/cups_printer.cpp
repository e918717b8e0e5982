#include "console/cups_printer.hpp"

namespace zembranox::console {

// Placeholder until the spooler printer lands: every print fails.
CupsPrinter::CupsPrinter() = default;
CupsPrinter::~CupsPrinter() = default;
void CupsPrinter::printLine(std::string_view) { throw PrinterFailure("no printer"); }

}  // namespace zembranox::console
