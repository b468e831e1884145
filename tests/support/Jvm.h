#pragma once

namespace test {

/// Compiles the engine's Java classes and those under tests/engine/android/java into the scratch folder, starts a
/// Java virtual machine on them and makes it the Java host. The machine starts once a process; a later call makes
/// it the host again.
void StartJvm();
/// Lets the calling thread go from the running machine, if any; the next Java call takes it back.
void LeaveJvm();

} // namespace test
