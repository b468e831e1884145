/*
 * Checks the records of a zip archive against each other and throws `FormatError` at the first
 * contradiction. It searches backwards for the end record, takes the zip64 one where a locator
 * points to it, then walks the directory and follows each entry to its local header and, if
 * streamed, to its trailer. Bytes come through the caller's callback, with every range tested
 * against the archive's size, and fields are read through a bounds-checked view. No entry's data
 * is inflated.
 */
#include "engine/io/internal/ZipRecords.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/Error.h"

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kLocatorSignature = 0x07064b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kDescriptorSignature = 0x08074b50;
constexpr size_t kEndSize = 22;
constexpr size_t kLocatorSize = 20;
constexpr size_t kEnd64Size = 56;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
constexpr uint16_t kZip64Field = 1;
constexpr uint16_t kEncrypted = 1 << 0;
constexpr uint16_t kStreamed = 1 << 3;
constexpr uint16_t kStored = 0;

[[noreturn]] void Inconsistent(const std::string& reason) {
    throw FormatError("Zip archive inconsistent: " + reason);
}

/// Little-endian fields of a record, checked against its end.
class Fields {
public:
    explicit Fields(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    // Compares by subtraction, since `at + width` could wrap for a huge `at`. The bytes are joined
    // from the last to the first: 50 4b 05 06 gives 0x06054b50. `width` may be at most 8.
    uint64_t Get(size_t at, size_t width) const {
        if (at > m_bytes.size() || width > m_bytes.size() - at)
            Inconsistent("a record is cut short");
        uint64_t value = 0;
        for (size_t index = width; index-- > 0;)
            value = value << 8 | m_bytes[at + index];
        return value;
    }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(Get(at, 2)); }
    uint32_t U32(size_t at) const { return static_cast<uint32_t>(Get(at, 4)); }
    uint64_t U64(size_t at) const { return Get(at, 8); }
    std::span<const uint8_t> Span(size_t at, size_t size) const {
        // A read of width 0 checks `at` alone, so the subtraction below cannot wrap.
        Get(at, 0);
        if (size > m_bytes.size() - at)
            Inconsistent("a record is cut short");
        return m_bytes.subspan(at, size);
    }

private:
    std::span<const uint8_t> m_bytes;
};

// For sums of values taken from the archive, where a wrapped result could pass a later comparison.
uint64_t Add(uint64_t a, uint64_t b) {
    uint64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        Inconsistent("an offset overflows");
    return sum;
}

struct Directory {
    uint64_t entries = 0;
    uint64_t size = 0;
    uint64_t offset = 0;
};

// What the directory says of an entry. The sizes and the offset may hold 32-bit placeholders until
// `ReadZip64` has run.
struct Entry {
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    uint64_t offset = 0;
    bool zip64 = false;
};

class Archive {
public:
    Archive(int64_t size, const std::function<size_t(int64_t, std::span<uint8_t>)>& read)
        : m_size(static_cast<uint64_t>(std::max<int64_t>(size, 0))), m_read(read) {}

    std::vector<uint8_t> Read(uint64_t position, uint64_t count) const {
        // Tested before the allocation, so a damaged count cannot ask for more memory than the
        // archive has bytes.
        if (position > m_size || count > m_size - position)
            Inconsistent("a record lies past the end");
        std::vector<uint8_t> bytes(count);
        if (m_read(static_cast<int64_t>(position), bytes) != count)
            Inconsistent("a record cannot be read");
        return bytes;
    }

    /// The last end record whose comment reaches exactly to the end of the archive.
    uint64_t FindEnd() const {
        // The comment's length is a 16-bit field, so the record begins at most 22 + 65535 = 65557
        // bytes before the end.
        const uint64_t span = std::min<uint64_t>(m_size, kEndSize + 0xffff);
        const std::vector<uint8_t> tail = Read(m_size - span, span);
        const Fields fields(tail);
        // The decrement comes before the body: a tail of 22 bytes starts at 1 and tests offset 0.
        // A shorter tail starts at 0, so the body never runs and the search fails.
        for (size_t at = tail.size() >= kEndSize ? tail.size() - kEndSize + 1 : 0; at-- > 0;) {
            // In a tail of 100 bytes, a record at 70 needs a comment of 8, as 70 + 22 + 8 = 100. A
            // signature that merely occurs inside a comment is passed over unless its length fits
            // too.
            if (fields.U32(at) == kEndSignature && at + kEndSize + fields.U16(at + 20) == tail.size())
                return m_size - span + at;
        }
        Inconsistent("no end record");
    }

