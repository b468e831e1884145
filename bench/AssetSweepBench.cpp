/*
 * Measures what a sweep over 2,000 idle asset handles costs against a plain loop that reads two
 * fields per handle. The benchmark loads the handles, runs one frame so that they settle, checks
 * that they are idle and only then times the sweeps. The same handles serve the timing, the
 * allocation count and the last check, so the vector has to hold them to the end.
 */
#include "bench/Bench.h"
#include "engine/scene/Frame.h"
#include "host/resources/assets/Assets.h"

namespace {

constexpr int kHandles = 2000;

/// What a sweep has to look at in each handle, laid out flat.
struct FlatHandle {
    bool settled = true;
    int references = 1;
};

} // namespace

BENCH(AssetSweep) {
    // Paths that no bundle holds: each load ends at once, and the handle stays held.
    std::vector<Ref<Tessik::Asset>> held;
    for (int index = 0; index < kHandles; ++index)
        held.push_back(Tessik::Assets::Load("Assets/Idle/asset" + std::to_string(index) + ".prefab", TypeOf<Object>()));
    frame::Run(0.0);
    bench::Check(Tessik::Assets::instance->assets().Count() == kHandles, "every handle is in the table");
    for (const Ref<Tessik::Asset>& handle : held)
        bench::Check(handle->IsIdle(), "the handles are idle after a frame");

    Tessik::Assets& sweep = *Tessik::Assets::instance;
    std::vector<FlatHandle> flat(kHandles);
    constexpr int kSweeps = 1000;
    bench::Compare(
        "sweep of 2,000 idle asset handles", 2.0,
        [&] {
            for (int sweeps = 0; sweeps < kSweeps; ++sweeps)
                sweep.Sweep();
        },
        [&] {
            for (int sweeps = 0; sweeps < kSweeps; ++sweeps) {
                int busy = 0;
                for (const FlatHandle& handle : flat) {
                    // `Keep` clobbers memory, so the compiler must assume that the fields may have
                    // changed; without it, it could fold the whole loop into a constant.
                    bench::Keep(handle);
                    busy += !(handle.settled && handle.references > 0);
                }
                bench::Keep(busy);
            }
        });
    bench::Report("allocations of a sweep of 2,000 idle asset handles",
                  static_cast<double>(bench::Allocations([&] { sweep.Sweep(); })), 0.0, " allocations");
    bench::Check(Tessik::Assets::instance->assets().Count() == kHandles, "the sweep keeps held handles");
}
