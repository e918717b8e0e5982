#include "results/report_lines.hpp"

#include "console/picture_format.hpp"
#include "engine/annual/price_percent.hpp"
#include "engine/annual/year_table.hpp"

#include <string_view>

namespace zembranox::results {

namespace {
constexpr std::string_view rule = "     -------------------------";

struct Report {
    std::vector<std::string> lines;

    void add(std::string_view line) { lines.emplace_back(line); }
    void add(std::string_view picture, console::PictureValue value) { lines.push_back(console::formatPicture(picture, {value})); }
    void blank(int count) { lines.insert(lines.end(), static_cast<std::size_t>(count), std::string()); }
};

// Lines 1 to 27: the terms, the prepayment and the table heading.
void addHeading(Report& report, const engine::LoanTerms& terms, float impliedPrepay) {
    report.blank(7);
    report.add("     Principal Balance: $#,###,###,###.##", terms.principalBalance);
    report.add("     Contractual Life:         ### months", terms.remainingMonths);
    report.add("     Coupon Interest:           ##.### %", terms.statedRate);
    report.blank(1);
    report.add("     Price Paid:        $#,###,###,###.##", terms.pricePaid);
    report.blank(1);
    report.add("     Price as % of Balance:         ##.##", engine::priceAsPercentOfBalance(terms));
    report.blank(1);
    report.add("     Required Yield (IRR):      ##.## %", terms.requiredYield);
    report.blank(2);
    report.add(rule);
    report.add("     ANNUAL PREPAYMENT: ##.# %", impliedPrepay);
    report.add(rule);
    report.blank(4);
    report.add("     Year       Ending Balance");
    report.add("     ----       --------------");
}
}  // namespace

std::vector<std::string> reportLines(const engine::LoanTerms& terms, const engine::LoanAnalysis& analysis,
                                     const engine::Schedule& schedule) {
    Report report;
    addHeading(report, terms, analysis.impliedPrepay);
    const engine::YearTable table = engine::yearTable(terms, schedule);
    for (int i = 0; i < table.count; ++i) {
        const engine::YearRow& row = table.rows[static_cast<std::size_t>(i)];
        report.lines.push_back(
            console::formatPicture("      ##      #,###,###,###.##", {static_cast<double>(row.year), row.endingBalance}));
    }
    report.add("\r");
    return report.lines;
}

}  // namespace zembranox::results
