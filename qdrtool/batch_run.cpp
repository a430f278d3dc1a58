// batch_run.cpp -- the pool of threads over a verb's inputs, the outputs
// written in steps that sync them together, and the lines of the run.
#include "qdrtool/batch_run.h"

#include <sched.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>

#include "objfile/file_access.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/progress_line.h"
#include "qdrtool/standard_streams.h"

namespace {

std::string Refusal(const char* verbName, const std::string& file, const std::string& reason) {
    return std::string("qdrtool: ") + verbName + ": " + file + ": " + reason;
}

// What became of one input between the steps.
struct Pending {
    bool refused = false;
    std::vector<StagedFile> staged;
    bool toStandardOutput = false;        // one of its files is "-"
    std::vector<uint8_t> standardOutput;  // that file's bytes
    std::vector<std::string> results;     // "NAME: facts"
    std::vector<std::string> notes;
    std::string shown;
};

// Calls work(i) for i in 0..count-1 on up to `threads` threads, and tick()
// on the calling thread about ten times a second until all are done.
void RunOnPool(size_t count, int threads, const std::function<void(size_t)>& work, const std::function<void()>& tick) {
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    auto worker = [&] {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        finished.notify_all();
    };
    const size_t wanted = std::min<size_t>(static_cast<size_t>(std::max(1, threads)), count);
    std::vector<std::thread> pool;
    for (size_t t = 0; t < wanted; ++t) {
        std::lock_guard<std::mutex> lock(mutex);
        try {
            pool.emplace_back(worker);
            ++running;
        } catch (const std::system_error&) {
            break;  // fewer threads than asked do the same work
        }
    }
    if (pool.empty()) {
        running = 1;
        worker();
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
            lock.unlock();
            tick();
            lock.lock();
        }
    }
    for (std::thread& thread : pool) thread.join();
}

// Lets an input start only while its estimate fits beside those of the
// inputs being worked on; one larger than the whole budget starts when
// nothing else runs, and so runs alone. An input that waits holds back
// every later one (in the order the pool hands them out), so a large input
// is never passed by small ones for ever; one that has not yet come to the
// gate (its thread still reading the object's size, or not running at all
// on a busy machine) holds back none.
class MemoryGate {
public:
    explicit MemoryGate(uint64_t budget) : budget_(budget) {}

    // Blocks until input `turn` (0, 1, 2... as the pool hands them out) may start.
    void Enter(size_t turn, uint64_t need) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!waiting_.empty() || !Fits(need)) {
            waiting_.insert(turn);
            changed_.wait(lock, [&] { return *waiting_.begin() == turn && Fits(need); });
            waiting_.erase(waiting_.begin());
            // The next one waiting may fit too.
            if (!waiting_.empty()) changed_.notify_all();
        }
        ++running_;
        used_ += need;
    }
    void Leave(uint64_t need) {
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        used_ -= need;
        if (!waiting_.empty()) changed_.notify_all();
    }

private:
    bool Fits(uint64_t need) const { return running_ == 0 || (used_ <= budget_ && need <= budget_ - used_); }

    std::mutex mutex_;
    std::condition_variable changed_;
    const uint64_t budget_;
    uint64_t used_ = 0;  // within budget_, unless one input larger than it runs alone
    int running_ = 0;
    std::set<size_t> waiting_;  // the turns waiting to start
};

// After an input this large, the memory its thread freed is given back to
// the system at once: each thread allocates from an arena of its own, which
// keeps what it freed, so that otherwise every thread that ever worked on a
// large input would keep its peak, whatever the budget says. Small inputs
// keep theirs for the next, which spares them the page faults.
constexpr uint64_t GIVE_BACK_AFTER = uint64_t{64} << 20;

void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Clears a host folder of the temporary files of runs that ended early, the
// first time this process writes there (a watch's later exports do not look
// again), with one line saying how many. Called from RunBatch's thread only.
void ClearLeftovers(const char* verbName, const std::string& hostDirectory, ProgressLine& lines) {
    static std::set<std::string> cleared;
    if (!cleared.insert(hostDirectory).second) return;
    const int removed = RemoveLeftoverTemporaries(hostDirectory);
    if (removed > 0)
        lines.Say(stderr,
                  Refusal(verbName, hostDirectory,
                          "removed " + std::to_string(removed) +
                              (removed == 1 ? " temporary file" : " temporary files") + " of runs that ended early"));
}