    Directory ReadDirectory() const {
        const uint64_t endAt = FindEnd();
        const std::vector<uint8_t> endBytes = Read(endAt, kEndSize);
        const Fields end(endBytes);
        Directory directory{end.U16(10), end.U32(12), end.U32(16)};
        // The archive must be on one disk: both disk numbers are 0, and the entries on this disk
        // equal the total.
        if (end.U16(4) != 0 || end.U16(6) != 0 || end.U16(8) != end.U16(10))
            Inconsistent("the end record names other disks");
        // Too few bytes stand before the end record for a zip64 locator, so the narrow values are
        // final.
        if (endAt < kLocatorSize)
            return directory;
        const std::vector<uint8_t> locatorBytes = Read(endAt - kLocatorSize, kLocatorSize);
        const Fields locator(locatorBytes);
        if (locator.U32(0) != kLocatorSignature)
            return directory;
        if (locator.U32(4) != 0 || locator.U32(16) != 1)
            Inconsistent("the zip64 locator names other disks");
        // With the end record at 1076, the locator is at 1056. A zip64 record of the least size
        // declares 44 and must begin at 1000, because 1000 + 12 + 44 = 1056.
        const uint64_t end64At = locator.U64(8);
        const std::vector<uint8_t> end64Bytes = Read(end64At, kEnd64Size);
        const Fields end64(end64Bytes);
        // The record's own size counts what follows its first 12 bytes, up to the locator.
        if (end64.U32(0) != kEnd64Signature || Add(Add(end64At, 12), end64.U64(4)) != endAt - kLocatorSize ||
            end64.U64(4) < kEnd64Size - 12)
            Inconsistent("the zip64 end record is misplaced");
        if (end64.U32(16) != 0 || end64.U32(20) != 0 || end64.U64(24) != end64.U64(32))
            Inconsistent("the zip64 end record names other disks");
        const Directory wide{end64.U64(32), end64.U64(40), end64.U64(48)};
        // A narrow field either holds its placeholder or repeats the wide value: 0xffff beside
        // 70000 entries passes, 5 beside 6 does not.
        const auto agrees = [](uint64_t narrow, uint64_t placeholder, uint64_t value) {
            return narrow == placeholder || narrow == value;
        };
        if (!agrees(directory.entries, 0xffff, wide.entries) || !agrees(directory.size, 0xffffffff, wide.size) ||
            !agrees(directory.offset, 0xffffffff, wide.offset))
            Inconsistent("the two end records disagree");
        return wide;
    }

    // Walks the directory by the lengths each entry declares. If the entry count is too high, the
    // walk runs past the bytes read and `Fields` throws.
    void CheckEntries(const Directory& directory) const {
        const std::vector<uint8_t> bytes = Read(directory.offset, directory.size);
        const Fields central(bytes);
        size_t at = 0;
        for (uint64_t index = 0; index < directory.entries; ++index) {
            if (central.U32(at) != kCentralSignature)
                Inconsistent("a directory entry is damaged");
            const uint16_t nameLength = central.U16(at + 28);
            const uint16_t extraLength = central.U16(at + 30);
            const std::span<const uint8_t> name = central.Span(at + kCentralSize, nameLength);
            // `ZipFile` takes names as C strings, which a zero byte would cut short.
            if (std::ranges::find(name, 0) != name.end())
                Inconsistent("an entry's name holds a zero byte");
            Entry entry{central.U16(at + 8),  central.U16(at + 10), central.U32(at + 16),
                        central.U32(at + 20), central.U32(at + 24), central.U32(at + 42)};
            // Must come before `CheckEntry`, which needs the true sizes and offset rather than
            // placeholders.
            ReadZip64(central.Span(at + kCentralSize + nameLength, extraLength), entry);
            CheckEntry(entry, directory.offset);
            // An entry with a name of 5 bytes and neither extra data nor comment takes 46 + 5 = 51
            // bytes.
            at += kCentralSize + nameLength + extraLength + central.U16(at + 32);
        }
    }

private:
    /// The wide values stand, in this order, for the narrow fields that hold their placeholder.
    static void ReadZip64(std::span<const uint8_t> extra, Entry& entry) {
        const Fields fields(extra);
        // Each block is a 2-byte id, a 2-byte size and that many bytes. Fewer than 4 bytes left
        // over cannot hold a block and are ignored.
        for (size_t at = 0; at + 4 <= extra.size(); at += 4 + fields.U16(at + 2)) {
            if (fields.U16(at) != kZip64Field)
                continue;
            const Fields wide(fields.Span(at + 4, fields.U16(at + 2)));
            size_t next = 0;
            // Only replaced fields use up 8 bytes. If the offset alone holds the placeholder, its
            // value is at 0; if all three do, it is at 16. A block too short for them throws.
            for (uint64_t* value : {&entry.size, &entry.compressedSize, &entry.offset}) {
                if (*value == 0xffffffff) {
                    *value = wide.U64(next);
                    next += 8;
                }
            }
            // Set even when no value was replaced, as it also decides the width of the sizes in a
            // streamed entry's trailer.
            entry.zip64 = true;
            return;
        }
    }

