#include "platform/key_map.hpp"

#include "platform/glyph_map.hpp"
#include "platform/modified_keys.hpp"

namespace zembranox::platform {

namespace {
using Status = EscapeDecoding::Status;

constexpr console::Key backspace = console::Key::character(8);
constexpr console::Key shiftTab = console::Key::extended(15);
constexpr console::Key f11 = console::Key::extended(133);
constexpr console::Key f12 = console::Key::extended(134);
// Longer than any key sends: a sequence past it is read to its end and dropped.
constexpr std::size_t longestSequence = 16;
constexpr char escape = 27, bell = 7, cancel = 24, substitute = 26;

constexpr console::Key functionKey(int number) {
    if (number >= 1 && number <= 10) return console::Key::extended(static_cast<std::uint8_t>(console::keys::f1.second + number - 1));
    if (number == 11) return f11;
    if (number == 12) return f12;
    return console::keys::none;
}

bool isParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }
// "<", "=", ">" and "?" open the parameters of replies and private modes, never of a key.
bool isPrivateMarker(char c) { return c >= 0x3C && c <= 0x3F; }

// "Esc [ n ~": the editing keys and the function keys.
console::Key keyFromNumber(int number) {
    switch (number) {
    case 1: case 7: return console::keys::home;
    case 2: return console::keys::insert;
    case 3: return console::keys::del;
    case 4: case 8: return console::keys::end;
    case 5: return console::keys::pageUp;
    case 6: return console::keys::pageDown;
    case 11: case 12: case 13: case 14: case 15: return functionKey(number - 10);
    case 17: case 18: case 19: case 20: case 21: return functionKey(number - 11);
    case 23: case 24: return functionKey(number - 12);
    default: return console::keys::none;
    }
}

// The letter that ends "Esc [ ... x" or "Esc O ... x".
console::Key keyFromLetter(char letter) {
    switch (letter) {
    case 'A': return console::keys::up;
    case 'B': return console::keys::down;
    case 'C': return console::keys::right;
    case 'D': return console::keys::left;
    case 'H': return console::keys::home;
    case 'F': return console::keys::end;
    case 'P': case 'Q': case 'R': case 'S': return functionKey(letter - 'P' + 1);
    case 'Z': return shiftTab;
    default: return console::keys::none;
    }
}

// The numeric keypad in application mode: "Esc O p" is 0 and so on.
console::Key keyFromKeypad(char letter) {
    if (letter == 'M') return console::keys::enter;
    if (letter >= 'p' && letter <= 'y') return console::Key::character(static_cast<std::uint8_t>('0' + letter - 'p'));
    switch (letter) {
    case 'j': return console::Key::character('*');
    case 'k': return console::Key::character('+');
    case 'l': return console::Key::character(',');
    case 'm': return console::Key::character('-');
    case 'n': return console::Key::character('.');
    case 'o': return console::Key::character('/');
    case 'X': return console::Key::character('=');
    default: return keyFromLetter(letter);
    }
}

int leadingNumber(std::string_view parameters) {
    int number = 0;
    for (char c : parameters) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        if (number > 1000) break;
    }
    return number;
}

EscapeDecoding partial(std::string_view bytes) { return {Status::partial, console::keys::none, bytes.size()}; }

// A whole sequence of `length` bytes that means `key`, unless it is too long
// to be one.
EscapeDecoding whole(console::Key key, std::size_t length) {
    return {Status::key, length > longestSequence ? console::keys::none : key, length};
}

// "Esc [ [ A" to "Esc [ [ E": F1 to F5 on the Linux console.
EscapeDecoding decodeLinuxFunctionKey(std::string_view bytes) {
    if (bytes.size() < 4) return partial(bytes);
    const char letter = bytes[3];
    const console::Key key = (letter >= 'A' && letter <= 'E') ? functionKey(letter - 'A' + 1) : console::keys::none;
    return {Status::key, key, 4};
}

// "Esc [ M" and three bytes: a mouse report in the oldest form.
EscapeDecoding decodeOldMouseReport(std::string_view bytes) {
    constexpr std::size_t length = 6;
    if (bytes.size() < length) return partial(bytes);
    return {Status::key, console::keys::none, length};
}

// Control sequences: "Esc [", parameters, intermediates, one final byte.
EscapeDecoding decodeControlSequence(std::string_view bytes) {
    if (bytes.size() < 3) return partial(bytes);
    if (bytes[2] == '[') return decodeLinuxFunctionKey(bytes);
    if (bytes[2] == 'M') return decodeOldMouseReport(bytes);
    std::size_t end = 2;
    while (end < bytes.size() && isParameterByte(bytes[end])) ++end;
    const std::string_view parameters = bytes.substr(2, end - 2);
    while (end < bytes.size() && isIntermediateByte(bytes[end])) ++end;
    if (end == bytes.size()) return partial(bytes);
    const char final = bytes[end];
    // A byte that cannot stand in a sequence ends it unread.
    if (!isFinalByte(final)) return {Status::key, console::keys::none, end};
    if (!parameters.empty() && isPrivateMarker(parameters.front())) return {Status::key, console::keys::none, end + 1};
    const console::Key key = final == '~' ? keyFromNumber(leadingNumber(parameters)) : keyFromLetter(final);
    // "n;m": the key held with the modifiers m.
    const std::size_t separator = parameters.find(';');
    if (key.empty() || separator == std::string_view::npos) return whole(key, end + 1);
    return whole(withModifiers(key, leadingNumber(parameters.substr(separator + 1))), end + 1);
}

