#include "e2e/tmux_session.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zembranox::e2e {

namespace {
constexpr auto pollInterval = 20ms;
constexpr const char* sessionName = "e2e";

struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a command without a shell and collects its standard output.
CommandResult runCommand(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    CommandResult result;
    if (spawned != 0) {
        close(pipeEnds[0]);
        return result;
    }
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// The pane's command: the settings before, the program (whose pid is its
// shell's, by exec), then the settings after and the status, which is written
// last so that its presence means everything is there. The shell then stays,
// so that the pane can still be read, unless its terminal has gone. A watcher
// ends the server should the test process die without its destructors.
std::string paneCommand(const SessionOptions& options, const std::string& directory, const std::string& socket) {
    std::string line = options.ignoreHangUp ? "trap '' HUP; cd " : "cd ";
    line += shellQuoted(directory);
    line += " && ulimit -c 0; (while kill -0 " + std::to_string(getpid());
    line += " 2>/dev/null; do sleep 1; done; tmux -S " + shellQuoted(socket);
    line += " kill-server) </dev/null >/dev/null 2>&1 & ";
    line += "stty -g > stty.before; unset LC_ALL LC_CTYPE LC_MESSAGES; export TERM=";
    line += shellQuoted(options.term);
    line += " LANG=";
    line += shellQuoted(options.lang);
    for (const std::string& setting : options.environment) {
        line += ' ';
        line += shellQuoted(setting);
    }
    line += "; sh -c ";
    line += shellQuoted("echo $$ > pid; " + options.command);
    line += ' ';
    line += shellQuoted(options.program);
    line += "; echo $? > status.part; stty -g > stty.after; mv status.part status; trap - HUP; [ -t 0 ] && exec sleep 86400";
    return line;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<int> sgrNumbers(std::string_view parameters) {
    std::vector<int> numbers{0};
    for (char c : parameters) {
        if (c == ';' || c == ':') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            numbers.back() = numbers.back() * 10 + (c - '0');
        }
    }
    return numbers;
}

// A palette colour (or the default, -1) in place of any direct one.
void setColour(int& colour, int& rgb, int palette) {
    colour = palette;
    rgb = -1;
}

// Select graphic rendition, as tmux writes it in an escaped capture.
void applySgr(std::string_view parameters, PaneCell& pen) {
    const std::vector<int> numbers = sgrNumbers(parameters);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n == 0) {
            pen = PaneCell{};
        } else if (n == 1) {
            pen.bold = true;
        } else if (n == 22) {
            pen.bold = false;
        } else if (n == 7) {
            pen.reverse = true;
        } else if (n == 27) {
            pen.reverse = false;
        } else if (n >= 30 && n <= 37) {
            setColour(pen.foreground, pen.foregroundRgb, n - 30);
        } else if (n >= 90 && n <= 97) {
            setColour(pen.foreground, pen.foregroundRgb, n - 90 + 8);
        } else if (n == 39) {
            setColour(pen.foreground, pen.foregroundRgb, -1);
        } else if (n >= 40 && n <= 47) {
            setColour(pen.background, pen.backgroundRgb, n - 40);
        } else if (n >= 100 && n <= 107) {
            setColour(pen.background, pen.backgroundRgb, n - 100 + 8);
        } else if (n == 49) {
            setColour(pen.background, pen.backgroundRgb, -1);
        } else if ((n == 38 || n == 48) && i + 1 < numbers.size()) {
            int& colour = n == 38 ? pen.foreground : pen.background;
            int& rgb = n == 38 ? pen.foregroundRgb : pen.backgroundRgb;
            if (numbers[i + 1] == 5 && i + 2 < numbers.size()) {
                setColour(colour, rgb, numbers[i + 2]);
                i += 2;
            } else if (numbers[i + 1] == 2 && i + 4 < numbers.size()) {
                colour = -1;
                rgb = numbers[i + 2] << 16 | numbers[i + 3] << 8 | numbers[i + 4];
                i += 4;
            }
        }
    }
}

// tmux carries the rendition on from row to row and leaves out trailing blanks.
std::vector<std::vector<PaneCell>> parseEscapedCapture(std::string_view capture, int columns, int rows) {
    std::vector<std::vector<PaneCell>> cells(1);
    PaneCell pen;
    for (std::size_t i = 0; i < capture.size();) {
        const char c = capture[i];
        if (c == '\n') {
            cells.emplace_back();
            ++i;
        } else if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
            if (end < capture.size() && capture[end] == 'm') applySgr(capture.substr(i + 2, end - i - 2), pen);
            i = end + 1;
        } else {
            PaneCell cell = pen;
            const std::size_t length = utf8Length(static_cast<unsigned char>(c));
            cell.glyph = std::string(capture.substr(i, length));
            cells.back().push_back(cell);
            i += length;
        }
    }
    cells.resize(static_cast<std::size_t>(rows));
    for (auto& row : cells) row.resize(static_cast<std::size_t>(columns));
    return cells;
}

