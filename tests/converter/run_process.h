// run_process.h -- runs a program in a directory with given arguments and input.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

struct ProcessResult {
    std::string output;      // standard output and standard error together
    int status = -1;         // exit status, or -1 when the program did not exit normally
    long peakKilobytes = 0;  // the program's peak resident set (ru_maxrss)
};

enum class InputKind { Text, Closed };

// Runs `program` with `arguments` in `directory`. Standard input is `input`
// (InputKind::Text) or closed altogether (InputKind::Closed).
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& directory, const std::string& input,
                                InputKind kind = InputKind::Text) {
    ProcessResult result;
    int inPipe[2], outPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        if (kind == InputKind::Closed) {
            close(STDIN_FILENO);
        } else {
            dup2(inPipe[0], STDIN_FILENO);
        }
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(outPipe[1], STDERR_FILENO);
        close(inPipe[0]);
        close(inPipe[1]);
        close(outPipe[0]);
        close(outPipe[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    if (!input.empty()) {
        const ssize_t written = write(inPipe[1], input.data(), input.size());
        (void)written;
    }
    close(inPipe[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(outPipe[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
    close(outPipe[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}
