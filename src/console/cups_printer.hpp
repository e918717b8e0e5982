#pragma once
// The real printer: the print spooler's default destination, through libcups.
// A report is one plain-text job, opened with its first line and finished with
// the form feed that ends it.

#include "console/printer.hpp"

namespace zembranox::console {

class CupsPrinter final : public Printer {
public:
    CupsPrinter();
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    void printLine(std::string_view text) override;
};

}  // namespace zembranox::console
