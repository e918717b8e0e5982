#pragma once
// The options of `zembranox-batch deal` beside the common ones: the speeds
// the deal is answered at, which answer (its monthly flows, the summary, the
// decrement table) and, for the summary, a price or a yield per tranche.
// What they mean together is checked once the whole line is read.

#include "batch/command_line.hpp"
#include "batch/common_options.hpp"
#include "deal_files/deal_answers.hpp"

#include <string>
#include <vector>

namespace zembranox::batch {

struct DealSettings {
    deal_files::DealQuestion question;
    bool twoAnswers = false;  // both --summary and --decrement, which ask for one each
};

std::vector<OptionRow> dealOptionRows(DealSettings& settings);

// Once every option is read: a usage error, or nothing. A deal is one file
// and no rows, so the common options that say how rows are read do not apply.
std::string checkDealSettings(const DealSettings& settings, const CommonOptions& options);

}  // namespace zembranox::batch
