#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pf {

// One run of another program. The arguments go to it as they are: no shell ever sees them.
struct ProcessRun
{
    std::string program; // a path, or a bare name looked up on PATH
    std::vector<std::string> args;
    // Added to (or replacing in) the inherited environment; secrets travel this way, never as
    // arguments, which every user of the machine can read.
    std::vector<std::pair<std::string, std::string>> env;
    std::string input; // written to the program's standard input, which is then closed
    int timeoutMs = 30000;
};

struct ProcessResult
{
    bool started = false;
    bool timedOut = false; // the program was killed after timeoutMs
    bool crashed = false;
    int exitCode = -1;
    std::string output; // standard output as bytes; standard error is discarded

    bool ok() const { return started && !timedOut && !crashed && exitCode == 0; }
};

// Runs the program, waits for it at most timeoutMs and captures its standard output.
ProcessResult runProcess(const ProcessRun &run);

// Starts the program without waiting for it; false when it could not be started.
bool startDetached(const std::string &program, const std::vector<std::string> &args,
                   const std::string &workingDir = {});

// A child program whose end its owner hears of, in the event loop. A relative program name
// is taken from the program folder, never from the search path. The arguments and the extra
// environment go to it as they are; its output goes where the owner's goes.
class ChildProcess
{
public:
    using Ended = std::function<void(int exitCode, bool crashed)>;

    ChildProcess();
    // A child still running is left to run on.
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // False when it could not be started (or one still runs); ended is not called then.
    bool start(const std::string &program, const std::vector<std::string> &args,
               const std::vector<std::pair<std::string, std::string>> &env, Ended ended);
    bool isRunning() const;
    long long processId() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pf
