#pragma once
// A command whose row is one pool computation from the row's named fields
// (records::PoolAnswer): the pool pricing commands, the spreads and the OAS.
// It reads the computation's columns, writes its figures after the row's own
// columns (one named like one of them in its place, where `inPlace`), then,
// where the computation has one, the verdict, then the message: empty, why a
// figure is missing, or why the row gave none.

#include "batch/figure_command.hpp"
#include "records/pool_request.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace zembranox::batch {

class PoolAnswerCommand : public FigureCommand {
public:
    std::span<const ColumnSpec> columns() const override { return columns_; }
    void compute(const InputRow& row, RowResult& result) const override;

protected:
    PoolAnswerCommand(std::span<const std::string_view> inputs, std::span<const records::PoolColumn> outputs,
                      bool hasVerdict, bool inPlace = true);
    // The computation of the row's fields present, by their names.
    virtual records::PoolAnswer answer(std::span<const records::PoolField> fields) const = 0;

private:
    std::vector<FigureColumn> figuresAt(const records::PoolAnswer& answer) const;
    std::vector<std::vector<std::optional<double>>> figureRows(const records::PoolAnswer& answer) const;
    void refuse(const InputRow& row, const std::string& problem, RowResult& result) const;

    bool hasVerdict_;
    std::vector<ColumnSpec> columns_;
    std::vector<FigureColumn> figures_;
};

}  // namespace zembranox::batch
