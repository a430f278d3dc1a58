// script_outputs_test.cpp -- where "snap" and "state" may write: a FIFO that
// nothing reads is a failed write at once, not a wait for ever; a FIFO with
// a reader, a pipe and a terminal (through /dev/stdout) are written whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/converter/run_process.h"
#include "tests/support/script_run.h"

namespace fs = std::filesystem;

namespace {

// Long enough for any run of a few lines on a loaded machine; a run that
// waits for a reader for ever is killed then (status 128 + SIGALRM).
constexpr unsigned HANG_SECONDS = 10;

// A 32 x 32 object: its state report is tens of kilobytes, more than a
// small pipe holds.
const std::string LARGE_OBJECT = "wait 1\nkey F4\ntype 32\nkey ENTER\ntype 32\nkey ENTER\nwait 1\n";

// Reads a FIFO on a thread of its own while a run writes into it, through a
// pipe of one page, so that the writer fills it again and again. The test
// holds a write end too until Finish, so the reader waits for the run
// instead of finding the end before it starts.
class FifoReader {
public:
    explicit FifoReader(const fs::path& path) {
        readEnd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        heldEnd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (readEnd_ < 0 || heldEnd_ < 0) return;
        fcntl(readEnd_, F_SETFL, 0);
        fcntl(readEnd_, F_SETPIPE_SZ, 4096);
        // Room made beforehand: the thread only reads, so a fork meanwhile
        // finds no lock of the allocator held.
        bytes_.resize(1 << 20);
        thread_ = std::thread([this] {
            ssize_t got = 0;
            while (size_ < bytes_.size() && (got = read(readEnd_, bytes_.data() + size_, bytes_.size() - size_)) > 0)
                size_ += static_cast<size_t>(got);
        });
    }
    ~FifoReader() { Finish(); }
    bool Opened() const { return readEnd_ >= 0 && heldEnd_ >= 0; }
    // Everything the run wrote; call once the run has ended.
    std::string Finish() {
        if (heldEnd_ >= 0) close(heldEnd_);
        heldEnd_ = -1;
        if (thread_.joinable()) thread_.join();
        if (readEnd_ >= 0) close(readEnd_);
        readEnd_ = -1;
        return bytes_.substr(0, size_);
    }

private:
    int readEnd_ = -1;
    int heldEnd_ = -1;
    std::string bytes_;
    size_t size_ = 0;
    std::thread thread_;
};

const std::string PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

}  // namespace

// Each output, now or at the exit, into a FIFO that no process reads: the
// run ends at once with the line's message and status 2, as for any output
// that cannot be written, and the FIFO stays as it was.
TEST(ScriptOutputs, AFifoThatNothingReadsIsAFailedWrite) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"state PIPE", "quaderna: script line 2: cannot write PIPE: nothing reads that pipe\n"},
        {"snap PIPE", "quaderna: script line 2: cannot create PIPE: nothing reads that pipe\n"},
        {"snap PIPE pointer", "quaderna: script line 2: cannot create PIPE: nothing reads that pipe\n"},
        {"state PIPE at-exit", "quaderna: script line 2: cannot write PIPE: nothing reads that pipe\n"},
        {"snap PIPE at-exit", "quaderna: script line 2: cannot create PIPE: nothing reads that pipe\n"},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        ASSERT_EQ(mkfifo((folder / "PIPE").c_str(), 0644), 0);
        WriteWholeFile(folder / "script.txt", std::string("wait 1\n") + c.line + "\nwait 1\nstate after.json\n");
        const ScriptResult run = RunQuaderna(folder, {"--script", "script.txt"}, {.seconds = HANG_SECONDS});
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.errors, c.message) << c.line;
        EXPECT_TRUE(fs::is_fifo(folder / "PIPE")) << c.line;
        const bool atExit = std::string(c.line).find("at-exit") != std::string::npos;
        EXPECT_EQ(fs::exists(folder / "after.json"), atExit) << c.line << ": the run goes no further";
    }
}

// A FIFO that a process reads gets every byte, the largest state included.
TEST(ScriptOutputs, AFifoWithAReaderIsWrittenWhole) {
    WorkFolder folder;
    ASSERT_EQ(mkfifo((folder / "PIPE").c_str(), 0644), 0);
    FifoReader reader(folder / "PIPE");
    ASSERT_TRUE(reader.Opened());
    WriteWholeFile(folder / "script.txt", LARGE_OBJECT + "state PIPE\nstate file.json\nsnap PIPE\nsnap file.png\n");
    const ScriptResult run = RunQuaderna(folder, {"--script", "script.txt"}, {.seconds = HANG_SECONDS});
    const std::string piped = reader.Finish();
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string state = ReadWholeFile(folder / "file.json");
    EXPECT_GT(state.size(), 20000u);
    EXPECT_TRUE(piped == state + ReadWholeFile(folder / "file.png")) << piped.size() << " bytes through the pipe";
}

// "/dev/stdout" is the program's standard output, whatever it is: a pipe,
// or a terminal (script(1) gives the run one).
TEST(ScriptOutputs, StandardOutputIntoAPipeOrATerminal) {
    WorkFolder folder;
    WriteWholeFile(folder / "state.txt", LARGE_OBJECT + "state /dev/stdout\nstate file.json\n");
    const ProcessResult piped =
        RunProcess(QUADERNA_TEST_BINARY, {"--script", "state.txt"}, folder.path.string(), "", InputKind::Text);
    ASSERT_EQ(piped.status, 0) << piped.output.substr(0, 200);
    EXPECT_TRUE(piped.output == ReadWholeFile(folder / "file.json")) << "standard output and error together";
    EXPECT_EQ(nlohmann::json::parse(piped.output)["baseX"], 32);

    WriteWholeFile(folder / "snap.txt", "wait 1\nsnap /dev/stdout\n");
    const ProcessResult snap =
        RunProcess(QUADERNA_TEST_BINARY, {"--script", "snap.txt"}, folder.path.string(), "", InputKind::Text);
    ASSERT_EQ(snap.status, 0) << snap.output.substr(0, 200);
    EXPECT_EQ(snap.output.substr(0, PNG_SIGNATURE.size()), PNG_SIGNATURE);

    if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "no script(1) for a terminal";
    const std::string command = std::string("'") + QUADERNA_TEST_BINARY + "' --script state.txt";
    const ProcessResult terminal =
        RunProcess("/usr/bin/script", {"-qec", command, "/dev/null"}, folder.path.string(), "", InputKind::Text);
    ASSERT_EQ(terminal.status, 0) << terminal.output.substr(0, 200);
    // The terminal ends the line with a carriage return too.
    EXPECT_NE(terminal.output.find("\"screenMode\":\"graphics320\""), std::string::npos);
    EXPECT_NE(terminal.output.find("\"baseX\":32"), std::string::npos);
}
