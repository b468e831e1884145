/*
 * Implements reading, writing and seeking for streams over a file and over memory. The shared base
 * keeps the position and the closed flag, and its `Read` goes through the virtual `Length` and
 * `ReadAt`, so a subclass supplies only access to the bytes. `ReadAt` leaves the position alone;
 * `Read` and `Write` move it themselves.
 */
#include "engine/io/Stream.h"

#include <algorithm>

#include "core/File.h"
#include "engine/io/Gzip.h"

void StorageStream::RequireOpen() const {
    if (m_closed)
        throw StateError("the stream is closed");
}

int64_t StorageStream::Position() const {
    RequireOpen();
    return m_position;
}

// A position past the end is allowed: `Read` then gives nothing, and a write in memory first grows
// the bytes up to it.
void StorageStream::set_Position(int64_t value) {
    RequireOpen();
    if (value < 0)
        throw RangeError("the position lies before the beginning of the stream");
    m_position = value;
}

Bytes StorageStream::Read(int count) {
    if (count < 0)
        throw RangeError("the count is negative");
    // With length 10 and position 8, a count of 5 gives 2 bytes; at position 12 the difference is
    // -2 and gives none.
    Bytes bytes(static_cast<size_t>(std::clamp<int64_t>(Length() - m_position, 0, count)));
    bytes.resize(ReadAt(m_position, bytes));
    m_position += static_cast<int64_t>(bytes.size());
    return bytes;
}

int64_t StorageStream::Seek(int64_t offset, SeekOrigin origin) {
    if (origin != SeekOrigin::Begin && origin != SeekOrigin::Current && origin != SeekOrigin::End)
        throw ArgumentError("unknown seek origin");
    const int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? Position() : Length();
    int64_t position = 0;
    if (__builtin_add_overflow(base, offset, &position))
        throw RangeError("the position overflows");
    // Refuses a negative result before it stores anything, so a failed seek leaves the position as
    // it was.
    set_Position(position);
    return position;
}

FileStream::FileStream(const std::string& path) : m_reader(std::make_unique<file::Reader>(path)) {}

// Defined here because the header only declares `file::Reader`, and deleting it needs the full
// type.
FileStream::~FileStream() = default;

int64_t FileStream::Length() const {
    RequireOpen();
    return m_reader->size();
}

void FileStream::Write(ByteView) {
    throw StateError("the file is open for reading only");
}

void FileStream::SetLength(int64_t) {
    throw StateError("the file is open for reading only");
}

// The flag is set as the reader goes, so later calls stop in `RequireOpen` and do not reach the
// null pointer.
void FileStream::Close() {
    StorageStream::Close();
    m_reader.reset();
}

size_t FileStream::ReadAt(int64_t position, std::span<uint8_t> buffer) {
    if (position < 0 || position >= Length())
        return 0;
    // The reader has a place of its own, so each read seeks first and `m_position` plays no part.
    m_reader->Seek(position);
    return m_reader->Read(buffer);
}

int64_t MemoryStream::Length() const {
    RequireOpen();
    return static_cast<int64_t>(m_bytes.size());
}

void MemoryStream::Write(ByteView bytes) {
    int64_t end = 0;
    if (__builtin_add_overflow(m_position, std::ssize(bytes), &end))
        throw RangeError("the position overflows");
    // Writing 3 bytes at position 3 of 4 gives `end` 6 and grows the stream; a write that ends
    // inside it only overwrites.
    if (end > Length())
        SetLength(end);
    // The iterator is taken after the growth, which may have moved the memory.
    std::ranges::copy(bytes, m_bytes.begin() + m_position);
    m_position = end;
}

void MemoryStream::SetLength(int64_t value) {
    RequireOpen();
    // Streams in memory share the limit on inflated data.
    if (value < 0 || static_cast<size_t>(value) > gzip::InflateLimit())
        throw RangeError("a stream in memory cannot have that length");
    m_bytes.resize(static_cast<size_t>(value));
    // Shortening pulls the position back to the new end; growing leaves it.
    m_position = std::min(m_position, value);
}

size_t MemoryStream::ReadAt(int64_t position, std::span<uint8_t> buffer) {
    if (position < 0 || position >= Length())
        return 0;
    const size_t count = std::min(buffer.size(), m_bytes.size() - static_cast<size_t>(position));
    std::copy_n(m_bytes.begin() + position, count, buffer.begin());
    return count;
}
