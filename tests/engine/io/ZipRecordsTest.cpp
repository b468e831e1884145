/*
 * Writes small zip archives byte by byte and checks that the reader opens those whose records
 * agree and refuses the others with a message that names the reason. Build lays out the entries,
 * the directory and the end records, and notes where the zip64 records begin; errors come either
 * from the fields of an Entry or from patching the finished bytes at those offsets. Open then runs
 * the reader's checks, since the refusals are expected from opening alone, before any entry is
 * read.
 */
#include <zlib.h>

#include "engine/io/Stream.h"
#include "engine/io/ZipFile.h"
#include "support/TestSupport.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Appends the low bytes of the value, least significant first: 0x04034b50 in four bytes becomes 50
// 4b 03 04, the "PK" mark of a local header. Higher bits are dropped.
void Put(Bytes& out, uint64_t value, size_t width) {
    for (size_t index = 0; index < width; ++index)
        out.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

// Overwrites in place and so keeps the length, which leaves the noted offsets valid. The range
// must already exist.
void Patch(Bytes& bytes, size_t at, uint64_t value, size_t width) {
    for (size_t index = 0; index < width; ++index)
        bytes[at + index] = static_cast<uint8_t>(value >> (8 * index));
}

/// One stored entry, written by hand so that each record can be made to disagree with another.
struct Entry {
    std::string name = "a.txt";
    std::string data = "hello";
    // Bit 3 (value 8) marks a streamed entry, whose checksum and sizes follow the data in a
    // trailer.
    uint16_t flags = 0;
    /// Differences from the true values: the size that both headers state, and the sizes in a streamed entry's
    /// trailer.
    int64_t plainSizeError = 0;
    int64_t sizeError = 0;
    uint32_t trailerCrcError = 0;
    /// Sizes in a zip64 field of both headers, where they are not the true ones.
    std::optional<uint64_t> wideSize;
};

/// Offsets of the records that the cases change.
struct Archive {
    Bytes bytes;
    size_t end64 = 0;
    size_t locator = 0;
};

// The directory grows beside the output because it needs the offset of each local header, and is
// appended once the entries are written. Without zip64 both noted offsets stay 0 and must not be
// patched.
Archive Build(const std::vector<Entry>& entries, bool zip64 = false) {
    Archive archive;
    Bytes& out = archive.bytes;
    Bytes directory;
    for (const Entry& entry : entries) {
        const auto crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
        const uint64_t size = entry.data.size();
        const bool streamed = entry.flags & 8;
        const bool wide = entry.wideSize.has_value();
        Bytes extra;
        if (wide) {
            // The zip64 extra field has id 1 and a length of 16: the plain size, then the packed
            // size, eight bytes each. Both are the same here, as the data is stored unpacked.
            Put(extra, 1, 2);
            Put(extra, 16, 2);
            Put(extra, *entry.wideSize, 8);
            Put(extra, *entry.wideSize, 8);
        }
        // All ones in a 32-bit size field tells the reader to take the size from the zip64 field.
        const uint64_t stated = wide ? 0xffffffff : size;
        // The signed error wraps when converted, so a negative one still subtracts. For "hello" an
        // error of 2 states 7 plain bytes against 5 stored ones.
        const uint64_t plain = wide ? 0xffffffff : size + static_cast<uint64_t>(entry.plainSizeError);
        const uint64_t offset = out.size();
        Put(out, 0x04034b50, 4);
        Put(out, 45, 2);
        Put(out, entry.flags, 2);
        // Method 0 (stored), then the time and date, two bytes each.
        Put(out, 0, 6);
        // A streamed entry has zeros here while the directory keeps the true values, which gives
        // the reader something to hold the trailer against.
        Put(out, streamed ? 0 : crc, 4);
        Put(out, streamed ? 0 : stated, 4);
        Put(out, streamed ? 0 : plain, 4);
        Put(out, entry.name.size(), 2);
        Put(out, extra.size(), 2);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), extra.begin(), extra.end());
        out.insert(out.end(), entry.data.begin(), entry.data.end());
        if (streamed) {
            Put(out, 0x08074b50, 4);
            Put(out, crc + entry.trailerCrcError, 4);
            Put(out, size + static_cast<uint64_t>(entry.sizeError), 4);
            Put(out, size + static_cast<uint64_t>(entry.sizeError), 4);
        }
        Put(directory, 0x02014b50, 4);
        Put(directory, 45, 2);
        Put(directory, 45, 2);
        Put(directory, entry.flags, 2);
        Put(directory, 0, 6);
        Put(directory, crc, 4);
        Put(directory, stated, 4);
        Put(directory, plain, 4);
        Put(directory, entry.name.size(), 2);
        Put(directory, extra.size(), 2);
        Put(directory, 0, 6);
        Put(directory, 0, 4);
        Put(directory, offset, 4);
        directory.insert(directory.end(), entry.name.begin(), entry.name.end());
        directory.insert(directory.end(), extra.begin(), extra.end());
    }
    const uint64_t directoryOffset = out.size();
    out.insert(out.end(), directory.begin(), directory.end());
    if (zip64) {
        archive.end64 = out.size();
        Put(out, 0x06064b50, 4);
        // The record's length leaves out its signature and this field: 56 bytes in all, less 12,
        // is 44.
        Put(out, 44, 8);
        Put(out, 45, 2);
        Put(out, 45, 2);
        // Two 4-byte disk numbers, at offsets 16 and 20 of the record; the refusal cases patch
        // both.
        Put(out, 0, 8);
        Put(out, entries.size(), 8);
        Put(out, entries.size(), 8);
        Put(out, directory.size(), 8);
        Put(out, directoryOffset, 8);
        archive.locator = out.size();
        Put(out, 0x07064b50, 4);
        Put(out, 0, 4);
        Put(out, archive.end64, 8);
        // The count of disks, at offset 16 of the locator: 4 for the signature, 4 for the disk, 8
        // for the offset.
        Put(out, 1, 4);
    }
    Put(out, 0x06054b50, 4);
    Put(out, 0, 4);
    Put(out, entries.size(), 2);
    Put(out, entries.size(), 2);
    Put(out, directory.size(), 4);
    Put(out, directoryOffset, 4);
    Put(out, 0, 2);
    return archive;
}

