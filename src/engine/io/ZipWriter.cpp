/*
 * Builds a zip archive in memory with libzip. Entries are added to an archive over a growable
 * buffer source, closing the archive writes them out, and the finished bytes are then read back
 * from that source. Each entry gets the same fixed date, so the clock has no effect on the result.
 */
#include "engine/io/ZipWriter.h"

#include <zip.h>

#include <memory>

#include "core/Error.h"

namespace archive {
namespace {

/// 1 January 1980, the earliest date that a zip entry can have.
constexpr zip_uint16_t kFixedDate = 1 << 5 | 1;

void Require(bool condition, zip_t* zip) {
    if (!condition)
        throw StateError(std::string("cannot write a zip archive: ") + (zip ? zip_strerror(zip) : "out of memory"));
}

void AddEntry(zip_t* zip, const std::string& name, const Bytes& content) {
    // The 0 tells libzip not to free the data, and it does not copy it either: `content` must live
    // until `zip_close`.
    zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // Only a successful add takes over the source.
    if (index < 0)
        zip_source_free(source);
    Require(index >= 0 && zip_file_set_dostime(zip, static_cast<zip_uint64_t>(index), 0, kFixedDate, 0) == 0, zip);
}

Bytes ContentOf(zip_source_t* buffer) {
    zip_stat_t status;
    Require(zip_source_stat(buffer, &status) == 0 && zip_source_open(buffer) == 0, nullptr);
    Bytes bytes(status.size);
    const zip_int64_t count = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    // A short read counts as a failure, so a truncated archive is never returned.
    Require(count == std::ssize(bytes), nullptr);
    return bytes;
}

} // namespace

Bytes WriteZip(const Entries& entries) {
    // libzip writes nothing for no entries; this is the end record of an empty directory.
    if (entries.empty())
        return {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    Require(buffer != nullptr, nullptr);
    std::unique_ptr<zip_t, void (*)(zip_t*)> zip(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr),
                                                 &zip_discard);
    Require(zip != nullptr, nullptr);
    // The archive took over one reference and drops it on closing. This second one keeps the
    // buffer alive for `ContentOf`.
    zip_source_keep(buffer.get());

    for (const auto& [name, content] : entries)
        AddEntry(zip.get(), name, content);
    // A successful close frees the archive, so the guard must let go of it. After a failure it
    // still exists: its message is read, and the guard discards it.
    Require(zip_close(zip.get()) == 0, zip.get());
    static_cast<void>(zip.release());
    return ContentOf(buffer.get());
}

} // namespace archive
