#pragma once
// The --output file, given its name only once it is complete, so a run that
// fails or is interrupted never leaves half a file under that name.
//
// Where the filesystem allows, the rows go to an unnamed file (O_TMPFILE) in
// the destination's folder, linked in at the end: a run ended any way at all,
// SIGKILL too, leaves nothing behind. Elsewhere they go to a temporary name
// beside it, removed when the run fails and on SIGINT, SIGTERM, SIGHUP and
// SIGQUIT. An existing file is replaced by a rename, the catchable signals
// held off between linking the rows to a name and renaming it.
//
// A symbolic link is followed: its target gets the rows, and the link stays.
// A file that is replaced keeps its mode and, where the run may set it, its
// owner; one with other hard links is overwritten in place once the rows are
// complete, so every name sees them, with the catchable signals held off
// while it is: only SIGKILL (or a crash) can then leave it part new, part
// old. A path that names no regular file (a device, a pipe, /dev/stdout and
// the other descriptors under /proc) is written directly: replacing it would
// replace the thing itself.

#include <string>

namespace zembranox::batch {

class OutputFile {
public:
    explicit OutputFile(std::string path);  // StreamError when it cannot be created
    ~OutputFile();                          // removes what it made unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // Everything is written: give the file its name.
    void commit();

private:
    enum class Way { direct, unnamed, named };

    void createUnnamed(const std::string& folder);
    void createNamed();
    void linkIn();
    void copyIntoLinkedFile();

    std::string path_;         // as given, for the messages
    std::string destination_;  // the links followed
    std::string temporary_;    // the named way's temporary file
    Way way_ = Way::direct;
    bool linked_ = false;      // the destination has other hard links
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace zembranox::batch
