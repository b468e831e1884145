#pragma once

#include <set>
#include <string>

#include "core/Bytes.h"

namespace pack {

/// A folder that may be served while it is packed again: each file is replaced in one step, and only when it changed.
class OutputFolder {
public:
    explicit OutputFolder(std::string root) : m_root(std::move(root)) {}

    void Write(const std::string& path, ByteView bytes);
    /// Removes what lies below `subfolder` and was not written by this run.
    void RemoveStale(const std::string& subfolder) const;

private:
    std::string m_root;
    std::set<std::string> m_written;
};

} // namespace pack