// Strings a terminal sends of itself (colour and setting replies, device
// strings): "Esc ]", "Esc P", "Esc X", "Esc ^" or "Esc _", then text up to
// a bell or "Esc \". Cancel and substitute end one; any other control
// character ends it unread, so that Ctrl+C after a broken reply still counts.
EscapeDecoding decodeTerminalString(std::string_view bytes) {
    for (std::size_t at = 2; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == bell || c == cancel || c == substitute) return {Status::key, console::keys::none, at + 1};
        if (c == escape) {
            if (at + 1 == bytes.size()) return partial(bytes);
            return {Status::key, console::keys::none, bytes[at + 1] == '\\' ? at + 2 : at};
        }
        if (static_cast<unsigned char>(c) < 0x20 && (c < 8 || c > 13)) return {Status::key, console::keys::none, at};
    }
    return partial(bytes);
}

bool opensTerminalString(char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }

// "Esc O", perhaps a modifier, one letter.
EscapeDecoding decodeSingleShift(std::string_view bytes) {
    std::size_t end = 2;
    while (end < bytes.size() && isParameterByte(bytes[end])) ++end;
    if (end == bytes.size()) return partial(bytes);
    if (!isFinalByte(bytes[end])) return {Status::key, console::keys::none, end};
    const console::Key key = keyFromKeypad(bytes[end]);
    // "Esc O m x": the key held with the modifiers m.
    if (end == 2 || key.empty()) return whole(key, end + 1);
    return whole(withModifiers(key, leadingNumber(bytes.substr(2, end - 2))), end + 1);
}
}  // namespace

EscapeDecoding decodeEscapeSequence(std::string_view bytes) {
    if (bytes.size() < 2) return partial(bytes);
    if (bytes[1] == '[') return decodeControlSequence(bytes);
    if (bytes[1] == 'O') return decodeSingleShift(bytes);
    if (opensTerminalString(bytes[1])) return decodeTerminalString(bytes);
    // Esc arriving together with a character is that character with Alt.
    if (bytes[1] >= 0x20 && bytes[1] <= 0x7E) return {Status::key, withAlt(bytes[1]), 2};
    return {Status::notASequence, console::Key::character(27), 1};
}

std::string_view sevenBitForm(char32_t character) {
    constexpr char32_t controlSequenceIntroducer = 0x9B, singleShiftThree = 0x8F;
    if (character == controlSequenceIntroducer) return "\x1b[";
    if (character == singleShiftThree) return "\x1bO";
    return {};
}

std::span<const DescribedKey> describedKeys() {
    static constexpr DescribedKey keys[] = {
        {"kf1", functionKey(1)},   {"kf2", functionKey(2)},   {"kf3", functionKey(3)},
        {"kf4", functionKey(4)},   {"kf5", functionKey(5)},   {"kf6", functionKey(6)},
        {"kf7", functionKey(7)},   {"kf8", functionKey(8)},   {"kf9", functionKey(9)},
        {"kf10", functionKey(10)}, {"kf11", f11},              {"kf12", f12},
        {"khome", console::keys::home},   {"kend", console::keys::end},
        {"kich1", console::keys::insert}, {"kdch1", console::keys::del},
        {"kpp", console::keys::pageUp},   {"knp", console::keys::pageDown},
        {"kcuu1", console::keys::up},     {"kcud1", console::keys::down},
        {"kcub1", console::keys::left},   {"kcuf1", console::keys::right},
        {"kcbt", shiftTab},
    };
    return keys;
}

console::Key unfinishedSequenceKey(std::string_view bytes) {
    if (bytes.size() == 1) return console::Key::character(27);
    if (bytes.size() == 2) return withAlt(bytes[1]);
    return console::keys::none;
}

console::Key keyFromCharacter(char32_t character) {
    // Only carriage return is Enter: line feed is Ctrl+J, a key of its own.
    if (character == 13) return console::keys::enter;
    if (character == 8 || character == 127) return backspace;
    // Ctrl+@ is an extended key on the PC keyboard.
    if (character == 0) return console::Key::extended(3);
    if (character < 127) return console::Key::character(static_cast<std::uint8_t>(character));
    const auto cp437 = cp437FromUnicode(character);
    return cp437 ? console::Key::character(*cp437) : console::keys::none;
}

}  // namespace zembranox::platform
