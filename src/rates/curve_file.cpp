#include "rates/curve_file.hpp"

#include "engine/text/plain_text.hpp"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace zembranox::rates {

namespace {
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        std::string_view field = engine::trimmed(line.substr(start, comma - start));
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
        fields.push_back(engine::trimmed(field));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

std::optional<std::size_t> columnNamed(const std::vector<std::string_view>& header, std::string_view name) {
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (engine::sameLetters(header[c], name)) return c;
    }
    return {};
}

class CurveText {
public:
    CurveText(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    CurveQuotes quotes(Compounding compounding) {
        const auto header = nextLine();
        if (!header) fail("no header: it names tenor and par_yield or zero_rate");
        const auto tenor = columnNamed(*header, "tenor");
        const auto par = columnNamed(*header, "par_yield");
        const auto zero = columnNamed(*header, "zero_rate");
        if (!tenor || par.has_value() == zero.has_value()) {
            fail("the header names tenor and one of par_yield and zero_rate");
        }
        CurveQuotes quotes{par ? CurveInput::parYields : CurveInput::zeroRates, {}, {}, compounding};
        const std::size_t fields = header->size();
        while (const auto row = nextLine()) {
            if (row->size() != fields) {
                fail(std::to_string(row->size()) + " fields where the header has " + std::to_string(fields));
            }
            quotes.tenors.push_back(number(*row, *tenor, "tenor"));
            quotes.rates.push_back(number(*row, par ? *par : *zero, par ? "par_yield" : "zero_rate"));
        }
        return quotes;
    }

    [[noreturn]] void fail(const std::string& why, bool onLine = true) const {
        throw CurveError(std::string(source_) + (onLine && line_ > 0 ? ", line " + std::to_string(line_) : "") + ": " +
                         why);
    }

private:
    // The next line that is not blank, as fields.
    std::optional<std::vector<std::string_view>> nextLine() {
        while (!text_.empty()) {
            const std::size_t end = text_.find('\n');
            const std::string_view line = text_.substr(0, end);
            text_ = end == std::string_view::npos ? std::string_view{} : text_.substr(end + 1);
            ++line_;
            if (!engine::trimmed(line).empty()) return fieldsOf(line);
        }
        return {};
    }

    double number(const std::vector<std::string_view>& row, std::size_t column, std::string_view name) const {
        if (row[column].empty()) fail(std::string(name) + ": empty");
        const auto value = engine::decimalNumber(row[column]);
        if (!value) fail(std::string(name) + ": not a number");
        return *value;
    }

    std::string_view text_;
    std::string_view source_;
    int line_ = 0;
};
}  // namespace

Curve readCurve(std::string_view text, std::string_view source, Compounding compounding) {
    CurveText file(text, source);
    const CurveQuotes quotes = file.quotes(compounding);
    try {
        return Curve(quotes);
    } catch (const CurveError& error) {
        file.fail(error.what(), false);
    }
}

Curve readCurveFile(const std::string& path, Compounding compounding) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw CurveError(path + ": cannot be read");
    return readCurve(text.str(), path, compounding);
}

}  // namespace zembranox::rates
