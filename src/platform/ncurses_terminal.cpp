#include "platform/ncurses_terminal.hpp"

#include "platform/colour_map.hpp"
#include "platform/glyph_map.hpp"
#include "platform/job_control.hpp"
#include "platform/key_map.hpp"
#include "platform/terminal_description.hpp"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string_view>

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#define NCURSES_NOMACROS
#include <ncurses.h>

namespace zembranox::platform {

namespace {
constexpr int neededRows = 24, neededColumns = 80;
// How long the rest of an escape sequence may keep us waiting, byte by byte,
// once it has begun ("Esc [", "Esc O"): long enough for a slow or busy link.
constexpr int sequenceWaitMs = 500;
// After a lone Esc, only as long as the two bytes of an Alt key can be apart.
// A terminal writes those (and every key's sequence) in one go, so they come
// together even over a network; a person needs far longer than this between
// Esc and the next key, which is then a key of its own. Curses waits as long
// by default.
constexpr int loneEscapeWaitMs = 25;
// A longer sequence keeps only its first and last bytes: no key is that long,
// and a reply of any length costs no more than these.
constexpr std::size_t keptSequenceBytes = 64;
// A key wait sleeps this long between reads when no key comes.
constexpr int inputWaitMs = 50;

// What mbrtowc says of bytes that are no character, and of bytes that are
// the start of one.
constexpr std::size_t invalidBytes = static_cast<std::size_t>(-1);
constexpr std::size_t incompleteBytes = static_cast<std::size_t>(-2);

constexpr int hidden = 0, visible = 1;
// Ss parameters: the terminal's own shape, a steady block, a steady underline.
constexpr int defaultShape = 0, blockShape = 2, underlineShape = 4;
// From this scan line down the cursor is a low bar.
constexpr int lowBarStartLine = 10;

// Ctrl+Z, which suspends the program wherever it is typed.
constexpr console::Key suspendKey = console::Key::character(26);

constexpr std::string_view noticeLines[] = {
    "ZEMBRANOX needs a terminal of 80 columns and 24 rows.",
    "Please make this one larger.",
};

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

// Terminfo padding ("$<5>") means something only to tputs; the sequences we
// write ourselves leave it out.
std::string withoutPadding(std::string_view sequence) {
    std::string bare;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequence.compare(i, 2, "$<") == 0) {
            const std::size_t close = sequence.find('>', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        bare += sequence[i];
    }
    return bare;
}

bool fitsScreen() { return getmaxy(stdscr) >= neededRows && getmaxx(stdscr) >= neededColumns; }

// Curses reports a failed allocation only through errno, and as the same
// failure as a terminal it does not know.
[[noreturn]] void refuseTerminal() {
    if (errno == ENOMEM) {
        std::fputs("zembranox: not enough memory\n", stderr);
    } else {
        const char* term = std::getenv("TERM");
        std::fprintf(stderr, "zembranox: cannot use this terminal (TERM=%s)\n", term ? term : "");
    }
    std::exit(EXIT_FAILURE);
}

bool inputArrives(int waitMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, waitMs) > 0 && (input.revents & POLLIN) != 0;
}
}  // namespace

NcursesTerminal::NcursesTerminal() {
    std::setlocale(LC_ALL, "");
    unicode_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    errno = 0;
    if (!terminalCanShowScreen()) refuseTerminal();
    // The size is the window's, whatever LINES and COLUMNS say, now and after
    // every resize: with them set curses takes them over the window, and stops
    // following it (use_env(FALSE) would take the size from the terminal's
    // description instead, and still not follow).
    unsetenv("LINES");
    unsetenv("COLUMNS");
    errno = 0;
    curses_ = newterm(nullptr, stdout, stdin);
    if (curses_ == nullptr) refuseTerminal();
    // Memory may still run out here; no destructor would give the terminal back.
    try {
        startScreen();
    } catch (...) {
        endwin();
        delscreen(curses_);
        throw;
    }
}

void NcursesTerminal::startScreen() {
    const OutputSection output;
    setUpInput();
    if (has_colors() && start_color() == OK) colours_ = {.count = COLORS, .direct = hasDirectColour()};
    hideCursor_ = withoutPadding(capability("civis"));
    showCursor_ = withoutPadding(capability("cnorm"));
    cursorHides_ = !hideCursor_.empty() && !showCursor_.empty();
    setVisibility(hidden);
    shapeCapability_ = capability("Ss");
    for (const DescribedKey& described : describedKeys()) {
        std::string sequence = capability(described.capability);
        if (sequence.size() > 1 && sequence.front() == '\x1b') describedSequences_.emplace_back(std::move(sequence), described.key);
    }
    guard_.setCrashSequence(crashSequence());
    guard_.setClearSequence(withoutPadding(capability("clear")));
    tooSmall_ = !fitsScreen();
    if (tooSmall_) showNotice();
}

