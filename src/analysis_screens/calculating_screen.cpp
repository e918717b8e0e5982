#include "analysis_screens/calculating_screen.hpp"

#include "analysis_screens/limit_box.hpp"
#include "analysis_screens/search_screen.hpp"
#include "console/picture_format.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/annual/loan_analysis.hpp"
#include "program/colours.hpp"
#include "program/key_bindings.hpp"
#include "program/status_line.hpp"

#include <string_view>

namespace zembranox::analysis_screens {

namespace {
using console::LineEnd;
using engine::AnalysisEnd;
using program::CursorSetting;
using program::Program;
using program::Screen;
using program::Transfer;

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

// Draws what the engine reports as it goes, and lets Ctrl+C end it between steps.
class AnalysisScreen final : public engine::AnalysisObserver {
public:
    explicit AnalysisScreen(Program& program) : program_(program) {}

    void checkpoint() override { program_.console.testBreak(); }

    // Over the entry screen; the yields of an earlier analysis are wiped.
    void paymentKnown(double payment) override {
        program::selectColours(program_, program::ColourRole::highlighted);
        writeResultLine(program_, paymentRow, "MONTHLY PAYMENT: $###,###,###.##", payment);
        for (int row : {noPrepayRow, twoPaymentsRow}) {
            program_.console.locate(row, resultColumn);
            program_.console.write(blankYieldLine);
        }
        program_.console.locate(24, 1, false);
    }
    void yieldNoPrepayKnown(double yield) override {
        writeResultLine(program_, noPrepayRow, "Yield, No Prepayment:  #####.##%", yield);
    }
    void yieldTwoPaymentsKnown(double yield) override {
        writeResultLine(program_, twoPaymentsRow, "Yield, 2 Payments:##########.##%", yield);
    }

    // The search waits for a key, then takes the whole screen.
    void searchStarting() override {
        program::showStatusLine(program_, pressAnyKeyLine, CursorSetting::hidden);
        program_.lastKey = program_.console.waitKey();
        drawSearchScreen(program_);
    }
    void trialEvaluated(float trial, double trialYield) override { writeTrialRow(program_, trial, trialYield); }
    void redraw(float lastTrial, double lastYield) override { redrawSearchScreen(program_, lastTrial, lastYield); }

private:
    Program& program_;
};

Transfer refuseRequiredYield(Program& program) {
    program.console.beep();
    program::showStatusLine(program, yieldUnattainableLine, CursorSetting::hidden);
    program.lastKey = program.console.waitKey();
    program::showStatusLine(program, program::entryKeys.helpLine, CursorSetting::visible);
    program::selectColours(program, program::ColourRole::editing);
    return {Screen::editFrom, engine::Term::requiredYield};
}

Transfer endWithBox(Program& program, std::string_view message) {
    showLimitBox(program, message);
    return {Screen::continuePrompt};
}
}  // namespace

Transfer startAnalysis(Program& program) {
    program::showStatusLine(program, calculatingBanner, CursorSetting::hidden);
    program.console.present();
    AnalysisScreen screen(program);
    program.analysis = engine::analyseLoan(program.terms, program.schedule, screen);
    switch (program.analysis.end) {
    case AnalysisEnd::result: return {Screen::showResults};
    case AnalysisEnd::yieldUnattainable: return refuseRequiredYield(program);
    case AnalysisEnd::irrExceedsLimit: return endWithBox(program, irrExceedsLimit);
    case AnalysisEnd::unableToSolve: return endWithBox(program, unableToSolve);
    case AnalysisEnd::arithmeticFailure: break;
    }
    throw engine::ArithmeticFailure(program.analysis.failedCalculation);
}

}  // namespace zembranox::analysis_screens
