#pragma once
// Whether bytes are UTF-8 text as JSON may hold it (no overlong forms, no
// surrogates, nothing past U+10FFFF), and any bytes made safe to show on a
// terminal.

#include <string>
#include <string_view>

namespace zembranox::records {

bool isUtf8(std::string_view text);

// `text` with every control character a terminal would act on (C0, DEL, the
// C1 range, and bytes that are not UTF-8, which some terminals take as C1)
// written as \xNN, or \u00NN for a C1 character in UTF-8; a backslash is
// doubled so the escapes read back.
std::string shownOnTerminal(std::string_view text);

}  // namespace zembranox::records
