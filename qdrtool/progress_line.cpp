// progress_line.cpp -- result and message lines around an updating progress line.
#include "qdrtool/progress_line.h"

#include <unistd.h>

#include <cmath>

namespace {

using Clock = std::chrono::steady_clock;

// "2 s", "1 min 5 s".
std::string Duration(double seconds) {
    // Rounded up, so a part of a second counts as a whole one: 64.2 becomes 65 and shows as 1 min
    // 5 s. Minutes run on past 60: 3700 gives 61 min 40 s.
    const long whole = static_cast<long>(std::ceil(seconds));
    if (whole < 60) return std::to_string(whole) + " s";
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

}  // namespace

ProgressLine::ProgressLine(int total, bool forced)
    : total_(total), forced_(forced), terminal_(isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}

void ProgressLine::Say(FILE* out, const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Kept now, because ClearLocked resets drawn_.
    const bool redraw = drawn_;
    ClearLocked();
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    // Flushed before the redraw, so that a buffered line cannot come out after the progress line.
    std::fflush(out);
    if (redraw) DrawLocked();
}

void ProgressLine::Done(int done) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored even when nothing is drawn, so that a later redraw from Say shows the current count.
    done_ = done;
    if (finished_) return;
    const Clock::time_point now = Clock::now();
    const bool wanted = forced_ || (terminal_ && (total_ > 1 || now - start_ > std::chrono::seconds(1)));
    // A drawn line waits 100 ms for its next redraw, except at the last file, so that the final
    // count is shown.
    if (!wanted || (drawn_ && now - lastDraw_ < std::chrono::milliseconds(100) && done_ < total_)) return;
    DrawLocked();
}

void ProgressLine::Finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    ClearLocked();
    // From here on Done draws nothing, and Say finds no line to restore.
    finished_ = true;
}

void ProgressLine::DrawLocked() {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    std::string line = std::to_string(done_) + " of " + std::to_string(total_) + " files";
    if (done_ > 0 && seconds > 0) {
        // The average since the start: 30 of 90 files in 10 s is 3 a second, 20 s left.
        const double rate = done_ / seconds;
        line += ", " + std::to_string(static_cast<long>(rate + 0.5)) + " a second";
        if (done_ < total_) line += ", " + Duration((total_ - done_) / rate) + " left";
    }
    // Carriage return, the line, and the rest of the old one erased.
    std::fprintf(stderr, "\r%s\033[K", line.c_str());
    std::fflush(stderr);
    drawn_ = true;
    lastDraw_ = Clock::now();
}

void ProgressLine::ClearLocked() {
    if (!drawn_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
}
