#include "support/memory_printer.hpp"

namespace zembranox::testing {

void MemoryPrinter::printLine(std::string_view text) {
    if (failAfter_ == 0) throw console::PrinterFailure("printer not ready");
    if (failAfter_ > 0) --failAfter_;
    bytes_.append(text);
    bytes_.append("\r\n");
    ++lines_;
}

void MemoryPrinter::endDocument() { printLine("\x0c"); }

void MemoryPrinter::clear() {
    bytes_.clear();
    lines_ = 0;
}

}  // namespace zembranox::testing
