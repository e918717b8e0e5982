#include "platform/document_end.hpp"

#include "engine/text/plain_text.hpp"

namespace zembranox::platform {

namespace {
// The PPD keywords that route a format to the printer: a filter, a pre-filter,
// or a format the printer takes as it is (program "-").
constexpr std::string_view filterKeywords[] = {"*cupsFilter:", "*cupsFilter2:", "*cupsPreFilter:"};

// The format a filter line starts from: the first word of its quoted value,
// as "text/plain" in `"text/plain 0 -"`.
std::string_view sourceFormat(std::string_view value) {
    const std::size_t start = value.find_first_not_of(" \t\"");
    if (start == std::string_view::npos) return {};
    value.remove_prefix(start);
    return value.substr(0, value.find_first_of(" \t\""));
}

// The scheduler matches "*" as any super-type or sub-type.
bool takesPlainText(std::string_view format) {
    const std::size_t slash = format.find('/');
    if (slash == std::string_view::npos) return false;
    const std::string_view super = format.substr(0, slash);
    const std::string_view sub = format.substr(slash + 1);
    return (super == "*" || engine::sameLetters(super, "text")) && (sub == "*" || engine::sameLetters(sub, "plain"));
}

bool lineTakesPlainText(std::string_view line) {
    for (const std::string_view keyword : filterKeywords)
        if (line.starts_with(keyword)) return takesPlainText(sourceFormat(line.substr(keyword.size())));
    return false;
}
}  // namespace

DocumentEnd documentEndFor(std::string_view ppd) {
    if (!ppd.starts_with("*PPD-Adobe:")) return DocumentEnd::formFeed;
    while (!ppd.empty()) {
        const std::size_t end = ppd.find_first_of("\r\n");
        if (lineTakesPlainText(ppd.substr(0, end))) return DocumentEnd::formFeed;
        if (end == std::string_view::npos) break;
        ppd.remove_prefix(end + 1);
    }
    return DocumentEnd::filterEjects;
}

}  // namespace zembranox::platform
