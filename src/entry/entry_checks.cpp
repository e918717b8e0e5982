#include "entry/entry_checks.hpp"

#include "engine/annual/term_checks.hpp"
#include "program/colours.hpp"
#include "program/key_bindings.hpp"
#include "program/status_line.hpp"

#include <string_view>

namespace zembranox::entry {

namespace {
using program::Program;
using program::Screen;
using program::Transfer;

// The row-24 explanations of the checks that weigh the price paid against the
// required yield; the other checks only beep.
constexpr std::string_view discountMessage =
    "   Yield > Coupon         Discount purchase required!          Press any key.   ";
constexpr std::string_view premiumMessage =
    "   Yield < Coupon          Premium purchase required!          Press any key.   ";
constexpr std::string_view equalYieldMessage =
    "     Yield = Coupon           Assumes no prepayment!         Press any key.     ";
static_assert(discountMessage.size() == 80 && premiumMessage.size() == 80 && equalYieldMessage.size() == 80);

std::string_view explanationOf(const engine::TermVerdict& verdict) {
    switch (verdict.failedCheck) {
    case 5: return discountMessage;
    case 6: return premiumMessage;
    case 7: return equalYieldMessage;
    default: return {};
    }
}

// The key that dismisses the message does nothing else.
void explain(Program& program, std::string_view message) {
    program::showStatusLine(program, message, program::CursorSetting::hidden);
    program.lastKey = program.console.waitKey();
    program::showStatusLine(program, program::entryKeys.helpLine, program::CursorSetting::visible);
    program::selectColours(program, program::ColourRole::editing);
}
}  // namespace

Transfer checkEntries(Program& program) {
    const engine::TermVerdict verdict = engine::checkTerms(program.terms);
    if (verdict.passed()) return {Screen::startAnalysis};
    program.console.beep();
    if (const std::string_view message = explanationOf(verdict); !message.empty()) explain(program, message);
    return {Screen::editFrom, verdict.field};
}

}  // namespace zembranox::entry
