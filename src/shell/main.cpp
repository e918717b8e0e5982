// ZEMBRANOX: the implied annual prepayment of a pool of level-payment mortgages.

#include "console/cups_printer.hpp"
#include "console/ncurses_terminal.hpp"
#include "console/text_console.hpp"
#include "shell/dispatcher.hpp"
#include "shell/program.hpp"

#include <memory>

int main() {
    using namespace zembranox;
    console::NcursesTerminal terminal;
    console::CupsPrinter printer;
    console::TextConsole screen(terminal, printer);
    // The state is large (the schedule arrays) and lives for the whole run.
    auto program = std::make_unique<shell::Program>(screen);
    shell::runProgram(*program);
    return 0;
}
