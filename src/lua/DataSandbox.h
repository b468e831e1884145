#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lua {

/// How much a chunk of data may take of the machine.
struct SandboxLimits {
    /// Virtual-machine instructions.
    int64_t instructions = 1'000'000;
    size_t memoryBytes = size_t{16} << 20;
};

/// What `EditDataTable` found and made.
struct DataTableEdit {
    /// Whether the chunk's first result was a table, and whether that held a table under the entry's key.
    bool returnedTable = false;
    bool hadEntry = false;
    /// The text form of the entry's field, as Lua's `tostring` gives it.
    std::string entryField;
    /// That of the top table, after the edit.
    std::string rendered;
};

/// Runs `chunk`, source text and never bytecode, in a Lua state of its own with no libraries and an empty global
/// table, within `limits`, and closes the state afterwards. When the chunk returns a table that holds a table under
/// `entry`, reads that one's `field`, then stores `text` under `entry` in the top table. A chunk that fails to load
/// or run, or goes beyond a limit, throws `ScriptError`.
DataTableEdit EditDataTable(std::string_view chunk, std::string_view entry, std::string_view field,
                            std::string_view text, const SandboxLimits& limits = {});

} // namespace lua
