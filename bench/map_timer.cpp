// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// map_timer [--wait SECONDS] [--override-redirect] PROGRAM [ARGS...]
//
// Starts PROGRAM and prints, on one line, how long it took until its first top-level window was
// mapped, the processor time that PROGRAM's threads had used by then, and the peak resident
// memory of the window's process once that window has settled:
//
//     map_ms=38.512 cpu_ms=30.125 vmhwm_kb=61234
//
// PROGRAM's process is PROGRAM and the processes it started, which are still there (a launcher
// such as wine's may run the program in a process of its own). The processor time is the sum of
// the first field of /proc/PID/task/*/schedstat (nanoseconds on a processor) over them, which a
// busy machine moves far less than the wall-clock time.
// The clock starts right before the fork. A top-level window is a child of the root window that
// is not override-redirect; when it names a process (_NET_WM_PID), that must be one of
// PROGRAM's. --override-redirect takes override-redirect windows too, but only one that names
// one of PROGRAM's processes: wine draws the frames itself, and gives the windows to no window
// manager, when its X11 driver is told Managed=N. After the map the program gets at least 200 ms
// and then until it has used no CPU for 100 ms (at most 3 s) to paint, then VmHWM is read from
// /proc (of the process that the window names, else of PROGRAM) and PROGRAM gets SIGTERM.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The `_NET_WM_PID` of `window`, if it has one.
std::optional<pid_t> window_pid(Display* display, Window window) {
    const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1) {
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

/// The text of a file under /proc; empty when the process or thread it is of has ended, even
/// while it was read (the read then fails, which libstdc++ reports with an exception).
std::string proc_text(const std::filesystem::path& path) {
    try {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    } catch (const std::exception&) {
        return {};
    }
}

/// The names in a folder under /proc; fewer, or none, when it goes away while it is read.
std::vector<std::string> proc_names(const std::filesystem::path& path) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    return names;
}

/// A line of /proc/PID/status such as "VmHWM:   61234 kB", as its number.
long status_kb(pid_t pid, const std::string& key) {
    std::istringstream status(proc_text("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key + ":")) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

/// The fields of /proc/PID/stat after the command name, the first being field 3 (the state).
std::vector<std::string> stat_fields(pid_t pid) {
    const std::string text = proc_text("/proc/" + std::to_string(pid) + "/stat");
    std::vector<std::string> fields;
    // The command name in parentheses may hold spaces; the fields after it do not.
    if (const auto end = text.rfind(')'); end != std::string::npos) {
        std::istringstream words(text.substr(end + 1));
        for (std::string word; words >> word;) {
            fields.push_back(word);
        }
    }
    return fields;
}

/// `pid` and the processes it started, and those they started, that are still there.
std::vector<pid_t> process_tree(pid_t pid) {
    std::vector<std::pair<pid_t, pid_t>> parents; // (process, its parent)
    for (const std::string& name : proc_names("/proc")) {
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (const auto fields = stat_fields(std::stoi(name)); fields.size() > 1) {
            parents.emplace_back(std::stoi(name), std::stoi(fields[1]));
        }
    }
    std::vector<pid_t> tree{pid};
    for (std::size_t index = 0; index < tree.size(); ++index) {
        for (const auto& [process, parent] : parents) {
            if (parent == tree[index]) {
                tree.push_back(process);
            }
        }
    }
    return tree;
}

/// User plus system CPU time of `pid` and its processes, in clock ticks.
long cpu_ticks(pid_t pid) {
    long ticks = 0;
    for (const pid_t process : process_tree(pid)) {
        // Fields 14 and 15: utime and stime.
        if (const auto fields = stat_fields(process); fields.size() > 12) {
            ticks += std::stol(fields[11]) + std::stol(fields[12]);
        }
    }
    return ticks;
}

/// The processor time of all the threads of `pid` and its processes so far, in milliseconds.
double cpu_ms(pid_t pid) {
    double nanoseconds = 0;
    for (const pid_t process : process_tree(pid)) {
        const std::string tasks = "/proc/" + std::to_string(process) + "/task/";
        for (const std::string& task : proc_names(tasks)) {
            std::istringstream schedstat(proc_text(tasks + task + "/schedstat"));
            double on_cpu = 0;
            if (schedstat >> on_cpu) {
                nanoseconds += on_cpu;
            }
        }
    }
    return nanoseconds / 1e6;
}

/// Waits until `pid` has been idle for a while, so that the first paint is in the peak memory.
void settle(pid_t pid) {
    const auto start = Clock::now();
    std::this_thread::sleep_for(200ms);
    long ticks = cpu_ticks(pid);
    auto idle_since = Clock::now();
    while (Clock::now() - idle_since < 100ms && Clock::now() - start < 3s) {
        std::this_thread::sleep_for(20ms);
        if (const long now = cpu_ticks(pid); now != ticks) {
            ticks = now;
            idle_since = Clock::now();
        }
    }
}

enum class Outcome { mapped, ended, timed_out };

/// Whether `pid` is `child` or one of the processes it started.
bool of_child(pid_t pid, pid_t child) {
    for (const pid_t process : process_tree(child)) {
        if (process == pid) {
            return true;
        }
    }
    return false;
}

/// Reads X events until a top-level window of `child` is mapped, the child ends or `wait` passes;
/// sets `owner` to the process that the window names, if it names one.
Outcome wait_for_map(Display* display, pid_t child, std::chrono::seconds wait,
                     bool override_redirect, std::optional<pid_t>& owner) {
    const auto deadline = Clock::now() + wait;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(display) ||
                (event.xmap.override_redirect && !override_redirect)) {
                continue;
            }
            owner = window_pid(display, event.xmap.window);
            if (owner ? of_child(*owner, child) : !event.xmap.override_redirect) {
                return Outcome::mapped;
            }
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            return Outcome::ended;
        }
        poll(&connection, 1, 50);
    }
    return Outcome::timed_out;
}

} // namespace

int main(int argc, char* argv[]) {
    // 20 s unless told: a first start under wine, which sets up the prefix's fonts, takes longer.
    std::chrono::seconds wait = 20s;
    bool override_redirect = false;
    int first = 1;
    for (; first < argc && std::string(argv[first]).starts_with("--"); ++first) {
        if (std::string(argv[first]) == "--wait" && first + 1 < argc) {
            wait = std::chrono::seconds(std::stoi(argv[++first]));
        } else if (std::string(argv[first]) == "--override-redirect") {
            override_redirect = true;
        } else {
            break;
        }
    }
    if (argc <= first || std::string(argv[first]).starts_with("--")) {
        std::fprintf(stderr, "usage: %s [--wait SECONDS] [--override-redirect] PROGRAM [ARGS...]\n",
                     argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map_timer: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    std::optional<pid_t> owner;
    const Outcome outcome = wait_for_map(display, child, wait, override_redirect, owner);
    const auto map_time = Clock::now() - start;
    const double map_cpu_ms = outcome == Outcome::mapped ? cpu_ms(child) : -1;
    long vmhwm_kb = -1;
    if (outcome == Outcome::mapped) {
        settle(child);
        vmhwm_kb = status_kb(owner.value_or(child), "VmHWM");
    }
    if (outcome != Outcome::ended) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    if (outcome != Outcome::mapped) {
        std::fprintf(stderr, "map_timer: %s mapped no window\n", argv[first]);
        return 1;
    }
    std::printf("map_ms=%.3f cpu_ms=%.3f vmhwm_kb=%ld\n", milliseconds(map_time), map_cpu_ms,
                vmhwm_kb);
    return 0;
}
