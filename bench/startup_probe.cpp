// Starts a program and reports, from outside it, the time from exec to its first top-level
// window being mapped, to the first drawing on it and to the last drawing before it goes quiet
// (its first frame finished), and its resident memory then.
// Usage: startup_probe QUIET_MS PROGRAM [ARGS...]   prints "MAP_MS PAINT_MS LAST_MS RSS_KB"
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Windows may be gone by the time a request about them arrives.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s QUIET_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const double quietMs = std::atof(argv[1]);
    constexpr double kTimeoutMs = 60000;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no DAMAGE extension\n");
        return 2;
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Only the figures go to the output.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    Window target = 0;
    double mapMs = -1, paintMs = -1, lastMs = -1;
    while (true) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double now = msSince(start);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                // Watched from its creation, so that no drawing after the map is missed.
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && !target && !event.xmap.override_redirect) {
                XWindowAttributes attributes;
                // Tool-kit helper windows are tiny; the main window is not.
                if (XGetWindowAttributes(display, event.xmap.window, &attributes) &&
                    attributes.width >= 50 && attributes.height >= 50) {
                    target = event.xmap.window;
                    mapMs = now;
                }
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (target && damage.drawable == target) {
                    if (paintMs < 0) paintMs = now;
                    lastMs = now;
                }
                XDamageSubtract(display, damage.damage, None, None);
            }
        }
        const double now = msSince(start);
        const double since = lastMs >= 0 ? lastMs : mapMs;
        if ((since >= 0 && now - since >= quietMs) || now >= kTimeoutMs) break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    const long rss = residentKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (mapMs < 0) {
        std::fprintf(stderr, "no window within %.0f ms\n", kTimeoutMs);
        return 1;
    }
    std::printf("%.2f %.2f %.2f %ld\n", mapMs, paintMs, lastMs, rss);
    return 0;
}
