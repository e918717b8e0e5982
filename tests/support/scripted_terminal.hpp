#pragma once
// A terminal without a screen: keys come from a script, beeps are counted.
// When the script has run out, the next wait throws InputExhausted, which lets
// a test or a headless run stop the program at that wait and look at the buffer.

#include "console/key.hpp"
#include "console/terminal.hpp"

#include <deque>
#include <functional>
#include <string_view>

namespace zembranox::testing {

// Not a std::exception, so the failure trap never takes it for a failure.
struct InputExhausted {};

class ScriptedTerminal final : public console::Terminal {
public:
    // Each character of `text` is one ordinary key.
    ScriptedTerminal& type(std::string_view text);
    ScriptedTerminal& press(console::Key key);
    // The keys after a pause arrive only once the program waits for input, as
    // keys typed later would: a break test before then does not see them.
    ScriptedTerminal& pause();

    void present(const console::ScreenBuffer& screen) override {
        ++presents_;
        if (watcher_) watcher_(screen);
    }
    // Shows `watcher` every screen presented, for a test that follows a road
    // frame by frame (the search screen draws itself again as it goes).
    void watchPresents(std::function<void(const console::ScreenBuffer&)> watcher) { watcher_ = std::move(watcher); }
    console::Key readKey() override;
    void waitForInput() override;
    void beep() override { ++beeps_; }
    bool terminationRequested() const override { return terminationRequested_; }

    void requestTermination() { terminationRequested_ = true; }
    int beeps() const { return beeps_; }
    int presents() const { return presents_; }
    std::size_t keysLeft() const { return keys_.size(); }

private:
    std::deque<console::Key> keys_;  // an empty key marks a pause
    int beeps_ = 0;
    int presents_ = 0;
    bool terminationRequested_ = false;
    std::function<void(const console::ScreenBuffer&)> watcher_;
};

}  // namespace zembranox::testing
