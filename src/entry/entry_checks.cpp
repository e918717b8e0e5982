#include "entry/entry_checks.hpp"

#include "entry/entry_screen.hpp"
#include "shell/colours.hpp"
#include "shell/status_line.hpp"

#include <optional>
#include <string_view>

namespace zembranox::entry {

namespace {
using shell::Program;
using shell::Screen;
using shell::Transfer;

constexpr std::string_view discountMessage =
    "   Yield > Coupon         Discount purchase required!          Press any key.   ";
constexpr std::string_view premiumMessage =
    "   Yield < Coupon          Premium purchase required!          Press any key.   ";
constexpr std::string_view equalYieldMessage =
    "     Yield = Coupon           Assumes no prepayment!         Press any key.     ";
static_assert(discountMessage.size() == 80 && premiumMessage.size() == 80 && equalYieldMessage.size() == 80);

// The field to fix, and the row-24 explanation when a beep is not enough.
struct CheckFailure {
    EntryField field;
    std::string_view message;
};

// The first test that fails decides; the comparisons are exact, the dollar
// amounts as doubles and the rate, life and yield as singles.
std::optional<CheckFailure> firstFailure(const LoanTerms& t) {
    if (t.principalBalance < 100.0) return CheckFailure{EntryField::principalBalance, {}};
    if (t.statedRate == 0.0f || t.statedRate > 50.0f) return CheckFailure{EntryField::statedRate, {}};
    if (t.remainingMonths < 60.0f || t.remainingMonths > 360.0f) return CheckFailure{EntryField::remainingMonths, {}};
    if (t.requiredYield == 0.0f || t.requiredYield > 50.0f) return CheckFailure{EntryField::requiredYield, {}};
    if (t.requiredYield > t.statedRate && t.pricePaid >= t.principalBalance) {
        return CheckFailure{EntryField::pricePaid, discountMessage};
    }
    if (t.requiredYield < t.statedRate && t.pricePaid <= t.principalBalance) {
        return CheckFailure{EntryField::pricePaid, premiumMessage};
    }
    if (t.requiredYield == t.statedRate) return CheckFailure{EntryField::requiredYield, equalYieldMessage};
    if (t.pricePaid == 0.0) return CheckFailure{EntryField::pricePaid, {}};
    return std::nullopt;
}

// The key that dismisses the message does nothing else.
void explain(Program& program, std::string_view message) {
    shell::showStatusLine(program, message, shell::CursorSetting::hidden);
    program.lastKey = program.console.waitKey();
    shell::showStatusLine(program, entryHelpLine, shell::CursorSetting::visible);
    shell::selectColours(program, shell::ColourRole::editing);
}
}  // namespace

Transfer checkEntries(Program& program) {
    const std::optional<CheckFailure> failure = firstFailure(program.terms);
    if (!failure) return {Screen::startAnalysis};
    program.console.beep();
    if (!failure->message.empty()) explain(program, failure->message);
    return {Screen::editFrom, failure->field};
}

}  // namespace zembranox::entry
