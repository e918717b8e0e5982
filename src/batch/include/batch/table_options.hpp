#pragma once
// The options of `zembranox-batch table` beside the common ones: the speeds
// across, the model they are taken in, the prices down the side, the
// output's form, and one loan given by its terms as options instead of files
// of loans. What the options mean together is checked once the whole line is
// read, so --speeds may come before --model.

#include "batch/command_line.hpp"
#include "batch/number_list.hpp"
#include "engine/annual/loan_terms.hpp"
#include "engine/conventions/speed.hpp"
#include "records/desk_columns.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zembranox::batch {

enum class TableFormat { text, csv };

// A loan given on the command line, each value read as its column would be.
struct OptionLoan {
    engine::LoanTerms terms;
    records::DeskInputs deskInputs;
    std::array<bool, 5> termGiven{};  // in engine::allTerms order
    bool anyGiven = false;             // any term, net rate or age
};

struct TableSettings {
    OptionLoan loan;                  // tabled instead of the inputs when anyGiven
    engine::SpeedUnit model = engine::SpeedUnit::cpr;
    NumberList speeds;                // after the check: the model's default when none given
    NumberList prices;                // percent of the balance; none: around each loan's price
    std::optional<TableFormat> format;  // none: text on a terminal, CSV otherwise
};

// The rows of the table's own options, bound to `settings`.
std::vector<OptionRow> tableOptionRows(TableSettings& settings);

// Once every option is read, with `inputsNamed` when files were named too:
// the default speeds filled in, and a usage error or nothing.
std::string completeTableSettings(TableSettings& settings, bool inputsNamed);

}  // namespace zembranox::batch
