// period-speed: the speed of each group of pools over its period, a row per
// group (per value of the --group column and per period), in the order the
// groups first appear; written once every row is read, as only then is a
// group whole. Pools that cannot count are left out, counted and named.
#include "batch/commands.hpp"
#include "batch/csv_fields.hpp"
#include "batch/figure_row.hpp"
#include "batch/option_values.hpp"
#include "batch/pool_record_row.hpp"
#include "engine/history/period_speed.hpp"
#include "records/parallel_analysis.hpp"
#include "records/utf8_text.hpp"

#include <array>
#include <limits>
#include <unordered_map>

namespace zembranox::batch {

namespace {
constexpr std::array<FigureColumn, 5> figureColumns{{{"actual_balance", shortestText},
                                                     {"scheduled_balance", shortestText},
                                                     {"smm", shortestText},
                                                     {"cpr", shortestText},
                                                     {"psa", shortestText}}};
constexpr std::string_view countNames[] = {"months", "pools_used", "pools_left_out"};
constexpr std::string_view arithmeticVerdict = "arithmetic-failure";

// Where a pool was read, for the message that leaves it out; no input where
// it was named already.
struct Place {
    const std::string* input = nullptr;
    long line = 0;
};

struct PoolGroup {
    std::string key;
    int months = 1;
    std::vector<engine::PoolRecord> pools;
    std::vector<Place> places;
};

// A group's row and what it says of the pools it leaves out.
struct GroupAnswer {
    std::string text;
    std::string messages;
    bool failed = false;
};

std::string say(const Place& place, std::string_view what) {
    return *place.input + ": line " + std::to_string(place.line) + ": left out: " + std::string(what) + "\n";
}

std::vector<std::string> figureTexts(const engine::PeriodSpeed& speed, int months, std::string_view& verdict,
                                     std::string& message) {
    std::array<std::optional<double>, figureColumns.size()> values{};
    if (speed.poolsUsed > 0) values = {speed.actualBalance, speed.scheduledBalance, speed.smm, speed.cpr, speed.psa};
    if (std::string overflow = blankNonFinite(values, figureColumns); !overflow.empty()) {
        verdict = arithmeticVerdict;
        message = std::move(overflow);
    }
    std::vector<std::string> texts{std::to_string(months), std::to_string(speed.poolsUsed),
                                   std::to_string(speed.poolsLeftOut)};
    appendFigureTexts(texts, values, figureColumns);
    return texts;
}

GroupAnswer answerOf(const PoolGroup& group, bool keyed) {
    std::vector<engine::FactorSpeedEnd> verdicts(group.pools.size());
    const engine::PeriodSpeed speed = engine::periodSpeed(group.pools, group.months, verdicts);
    GroupAnswer answer;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        if (engine::hasFigures(verdicts[i]) || group.places[i].input == nullptr) continue;
        engine::FactorSpeed refused;
        refused.end = verdicts[i];
        answer.messages += say(group.places[i], engine::factorSpeedMessage(refused));
    }
    std::string_view verdict = engine::verdictName(speed.end);
    std::string message(engine::periodSpeedMessage(speed));
    std::vector<std::string> texts = figureTexts(speed, group.months, verdict, message);
    if (keyed) texts.insert(texts.begin(), group.key);
    texts.emplace_back(verdict);
    texts.push_back(message);
    for (const std::string& text : texts) {
        appendCsvField(answer.text, text);
        answer.text += ',';
    }
    answer.text.back() = '\n';
    answer.failed = speed.poolsLeftOut > 0 || !message.empty();
    if (!message.empty()) {
        answer.messages += (keyed ? "group " + records::shownOnTerminal(group.key) : std::string("the pools")) + ": " +
                           message + "\n";
    }
    return answer;
}

// A pool read on the threads, and why it cannot count.
struct KeptPool final : RowKept {
    PoolRecordRow pool;
    std::string problem;
};

struct GroupKey {
    std::string key;
    int months;
    friend bool operator==(const GroupKey&, const GroupKey&) = default;
};

struct GroupKeyHash {
    std::size_t operator()(const GroupKey& group) const {
        return std::hash<std::string>()(group.key) ^ (static_cast<std::size_t>(group.months) * 0x9E3779B97F4A7C15u);
    }
};

class PeriodSpeedCommand final : public Command {
public:
    PeriodSpeedCommand(int months, std::optional<std::string> group) : months_(months), group_(std::move(group)) {}

