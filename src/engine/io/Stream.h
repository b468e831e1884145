#pragma once

#include <memory>
#include <string>

#include "core/Bytes.h"
#include "core/Ref.h"

namespace file {
class Reader;
}

enum class SeekOrigin { Begin, Current, End };

/// A sequence of bytes with a position. Using a closed stream throws `StateError`.
class Stream : public RefCounted {
public:
    PROPERTY virtual bool CanRead() const = 0;
    PROPERTY virtual bool CanSeek() const = 0;
    PROPERTY virtual bool CanWrite() const = 0;
    PROPERTY virtual int64_t Length() const = 0;
    PROPERTY virtual int64_t Position() const = 0;
    PROPERTY virtual void set_Position(int64_t value) = 0;

    /// The next `count` bytes; fewer only at the end.
    virtual Bytes Read(int count) = 0;
    virtual void Write(ByteView bytes) = 0;
    virtual void Flush() = 0;
    /// Gives the new position.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(int64_t value) = 0;
    virtual void Close() = 0;

    /// Fills `buffer` from `position` and leaves the stream's own position alone. Never calls a script.
    NATIVE_ONLY virtual size_t ReadAt(int64_t position, std::span<uint8_t> buffer) = 0;
};

/// A stream that holds its bytes itself, and so keeps its own position.
class StorageStream : public Stream {
public:
    PROPERTY bool CanRead() const override { return !m_closed; }
    PROPERTY bool CanSeek() const override { return !m_closed; }
    PROPERTY int64_t Position() const override;
    PROPERTY void set_Position(int64_t value) override;

    Bytes Read(int count) override;
    void Flush() override { RequireOpen(); }
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void Close() override { m_closed = true; }

protected:
    void RequireOpen() const;

    int64_t m_position = 0;
    bool m_closed = false;
};

/// A file that is open for reading.
class FileStream final : public StorageStream {
public:
    /// Throws `IoError` when the file cannot be opened.
    explicit FileStream(const std::string& path);
    ~FileStream() override;

    PROPERTY bool CanWrite() const override { return false; }
    PROPERTY int64_t Length() const override;

    void Write(ByteView bytes) override;
    void SetLength(int64_t value) override;
    void Close() override;
    NATIVE_ONLY size_t ReadAt(int64_t position, std::span<uint8_t> buffer) override;

private:
    std::unique_ptr<file::Reader> m_reader;
};

/// Bytes in memory, which grow as they are written.
class MemoryStream final : public StorageStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(ByteView bytes) : m_bytes(bytes.begin(), bytes.end()) {}

    PROPERTY bool CanWrite() const override { return !m_closed; }
    PROPERTY int64_t Length() const override;

    void Write(ByteView bytes) override;
    void SetLength(int64_t value) override;
    Bytes ToArray() const { return m_bytes; }
    NATIVE_ONLY size_t ReadAt(int64_t position, std::span<uint8_t> buffer) override;

private:
    Bytes m_bytes;
};
