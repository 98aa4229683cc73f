// The time from starting the program without a command line to its login window mapped on the X display,
// against a Qt Widgets program that maps one window, in alternating rounds of one run. Needs an X display
// (e.g. xvfb-run -a build/release/bench/startup/bench_startup [rounds]).
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Milliseconds from the start of `program` to the mapping of its top-level window titled `title`; the program
// is ended then. Negative when it ended first.
double startToMapped(xcb_connection_t* c, const char* program, const std::string& title)
{
    const Clock::time_point start = Clock::now();
    const pid_t child = launch(program);
    double elapsed = -1;
    pollfd display{xcb_get_file_descriptor(c), POLLIN, 0};
    while (elapsed < 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (waitpid(child, nullptr, WNOHANG) == child)
                return -1;
            poll(&display, 1, 100);
            continue;
        }
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (mapped && windowTitle(c, window) == title)
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return elapsed;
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
    std::vector<double> program;
    std::vector<double> hello;
    // One round of each first, unmeasured: both start from a warm file cache.
    startToMapped(x.c, BRENVAT_PROGRAM, "Control de Acceso");
    startToMapped(x.c, BRENVAT_HELLO, "Hola");
    for (int round = 0; round < rounds; ++round) {
        hello.push_back(startToMapped(x.c, BRENVAT_HELLO, "Hola"));
        program.push_back(startToMapped(x.c, BRENVAT_PROGRAM, "Control de Acceso"));
        std::printf("round %d: hello %.1f ms, program %.1f ms\n", round + 1, hello.back(), program.back());
    }
    if (std::min(*std::min_element(program.begin(), program.end()), *std::min_element(hello.begin(), hello.end()))
        < 0) {
        std::fprintf(stderr, "a program ended before its window showed\n");
        return 1;
    }
    const double p = median(program);
    const double h = median(hello);
    std::printf("start to the login window mapped: median %.1f ms; hello-world %.1f ms; ratio %.2f\n", p, h, p / h);
    return 0;
}
