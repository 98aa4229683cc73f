// The time from starting the program without a command line to its login window mapped on the X display,
// against a Qt Widgets program that maps one window, in alternating rounds of one run. Needs an X display
// (e.g. xvfb-run -a build/release/bench/startup/bench_startup [rounds]). Beside the elapsed time it gives the
// processor time each program had used by then (every thread), which other work on a busy machine disturbs less.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct XConnection {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ~XConnection() { xcb_disconnect(c); }
};

std::string windowTitle(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                          &std::free);
    if (!reply)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

// Milliseconds of processor time the process's threads have run so far (Linux scheduler statistics).
double processorMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    struct Closer {
        void operator()(DIR* dir) const { closedir(dir); }
    };
    const std::unique_ptr<DIR, Closer> dir(opendir(tasks.c_str()));
    double nanoseconds = 0;
    while (dir) {
        const dirent* entry = readdir(dir.get());
        if (!entry)
            break;
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stats(tasks + "/" + entry->d_name + "/schedstat");
        double running = 0;
        if (stats >> running)
            nanoseconds += running;
    }
    return nanoseconds / 1e6;
}

struct Start {
    double elapsedMs = -1;
    double processorMs = -1;
};

pid_t launch(const char* program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// From the start of `program` to the mapping of its top-level window titled `title`; the program is ended then.
// Negative when it ended first.
Start startToMapped(xcb_connection_t* c, const char* program, const std::string& title)
{
    const Clock::time_point start = Clock::now();
    const pid_t child = launch(program);
    Start result;
    pollfd display{xcb_get_file_descriptor(c), POLLIN, 0};
    while (result.elapsedMs < 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (waitpid(child, nullptr, WNOHANG) == child)
                return {};
            poll(&display, 1, 100);
            continue;
        }
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (mapped && windowTitle(c, window) == title) {
            result.elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            result.processorMs = processorMs(child);
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 9;
    XConnection x;
    if (xcb_connection_has_error(x.c)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x.c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x.c);

    // The demo's files beside the program, as scripts/run.sh puts them, so the login lists its connection.
    if (std::system("\"" BRENVAT_DEMO_FILES "\" >/dev/null") != 0) {
        std::fprintf(stderr, "could not prepare the demo files\n");
        return 1;
    }
    std::vector<Start> program;
    std::vector<Start> hello;
    // One round of each first, unmeasured: both start from a warm file cache.
    startToMapped(x.c, BRENVAT_PROGRAM, "Control de Acceso");
    startToMapped(x.c, BRENVAT_HELLO, "Hola");
    for (int round = 0; round < rounds; ++round) {
        hello.push_back(startToMapped(x.c, BRENVAT_HELLO, "Hola"));
        program.push_back(startToMapped(x.c, BRENVAT_PROGRAM, "Control de Acceso"));
        if (hello.back().elapsedMs < 0 || program.back().elapsedMs < 0) {
            std::fprintf(stderr, "a program ended before its window showed\n");
            return 1;
        }
        std::printf("round %d: hello %.1f ms (processor %.1f ms), program %.1f ms (processor %.1f ms)\n", round + 1,
                    hello.back().elapsedMs, hello.back().processorMs, program.back().elapsedMs,
                    program.back().processorMs);
    }
    const auto medianOf = [](const std::vector<Start>& starts, double Start::*figure) {
        std::vector<double> values;
        for (const Start& start : starts)
            values.push_back(start.*figure);
        return median(values);
    };
    const double p = medianOf(program, &Start::elapsedMs);
    const double h = medianOf(hello, &Start::elapsedMs);
    std::printf("start to the login window mapped: median %.1f ms; hello-world %.1f ms; ratio %.2f\n", p, h, p / h);
    const double pp = medianOf(program, &Start::processorMs);
    const double hp = medianOf(hello, &Start::processorMs);
    std::printf("processor time by then: median %.1f ms; hello-world %.1f ms; ratio %.2f\n", pp, hp, pp / hp);
    return 0;
}
