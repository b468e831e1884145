#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

/// Files and paths. A failure is an `IoError` that names the path. Any thread may call these.
namespace file {

/// Puts exactly one slash between the two; an empty side gives the other. `name` never replaces `directory`.
std::string Join(std::string_view directory, std::string_view name);
/// "a/b" for "a/b/c.txt"; empty for a bare name.
std::string Parent(std::string_view path);
/// "c.txt" for "a/b/c.txt".
std::string Name(std::string_view path);
/// "c" for "a/b/c.txt".
std::string Stem(std::string_view path);
/// ".txt" for "a/b/c.txt"; empty when the name has no dot.
std::string Extension(std::string_view path);
/// False for a path that is empty, is absolute, holds NUL, or has a ".." segment between slashes of either kind.
bool IsSafeRelativePath(std::string_view path);

/// True for a file or a directory.
bool Exists(const std::string& path);
bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);
/// In bytes; nothing unless the path is a file.
std::optional<int64_t> Size(const std::string& path);

Bytes ReadBytes(const std::string& path);
/// The content without a leading byte-order mark.
std::string ReadText(const std::string& path);
/// Nothing when the file is missing or cannot be read.
std::optional<Bytes> TryReadBytes(const std::string& path);
std::optional<std::string> TryReadText(const std::string& path);
/// Exactly `count` bytes from `offset`; a range that leaves the file is an error.
Bytes ReadRange(const std::string& path, int64_t offset, int64_t count);

/// Reads a file piece by piece.
class Reader {
public:
    explicit Reader(std::string path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    /// In bytes, when the file was opened.
    int64_t size() const { return m_size; }
    int64_t position() const { return m_position; }
    void Seek(int64_t position);
    /// How many bytes were read: fewer than the buffer holds only at the end of the file.
    size_t Read(std::span<uint8_t> buffer);

private:
    std::string m_path;
    int m_descriptor = -1;
    int64_t m_size = 0;
    int64_t m_position = 0;
};

enum class Depth { Shallow, Recursive };

/// The files in a directory, as sorted paths relative to it; empty when it is missing. Links to directories are
/// not entered.
std::vector<std::string> List(const std::string& directory, Depth depth = Depth::Shallow);
/// Like `List`, for the directories.
std::vector<std::string> ListDirectories(const std::string& directory, Depth depth = Depth::Shallow);

void CreateDirectories(const std::string& path);
/// Removes a file or an empty directory. False when there was none.
bool Remove(const std::string& path);
/// Removes a file or a whole tree, without following links. A missing path is no error.
void RemoveAll(const std::string& path);
/// Replaces `to` in one step, creating its parents.
void Rename(const std::string& from, const std::string& to);
/// Replaces `to` atomically, creating its parents.
void Copy(const std::string& from, const std::string& to);
/// Creates the file and its parents when they are missing.
void Append(const std::string& path, ByteView bytes);
void Append(const std::string& path, std::string_view text);

/// Creates the parents. After a failure or a crash the path holds either its old content or all of the new.
void WriteAtomically(const std::string& path, ByteView bytes);
void WriteAtomically(const std::string& path, std::string_view text);

/// `WriteAtomically` piece by piece: writes beside the path, and removes what it wrote unless committed.
class AtomicWriter {
public:
    explicit AtomicWriter(std::string path);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    /// After a failed write the writer can no longer commit.
    void Write(ByteView bytes);
    /// Flushes to the disk and puts the file in place.
    void Commit();

    /// Bytes written so far.
    int64_t size() const { return m_size; }
    /// Where the content lies until it is committed.
    const std::string& temporaryPath() const { return m_temporaryPath; }

private:
    void RequireOpen() const;
    void Close();

    std::string m_path;
    std::string m_temporaryPath;
    int m_descriptor = -1;
    int64_t m_size = 0;
    bool m_committed = false;
};

/// True for the name of a file that an interrupted atomic write left behind.
bool IsLeftover(std::string_view name);
/// Removes the leftovers in a whole tree. Call it while nothing writes there.
void RemoveLeftovers(const std::string& directory);

/// For tests: while it exists, the Nth operation that changes the disk (from 1, on any thread) throws `IoError`.
/// Only one may exist at a time.
class InjectedFault {
public:
    /// `Crash` also fails every later change, clean-up included, as though the process had died there.
    enum class Kind { Once, Crash };

    explicit InjectedFault(int nth, Kind kind = Kind::Once);
    ~InjectedFault();
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

    /// Whether the Nth operation was reached.
    bool fired() const;
};

} // namespace file
