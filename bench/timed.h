#pragma once

#include <time.h>

#include <algorithm>
#include <functional>
#include <vector>

// Wall and CPU time of a piece of work, for the window benchmarks that print both: the wall
// time is what a user waits, the CPU time what the work costs on a loaded machine.
namespace polvenka::bench {

struct Cost {
    double wall;  // ms
    double cpu;   // ms
};

inline double now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline Cost timed(const std::function<void()>& work) {
    const double wall = now(CLOCK_MONOTONIC), cpu = now(CLOCK_PROCESS_CPUTIME_ID);
    work();
    return {now(CLOCK_MONOTONIC) - wall, now(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

// Each of wall and CPU time at its median over the runs.
inline Cost median(std::vector<Cost> v) {
    std::vector<double> wall, cpu;
    for (const Cost& c : v) wall.push_back(c.wall), cpu.push_back(c.cpu);
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

}  // namespace polvenka::bench
