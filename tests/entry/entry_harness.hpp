#pragma once
// The entry screen driven by a script of keys written as text: ordinary keys
// as themselves, "\r" for Enter, and named keys in braces ("{Del}", "{F10}").

#include "entry/entry_fields.hpp"
#include "support/headless_program.hpp"
#include "support/print_terms.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace zembranox::entry {

using engine::LoanTerms;

inline console::Key namedKey(std::string_view name) {
    namespace k = console::keys;
    static const std::map<std::string_view, console::Key> named{
        {"End", k::end},     {"Del", k::del},        {"F10", k::f10},     {"F1", k::f1},
        {"Home", k::home},   {"Up", k::up},          {"Down", k::down},   {"Left", k::left},
        {"Right", k::right}, {"Ins", k::insert},     {"PgUp", k::pageUp}, {"PgDn", k::pageDown},
        {"CtrlC", k::ctrlC}, {"Bksp", console::Key::character(8)},      {"Tab", console::Key::character(9)},
        {"Esc", console::Key::character(27)},
    };
    const auto found = named.find(name);
    if (found == named.end()) ADD_FAILURE() << "no key named " << name;
    return found == named.end() ? k::none : found->second;
}

// Queues the script's keys and returns the last of them.
inline console::Key pressScript(testing::ScriptedTerminal& keys, std::string_view script) {
    console::Key key{};
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            const std::size_t close = script.find('}', i);
            key = namedKey(script.substr(i + 1, close - i - 1));
            i = close;
        } else {
            key = console::Key::character(static_cast<std::uint8_t>(script[i]));
        }
        keys.press(key);
    }
    return key;
}

// From start-up: "c" or "m" at the menu, then the script on the entry screen.
struct EntryRun : testing::HeadlessProgram {
    EntryRun(std::string_view script, char mode = 'c') {
        keys.type(std::string(1, mode));
        lastPressed = pressScript(keys, script);
        waiting = run();
    }
    const LoanTerms& terms() const { return program->terms; }
    console::Key lastPressed;
    bool waiting = false;  // true when the script ran out at a key wait
};

// The text and colours of `count` cells from (row, column).
struct Span {
    std::string text;
    int foreground;
    int background;
    friend bool operator==(const Span&, const Span&) = default;
};

inline Span spanAt(const console::ScreenBuffer& screen, int row, int column, int count) {
    const console::Cell& first = screen.at(row, column);
    Span span{screen.text(row, column, count), first.foreground, first.background};
    for (int c = column; c < column + count; ++c) {
        if (screen.at(row, c).foreground != first.foreground || screen.at(row, c).background != first.background) {
            span.foreground = span.background = -1;  // mixed colours
        }
    }
    return span;
}

inline std::ostream& operator<<(std::ostream& out, const Span& s) {
    return out << '"' << s.text << "\" " << s.foreground << " on " << s.background;
}

}  // namespace zembranox::entry

namespace zembranox::console {
inline std::ostream& operator<<(std::ostream& out, const Cursor& c) {
    return out << "(" << c.row << "," << c.column << (c.visible ? " visible " : " hidden ") << c.startLine << "-"
               << c.stopLine << ")";
}
}  // namespace zembranox::console
