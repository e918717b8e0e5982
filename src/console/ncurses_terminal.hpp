#pragma once
// The real terminal, through ncursesw. Construction takes over the terminal;
// destruction gives it back exactly as it was.

#include "console/terminal.hpp"

namespace zembranox::console {

class NcursesTerminal final : public Terminal {
public:
    NcursesTerminal();
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    void present(const ScreenBuffer& screen) override;
    Key readKey() override;
    void waitForInput() override;
    void beep() override;
    bool terminationRequested() const override;
};

}  // namespace zembranox::console
