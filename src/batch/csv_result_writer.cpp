#include "batch/csv_result_writer.hpp"

#include "batch/csv_fields.hpp"
#include "records/figure_table.hpp"

namespace zembranox::batch {

namespace {
class CsvResultWriter final : public ResultWriter {
public:
    using ResultWriter::ResultWriter;

    std::vector<std::string_view> addedNames() const override {
        std::vector<std::string_view> names;
        for (const records::FigureRule& rule : records::figureRules(desk())) names.push_back(rule.name);
        return names;
    }

    std::string preamble(const Header& header) const override {
        std::string line;
        for (const std::string& name : header.names) {
            appendCsvField(line, name);
            line.push_back(',');
        }
        for (std::string_view name : addedNames()) {
            line.append(name);
            line.push_back(',');
        }
        line.back() = '\n';
        return line;
    }

    void appendRow(std::string& out, const CsvRecord& record, const Header& header,
                   const RecordFigures& figures) const override {
        for (std::size_t i = 0; i < header.names.size(); ++i) {
            if (i < record.size()) appendCsvField(out, record[i]);
            out.push_back(',');
        }
        const records::DeskColumns* deskColumns = figures.desk ? &*figures.desk : nullptr;
        for (const records::FigureRule& rule : records::figureRules(desk())) {
            appendCsvField(out, records::figureText(rule, records::figureValue(rule, figures.loan, deskColumns)));
            out.push_back(',');
        }
        out.back() = '\n';
    }
};
}  // namespace

std::unique_ptr<ResultWriter> makeCsvResultWriter(bool desk) { return std::make_unique<CsvResultWriter>(desk); }

}  // namespace zembranox::batch
