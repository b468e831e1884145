#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "engine/io/Stream.h"

/// A zip archive that is open for reading. Entries are found through a hash table. Threads may share one.
class ZipFile final : public RefCounted {
public:
    /// Reads the directory of the archive that begins `offset` bytes into `stream`. Throws `FormatError`, beginning
    /// with `label`, for a damaged archive.
    explicit ZipFile(Stream& stream, const std::string& label = "zip archive", int64_t offset = 0);
    ~ZipFile() override;

    /// Every entry in the order of the archive's directory, folders included.
    PROPERTY const std::vector<std::string>& names() const { return m_names; }

    bool Contains(std::string_view name, bool ignoreCase = false) const;
    /// Nothing for a name that the archive lacks. Throws `FormatError` for a damaged entry.
    std::optional<Bytes> Read(std::string_view name, bool ignoreCase = false) const;
    /// Closes the stream too. Reading is then a `StateError`.
    void Close();

private:
    struct Archive;

    std::vector<std::string> m_names;
    std::unique_ptr<Archive> m_archive;
};
