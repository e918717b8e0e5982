// The batch tool and the interactive program agree, figure by figure: each
// loan is typed into the program without a terminal, its screens are read,
// and the same loan goes through the real zembranox-batch.
#include "batch/byte_stream.hpp"
#include "batch/csv_reader.hpp"
#include "batch_process.hpp"
#include "support/headless_program.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <regex>

namespace zembranox::batch {
namespace {

namespace keys = console::keys;
using Headless = zembranox::testing::HeadlessProgram;

struct Loan {
    const char* name;
    std::array<const char*, 5> typed;  // as typed into the five fields, and as written in the file
};

// The worked example (whose search screen is drawn again after ten trials),
// both limit boxes, a refused and an unattainable loan, and more roads to the
// other ends: unable to solve, a refusal with a message, an exact yield, a
// discount purchase.
const Loan loans[] = {
    {"worked_example", {"100000", "9.5", "300", "8.37", "105000"}},
    {"limit_no_prepay", {"100000", "9.5", "60", "5", "130000"}},
    {"limit_two_payments", {"100000", "9.5", "360", "10", "20000"}},
    {"life_too_short", {"100000", "9.5", "59", "8.37", "105000"}},
    {"unattainable", {"100000", "9.5", "360", "10.5", "90000"}},
    {"unable_to_solve", {"100000", "9.5", "360", "20.68", "90000"}},
    {"discount_required", {"100000", "9.5", "300", "10", "100000"}},
    {"exact_yield", {"100000", "9.5", "300", "8.5", "105000"}},
    {"discount_purchase", {"1000000", "7.125", "360", "8.5", "950000"}},
};

// What the program's screens showed for one loan, as the batch tool writes it.
struct Shown {
    std::string payment, yieldNoPrepay, yieldTwoPayments, outcome, impliedPrepay, message;
    std::vector<std::pair<std::string, std::string>> trials;  // rate and yield, as listed
};

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "MONTHLY PAYMENT: $      2,100.19" gives "2100.19"; "Yield, 2 Payments:  142.57%" gives "142.57".
std::string figureAfter(const std::string& row, char mark) {
    const std::size_t at = row.find(mark);
    if (at == std::string::npos) return "";
    std::string figure = trimmed(row.substr(at + 1));
    std::erase(figure, ',');
    if (!figure.empty() && figure.back() == '%') figure.pop_back();
    return figure;
}

// Each trial row as the search lists it; a redraw of the screen carries the
// last one to the top again, which is no new trial.
class TrialWatcher {
public:
    void see(const console::ScreenBuffer& screen) {
        if (screen.text(5, 12, 11) != "Test Prepay") return;
        const int row = screen.cursor.row;
        if (row <= lastRow_) {
            lastRow_ = row;
            return;
        }
        lastRow_ = row;
        std::smatch parts;
        const std::string text = screen.text(row - 1, 1, 31);
        if (std::regex_match(text, parts, trialRow)) trials.emplace_back(trimmed(parts[1]), trimmed(parts[2]));
    }
    std::vector<std::pair<std::string, std::string>> trials;

private:
    const std::regex trialRow{" {14}([ 0-9]{2}\\.[0-9]) {8}([ 0-9]{2}\\.[0-9]{2})"};
    int lastRow_ = 0;
};

void typeLoan(Headless& program, const Loan& loan) {
    program.keys.type("c");
    for (const char* term : loan.typed) program.keys.type(term).press(keys::enter);
    program.keys.press(keys::f10);
}

// From the menu to the first wait after F10: the calculating screen, a limit
// box, or the refusal; then on with a key to the end of the search.
Shown showLoan(const Loan& loan) {
    Shown shown;
    Headless checked;
    typeLoan(checked, loan);
    EXPECT_TRUE(checked.run());
    const std::string statusLine = checked.row(24);
    if (checked.row(24, 30, 21) != "C A L C U L A T I N G" && checked.row(19, 25, 16) != "MONTHLY PAYMENT:") {
        // Refused with a beep, perhaps with a message: its first two phrases.
        EXPECT_EQ(checked.keys.beeps(), 1) << loan.name;
        shown.outcome = "refused";
        std::smatch phrases;
        if (std::regex_search(statusLine, phrases, std::regex("^ +(.+?)  +(.+?)  +Press any key\\."))) {
            shown.message = std::string(phrases[1]) + ": " + std::string(phrases[2]);
        }
        return shown;
    }
    shown.payment = figureAfter(checked.row(19, 25, 32), '$');
    shown.yieldNoPrepay = figureAfter(checked.row(21, 25, 32), ':');
    shown.yieldTwoPayments = figureAfter(checked.row(22, 25, 32), ':');
    if (trimmed(checked.row(12, 26, 28)) == "IRR EXCEEDS LIMIT") {
        shown.outcome = "irr-exceeds-limit";
        return shown;
    }
    if (statusLine.find("Yield Unattainable !") != std::string::npos) {
        shown.outcome = "yield-unattainable";
        shown.message = "Yield Unattainable !";
        return shown;
    }

    Headless searched;
    TrialWatcher watcher;
    searched.keys.watchPresents([&watcher](const console::ScreenBuffer& screen) { watcher.see(screen); });
    typeLoan(searched, loan);
    searched.keys.type(" ");
    EXPECT_TRUE(searched.run());
    shown.trials = watcher.trials;
    const std::string result = searched.row(17);
    const std::string prefix = "IMPLIED ANNUAL PREPAYMENT OF";
    if (const std::size_t at = result.find(prefix); at != std::string::npos) {
        shown.outcome = "result";
        shown.impliedPrepay = trimmed(result.substr(at + prefix.size(), result.find('%') - at - prefix.size()));
    } else {
        EXPECT_EQ(trimmed(searched.row(12, 26, 28)), "UNABLE TO SOLVE !") << loan.name;
        shown.outcome = "unable-to-solve";
        shown.message = "UNABLE TO SOLVE !";
    }
    return shown;
}

std::string fixed(const nlohmann::json& number, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, number.get<double>());
    return text;
}

TEST(ProgramAgreement, TheBatchToolShowsWhatTheScreensShow) {
    std::string file = "name,principal,rate,months,yield,price\n";
    for (const Loan& loan : loans) {
        file += loan.name;
        for (const char* term : loan.typed) file += std::string(",") + term;
        file += "\n";
    }
    testing::BatchFolder folder;
    folder.write("loans.csv", file);
    const testing::Finished csv = folder.run({"loans.csv"});
    const testing::Finished jsonl = folder.run({"--format", "jsonl", "loans.csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(jsonl.status, 0) << jsonl.err;

    MemorySource source(csv.out);
    CsvReader rows(source);
    CsvRecord row;
    ASSERT_TRUE(rows.next(row));
    std::istringstream objects(jsonl.out);
    for (const Loan& loan : loans) {
        SCOPED_TRACE(loan.name);
        const Shown shown = showLoan(loan);
        ASSERT_TRUE(rows.next(row));
        ASSERT_EQ(row.size(), 13u);
        EXPECT_EQ(row[6], shown.payment);
        EXPECT_EQ(row[7], shown.yieldNoPrepay);
        EXPECT_EQ(row[8], shown.yieldTwoPayments);
        EXPECT_EQ(row[9], shown.outcome);
        EXPECT_EQ(row[10], shown.impliedPrepay);
        if (shown.outcome == "irr-exceeds-limit") {
            EXPECT_TRUE(row[12].starts_with("IRR EXCEEDS LIMIT: ")) << row[12];
        } else if (!shown.message.empty() || shown.outcome != "refused") {
            EXPECT_EQ(row[12], shown.message);
        }
        if (shown.outcome != "refused") {
            EXPECT_EQ(row[11], std::to_string(shown.trials.size()));
        }

        std::string line;
        ASSERT_TRUE(std::getline(objects, line));
        const nlohmann::json object = nlohmann::json::parse(line);
        std::vector<std::pair<std::string, std::string>> trials;
        for (const nlohmann::json& trial : object.at("trial_list")) {
            trials.emplace_back(fixed(trial.at("rate"), 1), fixed(trial.at("yield"), 2));
        }
        EXPECT_EQ(trials, shown.trials);
    }
    EXPECT_FALSE(rows.next(row));
}

}  // namespace
}  // namespace zembranox::batch
