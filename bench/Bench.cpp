// Runs each benchmark in a process of its own and prints one table: morvane-bench [part of a name]...
#include "bench/Bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "tests/support/ScratchRun.h"

namespace {

struct Benchmark {
    void (*run)();
    bool graphics;
};

// The registrations are static objects in other source files, whose order of construction is not
// fixed, so the map is built on first use. It sorts by name, which sets the order of the runs, and
// a repeated name replaces the earlier entry.
std::map<std::string, Benchmark>& Benchmarks() {
    static std::map<std::string, Benchmark> benchmarks;
    return benchmarks;
}

// Constant initialisation matters here, as `operator new` can run before other static objects
// exist. Each thread has its own count, so `Allocations` misses what other threads allocate.
constinit thread_local long allocations = 0;

/// Where the rows go. In a benchmark's process standard output and error go to a log instead, so that the table
/// stays whole whatever the engine says; the log is shown when the benchmark fails.
std::FILE* table = stdout;

[[gnu::format(printf, 1, 2)]] void Row(const char* format, ...) {
    va_list values;
    va_start(values, format);
    std::vfprintf(table, format, values);
    va_end(values);
    std::fflush(table);
}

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
    // Whatever is still buffered would be copied into the child by `fork` and printed a second
    // time when it exits.
    std::fflush(stdout);
    std::fflush(stderr);
    std::FILE* const log = std::tmpfile();
    const pid_t child = fork();
    if (child == 0) {
        if (log) {
            // The real standard output has to be duplicated for the table before `dup2` points
            // that descriptor at the log.
            table = fdopen(dup(STDOUT_FILENO), "w");
            dup2(fileno(log), STDOUT_FILENO);
            dup2(fileno(log), STDERR_FILENO);
        }
        // `exit` flushes the standard streams, so buffered messages reach the log before the
        // parent reads it.
        std::exit(RunInThisProcess(benchmark));
    }
    int status = -1;
    // Zero means a normal exit with code 0; an end by a signal gives another status. A failed
    // `fork` leaves `child` negative and counts as a failure.
    const bool passed = child > 0 && waitpid(child, &status, 0) == child && status == 0;
    if (log) {
        if (!passed) {
            // Parent and child share one file position, which stands after the child's last
            // output.
            std::rewind(log);
            char buffer[4096];
            for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, log)) > 0;)
                std::fwrite(buffer, 1, read, stderr);
        }
        std::fclose(log);
    }
    return passed;
}

} // namespace

void* operator new(size_t size) {
    ++allocations;
    // `malloc(0)` may return null, which would be taken for a lack of memory, so at least one byte
    // is asked for.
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
    // `prepare` runs before the clock starts, so its cost does not enter the ratio.
    const auto time = [&](const std::function<void()>& measured) {
        if (prepare)
            prepare();
        return Seconds(measured);
    };
    double bestWork = INFINITY;
    double bestFloor = INFINITY;
    for (int round = 0; round < rounds; ++round) {
        // Taking turns spreads a slow spell of the machine over both sides, and the minimum drops
        // the disturbed rounds. Best times of 3 ms and 2 ms report 1.50x.
        bestWork = std::min(bestWork, time(work));
        bestFloor = std::min(bestFloor, time(floor));
    }
    Report(name, bestWork / bestFloor, target);
}

void Report(const std::string& name, double value, double target, const std::string& unit) {
    // Gives "1.50x" but "3.20 ms"; a unit such as " allocations" brings its own space.
    const char* gap = unit == "x" || unit.starts_with(' ') ? "" : " ";
    Row("| %-72s | %8.2f%s%s | %g%s%s | %s |\n", name.c_str(), value, gap, unit.c_str(), target, gap, unit.c_str(),
        value <= target ? "met" : "MISSED");
}

void ReportFloor(const std::string& name, double value, const std::string& unit) {
    Row("| %-72s | %8.2f %s | | floor |\n", name.c_str(), value, unit.c_str());
}

void Show(const std::string& name, double value, const std::string& unit) {
    Row("| %-72s | %8.2f %s | | |\n", name.c_str(), value, unit.c_str());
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
    Row("| work | measured | at most | |\n|---|---|---|---|\n");
    int exitCode = 0;
    for (const auto& entry : Benchmarks()) {
        const auto named = [&](const char* part) { return entry.first.find(part) != std::string::npos; };
        // Without arguments everything runs; otherwise a name must contain one of them, case
        // included, so "Pause" picks `PauseSwitches`. A failed run sets the exit code, while a
        // missed target shows only in the table.
        if ((argc == 1 || std::any_of(argv + 1, argv + argc, named)) && !RunInChild(entry.second)) {
            Row("| %s | | | FAILED |\n", entry.first.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}
