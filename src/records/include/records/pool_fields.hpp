#pragma once
// A pool's fields as every row computation reads them: the text of a field
// by name (blank: absent), numbers, whole numbers and dates, and the pool,
// settlement, quote, default assumption and speed they give. A field that
// cannot be read, or terms the engine refuses, stop the row with a Refusal
// naming the field.

#include "records/pool_request.hpp"

#include "engine/conventions/settlement.hpp"
#include "engine/flows/default_flows.hpp"
#include "engine/flows/pool_terms.hpp"
#include "engine/flows/prepayment_model.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/pricing/pool_pricing.hpp"

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zembranox::records {

// A row's problem, thrown from wherever it is found.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(std::string_view field, std::string_view why);
// Refuses with the engine's sentence, when there is one.
void check(std::string_view problem);

class PoolFields {
public:
    explicit PoolFields(std::span<const PoolField> fields) : fields_(fields) {}

    std::optional<std::string_view> text(std::string_view name) const;
    std::string_view required(std::string_view name) const;
    double number(std::string_view name) const;
    double number(std::string_view name, double otherwise) const;
    int whole(std::string_view name, std::optional<int> otherwise = {}) const;
    engine::Date date(std::string_view name) const;

private:
    std::span<const PoolField> fields_;
};

engine::PoolTerms poolOf(const PoolFields& f, double face);
engine::Settlement settlementOf(const PoolFields& f);
// Exactly one of price, yield and mortgage_yield.
engine::PoolQuote quoteOf(const PoolFields& f);
// The default model's terms when the row gives a default rate; the lag and
// the severity must then be stated, and advancing is assumed unless denied.
std::optional<engine::DefaultTerms> defaultTermsOf(const PoolFields& f, const engine::PoolTerms& pool);

// A pool, its face read from `faceField` (1 when blank), and the model of
// the speed it runs at.
struct PoolAtSpeed {
    engine::PoolTerms terms;
    std::unique_ptr<engine::PrepaymentModel> prepayment;
};

PoolAtSpeed poolAtSpeed(const PoolFields& f, std::string_view faceField);

// What `compute` answers, or an answer holding only the problem that stopped it.
template <class Compute>
PoolAnswer answerOrProblem(const Compute& compute) {
    PoolAnswer stopped;
    try {
        return compute();
    } catch (const Refusal& refusal) {
        stopped.problem = refusal.what();
    } catch (const std::invalid_argument& refusal) {
        stopped.problem = refusal.what();
    } catch (const engine::ArithmeticFailure& failure) {
        stopped.problem = std::string("the arithmetic failed: ") + failure.calculation();
    }
    return stopped;
}

}  // namespace zembranox::records
