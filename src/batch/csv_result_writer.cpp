#include "batch/csv_result_writer.hpp"

#include "batch/csv_fields.hpp"
#include "book/figure_text.hpp"

namespace zembranox::batch {

namespace {
class CsvResultWriter final : public ResultWriter {
public:
    using ResultWriter::ResultWriter;

    std::vector<std::string_view> addedNames() const override {
        std::vector<std::string_view> names;
        for (book::Figure figure : book::allFigures) names.push_back(book::figureName(figure));
        if (desk()) {
            for (std::size_t i = 0; i < book::deskFigureCount; ++i) {
                names.push_back(book::deskColumnName(static_cast<book::DeskColumn>(i)));
            }
            names.push_back(book::deskMessageColumn);
        }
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
            if (i < record.fields.size()) appendCsvField(out, record.fields[i]);
            out.push_back(',');
        }
        for (book::Figure figure : book::allFigures) {
            appendCsvField(out, book::figureText(figures.loan, figure));
            out.push_back(',');
        }
        if (desk()) appendDesk(out, *figures.desk);
        out.back() = '\n';
    }

private:
    static void appendDesk(std::string& out, const book::DeskColumns& desk) {
        for (const book::DeskFigure& figure : desk.figures) {
            out.append(figure.text);
            out.push_back(',');
        }
        appendCsvField(out, desk.message);
        out.push_back(',');
    }
};
}  // namespace

std::unique_ptr<ResultWriter> makeCsvResultWriter(bool desk) { return std::make_unique<CsvResultWriter>(desk); }

}  // namespace zembranox::batch
