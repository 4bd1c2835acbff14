// The program's start-up, timed from outside: from the moment the process is
// started to the moment its login window is mapped on the X server, against a
// bare Qt Widgets program that shows a window of the same size with one label.
//
//   xvfb-run -a -s '-screen 0 1366x768x24' bench_startup [runs] [program]
//
// (21 runs unless told; the program of this build unless another is named,
// for comparing two builds.)
// It needs an X server without a window manager (a window manager takes the
// map request and maps a frame of its own): Xvfb as above. The two programs
// take turns, after two unmeasured runs of each, so that a machine whose speed
// drifts slows them alike; the ratio is taken pair by pair. The program is
// watched as any X client is, through the server's map notifications on the
// root window: it carries no hook of its own for this.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

struct Mapped {
    double ms = 0;
    int width = 0, height = 0;
};

class Server {
public:
    Server()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "bench_startup: no X server (run it under xvfb-run)\n");
            std::exit(2);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        pidAtom_ = atom("_NET_WM_PID");
    }
    ~Server() { xcb_disconnect(connection_); }

    // Starts the program and waits for a top-level window of its process to
    // be mapped; the process is then ended.
    Mapped run(const std::vector<std::string>& command)
    {
        drain();
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        const Clock::time_point start = Clock::now();
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            std::fprintf(stderr, "bench_startup: cannot start %s\n", argv[0]);
            std::exit(2);
        }
        Mapped m;
        for (;;) {
            xcb_window_t window = waitForMap(pid);
            const Clock::time_point at = Clock::now();
            if (window == XCB_NONE)
                continue;
            if (pidOf(window) != uint32_t(pid))
                continue;
            m.ms = std::chrono::duration<double, std::milli>(at - start).count();
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
            if (g) {
                m.width = g->width;
                m.height = g->height;
                std::free(g);
            }
            break;
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return m;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name),
                                  nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    uint32_t pidOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                                   nullptr);
        uint32_t pid = 0;
        if (r && xcb_get_property_value_length(r) == 4)
            std::memcpy(&pid, xcb_get_property_value(r), 4);
        std::free(r);
        return pid;
    }

    // The next window mapped as a child of the root, XCB_NONE for another
    // event. Ends the benchmark when the program exits or takes too long.
    xcb_window_t waitForMap(pid_t pid)
    {
        for (;;) {
            if (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                xcb_window_t window = XCB_NONE;
                if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY)
                    window = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                std::free(e);
                return window;
            }
            if (xcb_connection_has_error(connection_)) {
                std::fprintf(stderr, "bench_startup: the X connection broke\n");
                std::exit(2);
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            if (poll(&fd, 1, 30000) == 0 || waitpid(pid, nullptr, WNOHANG) == pid) {
                std::fprintf(stderr, "bench_startup: no window was mapped\n");
                std::exit(1);
            }
        }
    }

    void drain()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_))
            std::free(e);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t pidAtom_ = XCB_NONE;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void row(const char* what, const std::vector<double>& v, const char* unit)
{
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    std::printf("%-22s %9.2f %9.2f %9.2f %s\n", what, median(v), *low, *high, unit);
}
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    // The programs must reach the X server, not draw off screen, and have a
    // runtime folder of their own as a desktop session gives them.
    unsetenv("QT_QPA_PLATFORM");
    char runtime[] = "/tmp/bench_startup-XXXXXX";
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    Server server;
    const std::vector<std::string> program{argc > 2 ? argv[2] : KALVENOR_PROGRAM};
    const Mapped first = server.run(program);
    const std::string size = std::to_string(first.width) + "x" + std::to_string(first.height);
    const std::vector<std::string> bare{KALVENOR_BARE_WINDOW, size};
    for (int i = 0; i < 2; ++i) {
        server.run(program);
        server.run(bare);
    }
    std::vector<double> a, b, ratio;
    for (int i = 0; i < runs; ++i) {
        a.push_back(server.run(program).ms);
        b.push_back(server.run(bare).ms);
        ratio.push_back(a.back() / b.back());
    }
    std::printf("process start to window mapped, %d runs each, taking turns; window %s\n\n", runs, size.c_str());
    std::printf("%-22s %9s %9s %9s\n", "", "median", "min", "max");
    row("login window", a, "ms");
    row("bare Qt window", b, "ms");
    row("ratio, pair by pair", ratio, "");
    if (std::strcmp(runtime + std::strlen(runtime) - 6, "XXXXXX") != 0)
        rmdir(runtime);
    return 0;
}
