#include "python/desk_frame.hpp"

#include "engine/numerics/arithmetic_failure.hpp"
#include "python/desk_requests.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zembranox::python {

namespace {
constexpr double notComputed = std::numeric_limits<double>::quiet_NaN();

double valueAt(std::span<const double> values, std::size_t row) { return values.size() == 1 ? values[0] : values[row]; }

// The engine's answer for one row, or the reason it has none in `message`.
template <typename Answer>
void answerRow(const FrameColumns& loans, std::size_t row, std::string& message, Answer answer) {
    try {
        answer(deskTermsOf(readFrameRow(loans, row, true, nullptr)));
    } catch (const std::invalid_argument& refused) {
        message = refused.what();
    } catch (const engine::ArithmeticFailure& failure) {
        message = std::string("arithmetic failure: ") + failure.calculation();
    }
}
}  // namespace

bool impliedSpeedColumns(const FrameColumns& loans, ImpliedSpeedOf implied, ImpliedSpeedColumns& results, int jobs,
                         const KeepGoing& keepGoing) {
    return forEachRow(
        loans.rows, jobs,
        [&](std::size_t row, engine::Schedule&) {
            results.speed[row] = notComputed;
            results.verdict[row] = unanswered;
            answerRow(loans, row, results.messages[row], [&](const engine::DeskTerms& terms) {
                const engine::ImpliedSpeed speed = implied(terms);
                if (speed.end == engine::ImpliedSpeedEnd::found) results.speed[row] = speed.speed;
                results.verdict[row] = static_cast<std::uint8_t>(speed.end);
                results.messages[row] = engine::impliedSpeedMessage(speed);
            });
        },
        keepGoing);
}

bool deskFigureColumns(const FrameColumns& loans, const DeskFigureRequest& request, DeskFigureColumns& results, int jobs,
                       const KeepGoing& keepGoing) {
    return forEachRow(
        loans.rows, jobs,
        [&](std::size_t row, engine::Schedule&) {
            for (const std::span<double> column : results.figures) column[row] = notComputed;
            answerRow(loans, row, results.messages[row], [&](const engine::DeskTerms& terms) {
                const engine::Speed speed{request.model, valueAt(request.speeds, row), {}};
                const double atYield = request.atYields.empty() ? notComputed : valueAt(request.atYields, row);
                const engine::DeskFigures figures =
                    std::isnan(atYield) ? engine::deskFigures(terms, speed) : engine::deskFigures(terms, speed, atYield);
                const bool found = figures.yieldAtPrice.found;
                const double values[] = {found ? figures.yieldAtPrice.yield : notComputed, figures.price,
                                         figures.pricePercent, figures.averageLife, figures.macaulayDuration,
                                         figures.modifiedDuration, found ? figures.bondEquivalentYield : notComputed};
                for (std::size_t i = 0; i < deskFigureColumnCount; ++i) results.figures[i][row] = values[i];
            });
        },
        keepGoing);
}

}  // namespace zembranox::python
