#include "pack/OutputFolder.h"

#include <algorithm>

#include "core/File.h"

namespace pack {

void OutputFolder::Write(const std::string& path, ByteView bytes) {
    m_written.insert(path);
    const std::string target = file::Join(m_root, path);
    // A folder may have become a zip package since the last run, or the other way round.
    if (file::IsDirectory(target))
        file::RemoveAll(target);
    for (std::string above = file::Parent(path); !above.empty(); above = file::Parent(above)) {
        if (file::IsFile(file::Join(m_root, above)))
            file::Remove(file::Join(m_root, above));
    }
    const std::optional<Bytes> present = file::TryReadBytes(target);
    if (!present || !std::ranges::equal(*present, bytes))
        file::WriteAtomically(target, bytes);
}

void OutputFolder::RemoveStale(const std::string& subfolder) const {
    for (const std::string& name : file::List(file::Join(m_root, subfolder), file::Depth::Recursive)) {
        if (const std::string path = file::Join(subfolder, name); !m_written.contains(path))
            file::Remove(file::Join(m_root, path));
    }
}

} // namespace pack
