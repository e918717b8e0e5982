#include "batch/table_options.hpp"

#include "batch/option_values.hpp"
#include "batch/number_list.hpp"
#include "batch/record_analysis.hpp"
#include "records/table_defaults.hpp"
#include "records/term_text.hpp"

#include <cmath>

namespace zembranox::batch {

namespace {
using Row = OptionRow<TableOptions>;

std::string optionName(std::string_view name) { return "--" + std::string(name); }

// The option of each term is its column's name.
template <engine::Term term>
std::string setTerm(TableOptions& options, std::string_view value) {
    const records::TermReading reading = records::readTerm(value, term);
    if (!reading.ok()) return optionName(records::termColumn(term)) + ": " + std::string(reading.error);
    engine::setTerm(options.loan.terms, term, reading.value);
    options.loan.termGiven[static_cast<std::size_t>(term)] = true;
    options.loan.anyGiven = true;
    return {};
}

constexpr std::string_view netRateOption = "net-rate", ageOption = "age";

template <records::DeskInput input>
std::string setDeskInput(TableOptions& options, std::string_view value) {
    const std::string_view name = input == records::DeskInput::netRate ? netRateOption : ageOption;
    const records::DeskInputReading reading = records::readDeskInput(value, input);
    if (!reading.ok()) return optionName(name) + ": " + std::string(reading.error);
    if (!reading.value) return optionName(name) + " needs a value";
    records::setDeskInput(options.loan.deskInputs, input, *reading.value);
    options.loan.anyGiven = true;
    return {};
}

std::string setModel(TableOptions& options, std::string_view value) {
    const std::optional<engine::SpeedUnit> model = engine::unitNamed(engine::deskModelNames, value);
    if (!model) return "--model is annual, cpr or psa, not '" + std::string(value) + "'";
    options.model = *model;
    return {};
}

std::string setList(NumberList& values, std::string_view name, std::string_view text) {
    NumberList list = readNumberList(text);
    if (!list.error.empty()) return optionName(name) + ": " + list.error;
    values = std::move(list);
    return {};
}

std::string setSpeeds(TableOptions& options, std::string_view value) {
    return setList(options.speeds, "speeds", value);
}

std::string setPrices(TableOptions& options, std::string_view value) {
    const std::string error = setList(options.prices, "prices", value);
    if (!error.empty()) return error;
    for (std::size_t i = 0; i < options.prices.values.size(); ++i) {
        if (!(options.prices.values[i] > 0.0)) {
            return "--prices: a price must be above 0 % of the balance, not " + options.prices.texts[i];
        }
    }
    return {};
}

std::string setFormat(TableOptions& options, std::string_view value) {
    if (value == "text") {
        options.format = TableFormat::text;
    } else if (value == "csv") {
        options.format = TableFormat::csv;
    } else {
        return "--format is text or csv, not '" + std::string(value) + "'";
    }
    return {};
}

std::string setMaxRowBytes(TableOptions& options, std::string_view value) {
    const std::optional<std::size_t> bytes = readByteCount(value, fewestRowBytes, mostRowBytes);
    if (!bytes) return rowBytesError(value);
    options.maxRowBytes = *bytes;
    return {};
}

std::string setJobs(TableOptions& options, std::string_view value) {
    const std::optional<int> jobs = readJobs(value);
    if (!jobs) return jobsError(value);
    options.jobs = *jobs;
    return {};
}

std::string setHelp(TableOptions& options, std::string_view) {
    options.help = true;
    return {};
}

constexpr Row optionTable[] = {
    {"speeds", 's', true, setSpeeds},
    {"model", 'm', true, setModel},
    {"prices", 0, true, setPrices},
    {"format", 'f', true, setFormat},
    {records::termColumn(engine::Term::principalBalance), 0, true, setTerm<engine::Term::principalBalance>},
    {records::termColumn(engine::Term::statedRate), 0, true, setTerm<engine::Term::statedRate>},
    {records::termColumn(engine::Term::remainingMonths), 0, true, setTerm<engine::Term::remainingMonths>},
    {records::termColumn(engine::Term::requiredYield), 0, true, setTerm<engine::Term::requiredYield>},
    {records::termColumn(engine::Term::pricePaid), 0, true, setTerm<engine::Term::pricePaid>},
    {netRateOption, 0, true, setDeskInput<records::DeskInput::netRate>},
    {ageOption, 0, true, setDeskInput<records::DeskInput::age>},
    {"jobs", 'j', true, setJobs},
    {"max-row-bytes", 0, true, setMaxRowBytes},
    {"help", 'h', false, setHelp},
};

std::string speedsProblem(const TableOptions& options) {
    for (std::size_t i = 0; i < options.speeds.values.size(); ++i) {
        const std::string_view problem = engine::speedProblem({options.model, options.speeds.values[i], {}});
        if (!problem.empty()) return "--speeds: " + std::string(problem) + ", not " + options.speeds.texts[i];
    }
    return {};
}

std::string loanProblem(const TableOptions& options) {
    if (!options.loan.anyGiven) return {};
    if (!options.inputs.empty()) return "a loan is given by options or read from files, not both";
    std::string missing;
    for (engine::Term term : engine::allTerms) {
        if (options.loan.termGiven[static_cast<std::size_t>(term)]) continue;
        missing += (missing.empty() ? "" : ", ") + optionName(records::termColumn(term));
    }
    if (!missing.empty()) return "the loan given by options lacks " + missing;
    const std::string_view problem = records::netRateProblem(options.loan.terms, options.loan.deskInputs);
    return problem.empty() ? std::string() : "--net-rate: " + std::string(problem);
}

// What the options mean together, once all are read.
void completeOptions(TableOptionsReading& reading) {
    TableOptions& options = reading.options;
    if (options.speeds.values.empty()) options.speeds = numberListOf(records::defaultTableSpeeds(options.model));
    reading.error = speedsProblem(options);
    if (reading.error.empty()) reading.error = loanProblem(options);
}
}  // namespace

TableOptionsReading readTableOptions(std::span<const std::string_view> arguments) {
    TableOptionsReading reading = readCommandLine<TableOptions>(arguments, optionTable);
    if (reading.error.empty() && !reading.options.help) completeOptions(reading);
    return reading;
}

}  // namespace zembranox::batch
