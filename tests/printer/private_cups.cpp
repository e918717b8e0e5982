#include "printer/private_cups.hpp"

#include "printer/spooler_environment.hpp"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zembranox::testing {

namespace fs = std::filesystem;

namespace {
constexpr auto startDeadline = std::chrono::seconds(15);
constexpr auto stopDeadline = std::chrono::seconds(10);
constexpr auto pollInterval = std::chrono::milliseconds(20);
const char* const queueName = "test";
const char* const filteredQueueName = "paged";

const char* const schedulerPaths[] = {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"};

std::string findScheduler() {
    for (const char* path : schedulerPaths)
        if (access(path, X_OK) == 0) return path;
    return {};
}

// Each job goes to capture/job-<id>, renamed into place once whole, so a file
// that is there is a job that ended. With no arguments a backend lists its
// devices.
constexpr std::string_view backendScript = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct zembranox-capture "Unknown" "Capture to files"'; exit 0; fi
dir="${DEVICE_URI#*:}"
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$dir/.job-$1" || exit 1
mv "$dir/.job-$1" "$dir/job-$1"
)";

// A PDF printer: the scheduler lays plain text out on Letter pages with its
// text filter (texttopdf), and the device takes the PDF that comes out.
constexpr std::string_view filteredQueuePpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZBXPAGED.PPD"
*Manufacturer: "ZEMBRANOX"
*Product: "(Paged Test Printer)"
*ModelName: "ZEMBRANOX Paged Test Printer"
*ShortNickName: "ZEMBRANOX Paged Test Printer"
*NickName: "ZEMBRANOX Paged Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "18 36 594 756"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
)ppd";

const char* const textFilter = "texttopdf";

void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A socket path must fit in sockaddr_un, so a long TMPDIR is not used. The
// scheduler's filters run as an unprivileged user that must pass through the
// folder to the spool, so others may enter it but not list it.
fs::path makeFolder() {
    fs::path base = fs::temp_directory_path();
    if (base.string().size() > 60) base = "/tmp";
    std::string pattern = (base / "zembranox-cups.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    fs::permissions(pattern, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::replace);
    return pattern;
}

bool canConnect(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Spawns `command` with its output appended to `logPath`.
pid_t spawn(std::vector<std::string> command, std::vector<std::string> environment, const fs::path& logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    auto argv = pointers(command);
    auto envp = pointers(environment);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot run " + command[0] + ": " + std::strerror(error));
    return pid;
}

bool waitForExit(pid_t pid, std::chrono::steady_clock::duration timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pollInterval);
    }
}

// Who can print here: a private socket and no password prompts.
std::string cupsdConf(const fs::path& folder, std::size_t requestLimit) {
    return "Listen " + (folder / "cups.sock").string() + "\n" +
           "LimitRequestBody " + std::to_string(requestLimit) + "\n"
           "LogLevel debug\n"
           "Browsing No\n"
           "BrowseLocalProtocols none\n"
           "DefaultAuthType None\n"
           "WebInterface No\n"
           "<Policy default>\n"
           "  <Limit All>\n"
           "    Order deny,allow\n"
           "  </Limit>\n"
           "</Policy>\n";
}

// Everything the scheduler keeps or writes stays in the folder. The temporary
// folder is in the spool, where the scheduler gives it to its filters' user.
std::string cupsFilesConf(const fs::path& folder) {
    const std::pair<const char*, const char*> places[] = {
        {"ServerRoot", "root"},         {"RequestRoot", "spool"},        {"TempDir", "spool/tmp"},
        {"CacheDir", "cache"},          {"StateDir", "state"},           {"ServerBin", "bin"},
        {"ServerKeychain", "ssl"},      {"AccessLog", "log/access_log"}, {"ErrorLog", "log/error_log"},
        {"PageLog", "log/page_log"},    {"Printcap", "printcap"},
    };
    std::string conf;
    for (const auto& [directive, place] : places)
        conf += std::string(directive) + " " + (folder / place).string() + "\n";
    return conf + "SystemGroup root\nFileDevice No\n";
}

// Symbolic links in `to` to everything in `from` but `except`.
void linkEntries(const fs::path& from, const fs::path& to, const fs::path& except) {
    if (!fs::is_directory(from)) return;
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != except) fs::create_symlink(entry.path(), to / entry.path().filename());
}

http_t* connectTo(const std::string& socketPath) {
    http_t* http = httpConnect2(socketPath.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (http == nullptr) throw std::runtime_error("cannot reach the scheduler at " + socketPath);
    return http;
}
}  // namespace

std::string PrivateCups::whyUnavailable() {
    if (geteuid() != 0) return "a private CUPS scheduler needs root";
    if (findScheduler().empty()) return "cupsd is not installed (package cups-daemon)";
    return {};
}

std::string PrivateCups::whyNoTextFilter() {
    if (access((fs::path("/usr/lib/cups/filter") / textFilter).c_str(), X_OK) != 0)
        return std::string(textFilter) + " is not installed (package cups-filters)";
    return {};
}

PrivateCups::PrivateCups(const Options& options) : folder_(makeFolder()) {
    try {
        writeConfiguration(options.requestLimit);
        installBackend(options.systemServerBin);
        startScheduler();
        waitForSocket();
        const std::string device = std::string(backendName) + ":" + (folder_ / "capture").string();
        run({"lpadmin", "-p", queueName, "-E", "-v", device, "-m", "raw"});
        run({"lpadmin", "-p", filteredQueueName, "-E", "-v", device, "-P", (folder_ / "paged.ppd").string()});
        if (options.destination != Default::none) makeDefault(options.destination);
    } catch (...) {
        stopScheduler();
        fs::remove_all(folder_);
        throw;
    }
}