NcursesTerminal::~NcursesTerminal() {
    const OutputSection output;
    giveBack();
    // The way out leaves a cleared screen, even where the terminal brings
    // back what it showed before the program started.
    const char* clear = tigetstr("clear");
    if (clear != nullptr && clear != reinterpret_cast<char*>(-1)) {
        putp(clear);
        std::fflush(stdout);
    }
    delscreen(curses_);
}

// The terminal as a shell expects it, whatever was done to it meanwhile: the
// cursor shown in its own shape, the whole screen to scroll in, no keypad
// mode, then (by curses) the cursor on the last row, the shell's settings
// and its screen. The scroll region goes first: setting it homes the cursor,
// and curses then places the cursor without knowing where it was.
void NcursesTerminal::giveBack() {
    if (shape_ != -1) setShape(defaultShape);
    writeToTerminal(wholeScrollRegion() + showCursor_ + withoutPadding(capability("rmkx")));
    endwin();
}

// Raw, so that Ctrl+C arrives as a key for the console's trap; no newline
// translation, so that Enter arrives as it was typed. Curses reads no
// sequences: the keypad's application mode is kept (its Enter is then Enter
// on every terminal), and the sequences are read here.
void NcursesTerminal::setUpInput() {
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    nodelay(stdscr, TRUE);
    writeToTerminal(withoutPadding(capability("smkx")));
}

// A stop the program could not catch (SIGSTOP) may have left the shell's
// settings and any screen at all (another program may even have left the
// alternate screen meanwhile): the program's modes come back and the whole
// screen is drawn again.
void NcursesTerminal::resume() {
    const OutputSection output;
    reset_prog_mode();
    writeToTerminal(withoutPadding(capability("smcup")));
    writeToTerminal(withoutPadding(capability("smkx")));
    writeToTerminal(wholeScrollRegion());
    visibility_ = -1;
    if (shape_ >= 0) shape_ = -2;  // sent again with the next cursor
    clearok(curscr, TRUE);
    if (tooSmall_) {
        showNotice();
        return;
    }
    redrawAll_ = true;
    present(shown_);
}

// Ctrl+Z, or a SIGTSTP from outside: the terminal goes back to the shell and
// the job stops, as the terminal's own suspend character would stop it; once
// continued the program has its terminal and screen back. Where no shell
// could continue the job, it is not stopped at all.
void NcursesTerminal::suspend() {
    if (!processGroupCanStop()) return;
    {
        const OutputSection output;
        giveBack();
    }
    stopProcessGroup();
    guard_.takeResumed();
    resume();
}

// ---- output ------------------------------------------------------------

void NcursesTerminal::present(const console::ScreenBuffer& screen) {
    const OutputSection output;
    if (tooSmall_) {
        shown_ = screen;
        return;
    }
    bool changed = redrawAll_ || screen.cursor != shown_.cursor;
    const int rows = std::min(console::screenRows, getmaxy(stdscr));
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= console::screenColumns; ++column) {
            const console::Cell& cell = screen.at(row, column);
            if (!redrawAll_ && cell == shown_.at(row, column)) continue;
            drawCell(row, column, cell);
            changed = true;
        }
    }
    // `screen` may be shown_ itself, when a resize draws it again.
    shown_ = screen;
    redrawAll_ = false;
    if (changed) showCursor(shown_.cursor);
}

