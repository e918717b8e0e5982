#pragma once
// The command line of `zembranox-batch table`: the speeds across, the model
// they are taken in, the prices down the side, the output's form, and either
// files of loans or one loan given by its terms as options. Each option is a
// row of one table; what the options mean together is checked once the whole
// line is read, so --speeds may come before --model.

#include "batch/command_line.hpp"
#include "batch/csv_reader.hpp"
#include "batch/number_list.hpp"
#include "engine/desk/desk_terms.hpp"
#include "engine/annual/loan_terms.hpp"
#include "records/desk_columns.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

struct TableOptions {
    std::vector<std::string> inputs;  // "-" for standard input; none: standard input
    OptionLoan loan;                  // used when anyGiven
    engine::SpeedUnit model = engine::SpeedUnit::cpr;
    NumberList speeds;                // after reading: the model's default when none given
    NumberList prices;                // percent of the balance; none: around each loan's price
    std::optional<TableFormat> format;  // none: text on a terminal, CSV otherwise
    std::size_t maxRowBytes = defaultLongestRecord;
    int jobs = 0;  // 0: one thread per core the process may use
    bool help = false;
};

using TableOptionsReading = CommandLine<TableOptions>;

// `arguments` after the word "table".
TableOptionsReading readTableOptions(std::span<const std::string_view> arguments);


}  // namespace zembranox::batch