PrivateCups::~PrivateCups() {
    stopScheduler();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string PrivateCups::socketPath() const { return (folder_ / "cups.sock").string(); }

std::vector<std::string> PrivateCups::environment() const { return environmentWithSpooler(socketPath()); }

void PrivateCups::useInThisProcess() const { useSpoolerInThisProcess(socketPath()); }

void useNoSchedulerInThisProcess() {
    const std::string nowhere = "/nonexistent-zembranox-spooler/cups.sock";
    setenv("CUPS_SERVER", nowhere.c_str(), 1);
    cupsSetServer(nowhere.c_str());
}

void PrivateCups::makeDefault(Default destination) {
    if (destination == Default::none) throw std::invalid_argument("the default is a queue");
    run({"lpadmin", "-d", destination == Default::queue ? queueName : filteredQueueName});
}

void PrivateCups::stopQueue() { run({"cupsdisable", queueName}); }
void PrivateCups::startQueue() { run({"cupsenable", queueName}); }
void PrivateCups::rejectJobs() { run({"cupsreject", queueName}); }
void PrivateCups::acceptJobs() { run({"cupsaccept", queueName}); }

void PrivateCups::killScheduler() {
    if (scheduler_ <= 0) return;
    kill(scheduler_, SIGKILL);
    waitForExit(scheduler_, stopDeadline);
    scheduler_ = -1;
}

void PrivateCups::freezeScheduler() {
    if (scheduler_ > 0) kill(scheduler_, SIGSTOP);
}

void PrivateCups::thawScheduler() {
    if (scheduler_ > 0) kill(scheduler_, SIGCONT);
}

std::vector<int> PrivateCups::jobStates() const {
    http_t* http = connectTo(socketPath());
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, int>> byId;
    for (int i = 0; i < count; ++i) byId.emplace_back(jobs[i].id, jobs[i].state);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    std::sort(byId.begin(), byId.end());
    std::vector<int> states;
    for (const auto& [id, state] : byId) states.push_back(state);
    return states;
}

int PrivateCups::activeJobs() const {
    const auto states = jobStates();
    return static_cast<int>(std::count_if(states.begin(), states.end(),
                                          [](int state) { return state < IPP_JSTATE_STOPPED; }));
}

bool PrivateCups::waitUntilNoActiveJobs(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (activeJobs() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

std::vector<std::string> PrivateCups::capturedJobs() const {
    std::vector<std::pair<int, fs::path>> files;
    for (const auto& entry : fs::directory_iterator(folder_ / "capture")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("job-")) files.emplace_back(std::stoi(name.substr(4)), entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> jobs;
    for (const auto& [id, path] : files) jobs.push_back(readFile(path));
    return jobs;
}

std::string PrivateCups::log() const {
    return readFile(folder_ / "log" / "error_log") + readFile(folder_ / "log" / "commands");
}

void PrivateCups::writeConfiguration(std::size_t requestLimit) const {
    for (const char* dir : {"root", "spool/tmp", "cache", "state", "ssl", "log", "capture", "bin/backend"})
        fs::create_directories(folder_ / dir);
    writeFile(folder_ / "cupsd.conf", cupsdConf(folder_, requestLimit));
    writeFile(folder_ / "paged.ppd", filteredQueuePpd);
    writeFile(folder_ / "cups-files.conf", cupsFilesConf(folder_));
}

// A private ServerBin: the machine's filters and the rest linked in, and a
// backend folder of its own holding only the capture backend, so nothing is
// written through a link. Root-owned and 0700, the scheduler runs it as root.
void PrivateCups::installBackend(const fs::path& system) const {
    const fs::path bin = folder_ / "bin";
    linkEntries(system, bin, "backend");
    const fs::path backend = bin / "backend" / backendName;
    writeFile(backend, backendScript);
    fs::permissions(backend, fs::perms::owner_all, fs::perm_options::replace);
}

void PrivateCups::startScheduler() {
    scheduler_ = spawn({findScheduler(), "-f", "-c", (folder_ / "cupsd.conf").string(), "-s",
                        (folder_ / "cups-files.conf").string()},
                       environment(), folder_ / "log" / "cupsd");
}

void PrivateCups::waitForSocket() {
    const auto deadline = std::chrono::steady_clock::now() + startDeadline;
    while (!canConnect(socketPath())) {
        int status = 0;
        if (waitpid(scheduler_, &status, WNOHANG) == scheduler_) {
            scheduler_ = -1;
            throw std::runtime_error("cupsd exited at start:\n" + readFile(folder_ / "log" / "cupsd") + log());
        }
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("cupsd did not open its socket in time:\n" + log());
        std::this_thread::sleep_for(pollInterval);
    }
}

void PrivateCups::stopScheduler() {
    if (scheduler_ <= 0) return;
    kill(scheduler_, SIGTERM);
    if (!waitForExit(scheduler_, stopDeadline)) {
        kill(scheduler_, SIGKILL);
        waitForExit(scheduler_, stopDeadline);
    }
    scheduler_ = -1;
}

void PrivateCups::run(const std::vector<std::string>& command) const {
    const pid_t pid = spawn(command, environment(), folder_ / "log" / "commands");
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string line;
        for (const auto& word : command) line += word + " ";
        throw std::runtime_error("failed: " + line + "\n" + log());
    }
}

}  // namespace zembranox::testing