    void CheckEntry(const Entry& entry, uint64_t directoryOffset) const {
        // Encryption adds bytes of its own, so only an unencrypted stored entry must have equal
        // sizes.
        if (entry.method == kStored && !(entry.flags & kEncrypted) && entry.compressedSize != entry.size)
            Inconsistent("a stored entry's two sizes differ");
        const std::vector<uint8_t> headerBytes = Read(entry.offset, kLocalSize);
        const Fields header(headerBytes);
        if (header.U32(0) != kLocalSignature)
            Inconsistent("an entry's header is damaged");
        // Uses the local header's own name and extra lengths, which may differ from the
        // directory's. At offset 0, a name of 5, no extra data and 100 compressed bytes end at 30
        // + 5 + 100 = 135.
        const uint64_t dataEnd =
            Add(Add(entry.offset, kLocalSize + header.U16(26) + header.U16(28)), entry.compressedSize);
        if (dataEnd > directoryOffset)
            Inconsistent("an entry's data runs into the directory");
        // The test above has shown that `dataEnd` is not past the directory, so the subtraction in
        // `CheckDescriptor` cannot wrap.
        if (entry.flags & kStreamed)
            CheckDescriptor(entry, dataEnd, directoryOffset);
    }

    /// The trailer of a streamed entry, with or without its optional signature.
    void CheckDescriptor(const Entry& entry, uint64_t at, uint64_t directoryOffset) const {
        const size_t width = entry.zip64 ? 8 : 4;
        // Room for signature, checksum and two sizes: 16 bytes, or 24 with zip64. It is cut at the
        // directory, so that directory bytes are not taken for a trailer.
        const std::vector<uint8_t> bytes = Read(at, std::min<uint64_t>(4 + 4 + 2 * width, directoryOffset - at));
        const Fields descriptor(bytes);
        // A checksum may happen to equal the signature, so the trailer is taken either way.
        const auto agrees = [&](size_t start) {
            // The length is tested first, so a trailer that is too short counts as a mismatch
            // instead of throwing from `Fields`. Without a signature, 12 bytes are enough for
            // narrow sizes.
            return start + 4 + 2 * width <= bytes.size() && descriptor.U32(start) == entry.crc &&
                   descriptor.Get(start + 4, width) == entry.compressedSize &&
                   descriptor.Get(start + 4 + width, width) == entry.size;
        };
        if (!agrees(0) && !(bytes.size() >= 4 && descriptor.U32(0) == kDescriptorSignature && agrees(4)))
            Inconsistent("a streamed entry's trailer disagrees with the directory");
    }

    uint64_t m_size;
    // Only a reference, so the callback must outlive this object, as the parameter of
    // `CheckZipRecords` does.
    const std::function<size_t(int64_t, std::span<uint8_t>)>& m_read;
};

} // namespace

// Returning normally is the only sign of success.
void CheckZipRecords(int64_t size, const std::function<size_t(int64_t, std::span<uint8_t>)>& read) {
    const Archive archive(size, read);
    archive.CheckEntries(archive.ReadDirectory());
}
