#pragma once

#include <functional>

namespace terrain {

/// Runs on each worker of the detail instancer before it fills a cell, so that a test can hold the workers while
/// it calls the instancer. Set it only while no worker runs; empty clears it.
void SetFillGate(std::function<void()> gate);

} // namespace terrain
