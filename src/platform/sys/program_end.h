#pragma once

#include <functional>

namespace sys {

// What ending the program looks like in tests: endProgram throws it instead of ending the process.
// Code that catches everything must let it through.
struct ProgramEnded {
    int code = 0;
};

// Ends the program at once: no window is asked to close. The hooks that are registered run first
// (latest first), then the process ends with `code`.
[[noreturn]] void endProgram(int code = 0);

// Runs `hook` when the program is ended by endProgram, for as long as this object lives.
// Higher layers use it to close connections and write their log before the end.
class ProgramEndHook {
public:
    explicit ProgramEndHook(std::function<void()> hook);
    ~ProgramEndHook();
    ProgramEndHook(const ProgramEndHook&) = delete;
    ProgramEndHook& operator=(const ProgramEndHook&) = delete;

private:
    int id_;
};

// Replaces the final step of endProgram (by default: flush and end the process). The replacement must
// not return; the test runner installs one that throws ProgramEnded.
void setProgramEndAction(std::function<void(int code)> action);

} // namespace sys
