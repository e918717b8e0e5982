#include "batch/table_options.hpp"

#include "batch/number_list.hpp"
#include "records/table_defaults.hpp"
#include "records/term_text.hpp"

#include "engine/desk/desk_terms.hpp"

namespace zembranox::batch {

namespace {
std::string optionName(std::string_view name) { return "--" + std::string(name); }

// The option of each term is its column's name.
template <engine::Term term>
std::string setTerm(TableSettings& settings, std::string_view value) {
    const records::TermReading reading = records::readTerm(value, term);
    if (!reading.ok()) return optionName(records::termColumn(term)) + ": " + std::string(reading.error);
    engine::setTerm(settings.loan.terms, term, reading.value);
    settings.loan.termGiven[static_cast<std::size_t>(term)] = true;
    settings.loan.anyGiven = true;
    return {};
}

constexpr std::string_view netRateOption = "net-rate", ageOption = "age";

template <records::DeskInput input>
std::string setDeskInput(TableSettings& settings, std::string_view value) {
    const std::string_view name = input == records::DeskInput::netRate ? netRateOption : ageOption;
    const records::DeskInputReading reading = records::readDeskInput(value, input);
    if (!reading.ok()) return optionName(name) + ": " + std::string(reading.error);
    if (!reading.value) return optionName(name) + " needs a value";
    records::setDeskInput(settings.loan.deskInputs, input, *reading.value);
    settings.loan.anyGiven = true;
    return {};
}

std::string setModel(TableSettings& settings, std::string_view value) {
    const std::optional<engine::SpeedUnit> model = engine::unitNamed(engine::deskModelNames, value);
    if (!model) return "--model is annual, cpr or psa, not '" + std::string(value) + "'";
    settings.model = *model;
    return {};
}

std::string setList(NumberList& values, std::string_view name, std::string_view text) {
    NumberList list = readNumberList(text);
    if (!list.error.empty()) return optionName(name) + ": " + list.error;
    values = std::move(list);
    return {};
}

std::string setSpeeds(TableSettings& settings, std::string_view value) {
    return setList(settings.speeds, "speeds", value);
}

std::string setPrices(TableSettings& settings, std::string_view value) {
    const std::string error = setList(settings.prices, "prices", value);
    if (!error.empty()) return error;
    for (std::size_t i = 0; i < settings.prices.values.size(); ++i) {
        if (!(settings.prices.values[i] > 0.0)) {
            return "--prices: a price must be above 0 % of the balance, not " + settings.prices.texts[i];
        }
    }
    return {};
}

std::string setFormat(TableSettings& settings, std::string_view value) {
    if (value == "text") {
        settings.format = TableFormat::text;
    } else if (value == "csv") {
        settings.format = TableFormat::csv;
    } else {
        return "--format is text or csv, not '" + std::string(value) + "'";
    }
    return {};
}

using Handler = std::string (*)(TableSettings&, std::string_view);

struct TableOption {
    std::string_view longName;
    char shortName;
    Handler handle;
};

constexpr TableOption tableOptions[] = {
    {"speeds", 's', setSpeeds},
    {"model", 'm', setModel},
    {"prices", 0, setPrices},
    {"format", 'f', setFormat},
    {records::termColumn(engine::Term::principalBalance), 0, setTerm<engine::Term::principalBalance>},
    {records::termColumn(engine::Term::statedRate), 0, setTerm<engine::Term::statedRate>},
    {records::termColumn(engine::Term::remainingMonths), 0, setTerm<engine::Term::remainingMonths>},
    {records::termColumn(engine::Term::requiredYield), 0, setTerm<engine::Term::requiredYield>},
    {records::termColumn(engine::Term::pricePaid), 0, setTerm<engine::Term::pricePaid>},
    {netRateOption, 0, setDeskInput<records::DeskInput::netRate>},
    {ageOption, 0, setDeskInput<records::DeskInput::age>},
};

std::string speedsProblem(const TableSettings& settings) {
    for (std::size_t i = 0; i < settings.speeds.values.size(); ++i) {
        const std::string_view problem = engine::speedProblem({settings.model, settings.speeds.values[i], {}});
        if (!problem.empty()) return "--speeds: " + std::string(problem) + ", not " + settings.speeds.texts[i];
    }
    return {};
}

std::string loanProblem(const TableSettings& settings, bool inputsNamed) {
    if (!settings.loan.anyGiven) return {};
    if (inputsNamed) return "a loan is given by options or read from files, not both";
    std::string missing;
    for (engine::Term term : engine::allTerms) {
        if (settings.loan.termGiven[static_cast<std::size_t>(term)]) continue;
        missing += (missing.empty() ? "" : ", ") + optionName(records::termColumn(term));
    }
    if (!missing.empty()) return "the loan given by options lacks " + missing;
    const std::string_view problem = records::netRateProblem(settings.loan.terms, settings.loan.deskInputs);
    return problem.empty() ? std::string() : "--net-rate: " + std::string(problem);
}

}  // namespace

std::vector<OptionRow> tableOptionRows(TableSettings& settings) {
    std::vector<OptionRow> rows;
    for (const TableOption& option : tableOptions) {
        rows.push_back(
            {option.longName, option.shortName, true,
             [&settings, handle = option.handle](std::string_view value) { return handle(settings, value); }});
    }
    return rows;
}

std::string completeTableSettings(TableSettings& settings, bool inputsNamed) {
    if (settings.speeds.values.empty()) settings.speeds = numberListOf(records::defaultTableSpeeds(settings.model));
    std::string error = speedsProblem(settings);
    if (error.empty()) error = loanProblem(settings, inputsNamed);
    return error;
}

}  // namespace zembranox::batch
