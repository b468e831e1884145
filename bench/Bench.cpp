// Runs each benchmark in a process of its own and prints one table: morvane-bench [part of a name]...
#include "bench/Bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>

#include "tests/support/ScratchRun.h"

namespace {

struct Benchmark {
    void (*run)();
    bool graphics;
};

std::map<std::string, Benchmark>& Benchmarks() {
    static std::map<std::string, Benchmark> benchmarks;
    return benchmarks;
}

constinit thread_local long allocations = 0;

int RunInThisProcess(const Benchmark& benchmark) {
    try {
        const ScratchRun run(benchmark.graphics ? LaunchOptions::Device::Headless : LaunchOptions::Device::None);
        benchmark.run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

bool RunInChild(const Benchmark& benchmark) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
        std::exit(RunInThisProcess(benchmark));
    int status = -1;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

} // namespace

void* operator new(size_t size) {
    ++allocations;
    if (void* memory = std::malloc(std::max<size_t>(size, 1)))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

namespace bench {

Registration::Registration(const char* name, void (*run)(), bool graphics) {
    Benchmarks()[name] = {run, graphics};
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Compare(const std::string& name, double target, const std::function<void()>& work,
             const std::function<void()>& floor, int rounds, const std::function<void()>& prepare) {
    const auto time = [&](const std::function<void()>& measured) {
        if (prepare)
            prepare();
        return Seconds(measured);
    };
    double bestWork = INFINITY;
    double bestFloor = INFINITY;
    for (int round = 0; round < rounds; ++round) {
        bestWork = std::min(bestWork, time(work));
        bestFloor = std::min(bestFloor, time(floor));
    }
    Report(name, bestWork / bestFloor, target);
}

void Report(const std::string& name, double value, double target, const std::string& unit) {
    const char* gap = unit == "x" || unit.starts_with(' ') ? "" : " ";
    std::printf("| %-72s | %8.2f%s%s | %g%s%s | %s |\n", name.c_str(), value, gap, unit.c_str(), target, gap,
                unit.c_str(), value <= target ? "met" : "MISSED");
    std::fflush(stdout);
}

void Check(bool condition, const std::string& what) {
    if (!condition)
        throw StateError("wrong result: " + what);
}

long Allocations(const std::function<void()>& work) {
    const long before = allocations;
    work();
    return allocations - before;
}

const std::string& ScratchFolder() {
    return ScratchRun::folder;
}

} // namespace bench

int main(int argc, char** argv) {
    std::printf("| work | measured | at most | |\n|---|---|---|---|\n");
    int exitCode = 0;
    for (const auto& entry : Benchmarks()) {
        const auto named = [&](const char* part) { return entry.first.find(part) != std::string::npos; };
        if ((argc == 1 || std::any_of(argv + 1, argv + argc, named)) && !RunInChild(entry.second)) {
            std::printf("| %s | | | FAILED |\n", entry.first.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}