constexpr std::array<int, 8> textModeBase = {0, 4, 2, 6, 1, 5, 3, 7};  // from the terminal's 0 to 7
}  // namespace

int textModeForeground(const PaneCell& cell) {
    if (cell.foreground < 0 || cell.foreground > 15) return -1;
    const bool bright = cell.foreground >= 8 || cell.bold;
    return textModeBase[static_cast<std::size_t>(cell.foreground & 7)] + (bright ? 8 : 0);
}

int textModeBackground(const PaneCell& cell) {
    if (cell.background < 0 || cell.background > 15) return -1;
    return textModeBase[static_cast<std::size_t>(cell.background & 7)] + (cell.background >= 8 ? 8 : 0);
}

TmuxSession::TmuxSession(SessionOptions options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zembranox-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a session directory");
    directory_ = pattern;
    ignoresHangUp_ = options.ignoreHangUp;
    socket_ = directory_ + "/tmux";
    // Each bell adds a line to the session directory's "bells", where hooks
    // run; the hook is set in the same command as the session, before the
    // server reads anything the program writes.
    tmux({"new-session", "-d", "-s", sessionName, "-c", directory_, "-x", std::to_string(options.columns), "-y",
          std::to_string(options.rows), paneCommand(options, directory_, socket_), ";", "set-hook", "-t",
          sessionName, "alert-bell", "run-shell 'echo >> bells'"});
}

TmuxSession::~TmuxSession() {
    thawTerminal();
    runCommand({"tmux", "-S", socket_, "kill-server"});
    // With hang-ups ignored, nothing else ends a program that has not noticed
    // its terminal go.
    if (ignoresHangUp_ && !waitForExit(0ms)) {
        const int pid = std::atoi(readFile("pid").c_str());
        if (pid > 0) kill(pid, SIGKILL);
        waitForExit(1s);
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"tmux", "-S", socket_, "-f", "/dev/null", "-u"});
    CommandResult result = runCommand(arguments);
    if (result.status != 0) throw std::runtime_error("tmux " + arguments[6] + " failed");
    return std::move(result.output);
}

void TmuxSession::type(std::string_view text) { tmux({"send-keys", "-t", sessionName, "-l", std::string(text)}); }

void TmuxSession::typeBytes(std::string_view bytes) {
    std::vector<std::string> arguments = {"send-keys", "-t", sessionName, "-H"};
    for (char byte : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
        arguments.emplace_back(hex);
    }
    tmux(arguments);
}

void TmuxSession::press(std::string_view keyName) { tmux({"send-keys", "-t", sessionName, std::string(keyName)}); }