// Makes one input's files and stages them; a refusal is said at once.
void MakeOne(const char* verbName, const VerbJob& job, const BatchItem& item, Pending& pending, ProgressLine& lines) {
    try {
        VerbResult result =
            item.joined.empty() ? job.Run(item.input, item.outputs) : job.RunJoined(item.joined, item.outputs);
        std::vector<FileContents> files;
        for (OutputFile& file : result.files) {
            pending.results.push_back(file.contents.path + ": " + file.facts);
            if (IsStandardStream(file.contents.path)) {
                // Never staged: standard output is written at the end, in
                // the place of the result lines.
                pending.toStandardOutput = true;
                pending.standardOutput = std::move(file.contents.bytes);
                continue;
            }
            files.push_back(std::move(file.contents));
        }
        if (!files.empty()) pending.staged = StageOutputFiles(files, result.guarded);
        pending.notes = std::move(result.notes);
        pending.shown = std::move(result.shown);
        return;
    } catch (const InputError& error) {
        lines.Say(stderr, Refusal(verbName, error.file, error.what()));
    } catch (const std::bad_alloc&) {
        lines.Say(stderr, Refusal(verbName, item.input, "not enough memory"));
    } catch (const std::exception& error) {
        // Nothing else is expected; on a worker thread it must not end the
        // run, so it refuses this input alone.
        lines.Say(stderr, Refusal(verbName, item.input, error.what()));
    }
    pending = Pending{};
    pending.refused = true;
}

}  // namespace

int ProcessorCount() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

std::string SummaryLine(const BatchCounts& counts) {
    const long long files = static_cast<long long>(counts.written) + counts.refused;
    // Plain numbers, so that scripts read the line without knowing a locale.
    return std::to_string(files) + (files == 1 ? " file: " : " files: ") + std::to_string(counts.written) +
           " written, " + std::to_string(counts.refused) + " refused";
}

