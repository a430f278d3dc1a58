// batch_run.cpp -- the pool of threads over a verb's inputs, and the lines of
// the run.
#include "qdrtool/batch_run.h"

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "qdrtool/command_line.h"
#include "qdrtool/output_files.h"
#include "qdrtool/progress_line.h"

namespace {

std::string Refusal(const char* verbName, const std::string& file, const std::string& reason) {
    return std::string("qdrtool: ") + verbName + ": " + file + ": " + reason;
}

// One input, start to end: made, written, said. False when it was refused.
bool RunOne(const char* verbName, const VerbJob& job, const BatchItem& item, const BatchSettings& settings,
            ProgressLine& lines) {
    std::vector<std::string> results;
    std::vector<std::string> notes;
    std::string shown;
    try {
        VerbResult result = job.Run(item.input, item.outputs);
        std::vector<FileContents> files;
        for (OutputFile& file : result.files) {
            results.push_back(file.contents.path + ": " + file.facts);
            files.push_back(std::move(file.contents));
        }
        if (!files.empty()) WriteOutputFiles(files, result.guarded);
        notes = std::move(result.notes);
        shown = std::move(result.shown);
    } catch (const InputError& error) {
        lines.Say(stderr, Refusal(verbName, error.file, error.what()));
        return false;
    } catch (const std::bad_alloc&) {
        lines.Say(stderr, Refusal(verbName, item.input, "not enough memory"));
        return false;
    }
    if (!shown.empty()) {
        if (shown.back() == '\n') shown.pop_back();
        lines.Say(stdout, shown);
    }
    if (!settings.quiet) {
        if (settings.oneLine && results.size() > 1) results.resize(1);
        for (const std::string& line : results) lines.Say(stdout, line);
    }
    for (const std::string& note : notes) lines.Say(stderr, Refusal(verbName, item.input, note));
    return true;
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
    return WithThousands(files) + (files == 1 ? " file: " : " files: ") + WithThousands(counts.written) + " written, " +
           WithThousands(counts.refused) + " refused";
}

BatchCounts RunBatch(const char* verbName, const VerbJob& job, const std::vector<BatchItem>& items,
                     const BatchSettings& settings) {
    ProgressLine lines(static_cast<int>(items.size()), settings.progress);
    std::atomic<size_t> next{0};
    std::atomic<int> written{0}, refused{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;

    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < items.size(); i = next.fetch_add(1)) {
            if (RunOne(verbName, job, items[i], settings, lines))
                ++written;
            else
                ++refused;
            lines.Done(written + refused);
        }
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        finished.notify_all();
    };
    const size_t threads = std::min<size_t>(static_cast<size_t>(std::max(1, settings.jobs)), items.size());
    std::vector<std::thread> pool;
    running = static_cast<int>(threads);
    for (size_t t = 0; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer threads than asked do the same work.
            std::lock_guard<std::mutex> lock(mutex);
            --running;
        }
    }
    if (pool.empty()) {
        running = 1;
        work();
    }
    {
        // The progress line also moves for a single long file.
        std::unique_lock<std::mutex> lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
            lock.unlock();
            lines.Done(written + refused);
            lock.lock();
        }
    }
    for (std::thread& thread : pool) thread.join();
    lines.Finish();
    return {written, refused};
}