    std::span<const ColumnSpec> columns() const override { return poolRecordColumns; }

    std::string takeHeader(const Header& header) override {
        header_ = header;
        if (!group_) return {};
        for (std::size_t i = 0; i < header.names.size(); ++i) {
            if (sameColumnName(header.names[i], *group_)) groupColumn_ = i;
        }
        return groupColumn_ ? std::string() : "the header has no column '" + *group_ + "' (for --group)";
    }

    std::string preamble() const override {
        std::string line;
        if (group_) {
            appendCsvField(line, *group_);
            line += ',';
        }
        for (const std::string_view name : countNames) line += std::string(name) + ",";
        for (const FigureColumn& column : figureColumns) line += std::string(column.name) + ",";
        return line + "verdict,message\n";
    }

    // Each pool is read on the threads, and gathered into its group in input order.
    void compute(const InputRow& row, RowResult& result) const override {
        if (!result.kept) result.kept = std::make_unique<KeptPool>();
        KeptPool& kept = static_cast<KeptPool&>(*result.kept);
        kept.problem = unreadable(row.record, header_);
        if (!kept.problem.empty()) return;
        RowCells cells(row.record, header_, poolRecordColumns);
        kept.pool = poolRecordRow(cells, months_, true);
        kept.problem = cells.error();
    }

    void collect(const InputRow& row, RowResult& result) override {
        KeptPool& kept = static_cast<KeptPool&>(*result.kept);
        if (!kept.problem.empty()) {
            result.failed = true;
            result.say(row, "left out: " + kept.problem);
            // A row that cannot be read counts in no group; a pool whose cells cannot, in its own.
            if (!unreadable(row.record, header_).empty()) return;
        }
        Place place{&row.input, row.record.line};
        if (!kept.problem.empty()) {
            kept.pool.pool.startFactor = std::numeric_limits<double>::quiet_NaN();  // left out, and already said
            place.input = nullptr;
        }
        PoolGroup& group =
            groupOf(groupColumn_ ? std::string(row.record[*groupColumn_]) : std::string(), kept.pool.months);
        group.pools.push_back(kept.pool.pool);
        group.places.push_back(place);
    }

    void finish(RowResult& result, int jobs) override {
        std::vector<GroupAnswer> answers(groups_.size());
        records::forEachInParallel(groups_.size(), jobs, [&](std::size_t i, engine::Schedule&) {
            answers[i] = answerOf(groups_[i], group_.has_value());
        });
        for (const GroupAnswer& answer : answers) {
            result.text += answer.text;
            result.messages += answer.messages;
            result.failed = result.failed || answer.failed;
        }
    }

private:
    PoolGroup& groupOf(std::string key, int months) {
        const auto [at, added] = groupIndex_.try_emplace(GroupKey{key, months}, groups_.size());
        if (added) groups_.push_back({std::move(key), months, {}, {}});
        return groups_[at->second];
    }

    int months_;
    std::optional<std::string> group_;
    Header header_;
    std::optional<std::size_t> groupColumn_;
    std::vector<PoolGroup> groups_;  // in the order their first pools came
    std::unordered_map<GroupKey, std::size_t, GroupKeyHash> groupIndex_;
};

class PeriodSpeedSetup final : public CommandSetup {
public:
    std::vector<OptionRow> options() override {
        return {monthsOption(months_), {"group", 'g', true, [this](std::string_view value) {
                                            group_ = std::string(value);
                                            return value.empty() ? std::string("--group needs a column's name")
                                                                 : std::string();
                                        }}};
    }
    std::unique_ptr<Command> make(const CommonOptions&) override {
        return std::make_unique<PeriodSpeedCommand>(months_, group_);
    }

private:
    int months_ = 1;
    std::optional<std::string> group_;
};
}  // namespace

std::unique_ptr<CommandSetup> periodSpeedSetup(std::string_view) { return std::make_unique<PeriodSpeedSetup>(); }

}  // namespace zembranox::batch
