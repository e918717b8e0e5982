#pragma once
// Stopping the program as the terminal's suspend character (Ctrl+Z) stops a
// job: its whole process group, by SIGTSTP. The program reads its keys raw,
// so the terminal never sends that signal itself.

namespace zembranox::platform {

// Whether a shell holds the process group, so that it can be stopped and
// continued. A group that no shell holds (an orphaned one: the program run
// without job control) is never stopped by SIGTSTP.
bool processGroupCanStop();

// Stops the process group and returns once it is continued. SIGTSTP takes its
// default action for the while, whatever handler it has.
void stopProcessGroup();

}  // namespace zembranox::platform
