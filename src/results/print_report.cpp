#include "results/print_report.hpp"

#include "console/picture_format.hpp"
#include "results/price_percent.hpp"
#include "shell/status_line.hpp"

#include <cmath>
#include <string_view>

namespace zembranox::results {

namespace {
using shell::CursorSetting;
using shell::Program;

constexpr std::string_view printerPromptLine =
    "      MAKE SURE PRINTER'S ON-LINE                PRESS ANY KEY TO CONTINUE      ";
constexpr std::string_view printingBanner =
    "                                P R I N T I N G                                 ";
constexpr std::string_view rule = "     -------------------------";

// A printer failure is not caught here: it abandons the report and goes to the
// failure trap, so no form feed follows a broken report.
void send(Program& program, std::string_view line) {
    program.console.testBreak();
    program.console.printLine(line);
}

void send(Program& program, std::string_view picture, console::PictureValue value) {
    send(program, console::formatPicture(picture, {value}));
}

void sendBlank(Program& program, int count) {
    for (int i = 0; i < count; ++i) send(program, "");
}

// Lines 1 to 27: the terms, the prepayment and the table heading.
void sendHeading(Program& program) {
    const entry::LoanTerms& terms = program.terms;
    sendBlank(program, 7);
    send(program, "     Principal Balance: $#,###,###,###.##", terms.principalBalance);
    send(program, "     Contractual Life:         ### months", terms.remainingMonths);
    send(program, "     Coupon Interest:           ##.### %", terms.statedRate);
    sendBlank(program, 1);
    send(program, "     Price Paid:        $#,###,###,###.##", terms.pricePaid);
    sendBlank(program, 1);
    send(program, "     Price as % of Balance:         ##.##", priceAsPercentOfBalance(terms));
    sendBlank(program, 1);
    send(program, "     Required Yield (IRR):      ##.## %", terms.requiredYield);
    sendBlank(program, 2);
    send(program, rule);
    send(program, "     ANNUAL PREPAYMENT: ##.# %", program.impliedPrepay);
    send(program, rule);
    sendBlank(program, 4);
    send(program, "     Year       Ending Balance");
    send(program, "     ----       --------------");
}

// One row per whole year, until the first year whose year-end flow is 0: the
// loan was paid off before it. A life beyond the arrays fails rather than
// reading past them.
void sendYearRows(Program& program) {
    const int years = static_cast<int>(std::floor(program.terms.remainingMonths / 12.0f));
    const analysis::Schedule& schedule = program.schedule;
    for (int year = 1; year <= years; ++year) {
        const int month = 12 * year;
        if (schedule.monthFlow.at(month) == 0.0) return;
        const double cents = std::floor(schedule.monthEndBalance.at(month) * 100.0 + 0.5) / 100.0;
        send(program, console::formatPicture("      ##      #,###,###,###.##", {static_cast<double>(year), cents}));
    }
}
}  // namespace

shell::Transfer printReport(Program& program) {
    shell::showStatusLine(program, printerPromptLine, CursorSetting::hidden);
    program.lastKey = program.console.waitKey();
    shell::showStatusLine(program, printingBanner, CursorSetting::hidden);
    program.console.present();
    sendHeading(program);
    sendYearRows(program);
    send(program, "\r");
    send(program, "\x0c");
    return {shell::Screen::continuePrompt};
}

}  // namespace zembranox::results
