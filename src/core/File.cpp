#include "core/File.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "core/Error.h"
#include "core/Text.h"

namespace file {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view LeftoverSuffix = ".unfinished";

struct FaultPlan {
    /// 0 while no fault is planned.
    std::atomic<int> nth = 0;
    std::atomic<int> seen = 0;
    std::atomic<bool> lasting = false;

    bool HitsNextChange() {
        if (nth == 0)
            return false;
        const int count = ++seen;
        return count == nth || (lasting && count > nth);
    }
} faultPlan;

[[noreturn]] void Fail(std::string_view action, const std::string& path, int code = errno) {
    throw IoError(fmt::format("Cannot {} '{}': {}", action, text::Replace(path, {"\0", 1}, "\\0"),
                              std::generic_category().message(code)));
}

/// The system would cut such a path short, and so act on another file.
bool HoldsNul(std::string_view path) {
    return path.find('\0') != path.npos;
}

void BeginChange(std::string_view action, const std::string& path) {
    if (HoldsNul(path))
        Fail(action, path, EINVAL);
    if (faultPlan.HitsNextChange())
        Fail(action, path, EIO);
}

std::optional<struct stat> Status(const std::string& path) {
    struct stat status;
    if (HoldsNul(path) || stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

void WriteAll(int descriptor, ByteView bytes, const std::string& path) {
    BeginChange("write", path);
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written >= 0)
            bytes = bytes.subspan(written);
        else if (errno != EINTR)
            Fail("write", path);
    }
}

int Create(const std::string& path, int flags) {
    if (HoldsNul(path))
        Fail("create", path, EINVAL);
    CreateDirectories(Parent(path));
    BeginChange("create", path);
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    if (descriptor < 0)
        Fail("create", path);
    return descriptor;
}

/// Independent of the final name, which may already be as long as a name can be.
std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<uint64_t> serial = 0;
    return Join(Parent(path), fmt::format("{}-{}{}", getpid(), serial++, LeftoverSuffix));
}

std::vector<std::string> ListEntries(const std::string& directory, Depth depth, fs::file_type type) {
    std::vector<std::string> names;
    if (!IsDirectory(directory))
        return names;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        if (depth == Depth::Shallow)
            entry.disable_recursion_pending();
        if (std::error_code vanished; entry->status(vanished).type() == type)
            names.push_back(entry->path().lexically_relative(directory));
    }
    if (error)
        Fail("list", directory, error.value());
    std::ranges::sort(names);
    return names;
}

template <class Read>
auto UnlessUnreadable(const std::string& path, Read read) -> std::optional<decltype(read(path))> {
    if (!IsFile(path))
        return std::nullopt;
    try {
        return read(path);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

} // namespace

std::string Join(std::string_view directory, std::string_view name) {
    if (directory.empty() || name.empty())
        return std::string(directory).append(name);
    directory = directory.substr(0, directory.find_last_not_of('/') + 1);
    name.remove_prefix(std::min(name.find_first_not_of('/'), name.size()));
    return std::string(directory).append("/").append(name);
}

std::string Parent(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(path.substr(0, slash == path.npos ? 0 : std::max<size_t>(slash, 1)));
}

std::string Name(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string Stem(std::string_view path) {
    const std::string name = Name(path);
    return name.substr(0, name.rfind('.'));
}

std::string Extension(std::string_view path) {
    return Name(path).substr(Stem(path).size());
}

bool IsSafeRelativePath(std::string_view path) {
    const auto isBoundary = [path](size_t at) { return at >= path.size() || path[at] == '/' || path[at] == '\\'; };
    if (isBoundary(0) || HoldsNul(path))
        return false;
    for (size_t dots = path.find(".."); dots != path.npos; dots = path.find("..", dots + 1)) {
        if ((dots == 0 || isBoundary(dots - 1)) && isBoundary(dots + 2))
            return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    return Status(path).has_value();
}

bool IsFile(const std::string& path) {
    return Size(path).has_value();
}

bool IsDirectory(const std::string& path) {
    const auto status = Status(path);
    return status && S_ISDIR(status->st_mode);
}

std::optional<int64_t> Size(const std::string& path) {
    const auto status = Status(path);
    return status && S_ISREG(status->st_mode) ? std::optional<int64_t>(status->st_size) : std::nullopt;
}

Bytes ReadBytes(const std::string& path) {
    Reader reader(path);
    Bytes bytes(reader.size());
    bytes.resize(reader.Read(bytes));
    return bytes;
}

std::string ReadText(const std::string& path) {
    return std::string(text::StripBom(AsText(ReadBytes(path))));
}

std::optional<Bytes> TryReadBytes(const std::string& path) {
    return UnlessUnreadable(path, ReadBytes);
}

std::optional<std::string> TryReadText(const std::string& path) {
    return UnlessUnreadable(path, ReadText);
}

Bytes ReadRange(const std::string& path, int64_t offset, int64_t count) {
    Reader reader(path);
    if (offset >= 0 && count >= 0 && count <= reader.size() - offset) {
        Bytes bytes(count);
        reader.Seek(offset);
        if (reader.Read(bytes) == bytes.size())
            return bytes;
    }
    throw IoError(fmt::format("Cannot read {} bytes at {} of '{}': it holds {}", count, offset, path, reader.size()));
}

Reader::Reader(std::string path) : m_path(std::move(path)) {
    if (HoldsNul(m_path))
        Fail("open", m_path, EINVAL);
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    m_descriptor = open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_descriptor < 0)
        Fail("open", m_path);
    struct stat status;
    if (fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(m_descriptor);
        throw IoError(fmt::format("Cannot open '{}': not a file", m_path));
    }
    m_size = status.st_size;
}

Reader::~Reader() {
    close(m_descriptor);
}

void Reader::Seek(int64_t position) {
    if (position < 0)
        Fail("seek in", m_path, EINVAL);
    m_position = position;
}

size_t Reader::Read(std::span<uint8_t> buffer) {
    size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t count = pread(m_descriptor, buffer.data() + total, buffer.size() - total, m_position);
        if (count == 0)
            break;
        if (count > 0) {
            total += count;
            m_position += count;
        } else if (errno != EINTR) {
            Fail("read", m_path);
        }
    }
    return total;
}

std::vector<std::string> List(const std::string& directory, Depth depth) {
    return ListEntries(directory, depth, fs::file_type::regular);
}

std::vector<std::string> ListDirectories(const std::string& directory, Depth depth) {
    return ListEntries(directory, depth, fs::file_type::directory);
}

void CreateDirectories(const std::string& path) {
    if (path.empty() || IsDirectory(path))
        return;
    BeginChange("create the directory", path);
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        Fail("create the directory", path, error.value());
}

bool Remove(const std::string& path) {
    BeginChange("remove", path);
    if (std::remove(path.c_str()) == 0)
        return true;
    if (errno != ENOENT && errno != ENOTDIR)
        Fail("remove", path);
    return false;
}

void RemoveAll(const std::string& path) {
    BeginChange("remove", path);
    std::error_code error;
    fs::remove_all(path, error);
    if (error && error != std::errc::not_a_directory)
        Fail("remove", path, error.value());
}

void Rename(const std::string& from, const std::string& to) {
    if (HoldsNul(from) || HoldsNul(to))
        Fail("rename", from, EINVAL);
    CreateDirectories(Parent(to));
    BeginChange("replace", to);
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        const int code = errno;
        Fail(fmt::format("rename '{}' to", from), to, code);
    }
}

