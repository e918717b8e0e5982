#include "console/memory_printer.hpp"

namespace zembranox::console {

void MemoryPrinter::printLine(std::string_view text) {
    if (failAfter_ == 0) throw PrinterFailure("printer not ready");
    if (failAfter_ > 0) --failAfter_;
    bytes_.append(text);
    bytes_.append("\r\n");
    ++lines_;
}

void MemoryPrinter::clear() {
    bytes_.clear();
    lines_ = 0;
}

}  // namespace zembranox::console
