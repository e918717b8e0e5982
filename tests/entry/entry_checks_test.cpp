#include "entry/entry_checks.hpp"
#include "entry/entry_screen.hpp"
#include "entry_harness.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace zembranox::entry {
namespace {

using console::Key;
namespace keys = console::keys;

constexpr std::string_view discount =
    "   Yield > Coupon         Discount purchase required!          Press any key.   ";
constexpr std::string_view premium =
    "   Yield < Coupon          Premium purchase required!          Press any key.   ";
constexpr std::string_view equalYield =
    "     Yield = Coupon           Assumes no prepayment!         Press any key.     ";

// The entry screen painted over `terms`, waiting in the principal balance, as
// F10 finds it; `dismiss` is queued for a message's key wait.
struct CheckHarness : testing::HeadlessProgram {
    CheckHarness(const LoanTerms& terms, char mode, std::optional<Key> dismiss) {
        program->terms = terms;
        program->displayMode.flag = mode;
        program->normalForeground = 7.0f;
        console.armBreakTrap(true);
        EXPECT_TRUE(run({shell::Screen::entryScreen}));
        if (dismiss) keys.press(*dismiss);
    }
};

struct CheckCase {
    const char* name;
    LoanTerms terms;
    std::string_view message;         // empty: a beep alone, or no answer at all
    std::optional<EntryField> field;  // where editing resumes; none: the analysis starts
    char mode = 'Y';
    Key dismiss = Key::character('x');
};

constexpr LoanTerms premiumBuy{100000, 9.5f, 300, 8.37f, 105000};
constexpr LoanTerms discountBuy{100000, 9.5f, 300, 10.25f, 95000};

LoanTerms with(LoanTerms t, double principal, float rate, float months, float yield, double price) {
    if (principal >= 0) t.principalBalance = principal;
    if (rate >= 0) t.statedRate = rate;
    if (months >= 0) t.remainingMonths = months;
    if (yield >= 0) t.requiredYield = yield;
    if (price >= 0) t.pricePaid = price;
    return t;
}
constexpr double keep = -1;

const CheckCase checkCases[] = {
    {"a premium purchase", premiumBuy, {}, std::nullopt},
    {"a discount purchase", discountBuy, {}, std::nullopt},
    {"principal 100", with(premiumBuy, 100, keep, keep, keep, 105), {}, std::nullopt},
    {"principal 99", with(premiumBuy, 99, keep, keep, keep, 105), {}, EntryField::principalBalance},
    {"all zero", LoanTerms{}, {}, EntryField::principalBalance},
    {"rate 50.000", with(premiumBuy, keep, 50, keep, keep, keep), {}, std::nullopt},
    {"rate 50.001", with(premiumBuy, keep, 50.001f, keep, keep, keep), {}, EntryField::statedRate},
    {"rate 0", with(premiumBuy, keep, 0, keep, keep, keep), {}, EntryField::statedRate},
    {"life 60", with(premiumBuy, keep, keep, 60, keep, keep), {}, std::nullopt},
    {"life 360", with(premiumBuy, keep, keep, 360, keep, keep), {}, std::nullopt},
    {"life 59", with(premiumBuy, keep, keep, 59, keep, keep), {}, EntryField::remainingMonths},
    {"life 361", with(premiumBuy, keep, keep, 361, keep, keep), {}, EntryField::remainingMonths},
    {"life 0", with(premiumBuy, keep, keep, 0, keep, keep), {}, EntryField::remainingMonths},
    {"yield 50.00", with(discountBuy, keep, keep, keep, 50, keep), {}, std::nullopt},
    {"yield 50.01", with(discountBuy, keep, keep, keep, 50.01f, keep), {}, EntryField::requiredYield},
    {"yield 0", with(premiumBuy, keep, keep, keep, 0, keep), {}, EntryField::requiredYield},
    {"rate and life wrong: the rate first", with(premiumBuy, keep, 51, 5, 0, 0), {}, EntryField::statedRate},
    {"yield above coupon, price at par", with(discountBuy, keep, keep, keep, keep, 100000), discount,
     EntryField::pricePaid, 'Y', keys::f10},
    {"yield above coupon, premium price", with(discountBuy, keep, keep, keep, keep, 105000), discount,
     EntryField::pricePaid, 'N', keys::end},
    {"yield below coupon, price at par", with(premiumBuy, keep, keep, keep, keep, 100000), premium,
     EntryField::pricePaid, 'N', keys::del},
    {"yield below coupon, price 0", with(premiumBuy, keep, keep, keep, keep, 0), premium, EntryField::pricePaid,
     'Y', keys::enter},
    {"yield equal to coupon, premium", with(premiumBuy, keep, keep, keep, 9.5f, keep), equalYield,
     EntryField::requiredYield, 'Y', keys::f1},
    {"yield equal to coupon, price 0", with(premiumBuy, keep, 8.5f, keep, 8.5f, 0), equalYield,
     EntryField::requiredYield, 'N', Key::character('\r')},
    {"yield above coupon, price 0", with(discountBuy, keep, keep, keep, keep, 0), {}, EntryField::pricePaid},
};

// The field's cursor at the start of its whole part.
console::Cursor startOf(EntryField field) {
    constexpr console::Cursor starts[] = {
        {3, 34, true, 10, 12}, {6, 24, true, 10, 12}, {9, 29, true, 10, 12},
        {13, 18, true, 10, 12}, {16, 27, true, 10, 12},
    };
    return starts[static_cast<int>(field)];
}

void expectMessageShown(const CheckCase& c) {
    CheckHarness h(c.terms, c.mode, std::nullopt);
    EXPECT_THROW(checkEntries(*h.program), console::InputExhausted);
    const Span status = c.mode == 'Y' ? Span{std::string(c.message), 15, 6} : Span{std::string(c.message), 0, 7};
    EXPECT_EQ(spanAt(h.screen(), 24, 1, 80), status);
    EXPECT_FALSE(h.screen().cursor.visible);
    EXPECT_EQ(h.keys.beeps(), 1);
}

TEST(EntryChecks, AnswerEachCaseAndResumeInTheFieldToFix) {
    for (const CheckCase& c : checkCases) {
        SCOPED_TRACE(::testing::Message() << c.name << ", terms " << c.terms);
        if (!c.message.empty()) expectMessageShown(c);

        CheckHarness h(c.terms, c.mode, c.dismiss);
        const shell::Transfer next = checkEntries(*h.program);
        const Span helpLine = c.mode == 'Y' ? Span{std::string(entryHelpLine), 15, 6}
                                            : Span{std::string(entryHelpLine), 0, 7};
        EXPECT_EQ(spanAt(h.screen(), 24, 1, 80), helpLine);
        EXPECT_EQ(h.console.foreground(), 0);
        EXPECT_EQ(h.console.background(), 7);
        if (!c.field) {
            EXPECT_EQ(next.to, shell::Screen::startAnalysis);
            EXPECT_EQ(h.keys.beeps(), 0);
            continue;
        }
        ASSERT_EQ(next.to, shell::Screen::editFrom);
        EXPECT_EQ(next.field, *c.field);
        EXPECT_EQ(h.keys.beeps(), 1);
        if (!c.message.empty()) {
            EXPECT_EQ(h.program->lastKey, c.dismiss);
            EXPECT_TRUE(h.screen().cursor.visible);
        }
        // The dismissing key did nothing else: the field waits for a new key.
        ASSERT_TRUE(h.run(next));
        EXPECT_EQ(h.screen().cursor, startOf(*c.field));
        EXPECT_EQ(h.program->terms, c.terms);
        EXPECT_EQ(h.keys.beeps(), 1);
        EXPECT_EQ(spanAt(h.screen(), 24, 1, 80), helpLine);
    }
}

// One press of F10 reports one fault; the next fault shows on the next press.
TEST(EntryChecks, ReportFaultsOneByOneOnLaterPresses) {
    EntryRun h("{F10}100{F10}9.5{F10}300{F10}8{F10}x");
    ASSERT_TRUE(h.waiting);
    EXPECT_EQ(h.keys.beeps(), 5);
    EXPECT_EQ(h.screen().cursor, startOf(EntryField::pricePaid));
    EXPECT_EQ(h.terms(), (LoanTerms{100, 9.5f, 300, 8, 0})) << h.terms();
}

}  // namespace
}  // namespace zembranox::entry
