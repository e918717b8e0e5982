#include "support/scripted_terminal.hpp"

namespace zembranox::testing {

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
    for (char c : text) keys_.push_back(console::Key::character(static_cast<std::uint8_t>(c)));
    return *this;
}

ScriptedTerminal& ScriptedTerminal::press(console::Key key) {
    keys_.push_back(key);
    return *this;
}

ScriptedTerminal& ScriptedTerminal::pause() {
    keys_.push_back(console::keys::none);
    return *this;
}

console::Key ScriptedTerminal::readKey() {
    if (keys_.empty() || keys_.front().empty()) return console::keys::none;
    console::Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::waitForInput() {
    if (keys_.empty()) throw InputExhausted{};
    if (keys_.front().empty()) keys_.pop_front();
}

}  // namespace zembranox::testing
