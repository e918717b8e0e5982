#pragma once
// Terminal input as the keyboard read delivers it (console/key.hpp): typed
// characters, and the escape sequences that keys send, read here rather than
// by curses from the terminal's description, which names some of them after
// keys they are not (the application keypad as editing keys, End as Select).
// Sequences the terminal sends of itself (mouse reports, replies) are read
// whole and are no key.

#include "console/key.hpp"

#include <cstddef>
#include <span>
#include <string_view>

namespace zembranox::platform {

// A typed character (a Unicode code point): Enter arrives as 13 (line feed is
// Ctrl+J, not Enter), Backspace as 8,
// characters of code page 437 as their byte; none for anything else.
console::Key keyFromCharacter(char32_t character);

// What the bytes read after an Esc (and including it) amount to.
struct EscapeDecoding {
    enum class Status {
        key,           // a whole sequence: `key`, or none for one that means nothing here
        partial,       // a sequence so far: more bytes are needed
        notASequence,  // the Esc stands alone: it is a key of its own, the rest follows
    };
    Status status = Status::notASequence;
    console::Key key;
    std::size_t length = 0;  // bytes taken, the Esc included
};

// `bytes` begins with the Esc (27).
EscapeDecoding decodeEscapeSequence(std::string_view bytes);

// The C1 controls that open key sequences in one byte, CSI (0x9B) and SS3
// (0x8F), as the Esc and character they stand for: "Esc [" and "Esc O".
// Empty for any other character.
std::string_view sevenBitForm(char32_t character);

// Keys by the name of their capability in a terminal's description ("kf10",
// "kend"), for whole sequences that decodeEscapeSequence reads as no key:
// those of terminals of other families, such as the Sun console's
// "Esc [ 2 2 0 z" for End. The keypad's own capabilities are not among them.
struct DescribedKey {
    const char* capability;
    console::Key key;
};
std::span<const DescribedKey> describedKeys();
// What a sequence that stopped coming, partial to decodeEscapeSequence, was
// after all: Esc alone is a key, and so is Esc with the one character that
// would have opened a sequence (Alt with it); anything longer is nothing.
console::Key unfinishedSequenceKey(std::string_view bytes);

}  // namespace zembranox::platform