void TmuxSession::resize(int columns, int rows) {
    tmux({"resize-window", "-t", sessionName, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void TmuxSession::typeFields(std::initializer_list<std::string_view> values) {
    bool first = true;
    for (std::string_view value : values) {
        if (!first) press("Enter");
        type(value);
        first = false;
    }
}

void TmuxSession::hangUp() { tmux({"kill-server"}); }

void TmuxSession::signal(int number) {
    const int pid = programPid();
    if (pid <= 0 || kill(pid, number) != 0) throw std::runtime_error("cannot signal the program");
}

bool TmuxSession::waitForStopped(std::chrono::milliseconds deadline) const {
    const std::string stat = "/proc/" + std::to_string(programPid()) + "/stat";
    return waitUntil(
        [&] {
            std::ifstream file(stat);
            const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // The state follows the command name, which ends at the last ')'.
            const std::size_t close = line.rfind(')');
            return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
        },
        deadline);
}

void TmuxSession::setTerminalSettings(const std::string& settings) {
    std::string bare = settings;
    while (!bare.empty() && bare.back() == '\n') bare.pop_back();
    const std::string terminal = "/proc/" + std::to_string(programPid()) + "/fd/0";
    if (runCommand({"stty", "-F", terminal, bare}).status != 0) throw std::runtime_error("stty failed");
}

void TmuxSession::writeToTerminal(std::string_view bytes) {
    const std::string output = "/proc/" + std::to_string(programPid()) + "/fd/1";
    const int terminal = open(output.c_str(), O_WRONLY | O_NOCTTY);
    if (terminal < 0) throw std::runtime_error("cannot open the program's terminal");
    const ssize_t written = write(terminal, bytes.data(), bytes.size());
    close(terminal);
    if (written != static_cast<ssize_t>(bytes.size())) throw std::runtime_error("cannot write on the terminal");
}

void TmuxSession::freezeTerminal() {
    const int pid = serverPid();
    if (pid <= 0 || kill(pid, SIGSTOP) != 0) throw std::runtime_error("cannot stop the tmux server");
    frozenServer_ = pid;
}

void TmuxSession::thawTerminal() {
    if (frozenServer_ > 0) kill(frozenServer_, SIGCONT);
    frozenServer_ = 0;
}

std::vector<std::string> TmuxSession::text() const {
    std::vector<std::string> rows = splitLines(tmux({"capture-pane", "-p", "-t", sessionName}));
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

std::vector<std::vector<PaneCell>> TmuxSession::cells() const {
    const std::string size = pane("#{pane_width} #{pane_height}");
    int columns = 0, rows = 0;
    std::istringstream(size) >> columns >> rows;
    return parseEscapedCapture(tmux({"capture-pane", "-p", "-e", "-t", sessionName}), columns, rows);
}

PaneCell TmuxSession::cell(int row, int column) const {
    const auto all = cells();
    if (row < 1 || row > static_cast<int>(all.size()) || column < 1 || column > static_cast<int>(all[0].size())) {
        return PaneCell{};
    }
    return all[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string TmuxSession::dump() const {
    std::string shown = "\n+--- pane ---\n";
    for (const std::string& row : text()) shown += "|" + row + "\n";
    return shown + "+------------\n";
}

bool TmuxSession::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) const {
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(pollInterval);
    }
}

bool TmuxSession::waitForText(std::string_view wanted, int row, int column, std::chrono::milliseconds deadline) const {
    return waitUntil(
        [&] {
            const std::vector<std::string> rows = text();
            if (row == 0) {
                for (const std::string& shown : rows) {
                    if (shown.find(wanted) != std::string::npos) return true;
                }
                return false;
            }
            if (row > static_cast<int>(rows.size())) return false;
            const std::string& shown = rows[static_cast<std::size_t>(row - 1)];
            const auto from = static_cast<std::size_t>(column - 1);
            return from <= shown.size() && shown.compare(from, wanted.size(), wanted) == 0;
        },
        deadline);
}

// The keys sent wait in the program's terminal until it reads them.
bool TmuxSession::waitForKeysTaken(std::chrono::milliseconds deadline) const {
    const std::string input = "/proc/" + std::to_string(programPid()) + "/fd/0";
    const int terminal = open(input.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (terminal < 0) return false;
    const bool taken = waitUntil(
        [&] {
            int waiting = 0;
            return ioctl(terminal, FIONREAD, &waiting) == 0 && waiting == 0;
        },
        deadline);
    close(terminal);
    // Let the program draw what the last keys did before anyone looks.
    std::this_thread::sleep_for(4 * pollInterval);
    return taken;
}

bool TmuxSession::waitForExit(std::chrono::milliseconds deadline) const {
    return waitUntil([&] { return std::filesystem::exists(std::filesystem::path(directory_) / "status"); },
                     deadline);
}

int TmuxSession::exitStatus() const { return std::atoi(readFile("status").c_str()); }
std::string TmuxSession::settingsBefore() const { return readFile("stty.before"); }
std::string TmuxSession::settingsAfter() const { return readFile("stty.after"); }

bool TmuxSession::cursorVisible() const { return pane("#{cursor_flag}") == "1"; }

bool TmuxSession::scrollRegionWhole() const {
    int upper = -1, lower = -1, height = 0;
    std::istringstream(pane("#{scroll_region_upper} #{scroll_region_lower} #{pane_height}")) >> upper >> lower >> height;
    return upper == 0 && lower == height - 1;
}

std::pair<int, int> TmuxSession::cursorPosition() const {
    int x = 0, y = 0;
    std::istringstream(pane("#{cursor_x} #{cursor_y}")) >> x >> y;
    return {y + 1, x + 1};
}

bool TmuxSession::alternateScreen() const { return pane("#{alternate_on}") == "1"; }

bool TmuxSession::keypadMode() const {
    return pane("#{keypad_flag}") == "1" || pane("#{keypad_cursor_flag}") == "1";
}

int TmuxSession::bells() const {
    const std::string rung = readFile("bells");
    return static_cast<int>(std::count(rung.begin(), rung.end(), '\n'));
}

std::string TmuxSession::pane(const char* format) const {
    std::string value = tmux({"display-message", "-p", "-t", sessionName, format});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

std::string TmuxSession::readFile(const char* name) const {
    std::ifstream file(std::filesystem::path(directory_) / name);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int TmuxSession::serverPid() const { return std::atoi(pane("#{pid}").c_str()); }

int TmuxSession::programPid() const {
    int pid = 0;
    waitUntil([&] { return (pid = std::atoi(readFile("pid").c_str())) > 0; });
    return pid;
}

}  // namespace zembranox::e2e
