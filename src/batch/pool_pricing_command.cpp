// price, flows, implied and total-return: one pool computation by the
// market's standard formulas for each row, its columns named as the Python
// module's arguments; implied writes a verdict before the message.
#include "batch/commands.hpp"
#include "batch/pool_answer_command.hpp"

namespace zembranox::batch {

namespace {
using records::PoolComputation;

class PoolPricingCommand final : public PoolAnswerCommand {
public:
    explicit PoolPricingCommand(PoolComputation computation)
        : PoolAnswerCommand(records::poolInputNames(computation), records::poolOutputColumns(computation),
                            computation == PoolComputation::implied),
          computation_(computation) {}

private:
    records::PoolAnswer answer(std::span<const records::PoolField> fields) const override {
        return records::computePool(computation_, fields);
    }

    PoolComputation computation_;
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
