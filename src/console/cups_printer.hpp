#pragma once
// The real printer: the print spooler's default destination, through libcups.
// A report is one plain-text job, opened with its first line and finished with
// the form feed that ends it.

#include "console/printer.hpp"

#include <memory>

namespace zembranox::console {

class CupsJob;

class CupsPrinter final : public Printer {
public:
    CupsPrinter();
    // A report still open is cancelled, never printed in part.
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    void printLine(std::string_view text) override;
    void abandonDocument() override;

private:
    // The report being sent; empty between reports.
    std::unique_ptr<CupsJob> job_;
};

}  // namespace zembranox::console
