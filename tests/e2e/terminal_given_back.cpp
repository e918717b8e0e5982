#include "e2e/terminal_given_back.hpp"

#include <gtest/gtest.h>

namespace zembranox::e2e {

void expectTerminalGivenBack(const TmuxSession& session) {
    EXPECT_FALSE(session.settingsBefore().empty());
    EXPECT_EQ(session.settingsAfter(), session.settingsBefore());
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_TRUE(session.scrollRegionWhole());
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_FALSE(session.keypadMode());
}

}  // namespace zembranox::e2e
