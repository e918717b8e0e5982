#include "batch/deal_options.hpp"

#include "engine/conventions/speed_text.hpp"

namespace zembranox::batch {

namespace {
using deal_files::DealAnswerKind;

std::string addSpeed(DealSettings& settings, std::string_view value) {
    const engine::TextReading<engine::Speed> read = engine::readSpeed(value);
    const std::string_view problem = read.value ? engine::speedProblem(*read.value) : read.problem;
    if (!problem.empty()) return "--speed '" + std::string(value) + "': " + std::string(problem);
    settings.question.speeds.emplace_back(value);
    return {};
}

std::string addQuote(DealSettings& settings, std::string_view value, engine::QuoteKind kind) {
    const engine::TextReading<deal_files::TrancheQuote> read = deal_files::readTrancheQuote(value, kind);
    const std::string_view option = kind == engine::QuoteKind::price ? "--price" : "--yield";
    const std::string_view problem = read.value ? engine::poolQuoteProblem(read.value->quote) : read.problem;
    if (!problem.empty()) return std::string(option) + " '" + std::string(value) + "': " + std::string(problem);
    settings.question.quotes.push_back(*read.value);
    return {};
}

std::string choose(DealSettings& settings, DealAnswerKind kind) {
    if (settings.question.kind != DealAnswerKind::flows && settings.question.kind != kind) settings.twoAnswers = true;
    settings.question.kind = kind;
    return {};
}
}  // namespace

std::vector<OptionRow> dealOptionRows(DealSettings& settings) {
    return {
        {"speed", 0, true, [&settings](std::string_view value) { return addSpeed(settings, value); }},
        {"summary", 0, false, [&settings](std::string_view) { return choose(settings, DealAnswerKind::summary); }},
        {"decrement", 0, false,
         [&settings](std::string_view) { return choose(settings, DealAnswerKind::decrement); }},
        {"price", 0, true,
         [&settings](std::string_view value) { return addQuote(settings, value, engine::QuoteKind::price); }},
        {"yield", 0, true,
         [&settings](std::string_view value) {
             return addQuote(settings, value, engine::QuoteKind::bondEquivalentYield);
         }},
    };
}

std::string checkDealSettings(const DealSettings& settings, const CommonOptions& options) {
    if (options.inputs.size() > 1) return "deal reads one deal file, not " + std::to_string(options.inputs.size());
    if (settings.question.speeds.empty()) return "give the speeds to answer the deal at, such as --speed \"165 PSA\"";
    if (settings.twoAnswers) return "--summary and --decrement are two answers: ask for one";
    if (!settings.question.quotes.empty() && settings.question.kind != DealAnswerKind::summary) {
        return "--price and --yield are the summary's: give --summary with them";
    }
    const ReaderSettings rows;
    const bool rowOptions = !options.columns.renames.empty() || options.reader.delimiter != rows.delimiter ||
                            options.reader.longestRecord != rows.longestRecord;
    if (rowOptions) return "--columns, --delimiter and --max-row-bytes read rows, and a deal file has none";
    return {};
}

}  // namespace zembranox::batch