void Copy(const std::string& from, const std::string& to) {
    Reader reader(from);
    AtomicWriter writer(to);
    Bytes buffer(64 * 1024);
    while (const size_t count = reader.Read(buffer))
        writer.Write({buffer.data(), count});
    writer.Commit();
}

void Append(const std::string& path, ByteView bytes) {
    const int descriptor = Create(path, O_APPEND);
    try {
        WriteAll(descriptor, bytes, path);
    } catch (...) {
        close(descriptor);
        throw;
    }
    if (close(descriptor) != 0)
        Fail("write", path);
}

void Append(const std::string& path, std::string_view text) {
    Append(path, AsBytes(text));
}

void WriteAtomically(const std::string& path, ByteView bytes) {
    AtomicWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

void WriteAtomically(const std::string& path, std::string_view text) {
    WriteAtomically(path, AsBytes(text));
}

AtomicWriter::AtomicWriter(std::string path) : m_path(std::move(path)), m_temporaryPath(TemporaryPathBeside(m_path)) {
    if (Name(m_path).empty() || HoldsNul(m_path))
        Fail("write", m_path, EINVAL);
    try {
        m_descriptor = Create(m_temporaryPath, O_TRUNC | O_NOFOLLOW);
    } catch (const IoError& error) {
        throw IoError(fmt::format("Cannot write '{}'. {}", m_path, error.what()));
    }
}

AtomicWriter::~AtomicWriter() {
    Close();
    if (!m_committed && !faultPlan.HitsNextChange())
        unlink(m_temporaryPath.c_str());
}

void AtomicWriter::Write(ByteView bytes) {
    RequireOpen();
    try {
        WriteAll(m_descriptor, bytes, m_path);
    } catch (...) {
        Close();
        throw;
    }
    // Starting the write-back of each megabyte as it is complete leaves little for the flush of `Commit`, which
    // would otherwise wait for the whole file. It is only a hint, so its failure does not matter.
    constexpr int64_t kWriteBackBytes = 1 << 20;
    const int64_t before = m_size / kWriteBackBytes;
    m_size += std::ssize(bytes);
    if (const int64_t after = m_size / kWriteBackBytes; after > before)
        sync_file_range(m_descriptor, before * kWriteBackBytes, (after - before) * kWriteBackBytes,
                        SYNC_FILE_RANGE_WRITE);
}

void AtomicWriter::Commit() {
    RequireOpen();
    const int code = faultPlan.HitsNextChange() ? EIO : fsync(m_descriptor) == 0 ? 0 : errno;
    Close();
    if (code != 0)
        Fail("flush", m_path, code);
    Rename(m_temporaryPath, m_path);
    m_committed = true;
}

void AtomicWriter::RequireOpen() const {
    if (m_descriptor < 0)
        throw IoError(fmt::format("Cannot write '{}': the writer has finished or failed", m_path));
}

void AtomicWriter::Close() {
    if (m_descriptor >= 0)
        close(std::exchange(m_descriptor, -1));
}

bool IsLeftover(std::string_view name) {
    return name.ends_with(LeftoverSuffix);
}

void RemoveLeftovers(const std::string& directory) {
    for (const std::string& name : List(directory, Depth::Recursive)) {
        if (IsLeftover(name))
            Remove(Join(directory, name));
    }
}

InjectedFault::InjectedFault(int nth, Kind kind) {
    if (nth < 1)
        throw RangeError("File operations are counted from 1");
    if (faultPlan.nth != 0)
        throw StateError("A file fault is already planned");
    faultPlan.seen = 0;
    faultPlan.lasting = kind == Kind::Crash;
    faultPlan.nth = nth;
}

InjectedFault::~InjectedFault() {
    faultPlan.nth = 0;
}

bool InjectedFault::fired() const {
    return faultPlan.seen >= faultPlan.nth;
}

} // namespace file
