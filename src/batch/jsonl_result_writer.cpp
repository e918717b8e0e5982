#include "batch/jsonl_result_writer.hpp"

#include "records/utf8_text.hpp"
#include "records/figure_table.hpp"
#include "records/fixed_text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace zembranox::batch {

namespace {
constexpr std::string_view trialListName = "trial_list";
constexpr std::string_view yearEndsName = "year_end_balances";

// The row is written as text rather than built as a tree: a tree of some
// forty small objects per loan would cost as much as the analysis. The
// library escapes the strings; numbers are the shortest text that reads
// back as the same double, with ".0" on whole ones as the library writes them.

// One serializer per thread: making one asks the C library for the locale,
// a call all threads queue for. Only UTF-8 reaches it (carryProblem and
// headerProblem see to that), so it is strict: a byte it would have to
// change fails the run instead.
class StringEscaper {
public:
    void append(std::string& out, std::string_view text) {
        escaped_.clear();
        serializer_.dump(nlohmann::json(text), false, false, 0);
        out += escaped_;
    }

private:
    std::string escaped_;
    nlohmann::detail::serializer<nlohmann::json> serializer_{nlohmann::detail::output_adapter<char>(escaped_), ' ',
                                                             nlohmann::json::error_handler_t::strict};
};

void appendString(std::string& out, std::string_view text) {
    thread_local StringEscaper escaper;
    escaper.append(out, text);
}

void appendNumber(std::string& out, double value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
    if (std::string_view(text, end).find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <typename T>
void appendNumber(std::string& out, const std::optional<T>& value) {
    if (value) {
        appendNumber(out, static_cast<double>(*value));
    } else {
        out += "null";
    }
}

void appendKey(std::string& out, std::string_view name) {
    out += out.back() == '{' ? "" : ",";
    appendString(out, name);
    out += ':';
}

void appendTrials(std::string& out, const records::LoanFigures& figures) {
    out += '[';
    for (int i = 0; i < figures.trialCount; ++i) {
        const records::Trial& trial = figures.trialList[static_cast<std::size_t>(i)];
        out += i == 0 ? "{\"rate\":" : ",{\"rate\":";
        appendNumber(out, records::shownValue(static_cast<double>(trial.rate), 1));
        out += ",\"yield\":";
        appendNumber(out, trial.yield);
        out += '}';
    }
    out += ']';
}

void appendYearEnds(std::string& out, const records::LoanFigures& figures) {
    out += '[';
    for (int i = 0; i < figures.yearEnds.count; ++i) {
        const engine::YearRow& row = figures.yearEnds.rows[static_cast<std::size_t>(i)];
        out += i == 0 ? "{\"year\":" : ",{\"year\":";
        out += std::to_string(row.year);
        out += ",\"balance\":";
        appendNumber(out, row.endingBalance);
        out += '}';
    }
    out += ']';
}

// A count is written whole; a figure the loan does not have is null.
void appendFigure(std::string& out, const records::FigureRule& rule, const records::FigureValue& value) {
    switch (rule.type) {
    case records::FigureType::number: appendNumber(out, value.number); return;
    case records::FigureType::count: out += value.number ? records::fixedText(*value.number, 0) : "null"; return;
    case records::FigureType::outcome:
    case records::FigureType::sentence: break;
    }
    appendString(out, value.text);
}

// In the order of the CSV's columns, then the trials and the year ends.
void appendFigures(std::string& out, const records::LoanFigures& figures, const records::DeskColumns* desk) {
    for (const records::FigureRule& rule : records::figureRules(desk != nullptr)) {
        appendKey(out, rule.name);
        appendFigure(out, rule, records::figureValue(rule, figures, desk));
    }
    appendKey(out, trialListName);
    appendTrials(out, figures);
    appendKey(out, yearEndsName);
    appendYearEnds(out, figures);
}

class JsonlResultWriter final : public ResultWriter {
public:
    using ResultWriter::ResultWriter;

    std::vector<std::string_view> addedNames() const override {
        std::vector<std::string_view> names;
        for (const records::FigureRule& rule : records::figureRules(desk())) names.push_back(rule.name);
        names.push_back(trialListName);
        names.push_back(yearEndsName);
        return names;
    }

    // JSON keeps one of two equal keys; and it holds text, not bytes.
    std::string headerProblem(const Header& header) const override {
        for (std::size_t i = 0; i < header.names.size(); ++i) {
            const std::string& name = header.names[i];
            if (!records::isUtf8(name)) {
                return "the name of column " + std::to_string(i + 1) + " is not UTF-8 text, which JSON lines " +
                       "cannot carry unchanged (CSV output can)";
            }
            if (std::find(header.names.begin(), header.names.begin() + static_cast<std::ptrdiff_t>(i), name) !=
                header.names.begin() + static_cast<std::ptrdiff_t>(i)) {
                return "the header names the column \"" + records::shownOnTerminal(name) +
                       "\" twice, and a JSON object holds one " + "(CSV output keeps both)";
            }
        }
        return {};
    }

    std::string carryProblem(const CsvRecord& record, const Header& header) const override {
        for (std::size_t i = 0; i < header.names.size() && i < record.size(); ++i) {
            if (!records::isUtf8(record[i])) {
                return "column " + records::shownOnTerminal(header.names[i]) +
                       ": not UTF-8 text, which JSON lines cannot carry unchanged (CSV output can)";
            }
        }
        return {};
    }

    std::string preamble(const Header&) const override { return {}; }

    void appendRow(std::string& out, const CsvRecord& record, const Header& header,
                   const RecordFigures& figures) const override {
        out += '{';
        for (std::size_t i = 0; i < header.names.size(); ++i) {
            appendKey(out, header.names[i]);
            if (i < record.size() && records::isUtf8(record[i])) {
                appendString(out, record[i]);
            } else {
                out += "null";
            }
        }
        appendFigures(out, figures.loan, desk() ? &*figures.desk : nullptr);
        out += "}\n";
    }
};
}  // namespace

std::unique_ptr<ResultWriter> makeJsonlResultWriter(bool desk) { return std::make_unique<JsonlResultWriter>(desk); }

}  // namespace zembranox::batch
