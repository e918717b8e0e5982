// historical-speed: what each pool prepaid between two factors, a row out
// per row in: the row's own columns, then the figures, the verdict and the
// message.
#include "batch/commands.hpp"
#include "batch/figure_command.hpp"
#include "batch/option_values.hpp"
#include "batch/pool_record_row.hpp"
#include "engine/history/abs_speed.hpp"

#include <array>

namespace zembranox::batch {

namespace {
constexpr std::array<FigureColumn, 7> figureColumns{{{"scheduled_factor", shortestText},
                                                     {"amortization", shortestText},
                                                     {"prepayment", shortestText},
                                                     {"smm", shortestText},
                                                     {"cpr", shortestText},
                                                     {"psa", shortestText},
                                                     {"abs", shortestText}}};
constexpr std::string_view unreadableVerdict = "unreadable", arithmeticVerdict = "arithmetic-failure";

struct Speeds {
    std::array<std::optional<double>, figureColumns.size()> figures;  // none unless the verdict gives them
    std::string_view verdict;
    std::string message;  // empty when every figure was found
};

Speeds speedsOf(const PoolRecordRow& row) {
    const engine::FactorSpeed speed = engine::factorSpeed(row.pool, row.months);
    Speeds speeds{{}, engine::verdictName(speed.end), std::string(engine::factorSpeedMessage(speed))};
    if (!engine::hasFigures(speed.end)) return speeds;
    speeds.figures = {speed.scheduledFactor, speed.amortization, speed.prepayment, speed.smm, speed.cpr, speed.psa,
                      engine::historicalAbs(row.pool, row.months).abs};
    if (std::string overflow = blankNonFinite(speeds.figures, figureColumns); !overflow.empty()) {
        speeds.verdict = arithmeticVerdict;
        speeds.message = std::move(overflow);
    }
    return speeds;
}

std::vector<std::string_view> namesWritten() {
    std::vector<std::string_view> names;
    for (const FigureColumn& column : figureColumns) names.push_back(column.name);
    names.insert(names.end(), {"verdict", "message"});
    return names;
}

class HistoricalSpeedCommand final : public FigureCommand {
public:
    explicit HistoricalSpeedCommand(int months) : FigureCommand(namesWritten(), false), months_(months) {}

    std::span<const ColumnSpec> columns() const override { return poolRecordColumns; }

    void compute(const InputRow& row, RowResult& result) const override {
        Speeds speeds;
        if (std::string problem = unreadable(row.record, header()); !problem.empty()) {
            speeds = {{}, unreadableVerdict, std::move(problem)};
        } else {
            RowCells cells(row.record, header(), poolRecordColumns);
            const PoolRecordRow pool = poolRecordRow(cells, months_, false);
            speeds = cells.error().empty() ? speedsOf(pool) : Speeds{{}, unreadableVerdict, cells.error()};
        }
        std::vector<std::string> texts;
        appendFigureTexts(texts, speeds.figures, figureColumns);
        texts.emplace_back(speeds.verdict);
        texts.push_back(speeds.message);
        layout().appendRow(result.text, row.record, texts);
        if (speeds.message.empty()) return;
        result.failed = true;
        result.say(row, speeds.message);
    }

private:
    int months_;
};

class HistoricalSpeedSetup final : public CommandSetup {
public:
    std::vector<OptionRow> options() override { return {monthsOption(months_)}; }
    std::unique_ptr<Command> make(const CommonOptions&) override {
        return std::make_unique<HistoricalSpeedCommand>(months_);
    }

private:
    int months_ = 1;
};
}  // namespace

std::unique_ptr<CommandSetup> historicalSpeedSetup(std::string_view) {
    return std::make_unique<HistoricalSpeedSetup>();
}

}  // namespace zembranox::batch
