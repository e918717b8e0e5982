#include "analysis/search_screen.hpp"

#include "analysis/limit_box.hpp"
#include "analysis/prepay_search.hpp"
#include "console/picture_format.hpp"
#include "shell/colours.hpp"
#include "shell/status_line.hpp"

namespace zembranox::analysis {

namespace {
using console::LineEnd;
using shell::Program;
using shell::Screen;
using shell::Transfer;

constexpr std::string_view trialRowPicture = "              ##.#        ##.##";
constexpr std::string_view firstTrialRow = "              50.0";

// Everything above the trial rows, and the status banner.
void drawHeading(Program& program) {
    console::TextConsole& screen = program.console;
    shell::selectColours(program, shell::ColourRole::normal);
    screen.clearScreen();
    shell::showStatusLine(program, calculatingBanner, shell::CursorSetting::hidden);
    screen.locate(1, 1);
    shell::selectColours(program, shell::ColourRole::normal);
    screen.write("", LineEnd::yes);
    screen.write(console::formatPicture(" Required Yield: ##.##", {program.terms.requiredYield}), LineEnd::yes);
    screen.write("", LineEnd::yes);
    screen.write("", LineEnd::yes);
    screen.write("           Test Prepay     IRR", LineEnd::yes);
    screen.write("           -----------     ---", LineEnd::yes);
}

void writeTrialRow(Program& program, float trial, double trialYield) {
    program.console.write(console::formatPicture(trialRowPicture, {trial, trialYield}), LineEnd::yes);
    program.console.present();
}

// Draws what the search reports as it goes, and lets Ctrl+C end it between steps.
class SearchScreen final : public SearchObserver {
public:
    explicit SearchScreen(Program& program) : program_(program) {}

    void checkpoint() override { program_.console.testBreak(); }
    void trialEvaluated(float trial, double trialYield) override { writeTrialRow(program_, trial, trialYield); }
    void redraw(float lastTrial, double lastYield) override {
        drawHeading(program_);
        writeTrialRow(program_, lastTrial, lastYield);
    }

private:
    Program& program_;
};

// The first trial is always 50.0; it shows while its rate of return is computed.
void drawStartForm(Program& program) {
    drawHeading(program);
    program.console.write(firstTrialRow, LineEnd::yes);
    program.console.locate(7, 1, false);
    program.console.present();
}
}  // namespace

Transfer searchPrepay(Program& program) {
    drawStartForm(program);
    SearchScreen screen(program);
    const SearchOutcome outcome = runPrepaySearch(program.schedule, program.terms, screen);
    program.impliedPrepay = outcome.impliedPrepay;
    switch (outcome.end) {
    case SearchEnd::result: return {Screen::showResults};
    case SearchEnd::irrExceedsLimit: showLimitBox(program, irrExceedsLimit); break;
    case SearchEnd::unableToSolve: showLimitBox(program, unableToSolve); break;
    }
    return {Screen::continuePrompt};
}

}  // namespace zembranox::analysis
