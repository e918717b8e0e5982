#pragma once
// A command whose rows are the row's own columns and then its figures by
// name (FigureLayout): what it holds of the header, once for all of them.

#include "batch/command.hpp"
#include "batch/figure_row.hpp"
#include "records/pool_request.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zembranox::batch {

class FigureCommand : public Command {
public:
    std::string takeHeader(const Header& header) override {
        header_ = header;
        layout_ = FigureLayout(header, columns(), names_, inPlace_);
        return layout_.problem();
    }

    std::string preamble() const override { return layout_.headerLine(); }

protected:
    // `names`: every figure written, in order, its verdict and message too;
    // `inPlace`: see FigureLayout.
    FigureCommand(std::vector<std::string_view> names, bool inPlace) : names_(std::move(names)), inPlace_(inPlace) {}

    const Header& header() const { return header_; }
    const FigureLayout& layout() const { return layout_; }
    // The record's cells of the columns the command reads, by their names, as
    // a pool computation of the records takes them; an absent column is left out.
    std::vector<records::PoolField> namedFields(const CsvRecord& record) const {
        std::vector<records::PoolField> fields;
        const std::span<const ColumnSpec> read = columns();
        for (std::size_t c = 0; c < read.size(); ++c) {
            if (header_.place[c]) fields.push_back({read[c].name, record[*header_.place[c]]});
        }
        return fields;
    }

private:
    std::vector<std::string_view> names_;
    bool inPlace_;
    Header header_;
    FigureLayout layout_;
};

}  // namespace zembranox::batch
