#pragma once
// A printer that keeps what it is sent, for tests and headless runs; it can be
// told to fail at a given line. It ends a document as a line printer does: with
// a line holding only a form feed, which counts as a line.

#include "console/printer.hpp"

#include <string>

namespace zembranox::testing {

class MemoryPrinter final : public console::Printer {
public:
    void printLine(std::string_view text) override;
    void endDocument() override;

    // The bytes sent so far, CR LF included.
    const std::string& bytes() const { return bytes_; }
    int linesPrinted() const { return lines_; }
    // The next line after `lines` more have been printed fails; -1 never fails.
    void failAfter(int lines) { failAfter_ = lines; }
    void clear();

private:
    std::string bytes_;
    int lines_ = 0;
    int failAfter_ = -1;
};

}  // namespace zembranox::testing
