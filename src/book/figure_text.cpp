#include "book/figure_text.hpp"

#include <cstdio>

namespace zembranox::book {

namespace {
constexpr std::string_view figureNames[] = {
    "payment", "yield_no_prepay", "yield_two_payments", "outcome", "implied_prepay", "trials", "message",
};

std::string fixed(double value, int decimals) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text, static_cast<std::size_t>(length));
}

template <typename T>
std::string fixed(const std::optional<T>& value, int decimals) {
    return value ? fixed(static_cast<double>(*value), decimals) : std::string();
}
}  // namespace

std::string_view figureName(Figure figure) { return figureNames[static_cast<std::size_t>(figure)]; }

bool analysed(const LoanFigures& figures) {
    return figures.outcome != Outcome::refused && figures.outcome != Outcome::invalid;
}

std::string figureText(const LoanFigures& figures, Figure figure) {
    switch (figure) {
    case Figure::payment: return fixed(figures.payment, 2);
    case Figure::yieldNoPrepay: return fixed(figures.yieldNoPrepay, 2);
    case Figure::yieldTwoPayments: return fixed(figures.yieldTwoPayments, 2);
    case Figure::outcome: return std::string(outcomeName(figures.outcome));
    case Figure::impliedPrepay: return fixed(figures.impliedPrepay, 1);
    case Figure::trials: return analysed(figures) ? std::to_string(figures.trials) : std::string();
    case Figure::message: break;
    }
    return figures.message;
}

}  // namespace zembranox::book
