#pragma once

#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a child process whose files cannot grow past `limit` bytes, as on a full disk: writes past
// it fail (SIGXFSZ is ignored, so they are not fatal). The result is the child's exit code, which is what
// `body` returned, 98 when it threw and -1 when the child did not end normally.
inline int inChildWithFileSizeLimit(rlim_t limit, const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit files{limit, limit};
        int code = ::setrlimit(RLIMIT_FSIZE, &files) == 0 ? 97 : 96;
        if (code == 97) {
            try {
                code = body();
            } catch (...) {
                code = 98;
            }
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
