#include "python/frame_analysis.hpp"

#include "records/figure_table.hpp"
#include "records/parallel_analysis.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <type_traits>

namespace zembranox::python {

namespace {
constexpr double notComputed = std::numeric_limits<double>::quiet_NaN();

template <typename Field>
auto readAt(const TermColumn& column, std::size_t row, Field field, Rounding* rounding) {
    return std::visit(
        [&](const auto& cells) {
            using Cell = std::remove_cvref_t<decltype(cells[row])>;
            if constexpr (std::is_same_v<Cell, TermCell>) {
                return readCell(cells[row], field, rounding);
            } else {
                return readNumber(cells[row], field, rounding);
            }
        },
        column);
}

const std::optional<TermColumn>& deskColumn(const FrameColumns& columns, records::DeskInput input) {
    return input == records::DeskInput::netRate ? columns.netRate : columns.age;
}

}  // namespace

records::RowReading readFrameRow(const FrameColumns& columns, std::size_t row, bool desk, Rounding* rounding) {
    records::RowReading reading = records::readTerms([&](engine::Term term) {
        return readAt(columns.terms[static_cast<std::size_t>(term)], row, term, rounding);
    });
    if (desk) {
        records::readDeskInputs(reading, [&](records::DeskInput input) {
            const std::optional<TermColumn>& column = deskColumn(columns, input);
            return column ? readAt(*column, row, input, rounding) : records::DeskInputReading{};
        });
    }
    return reading;
}

namespace {

void store(const records::FigureRule& rule, const records::FigureValue& value, std::size_t row, const FigureColumn& column) {
    switch (rule.type) {
    case records::FigureType::number:
    case records::FigureType::count: column.numbers[row] = value.number.value_or(notComputed); return;
    case records::FigureType::outcome: break;
    case records::FigureType::sentence: (*column.texts)[row] = value.text; return;
    }
}

void storeRow(const records::LoanFigures& figures, const records::DeskColumns* desk, std::size_t row,
              const FrameResults& results) {
    const std::span<const records::FigureRule> rules = records::figureRules(results.desk);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].type == records::FigureType::outcome) {
            results.columns[i].outcomes[row] = static_cast<std::uint8_t>(figures.outcome);
        } else {
            store(rules[i], records::figureValue(rules[i], figures, desk), row, results.columns[i]);
        }
    }
}
}  // namespace

OwnedFrameResults::OwnedFrameResults(std::size_t rows, bool desk) : outcomes(rows) {
    const std::span<const records::FigureRule> rules = records::figureRules(desk);
    // Reserved first, so that the spans taken below stay where they point.
    numbers.reserve(rules.size());
    texts.reserve(rules.size());
    results.desk = desk;
    for (const records::FigureRule& rule : rules) {
        FigureColumn& column = results.columns.emplace_back();
        switch (rule.type) {
        case records::FigureType::number:
        case records::FigureType::count: column.numbers = numbers.emplace_back(rows); break;
        case records::FigureType::outcome: column.outcomes = outcomes; break;
        case records::FigureType::sentence: column.texts = &texts.emplace_back(rows); break;
        }
    }
}

const FigureColumn& OwnedFrameResults::operator[](records::Figure figure) const {
    return results.columns[static_cast<std::size_t>(figure)];
}

records::RowReading readLoan(const std::array<TermCell, 5>& cells) {
    return records::readTerms([&](engine::Term term) { return readCell(cells[static_cast<std::size_t>(term)], term); });
}

records::RowReading readDeskLoan(const std::array<TermCell, 5>& cells, const TermCell& netRate, const TermCell& age) {
    records::RowReading reading = readLoan(cells);
    records::readDeskInputs(reading, [&](records::DeskInput input) {
        return readCell(input == records::DeskInput::netRate ? netRate : age, input);
    });
    return reading;
}

records::LoanFigures analyseReading(const records::RowReading& reading, engine::Schedule& schedule) {
    if (reading.ok()) return records::analyseTerms(reading.terms, schedule);
    records::LoanFigures figures;
    figures.outcome = records::Outcome::invalid;
    figures.message = reading.problem();
    return figures;
}

namespace {
// Short enough for Ctrl+C to feel immediate, long enough that taking the
// interpreter lock to look costs nothing beside the work.
constexpr auto pollInterval = std::chrono::milliseconds(40);

void analyseRow(const FrameColumns& columns, std::size_t row, engine::Schedule& schedule, const FrameResults& results) {
    Rounding rounding;
    const records::RowReading reading =
        readFrameRow(columns, row, results.desk, columns.roundDecimals ? &rounding : nullptr);
    if (columns.roundDecimals) results.rounded[row] = rounding.changed;
    const records::LoanFigures figures = analyseReading(reading, schedule);
    if (results.desk) {
        const records::DeskColumns desk = records::deskColumns(reading.terms, figures, reading.desk);
        storeRow(figures, &desk, row, results);
    } else {
        storeRow(figures, nullptr, row, results);
    }
}

// The rows run on a thread of their own while the calling thread waits in
// steps of pollInterval; once stopped, each row left is passed over.
class PolledRun {
public:
    PolledRun(std::size_t rows, int jobs, const RowWork& work, std::size_t perTake) {
        runner_ = std::jthread([this, rows, jobs, &work, perTake] {
            try {
                records::forEachInParallel(
                    rows, jobs,
                    [&](std::size_t row, engine::Schedule& schedule) {
                        if (stopped_.load(std::memory_order_relaxed)) return;
                        work(row, schedule);
                        done_.fetch_add(1, std::memory_order_relaxed);
                    },
                    perTake);
            } catch (...) {
                failure_ = std::current_exception();
            }
            const std::lock_guard lock(mutex_);
            finished_ = true;
            wake_.notify_all();
        });
    }

    // Whatever happens to the caller, the threads stop before the frame goes.
    ~PolledRun() { stopped_ = true; }

    bool run(const KeepGoing& keepGoing) {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, pollInterval, [this] { return finished_; })) {
            lock.unlock();
            const bool goOn = keepGoing(done_.load(std::memory_order_relaxed));
            lock.lock();
            if (!goOn) {
                stopped_ = true;
                break;
            }
        }
        lock.unlock();
        runner_.join();
        if (failure_) std::rethrow_exception(failure_);
        return !stopped_;
    }

private:
    std::atomic<bool> stopped_{false};
    std::atomic<std::size_t> done_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    std::exception_ptr failure_;
    std::jthread runner_;  // last: joined before the members it uses go
};
}  // namespace

bool forEachRow(std::size_t rows, int jobs, const RowWork& work, const KeepGoing& keepGoing, std::size_t perTake) {
    if (!keepGoing) {
        records::forEachInParallel(rows, jobs, work, perTake);
        return true;
    }
    PolledRun run(rows, jobs, work, perTake);
    return run.run(keepGoing);
}

bool analyseFrame(const FrameColumns& columns, FrameResults& results, int jobs, const KeepGoing& keepGoing) {
    return forEachRow(
        columns.rows, jobs,
        [&](std::size_t row, engine::Schedule& schedule) { analyseRow(columns, row, schedule, results); }, keepGoing);
}

}  // namespace zembranox::python
