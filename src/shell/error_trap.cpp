#include "shell/error_trap.hpp"

#include "kit/message_box.hpp"

namespace zembranox::shell {

using kit::Program;
using kit::Screen;
using kit::Transfer;

void errorTrap(Program& program) {
    kit::showMessageBox(program, "      ERROR DETECTED !      ");
    program.console.present();
}

Transfer restartProgram(Program& program) {
    program.discardState();
    program.console.abandonPrint();
    program.console.armBreakTrap(false);
    return {Screen::startProgram};
}

}  // namespace zembranox::shell
