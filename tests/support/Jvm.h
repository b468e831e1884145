#pragma once

namespace test {

/// Compiles the engine's Java classes and those under tests/engine/android/java into the scratch folder, starts a
/// Java virtual machine on them and makes it the Java host. Once a process.
void StartJvm();

} // namespace test