// The local reference to the stream ends here while callers go on to read entries, so the archive
// has to keep its source alive.
Ref<ZipFile> Open(const Bytes& bytes) {
    const auto stream = New<MemoryStream>(bytes);
    return New<ZipFile>(*stream, "test.zip");
}

TEST(ZipRecords, AnArchiveWhoseRecordsAgreeOpens) {
    for (const bool zip64 : {false, true}) {
        const Entry streamed{.name = "b.txt", .data = "world", .flags = 8};
        const Ref<ZipFile> zip = Open(Build({Entry{}, streamed}, zip64).bytes);
        EXPECT_EQ(AsText(*zip->Read("a.txt")), "hello") << zip64;
        EXPECT_EQ(AsText(*zip->Read("b.txt")), "world") << zip64;
    }
}

TEST(ZipRecords, RecordsThatDisagreeAreRefusedAtTheOpen) {
    const auto end64 = [](size_t at, uint64_t value, size_t width) {
        Archive archive = Build({Entry{}}, true);
        Patch(archive.bytes, archive.end64 + at, value, width);
        return archive.bytes;
    };
    const auto locator = [](size_t at, uint64_t value) {
        Archive archive = Build({Entry{}}, true);
        Patch(archive.bytes, archive.locator + at, value, 4);
        return archive.bytes;
    };
    // Each case breaks one rule in an otherwise valid archive. A length of 100 makes the end
    // record reach 112 bytes from its start, although the locator begins after 56; a size error of
    // -1 puts 4 in the trailer against 5 in the directory. The name is built with an explicit
    // length of 6, as a plain literal would end at its zero byte.
    const struct {
        const char* what;
        Bytes archive;
        const char* reason;
    } cases[] = {
        {"a zip64 end record on another disk", end64(16, 1, 4), "other disks"},
        {"a zip64 directory on another disk", end64(20, 1, 4), "other disks"},
        {"a zip64 end record longer than its place", end64(4, 100, 8), "misplaced"},
        {"no disks", locator(16, 0), "other disks"},
        {"two disks", locator(16, 2), "other disks"},
        {"a streamed entry's checksum", Build({Entry{.flags = 8, .trailerCrcError = 1}}).bytes, "trailer disagrees"},
        {"a streamed entry's sizes", Build({Entry{.flags = 8, .sizeError = -1}}).bytes, "trailer disagrees"},
        {"a stored entry's sizes", Build({Entry{.plainSizeError = 2}}).bytes, "two sizes differ"},
        {"a zip64 size that overflows", Build({Entry{.wideSize = UINT64_MAX}}).bytes, "overflows"},
        {"a zero byte in a name", Build({Entry{.name = std::string("a\0.txt", 6)}}).bytes, "zero byte"},
    };
    for (const auto& [what, archive, reason] : cases)
        EXPECT_THAT([&] { Open(archive); }, ThrowsMessage<FormatError>(HasSubstr(reason))) << what;
}

} // namespace
