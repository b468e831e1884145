#pragma once

#include <functional>
#include <string>

// A benchmark is a ratio: the time of some work over the time of a floor that is measured in the same run.
//
//     BENCH(Transforms) {
//         bench::Compare("moving a parent", 1.5, [&] { ... }, [&] { ... });
//         bench::Check(parent->position() == expected, "the parent moved");
//     }
//
// Each runs in a process of its own, without graphics unless it is a `GRAPHICS_BENCH`, after the `Startup` systems.
namespace bench {

/// Runs the two in turn `rounds` times and reports the ratio of their best times. Each should take some
/// milliseconds. `prepare` runs, untimed, before every one of them.
void Compare(const std::string& name, double target, const std::function<void()>& work,
             const std::function<void()>& floor, int rounds = 15, const std::function<void()>& prepare = {});

/// Reports a figure that was measured some other way; it meets its target when it is not above it.
void Report(const std::string& name, double value, double target, const std::string& unit = "x");

/// Reports what a floor took, for figures whose target is set against it elsewhere.
void ReportFloor(const std::string& name, double value, const std::string& unit);

/// Shows a figure beside others for comparison, with no target.
void Show(const std::string& name, double value, const std::string& unit);

/// Fails the benchmark: a speed-up must not change the answer.
void Check(bool condition, const std::string& what);

/// Real seconds that `work` takes.
double Seconds(const std::function<void()>& work);

/// How often `work` calls `operator new`.
long Allocations(const std::function<void()>& work);

/// A folder that is removed when the benchmark ends. The package and data folders lie in it.
const std::string& ScratchFolder();

/// Keeps the compiler from dropping the computation of `value`.
template <class T>
void Keep(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

struct Registration {
    Registration(const char* name, void (*run)(), bool graphics);
};

} // namespace bench

#define BENCH_WITH(name, graphics)                                                                                     \
    static void Bench##name();                                                                                         \
    static const bench::Registration kBench##name(#name, &Bench##name, graphics);                                      \
    static void Bench##name()
#define BENCH(name) BENCH_WITH(name, false)
#define GRAPHICS_BENCH(name) BENCH_WITH(name, true)
