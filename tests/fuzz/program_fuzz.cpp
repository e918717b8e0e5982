// The whole program driven headless by a fuzzed stream of keys (Ctrl+C left
// out). Whatever is typed, it must never crash, never write below row 24, keep
// every loan term within what its editor can produce, and never let the stack
// grow from one screen to the next.

#include "console/memory_printer.hpp"
#include "console/scripted_terminal.hpp"  // InputExhausted
#include "console/text_console.hpp"
#include "shell/dispatcher.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace zembranox;

constexpr console::Key extendedKeys[] = {
    console::keys::f10,    console::keys::end,  console::keys::del,   console::keys::f1,
    console::keys::home,   console::keys::up,   console::keys::down,  console::keys::left,
    console::keys::right,  console::keys::insert, console::keys::pageUp, console::keys::pageDown,
};

console::Key keyFor(std::uint8_t byte) {
    if (byte >= 0x80) return extendedKeys[(byte - 0x80) % std::size(extendedKeys)];
    if (byte == 3) return console::Key::character('0');
    return console::Key::character(byte);
}

void fail(const char* what) {
    std::fprintf(stderr, "program fuzz: %s\n", what);
    std::abort();
}

// Watches every key read: the stack depth, row 25 and the loan terms.
class WatchedTerminal final : public console::Terminal {
public:
    WatchedTerminal(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    void watch(const shell::Program* program, const console::TextConsole* screen) {
        program_ = program;
        screen_ = screen;
    }

    void present(const console::ScreenBuffer&) override {}
    console::Key readKey() override {
        check();
        if (next_ >= size_) return console::keys::none;
        return keyFor(data_[next_++]);
    }
    void waitForInput() override {
        if (next_ >= size_) throw console::InputExhausted{};
    }
    void beep() override {}
    bool terminationRequested() const override { return false; }

private:
    void check() {
        const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (deepest_ == 0) deepest_ = here;
        // Every key wait sits a few frames below the dispatcher; a pile-up of
        // screens would sink far below the first wait.
        if (here + 16 * 1024 < deepest_) fail("the stack grows");
        for (int column = 1; column <= console::screenColumns; ++column) {
            if (!(screen_->screen().at(25, column) == console::Cell{' ', 7, 0})) fail("row 25 was written");
        }
        const entry::LoanTerms& t = program_->terms;
        const bool inLimits = t.principalBalance >= 0 && t.principalBalance <= 9999999999.0 &&
                              t.principalBalance == std::floor(t.principalBalance) && t.statedRate >= 0 &&
                              t.statedRate <= 99.999f && t.remainingMonths >= 0 && t.remainingMonths <= 999 &&
                              t.remainingMonths == std::floor(t.remainingMonths) && t.requiredYield >= 0 &&
                              t.requiredYield <= 99.99f && t.pricePaid >= 0 && t.pricePaid <= 9999999999.99;
        if (!inLimits) fail("a loan term is outside its editor's limits");
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
    std::uintptr_t deepest_ = 0;
    const shell::Program* program_ = nullptr;
    const console::TextConsole* screen_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the line at which the printer fails, if it does.
    WatchedTerminal terminal(data + 1, size - 1);
    console::MemoryPrinter printer;
    if (data[0] < 64) printer.failAfter(data[0]);
    console::TextConsole screen(terminal, printer);
    auto program = std::make_unique<shell::Program>(screen);
    terminal.watch(program.get(), &screen);
    try {
        shell::runProgram(*program);
    } catch (const console::InputExhausted&) {
    }
    return 0;
}
