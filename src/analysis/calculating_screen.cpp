#include "analysis/calculating_screen.hpp"

#include "analysis/baseline_yields.hpp"
#include "analysis/cash_flow_schedule.hpp"
#include "analysis/limit_box.hpp"
#include "analysis/search_screen.hpp"
#include "console/picture_format.hpp"
#include "entry/entry_screen.hpp"
#include "shell/colours.hpp"
#include "shell/status_line.hpp"

#include <cmath>
#include <optional>
#include <string_view>

namespace zembranox::analysis {

namespace {
using console::LineEnd;
using shell::CursorSetting;
using shell::Program;
using shell::Screen;
using shell::Transfer;

constexpr std::string_view yieldUnattainableLine =
    "          Yield Unattainable !                           Press any key.         ";
constexpr std::string_view pressAnyKeyLine =
    "                                                         Press any key.         ";
constexpr std::string_view blankYieldLine = "                                ";

constexpr int resultColumn = 25;
constexpr int paymentRow = 19, noPrepayRow = 21, twoPaymentsRow = 22;

void writeResultLine(Program& program, int row, std::string_view picture, double value) {
    program.console.locate(row, resultColumn);
    program.console.write(console::formatPicture(picture, {value}), LineEnd::yes);
    program.console.present();
}

void showPayment(Program& program) {
    const double cents = std::floor(program.levelPayment * 100.0 + 0.5) / 100.0;
    shell::selectColours(program, shell::ColourRole::highlighted);
    writeResultLine(program, paymentRow, "MONTHLY PAYMENT: $###,###,###.##", cents);
    for (int row : {noPrepayRow, twoPaymentsRow}) {
        program.console.locate(row, resultColumn);
        program.console.write(blankYieldLine);
    }
    program.console.locate(24, 1, false);
}

// Both baselines, each shown as soon as it is known; false when one ran out of
// its limits and the box is up.
bool showBaselineYields(Program& program) {
    program.console.testBreak();
    const std::optional<double> noPrepay = yieldNoPrepay(program.terms, program.levelPayment);
    if (!noPrepay) return false;
    program.yieldNoPrepay = *noPrepay;
    writeResultLine(program, noPrepayRow, "Yield, No Prepayment:  #####.##%", *noPrepay);

    program.console.testBreak();
    const std::optional<double> twoPayments = yieldTwoPayments(program.terms);
    if (!twoPayments) return false;
    program.yieldTwoPayments = *twoPayments;
    writeResultLine(program, twoPaymentsRow, "Yield, 2 Payments:##########.##%", *twoPayments);
    return true;
}

Transfer refuseRequiredYield(Program& program) {
    program.console.beep();
    shell::showStatusLine(program, yieldUnattainableLine, CursorSetting::hidden);
    program.lastKey = program.console.waitKey();
    shell::showStatusLine(program, entry::entryHelpLine, CursorSetting::visible);
    shell::selectColours(program, shell::ColourRole::editing);
    return {Screen::editFrom, entry::EntryField::requiredYield};
}
}  // namespace

Transfer startAnalysis(Program& program) {
    shell::showStatusLine(program, calculatingBanner, CursorSetting::hidden);
    program.console.present();
    program.console.testBreak();
    program.monthlyRate = monthlyRate(program.terms.statedRate);
    program.levelPayment = levelPayment(program.terms.principalBalance, program.monthlyRate,
                                        program.terms.remainingMonths);
    showPayment(program);
    if (!showBaselineYields(program)) {
        showLimitBox(program, irrExceedsLimit);
        return {Screen::continuePrompt};
    }
    program.console.testBreak();
    if (!yieldAttainable(program.terms, program.yieldNoPrepay, program.yieldTwoPayments)) {
        return refuseRequiredYield(program);
    }
    shell::showStatusLine(program, pressAnyKeyLine, CursorSetting::hidden);
    program.lastKey = program.console.waitKey();
    return {Screen::searchPrepay};
}

}  // namespace zembranox::analysis