void NcursesTerminal::drawCell(int row, int column, const console::Cell& cell) {
    const TerminalStyle style = terminalStyle(cell.foreground, cell.background, colours_);
    const attr_t attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
    const short pair = style.usesColours ? colourPair(cell, style) : 0;
    const wchar_t glyph[2] = {
        unicode_ ? static_cast<wchar_t>(unicodeGlyph(cell.character))
                 : static_cast<wchar_t>(asciiGlyph(cell.character)),
        L'\0'};
    cchar_t shown{};
    setcchar(&shown, glyph, attributes, pair, nullptr);
    // The bottom right cell reports an error for the cursor that cannot move
    // on, but the character is placed.
    mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

// Pairs are made as the combinations are first used; past the terminal's
// number of pairs the default pair stands in. Direct colours do not fit the
// short numbers of curses' first interface.
short NcursesTerminal::colourPair(const console::Cell& cell, const TerminalStyle& style) {
    short& pair = pairs_[static_cast<std::size_t>((cell.foreground & 15) * 16 + (cell.background & 15))];
    if (pair == 0 && nextPair_ < COLOR_PAIRS && init_extended_pair(nextPair_, style.foreground, style.background) == OK) {
        pair = nextPair_++;
    }
    return pair;
}

// One refresh puts the cells and the cursor on the terminal; visibility and
// shape follow, so that the cursor shows only once it stands in its place.
// A cursor that cannot be hidden waits in the bottom right corner instead,
// a cell the program never writes.
void NcursesTerminal::showCursor(const console::Cursor& cursor) {
    const bool parked = !cursor.visible && !cursorHides_;
    const int row = (parked ? getmaxy(stdscr) : std::min(cursor.row, getmaxy(stdscr))) - 1;
    wmove(stdscr, row, parked ? getmaxx(stdscr) - 1 : cursor.column - 1);
    wrefresh(stdscr);
    setVisibility(cursor.visible ? visible : hidden);
    if (cursor.visible) setShape(cursor.startLine >= lowBarStartLine ? underlineShape : blockShape);
}

// Written straight to the terminal: curses would send nothing for a state it
// believes the cursor is already in, and another program may have changed it
// while this one was stopped.
void NcursesTerminal::setVisibility(int visibility) {
    if (visibility == visibility_) return;
    if (cursorHides_) writeToTerminal(visibility == visible ? showCursor_ : hideCursor_);
    visibility_ = visibility;
}

// The scroll region of the whole window, as a program that changed it while
// this one was stopped may not have left it.
std::string NcursesTerminal::wholeScrollRegion() const {
    const std::string region = capability("csr");
    if (region.empty()) return {};
    return withoutPadding(tiparm(region.c_str(), 0, getmaxy(stdscr) - 1));
}

// Whether colour numbers are red, green and blue values, as curses itself
// decides it.
bool NcursesTerminal::hasDirectColour() {
    const char* const name = "RGB";
    if (COLORS < 8) return false;
    const char* value = tigetstr(name);
    return tigetflag(name) > 0 || tigetnum(name) > 0 ||
           (value != nullptr && value != reinterpret_cast<const char*>(-1));
}

// Terminals without Ss keep their own shape.
void NcursesTerminal::setShape(int shape) {
    if (shapeCapability_.empty() || shape == shape_) return;
    const bool first = shape_ == -1;
    writeToTerminal(withoutPadding(tiparm(shapeCapability_.c_str(), shape)));
    shape_ = shape;
    if (first) guard_.setCrashSequence(crashSequence());
}

// What undoes the screen modes when there is no time for curses: colours and
// attributes off, the cursor shown and in its own shape, the keypad, the
// whole screen to scroll in and the screen back.
std::string NcursesTerminal::crashSequence() const {
    std::string sequence = capability("op") + capability("sgr0") + capability("cnorm") + capability("rmkx");
    if (shape_ >= 0) sequence += tiparm(shapeCapability_.c_str(), defaultShape);
    return withoutPadding(sequence) + wholeScrollRegion() + withoutPadding(capability("rmcup"));
}

void NcursesTerminal::showNotice() {
    const OutputSection output;
    werase(stdscr);
    int row = 0;
    for (std::string_view line : noticeLines) {
        mvwaddnstr(stdscr, row++, 0, line.data(), static_cast<int>(line.size()));
    }
    wrefresh(stdscr);
    setVisibility(hidden);
}

void NcursesTerminal::onResize() {
    guard_.setCrashSequence(crashSequence());  // the scroll region is the window's
    tooSmall_ = !fitsScreen();
    if (tooSmall_) {
        showNotice();
        return;
    }
    werase(stdscr);
    redrawAll_ = true;
    present(shown_);
}

void NcursesTerminal::beep() {
    const OutputSection output;
    ::beep();
}

// ---- input -------------------------------------------------------------

// Bytes are read one by one and made into characters here, not by curses:
// curses reads on past a byte the locale cannot read and loses the keys
// that came with it.
console::Key NcursesTerminal::readKey() {
    if (guard_.takeSuspendRequest()) suspend();
    if (guard_.takeResumed()) resume();
    for (;;) {
        const int input = wgetch(stdscr);
        if (input == ERR) return console::keys::none;
        const console::Key key = decode(input);
        if (key.empty()) continue;
        if (key == suspendKey) {
            suspend();
            continue;
        }
        // Under the notice only Ctrl+C counts.
        if (tooSmall_ && key != console::keys::ctrlC) continue;
        return key;
    }
}

console::Key NcursesTerminal::decode(int input) {
    // With no keypad decoding, curses' only code of its own is a resize.
    if (input >= KEY_MIN) {
        character_ = {};
        if (input == KEY_RESIZE) onResize();
        return console::keys::none;
    }
    if (input == 27) {
        character_ = {};
        return readEscapeSequence("\x1b");
    }
    const std::optional<char32_t> character = takeByte(static_cast<char>(input));
    if (!character) return console::keys::none;
    // CSI and SS3 in one byte, as a terminal sends them in an 8-bit locale.
    const std::string_view sequenceStart = sevenBitForm(*character);
    return sequenceStart.empty() ? keyFromCharacter(*character) : readEscapeSequence(std::string(sequenceStart));
}

// A character once its last byte is in. A byte that cannot go on the bytes
// before it drops them and starts afresh; one that cannot start a character
// is dropped alone.
std::optional<char32_t> NcursesTerminal::takeByte(char byte) {
    const bool midCharacter = std::mbsinit(&character_) == 0;
    wchar_t wide = 0;
    std::size_t taken = std::mbrtowc(&wide, &byte, 1, &character_);
    if (taken == invalidBytes && midCharacter) {
        character_ = {};
        taken = std::mbrtowc(&wide, &byte, 1, &character_);
    }
    if (taken == invalidBytes) {
        character_ = {};
        return std::nullopt;
    }
    if (taken == incompleteBytes) return std::nullopt;
    return static_cast<char32_t>(wide);
}

// The bytes after an Esc (`bytes`, the Esc included), until they make a
// whole sequence or stop coming. A sequence that the rules would read on but
// that the terminal's description names as a key is that key: "Esc [ M" is
// F1 on the SCO consoles, and only elsewhere the start of a mouse report.
console::Key NcursesTerminal::readEscapeSequence(std::string bytes) {
    for (;;) {
        const EscapeDecoding decoding = decodeEscapeSequence(bytes);
        if (decoding.status != EscapeDecoding::Status::partial) {
            if (decoding.length < bytes.size()) ungetch(static_cast<unsigned char>(bytes[decoding.length]));
            if (decoding.status == EscapeDecoding::Status::key && decoding.key.empty()) {
                return describedKey(std::string_view(bytes).substr(0, decoding.length));
            }
            return decoding.key;
        }
        if (const console::Key described = wholeDescribedKey(bytes); !described.empty()) return described;
        const int next = nextSequenceByte(bytes.size() == 1 ? loneEscapeWaitMs : sequenceWaitMs);
        if (next == ERR) return unfinishedSequenceKey(bytes);
        if (bytes.size() == keptSequenceBytes) bytes.erase(keptSequenceBytes / 2, keptSequenceBytes / 4);
        bytes += static_cast<char>(next);
    }
}

// A whole sequence the rules do not read, as the terminal's description has it.
console::Key NcursesTerminal::describedKey(std::string_view sequence) const {
    for (const auto& [described, key] : describedSequences_) {
        if (described == sequence) return key;
    }
    return console::keys::none;
}

// The key the description names by exactly these bytes, unless one of its
// longer sequences begins with them too.
console::Key NcursesTerminal::wholeDescribedKey(std::string_view bytes) const {
    for (const auto& [described, key] : describedSequences_) {
        if (described.size() > bytes.size() && described.starts_with(bytes)) return console::keys::none;
    }
    return describedKey(bytes);
}

// ERR when no byte comes within `waitMs`, or when the program is asked to end.
int NcursesTerminal::nextSequenceByte(int waitMs) {
    int next = wgetch(stdscr);
    if (next == ERR && inputArrives(waitMs) && !terminationRequested()) next = wgetch(stdscr);
    // A resize cuts the sequence short; it is seen with the next key.
    if (next >= KEY_MIN) {
        ungetch(next);
        return ERR;
    }
    return next;
}

void NcursesTerminal::waitForInput() { waitForInputFor(inputWaitMs); }

bool NcursesTerminal::waitForInputUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return false;
    waitForInputFor(static_cast<int>(std::min<long long>(left, inputWaitMs)));
    return steady_clock::now() < deadline;
}

// A terminal that has hung up is always ready and never gives a key: waiting
// on it would spin.
void NcursesTerminal::waitForInputFor(int waitMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, waitMs) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        inputEnded_ = true;
    }
}

bool NcursesTerminal::terminationRequested() const { return guard_.terminationRequested() || inputEnded_; }

}  // namespace zembranox::platform
