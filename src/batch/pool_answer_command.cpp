#include "batch/pool_answer_command.hpp"

namespace zembranox::batch {

namespace {
constexpr std::string_view verdictName = "verdict", messageName = "message";
constexpr std::string_view arithmeticFailure = "arithmetic-failure";

std::vector<std::string_view> namesWritten(std::span<const records::PoolColumn> outputs, bool hasVerdict) {
    std::vector<std::string_view> names;
    for (const records::PoolColumn& column : outputs) names.push_back(column.name);
    if (hasVerdict) names.push_back(verdictName);
    names.push_back(messageName);
    return names;
}
}  // namespace

PoolAnswerCommand::PoolAnswerCommand(std::span<const std::string_view> inputs,
                                     std::span<const records::PoolColumn> outputs, bool hasVerdict, bool inPlace)
    : FigureCommand(namesWritten(outputs, hasVerdict), inPlace), hasVerdict_(hasVerdict) {
    for (const std::string_view name : inputs) columns_.push_back({name, false});
    for (const records::PoolColumn& column : outputs) figures_.push_back({column.name, column.decimals});
}

void PoolAnswerCommand::compute(const InputRow& row, RowResult& result) const {
    std::string problem = unreadable(row.record, header());
    records::PoolAnswer computed;
    if (problem.empty()) {
        computed = answer(namedFields(row.record));
        problem = computed.problem;
    }
    if (!problem.empty()) return refuse(row, problem, result);
    for (std::vector<std::optional<double>>& values : figureRows(computed)) {
        const std::string overflow = blankNonFinite(values, figures_, !computed.message.empty());
        std::vector<std::string> texts;
        appendFigureTexts(texts, values, figuresAt(computed));
        if (hasVerdict_) texts.emplace_back(overflow.empty() ? std::string_view(computed.verdict) : arithmeticFailure);
        texts.push_back(overflow.empty() ? computed.message : overflow);
        layout().appendRow(result.text, row.record, texts);
        if (overflow.empty() || result.failed) continue;
        result.failed = true;
        result.say(row, overflow);
    }
}

// The columns with the implied speed's own decimals.
std::vector<FigureColumn> PoolAnswerCommand::figuresAt(const records::PoolAnswer& answer) const {
    std::vector<FigureColumn> columns = figures_;
    for (FigureColumn& column : columns) {
        if (column.decimals < 0) column.decimals = answer.speedDecimals;
    }
    return columns;
}

// The answer's figures, a speed not found absent.
std::vector<std::vector<std::optional<double>>> PoolAnswerCommand::figureRows(const records::PoolAnswer& answer) const {
    const bool found = !hasVerdict_ || answer.verdict == "found";
    std::vector<std::vector<std::optional<double>>> rows;
    for (const std::vector<double>& figures : answer.rows) {
        std::vector<std::optional<double>>& values = rows.emplace_back();
        for (const double figure : figures) values.push_back(found ? std::optional(figure) : std::nullopt);
    }
    return rows;
}

// Its own fields, no figures, and why.
void PoolAnswerCommand::refuse(const InputRow& row, const std::string& problem, RowResult& result) const {
    result.failed = true;
    result.say(row, problem);
    std::vector<std::string> texts(figures_.size());
    if (hasVerdict_) texts.emplace_back();
    texts.push_back(problem);
    layout().appendRow(result.text, row.record, texts, true);
}

}  // namespace zembranox::batch
