#pragma once
// Loans and speeds of the desk tests, printed in full when an assertion fails.

#include "support/print_terms.hpp"
#include "engine/common/print_verdicts.hpp"
#include "engine/conventions/speed.hpp"
#include "engine/desk/desk_terms.hpp"

#include <optional>
#include <ostream>

namespace zembranox::engine {

inline std::ostream& operator<<(std::ostream& out, const Speed& s) {
    const char* names[] = {"SMM", "CPR", "PSA", "SMM vector", "annual"};
    return out << s.value << ' ' << names[static_cast<int>(s.unit)];
}

inline std::ostream& operator<<(std::ostream& out, const DeskTerms& t) {
    out << t.loan;
    if (t.netRate) out << " net " << *t.netRate;
    return out << " age " << t.age;
}

inline void PrintTo(const Speed& s, std::ostream* out) { *out << s; }
inline void PrintTo(const DeskTerms& t, std::ostream* out) { *out << t; }

inline DeskTerms desk(const LoanTerms& loan, std::optional<float> netRate = {}, int age = 0) {
    return {loan, netRate, age};
}

inline Speed annual(double rate) { return {SpeedUnit::annual, rate, {}}; }
inline Speed cpr(double rate) { return {SpeedUnit::cpr, rate, {}}; }
inline Speed psa(double speed) { return {SpeedUnit::psa, speed, {}}; }

// The worked example: a premium purchase whose search ends at 13.3.
inline const DeskTerms workedExample = desk({100000, 9.5f, 300, 8.37f, 105000});
// A discount purchase over the whole 360 months.
inline const DeskTerms discountLoan = desk({100000, 9.5f, 360, 12.37f, 90000});

}  // namespace zembranox::engine
