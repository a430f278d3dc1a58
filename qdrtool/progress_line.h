// progress_line.h -- the lines of a run of many files: result lines on
// standard output, messages on standard error, and one updating progress
// line on standard error that the others never tear.
#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

class ProgressLine {
public:
    // A run of `total` files. The progress line is drawn when `forced`, or
    // when standard error is a terminal and the run has more than one file
    // or has lasted over a second.
    ProgressLine(int total, bool forced);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // One whole line (without its newline) on out, the progress line cleared
    // first and drawn again after it. Safe from any thread.
    void Say(FILE* out, const std::string& line);

    // `done` files are finished; redraws the line at most ten times a second.
    void Done(int done);

    // Clears the line for good, at the end of the run.
    void Finish();

private:
    void DrawLocked();
    void ClearLocked();

    std::mutex mutex_;
    const int total_;
    const bool forced_;
    const bool terminal_;
    int done_ = 0;
    bool drawn_ = false;  // the line is on the screen now
    bool finished_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
};
