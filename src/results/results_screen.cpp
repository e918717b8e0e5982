#include "results/results_screen.hpp"

#include "console/picture_format.hpp"
#include "engine/annual/price_percent.hpp"
#include "program/colours.hpp"
#include "program/key_bindings.hpp"
#include "program/status_line.hpp"

#include <string>
#include <string_view>

namespace zembranox::results {

namespace {
using console::Key;
using console::LineEnd;
using program::Program;
using program::Screen;
using program::Transfer;

constexpr int echoRow = 24, echoColumn = 30;
constexpr int prepayRow = 17;

struct ResultRow {
    int row;
    std::string_view picture;
    console::PictureValue value;
};

// Rows 1 to 16: the terms, each on its own row, the rows between them empty.
void writeTerms(Program& program) {
    const engine::LoanTerms& terms = program.terms;
    const ResultRow rows[] = {
        {2, " Principal Balance: $#,###,###,###", terms.principalBalance},
        {3, " Coupon Interest: ##.## %", terms.statedRate},
        {4, " Contractual Life: ### months", terms.remainingMonths},
        {7, " Required Yield (IRR): ##.## %", terms.requiredYield},
        {10, " Price Paid: $#,###,###,###.##", terms.pricePaid},
        {12, " Price as % of Balance: ###.##", engine::priceAsPercentOfBalance(terms)},
    };
    int row = 1;
    for (const ResultRow& line : rows) {
        for (; row < line.row; ++row) program.console.write("", LineEnd::yes);
        program.console.write(console::formatPicture(line.picture, {line.value}), LineEnd::yes);
        ++row;
    }
    for (; row < prepayRow; ++row) program.console.write("", LineEnd::yes);
}

void writeImpliedPrepay(Program& program) {
    program.console.write(std::string(23, ' '));
    program::selectColours(program, program::ColourRole::highlighted);
    program.console.write(console::formatPicture("IMPLIED ANNUAL PREPAYMENT OF ##.# %", {program.analysis.impliedPrepay}),
                          LineEnd::yes);
}

void echoAnswer(Program& program, std::uint8_t code) {
    program::selectColours(program, program::ColourRole::status);
    program.console.locate(echoRow, echoColumn);
    program.console.write(std::string_view(reinterpret_cast<const char*>(&code), 1));
    program.console.locate(echoRow, echoColumn);
}

char foldedAnswer(const Key& key) {
    if (key.is('y') || key.is('Y')) return 'Y';
    if (key.is('n') || key.is('N')) return 'N';
    return '\0';
}

// Every key from "0" to "z" is echoed as typed; only y or n is taken.
char readFirstAnswer(Program& program) {
    program.console.locate(echoRow, echoColumn, true, 10, 12);
    for (;;) {
        program.lastKey = program.console.waitKey();
        const std::uint8_t code = program.lastKey.first;
        if (code < 48 || code > 122) continue;
        echoAnswer(program, code);
        if (const char answer = foldedAnswer(program.lastKey)) return answer;
    }
}

// F10 acts on the answer shown; y or n replaces it, echoed in upper case.
Transfer confirmAnswer(Program& program) {
    for (;;) {
        program.lastKey = program.console.waitKey();
        if (program.lastKey == program::printPromptKeys.confirm) {
            return {program.printAnswer == 'Y' ? Screen::printReport : Screen::continuePrompt};
        }
        if (const char answer = foldedAnswer(program.lastKey)) {
            program.printAnswer = answer;
            echoAnswer(program, static_cast<std::uint8_t>(answer));
        }
    }
}
}  // namespace

Transfer showResults(Program& program) {
    program.console.beep();
    program::selectColours(program, program::ColourRole::normal);
    program.console.clearScreen();
    writeTerms(program);
    writeImpliedPrepay(program);
    program::showStatusLine(program, program::printPromptKeys.helpLine, program::CursorSetting::unchanged);
    program.printAnswer = readFirstAnswer(program);
    return confirmAnswer(program);
}

}  // namespace zembranox::results
