#include "records/utf8_text.hpp"

#include <cstdio>

namespace zembranox::records {

namespace {
bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the character led by `lead`, and the range its second byte
// must fall in to be neither overlong, a surrogate nor past U+10FFFF; 0 for a
// byte that leads none.
struct Lead {
    int length;
    unsigned char low, high;
};

Lead leadOf(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// The bytes of the character `text` starts with; 0 when they are not UTF-8.
std::size_t characterLength(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const Lead lead = leadOf(bytes[0]);
    const auto length = static_cast<std::size_t>(lead.length);
    if (length == 0 || length > text.size()) return 0;
    if (length > 1 && (bytes[1] < lead.low || bytes[1] > lead.high)) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!continuation(bytes[k])) return 0;
    }
    return length;
}

void appendEscape(std::string& out, const char* form, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, form, value);
    out += escape;
}
}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string shownOnTerminal(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = characterLength(text.substr(i));
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            appendEscape(shown, "\\x%02X", byte);
            ++i;
            continue;
        }
        // U+0080 to U+009F: C2 80 to C2 9F.
        if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            appendEscape(shown, "\\u%04X", static_cast<unsigned char>(text[i + 1]));
        } else if (byte == '\\') {
            shown += "\\\\";
        } else {
            shown.append(text.substr(i, length));
        }
        i += length;
    }
    return shown;
}

}  // namespace zembranox::records
