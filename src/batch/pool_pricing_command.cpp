// price, flows, implied and total-return: one pool computation by the
// market's standard formulas for each row, its columns named as the Python
// module's arguments. A figure named like one of the row's own columns (the
// price, the yield) is written in its place; the others follow them, then,
// for implied, the verdict, and then the message.
#include "batch/commands.hpp"
#include "batch/figure_command.hpp"
#include "records/pool_request.hpp"


namespace zembranox::batch {

namespace {
using records::PoolComputation;

constexpr std::string_view verdictName = "verdict", messageName = "message";
constexpr std::string_view arithmeticFailure = "arithmetic-failure";

bool hasVerdict(PoolComputation computation) { return computation == PoolComputation::implied; }

std::vector<std::string_view> namesWritten(PoolComputation computation) {
    std::vector<std::string_view> names;
    for (const records::PoolColumn& column : records::poolOutputColumns(computation)) names.push_back(column.name);
    if (hasVerdict(computation)) names.push_back(verdictName);
    names.push_back(messageName);
    return names;
}

class PoolPricingCommand final : public FigureCommand {
public:
    explicit PoolPricingCommand(PoolComputation computation)
        : FigureCommand(namesWritten(computation), true), computation_(computation) {
        for (const std::string_view name : records::poolInputNames(computation)) columns_.push_back({name, false});
        for (const records::PoolColumn& column : records::poolOutputColumns(computation)) {
            figures_.push_back({column.name, column.decimals});
        }
    }

    std::span<const ColumnSpec> columns() const override { return columns_; }

    void compute(const InputRow& row, RowResult& result) const override {
        std::string problem = unreadable(row.record, header());
        records::PoolAnswer answer;
        if (problem.empty()) {
            answer = records::computePool(computation_, namedFields(row.record));
            problem = answer.problem;
        }
        if (!problem.empty()) return refuse(row, problem, result);
        for (std::vector<std::optional<double>>& values : figureRows(answer)) {
            const std::string overflow = blankNonFinite(values, figures_, !answer.message.empty());
            std::vector<std::string> texts;
            appendFigureTexts(texts, values, figuresAt(answer));
            if (hasVerdict())
                texts.emplace_back(overflow.empty() ? std::string_view(answer.verdict) : arithmeticFailure);
            texts.push_back(overflow.empty() ? answer.message : overflow);
            layout().appendRow(result.text, row.record, texts);
            if (overflow.empty() || result.failed) continue;
            result.failed = true;
            result.say(row, overflow);
        }
    }

private:
    bool hasVerdict() const { return batch::hasVerdict(computation_); }

    // The columns with the implied speed's own decimals.
    std::vector<FigureColumn> figuresAt(const records::PoolAnswer& answer) const {
        std::vector<FigureColumn> columns = figures_;
        for (FigureColumn& column : columns) {
            if (column.decimals < 0) column.decimals = answer.speedDecimals;
        }
        return columns;
    }

    // The answer's figures, a speed not found absent.
    std::vector<std::vector<std::optional<double>>> figureRows(const records::PoolAnswer& answer) const {
        const bool found = !hasVerdict() || answer.verdict == "found";
        std::vector<std::vector<std::optional<double>>> rows;
        for (const std::vector<double>& figures : answer.rows) {
            std::vector<std::optional<double>>& values = rows.emplace_back();
            for (const double figure : figures) values.push_back(found ? std::optional(figure) : std::nullopt);
        }
        return rows;
    }

    // Its own fields, no figures, and why.
    void refuse(const InputRow& row, const std::string& problem, RowResult& result) const {
        result.failed = true;
        result.say(row, problem);
        std::vector<std::string> texts(figures_.size());
        if (hasVerdict()) texts.emplace_back();
        texts.push_back(problem);
        layout().appendRow(result.text, row.record, texts, true);
    }

    PoolComputation computation_;
    std::vector<ColumnSpec> columns_;
    std::vector<FigureColumn> figures_;
};

class PoolPricingSetup final : public CommandSetup {
public:
    explicit PoolPricingSetup(PoolComputation computation) : computation_(computation) {}
    std::unique_ptr<Command> make(const CommonOptions&) override {
        return std::make_unique<PoolPricingCommand>(computation_);
    }

private:
    PoolComputation computation_;
};
}  // namespace

std::unique_ptr<CommandSetup> poolPricingSetup(std::string_view word) {
    PoolComputation computation = PoolComputation::price;
    records::poolComputationNamed(word, computation);
    return std::make_unique<PoolPricingSetup>(computation);
}

}  // namespace zembranox::batch
