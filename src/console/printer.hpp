#pragma once
// The printer: lines go out one by one, each ended by carriage return and line
// feed. A printer that is not ready or fails throws PrinterFailure.

#include <stdexcept>
#include <string_view>

namespace zembranox::console {

class PrinterFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Printer {
public:
    virtual ~Printer() = default;
    // `text` is sent followed by CR LF. A line holding only character 12
    // ejects the page and ends the document.
    virtual void printLine(std::string_view text) = 0;
    // A report cut short by a failure elsewhere: what it started is dropped,
    // so the next report starts afresh.
    virtual void abandonDocument() {}
};

}  // namespace zembranox::console