BatchCounts RunBatch(const char* verbName, const VerbJob& job, const std::vector<BatchItem>& items,
                     const BatchSettings& settings, const std::vector<BatchItem>& others) {
    // Every input and output is looked for without regard to case, most of
    // them in the same few folders: each folder is read once for the run,
    // not once a name (objfile/host_path.h says what that may miss).
    const FolderListingCache listings;
    ProgressLine lines(static_cast<int>(items.size()), settings.progress);
    std::vector<Pending> pending(items.size());
    std::atomic<int> done{0};
    const auto tick = [&] { lines.Done(done); };

    // No input writes over another's files, however the names reach them.
    const std::vector<OutputRefusal> refusals = CheckRunOutputs(
        items, others,
        [&](size_t count, const std::function<void(size_t)>& work) { RunOnPool(count, settings.jobs, work, tick); });
    std::vector<size_t> toMake;
    for (size_t i = 0; i < items.size(); ++i) {
        if (refusals[i].reason.empty()) {
            toMake.push_back(i);
            continue;
        }
        lines.Say(stderr, Refusal(verbName, refusals[i].file, refusals[i].reason));
        pending[i].refused = true;
        lines.Done(++done);
    }
    // The folders written into are cleared before their files are staged, so
    // that what the leftovers took of the disk is there for them; a folder
    // that a link leads to is known once its file is staged.
    std::set<std::string> folders;
    for (size_t i : toMake)
        for (const std::string& output : items[i].outputs) folders.insert(DirectoryPart(output));
    for (const std::string& folder : folders) {
        std::string host;
        if (FindHostPath(folder.empty() ? "." : folder, host)) ClearLeftovers(verbName, host, lines);
    }

    // Every input made and its files staged, unsynced, N at a time, as many
    // as the memory budget lets.
    MemoryGate gate(settings.memoryBudget);
    RunOnPool(
        toMake.size(), settings.jobs,
        [&](size_t turn) {
            const size_t i = toMake[turn];
            uint64_t need = SMALL_JOB_MEMORY;
            try {
                need = job.MemoryEstimate(items[i].joined.empty() ? items[i].input : items[i].joined.front());
            } catch (const std::exception&) {
                // an input that cannot even be looked at is refused by Run
            }
            gate.Enter(turn, need);
            MakeOne(verbName, job, items[i], pending[i], lines);
            if (need >= GIVE_BACK_AFTER) GiveBackFreedMemory();
            gate.Leave(need);
            lines.Done(++done);
        },
        tick);

    // Then all of them synced together, which lets the disk take them in
    // one sweep rather than one file at a time.
    std::vector<std::pair<size_t, size_t>> files;  // (input, staged file)
    for (size_t i = 0; i < pending.size(); ++i)
        for (size_t f = 0; f < pending[i].staged.size(); ++f) {
            files.emplace_back(i, f);
            ClearLeftovers(verbName, pending[i].staged[f].directory, lines);
        }
    std::vector<std::string> syncFailures(files.size());
    RunOnPool(
        files.size(), settings.jobs,
        [&](size_t k) {
            std::string message;
            if (!SyncStagedFile(pending[files[k].first].staged[files[k].second], message))
                syncFailures[k] = message.empty() ? "cannot sync" : message;
        },
        tick);
    for (size_t k = 0; k < files.size(); ++k) {
        Pending& p = pending[files[k].first];
        if (syncFailures[k].empty() || p.refused) continue;
        lines.Say(stderr, Refusal(verbName, p.staged[files[k].second].programPath, "cannot write: " + syncFailures[k]));
        DiscardStagedFiles(p.staged);
        p.refused = true;
    }

    // A file for standard output goes there before the input's other files
    // are renamed into place, so that when it cannot be written they stay
    // as they were. The progress line, on standard error, is put away first.
    for (Pending& p : pending) {
        if (p.refused || !p.toStandardOutput) continue;
        lines.Finish();
        std::string message;
        if (WriteStandardOutput(p.standardOutput, message)) continue;
        lines.Say(stderr, Refusal(verbName, STANDARD_STREAM, "cannot write: " + message));
        DiscardStagedFiles(p.staged);
        p.refused = true;
    }

    // The renames, input by input (on the pool too: they wait on the disk
    // less than on the checks before them), and each folder synced once
    // after them.
    std::vector<std::string> commitFailures(pending.size());
    RunOnPool(
        pending.size(), settings.jobs,
        [&](size_t i) {
            Pending& p = pending[i];
            std::string failedPath, message;
            if (!p.refused && !CommitStagedFiles(p.staged, failedPath, message))
                commitFailures[i] = Refusal(verbName, failedPath, "cannot write: " + message);
        },
        tick);
    BatchCounts counts;
    std::set<std::string> directories;
    for (size_t i = 0; i < pending.size(); ++i) {
        Pending& p = pending[i];
        if (!commitFailures[i].empty()) {
            lines.Say(stderr, commitFailures[i]);
            p.refused = true;
        }
        if (p.refused) {
            ++counts.refused;
            continue;
        }
        ++counts.written;
        for (const StagedFile& file : p.staged) directories.insert(file.directory);
    }
    for (const std::string& directory : directories) SyncDirectory(directory);

    // Only now is each file durable, so only now is it said. When standard
    // output holds a file, it holds that alone: the result lines go to
    // standard error instead.
    bool standardOutputTaken = false;
    for (const BatchItem& item : items)
        for (const std::string& output : item.outputs) standardOutputTaken |= IsStandardStream(output);
    FILE* const resultLines = standardOutputTaken ? stderr : stdout;
    std::vector<ShownText> shown;
    for (size_t i = 0; i < pending.size(); ++i) {
        Pending& p = pending[i];
        if (p.refused) continue;
        if (!p.shown.empty()) shown.push_back({items[i].input, std::move(p.shown)});
        if (!settings.quiet) {
            if (settings.oneLine && p.results.size() > 1) p.results.resize(1);
            for (const std::string& line : p.results) lines.Say(resultLines, line);
        }
        for (const std::string& note : p.notes) lines.Say(stderr, Refusal(verbName, items[i].input, note));
    }
    if (!shown.empty()) {
        std::string text = job.ShownTogether(shown);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        lines.Say(stdout, text);
    }
    lines.Finish();
    return counts;
}
