#include "console/scripted_terminal.hpp"

namespace zembranox::console {

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
    for (char c : text) keys_.push_back(Key::character(static_cast<std::uint8_t>(c)));
    return *this;
}

ScriptedTerminal& ScriptedTerminal::press(Key key) {
    keys_.push_back(key);
    return *this;
}

ScriptedTerminal& ScriptedTerminal::pause() {
    keys_.push_back(keys::none);
    return *this;
}

Key ScriptedTerminal::readKey() {
    if (keys_.empty() || keys_.front().empty()) return keys::none;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::waitForInput() {
    if (keys_.empty()) throw InputExhausted{};
    if (keys_.front().empty()) keys_.pop_front();
}

}  // namespace zembranox::console
