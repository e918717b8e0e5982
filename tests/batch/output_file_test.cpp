// Where zembranox-batch puts its rows when started oddly: with standard
// descriptors closed, -o through links and onto files that have a mode, an
// owner or other names, under a file-size limit, and onto long names.
#include "batch_process.hpp"
#include "output_text.hpp"
#include "worked_example_row.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace zembranox::batch {
namespace {

namespace fs = std::filesystem;
using testing::BatchFolder;
using testing::Finished;
using testing::lines;
using testing::workedExample;
using testing::workedFigures;

const std::string header = "id,principal,rate,months,yield,price\n";
const std::string loans = header + "a," + workedExample + "\nb,100000,9.5,300,8.375,105000\n";
const std::string firstOutputLine =
    "id,principal,rate,months,yield,price,payment,yield_no_prepay,yield_two_payments,outcome,implied_prepay,"
    "trials,message";

// A descriptor the caller closed is not one the tool may open a file on:
// messages must not land in the output, nor a file be read as standard input.
TEST(OutputFile, ClosedStandardDescriptorsTakeNoFile) {
    BatchFolder folder;
    folder.write("loans.csv", loans);
    const Finished noErrors = folder.run({"-o", "out.csv"}, loans, {.closed = {2}});
    EXPECT_EQ(noErrors.status, 1);
    EXPECT_EQ(lines(folder.read("out.csv")).at(0), firstOutputLine);
    EXPECT_EQ(lines(folder.read("out.csv")).size(), 3u);

    const Finished noInput = folder.run({"-", "loans.csv"}, "", {.closed = {0}});
    EXPECT_EQ(noInput.status, 2);
    EXPECT_EQ(noInput.err, "zembranox-batch: standard input: no header row\n");

    // Rows written nowhere are not a success.
    folder.write("good.csv", header + "a," + workedExample + "\n");
    const Finished noOutput = folder.run({"good.csv"}, "", {.closed = {1}});
    EXPECT_EQ(noOutput.status, 2);
    EXPECT_EQ(noOutput.err, "zembranox-batch: standard output: cannot write: Bad file descriptor\n");
}

// The link stays a link and its target gets the rows, its temporary file
// made beside the target, not beside the link.
TEST(OutputFile, ALinkIsWrittenThrough) {
    BatchFolder folder;
    folder.write("loans.csv", loans);
    fs::create_directory(folder.path() / "kept");
    folder.write("kept/out.csv", "an earlier run\n");
    fs::create_symlink("kept/out.csv", folder.path() / "link.csv");
    fs::create_symlink("kept/new.csv", folder.path() / "dangling.csv");
    for (const char* link : {"link.csv", "dangling.csv"}) {
        const Finished run = folder.run({"-o", link, "loans.csv"});
        EXPECT_EQ(run.status, 1) << link;
        EXPECT_TRUE(fs::is_symlink(folder.path() / link)) << link;
    }
    EXPECT_EQ(lines(folder.read("kept/out.csv")).at(0), firstOutputLine);
    EXPECT_EQ(folder.read("kept/new.csv"), folder.read("kept/out.csv"));
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"dangling.csv", "kept", "link.csv", "loans.csv"}));
    std::vector<std::string> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path() / "kept")) {
        kept.push_back(entry.path().filename().string());
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"new.csv", "out.csv"}));
}

// Standard output named as a file is standard output, written in place.
TEST(OutputFile, DevStdoutIsStandardOutput) {
    BatchFolder folder;
    folder.write("loans.csv", loans);
    const Finished run = folder.run({"-o", "/dev/stdout", "loans.csv"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(lines(run.out).size(), 3u) << run.out;
    EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

// A replaced file keeps its mode, its owner where the run may set it, and
// its other names.
TEST(OutputFile, AReplacedFileKeepsItsModeOwnerAndLinks) {
    BatchFolder folder;
    folder.write("loans.csv", loans);
    const fs::path out = folder.write("out.csv", "an earlier run\n");
    ::chmod(out.c_str(), 0640);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(out.c_str(), 4321, 4321), 0);
    }
    fs::create_hard_link(out, folder.path() / "twin.csv");
    const Finished run = folder.run({"-o", "out.csv", "loans.csv"});
    EXPECT_EQ(run.status, 1) << run.err;
    struct stat status {};
    ASSERT_EQ(::stat(out.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, 4321u);
    }
    EXPECT_EQ(status.st_nlink, 2u);
    EXPECT_EQ(folder.read("twin.csv"), folder.read("out.csv"));
    EXPECT_EQ(lines(folder.read("out.csv")).size(), 3u);
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"loans.csv", "out.csv", "twin.csv"}));
}

// The rows go into a file with other names in place, once complete; a
// signal that comes while they are copied waits for the copy to end, so the
// file is never part new, part old. The run is signalled as soon as the
// file begins to change; refused loans make many rows quickly.
TEST(OutputFile, ASignalDuringTheCopyIntoALinkedFileWaitsForItsEnd) {
    BatchFolder folder;
    std::string many = header;
    for (int i = 0; i < 300000; ++i) many += std::to_string(i) + ",100000,9.5,59,8.37,105000\n";
    folder.write("loans.csv", many);
    const std::string expected = folder.run({"loans.csv"}).out;
    const std::string before = "an earlier run\n";
    const fs::path out = folder.write("out.csv", before);
    fs::create_hard_link(out, folder.path() / "twin.csv");
    folder.start({"--output", "out.csv", "loans.csv"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    struct stat status {};
    while (::stat(out.c_str(), &status) == 0 && static_cast<std::size_t>(status.st_size) == before.size() &&
           std::chrono::steady_clock::now() < deadline) {
    }
    EXPECT_EQ(folder.stop(SIGTERM), SIGTERM);
    const std::string after = folder.read("out.csv");
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected) << "part new, part old";
    EXPECT_EQ(folder.read("twin.csv"), after);
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"loans.csv", "out.csv", "twin.csv"}));
}

// Past the limit the write fails: the run says so, keeps no half file and
// no temporary one, and the file from before stays.
TEST(OutputFile, AFileSizeLimitFailsTheRunCleanly) {
    BatchFolder folder;
    std::string many = header;
    for (int i = 0; i < 2000; ++i) many += std::to_string(i) + "," + workedExample + "\n";
    folder.write("loans.csv", many);
    folder.write("out.csv", "an earlier run\n");
    const Finished run = folder.run({"-o", "out.csv", "loans.csv"}, "", {.fileSizeLimit = 8192});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zembranox-batch: out.csv: cannot write: File too large\n");
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"loans.csv", "out.csv"}));
    EXPECT_EQ(folder.read("out.csv"), "an earlier run\n");
}

// Up to the longest name a folder takes; a longer one is refused by name.
TEST(OutputFile, NamesUpToTheLongestTheFolderTakes) {
    BatchFolder folder;
    folder.write("loans.csv", header + "a," + workedExample + "\n");
    for (std::size_t length : {248u, 255u}) {
        const std::string name(length, 'n');
        const Finished run = folder.run({"-o", name, "loans.csv"});
        EXPECT_EQ(run.status, 0) << length << ": " << run.err;
        EXPECT_EQ(lines(folder.read(name)).size(), 2u) << length;
        fs::remove(folder.path() / name);
    }
    const std::string tooLong(256, 'n');
    const Finished run = folder.run({"-o", tooLong, "loans.csv"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zembranox-batch: " + tooLong + ": cannot create: File name too long\n");
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"loans.csv"}));
}

}  // namespace
}  // namespace zembranox::batch
