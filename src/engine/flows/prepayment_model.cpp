#include "engine/flows/prepayment_model.hpp"

#include "engine/conventions/prepayment_rates.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace zembranox::engine {

namespace {
class ConstantSmm final : public PrepaymentModel {
public:
    explicit ConstantSmm(double smmPercent) : smm_(smmPercent / 100.0) {}
    double smm(const PoolMonth&) const override { return smm_; }

private:
    double smm_;
};

class ConstantCpr final : public PrepaymentModel {
public:
    explicit ConstantCpr(double cprPercent) : smm_(monthlyFromAnnual(cprPercent) / 100.0) {}
    double smm(const PoolMonth&) const override { return smm_; }

private:
    double smm_;
};

// The ramp's level SMM worked out once: it is the same from MONTH 30 on.
class PsaRamp final : public PrepaymentModel {
public:
    explicit PsaRamp(double psa) : psa_(psa), level_(smmAt(rampEndMonth)) {}
    double smm(const PoolMonth& month) const override {
        return month.loanAge >= rampEndMonth ? level_ : smmAt(month.loanAge);
    }

private:
    double smmAt(int loanAge) const { return monthlyFromAnnual(psaCpr(psa_, loanAge)) / 100.0; }
    double psa_;
    double level_;
};

class SmmVector final : public PrepaymentModel {
public:
    explicit SmmVector(const std::vector<double>& smmPercents) : smmPercents_(smmPercents) {}
    double smm(const PoolMonth& month) const override {
        const auto last = smmPercents_.size() - 1;
        return smmPercents_[std::min(static_cast<std::size_t>(month.month - 1), last)] / 100.0;
    }

private:
    std::vector<double> smmPercents_;
};
}  // namespace

std::unique_ptr<PrepaymentModel> speedModel(const Speed& speed) {
    if (const std::string_view problem = speedProblem(speed); !problem.empty()) {
        throw std::invalid_argument(std::string(problem));
    }
    switch (speed.unit) {
    case SpeedUnit::smm: return std::make_unique<ConstantSmm>(speed.value);
    case SpeedUnit::cpr: return std::make_unique<ConstantCpr>(speed.value);
    case SpeedUnit::psa: return std::make_unique<PsaRamp>(speed.value);
    case SpeedUnit::smmVector: return std::make_unique<SmmVector>(speed.monthly);
    case SpeedUnit::annual: break;
    }
    throw std::invalid_argument("the annual convention is the program's year-end model, not a monthly speed");
}

}  // namespace zembranox::engine
