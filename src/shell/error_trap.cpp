#include "shell/error_trap.hpp"

#include "shell/message_box.hpp"

namespace zembranox::shell {

void errorTrap(Program& program) {
    showMessageBox(program, "      ERROR DETECTED !      ");
    program.console.present();
}

Transfer restartProgram(Program& program) {
    program.discardState();
    program.console.abandonPrint();
    program.console.armBreakTrap(false);
    return {Screen::startProgram};
}

}  // namespace zembranox::shell
