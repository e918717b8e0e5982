#include "platform/job_control.hpp"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace zembranox::platform {

namespace {
// The parent of `pid` as /proc has it; 0 when it cannot be read.
pid_t parentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state and the parent follow the command name, which ends at the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    char state = 0;
    long parent = 0;
    std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent);
    return static_cast<pid_t>(parent);
}
}  // namespace

// A group is held when one of its processes has a parent in another group of
// the same session: the shell that started the job. Our own line of parents
// is where that shell is.
bool processGroupCanStop() {
    const pid_t group = getpgrp();
    pid_t pid = getppid();
    while (pid > 0 && getpgid(pid) == group) pid = parentOf(pid);
    return pid > 0 && getsid(pid) == getsid(0);
}

void stopProcessGroup() {
    struct sigaction stop {}, previous {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &previous);
    // The stop takes effect before kill returns, and lasts until SIGCONT.
    kill(0, SIGTSTP);
    sigaction(SIGTSTP, &previous, nullptr);
}

}  // namespace zembranox::platform
