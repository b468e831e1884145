/*
 * Opens a zip archive inside a stream and reads its entries by name through libzip. `Window` shows
 * libzip the bytes from an offset to the stream's end, and libzip calls back into it for each read
 * and seek. Opening also runs `CheckZipRecords` over the same window, and only then are the names
 * indexed. Looking up, reading and discarding the libzip handle all take one mutex, because the
 * handle and the window's position are shared by the threads.
 */
#include "engine/io/ZipFile.h"

#include <zip.h>

#include <mutex>
#include <unordered_map>

#include "core/Format.h"
#include "core/Text.h"
#include "engine/io/internal/Inflated.h"
#include "engine/io/internal/ZipRecords.h"

namespace {

/// The part of a stream that libzip reads as an archive.
class Window {
public:
    // The window holds a reference to the stream, and its size is fixed here. An offset past the
    // end gives an empty window: length 100 and offset 120 give 120 - 120 = 0.
    Window(Stream& stream, int64_t offset) : m_stream(&stream), m_offset(offset) {
        if (offset < 0)
            throw RangeError("the offset of an archive is negative");
        m_size = static_cast<zip_uint64_t>(std::max(stream.Length(), offset) - offset);
        zip_error_init(&m_error);
    }

    bool empty() const { return m_size == 0; }
    int64_t size() const { return static_cast<int64_t>(m_size); }
    size_t ReadAt(int64_t position, std::span<uint8_t> buffer) const {
        return m_stream->ReadAt(m_offset + position, buffer);
    }
    const Ref<Stream>& stream() const { return m_stream; }

    // The callback libzip uses for its source, with `window` being the pointer given at creation.
    // It is `noexcept` because a C++ exception must not pass through libzip's C code; failures
    // travel as -1 with the cause in `m_error`.
    static zip_int64_t Serve(void* window, void* data, zip_uint64_t length, zip_source_cmd_t command) noexcept {
        Window& self = *static_cast<Window*>(window);
        switch (command) {
        case ZIP_SOURCE_READ:
            // Cut to what remains, so bytes added to the stream later are not served.
            return self.Read({static_cast<uint8_t*>(data), std::min(length, self.m_size - self.m_position)});
        case ZIP_SOURCE_SEEK:
            // libzip's helper resolves the origin and gives -1, with `m_error` set, for a target
            // outside the window. `MoveTo` then keeps the old position.
            return self.MoveTo(
                zip_source_seek_compute_offset(self.m_position, self.m_size, data, length, &self.m_error));
        case ZIP_SOURCE_OPEN:
            // A source can be opened more than once, and each reading begins at the start.
            return self.MoveTo(0);
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(self.m_position);
        case ZIP_SOURCE_STAT:
            return self.Describe(*static_cast<zip_stat_t*>(data));
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self.m_error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        // Closing and freeing need no work, since `ZipFile::Archive` owns the window.
        default:
            return 0;
        }
    }

private:
    zip_int64_t Read(std::span<uint8_t> buffer) {
        try {
            // `m_position` belongs to libzip's reading and counts from the window's start; the
            // stream's own position does not move.
            const size_t count = m_stream->ReadAt(m_offset + static_cast<int64_t>(m_position), buffer);
            m_position += count;
            return static_cast<zip_int64_t>(count);
        } catch (const std::exception&) {
            zip_error_set(&m_error, ZIP_ER_READ, EIO);
            return -1;
        }
    }

    zip_int64_t MoveTo(zip_int64_t position) {
        if (position < 0)
            return -1;
        m_position = static_cast<zip_uint64_t>(position);
        return 0;
    }

    zip_int64_t Describe(zip_stat_t& status) const {
        zip_stat_init(&status);
        status.size = m_size;
        status.valid = ZIP_STAT_SIZE;
        // libzip expects the size of the structure as the answer to a stat command.
        return sizeof(status);
    }

    Ref<Stream> m_stream;
    int64_t m_offset;
    zip_uint64_t m_size = 0;
    zip_uint64_t m_position = 0;
    zip_error_t m_error{};
};

using ZipHandle = std::unique_ptr<zip_t, void (*)(zip_t*)>;

ZipHandle OpenArchive(Window& window, const std::string& label) {
    // libzip would take no bytes at all for an archive without entries.
    if (window.empty())
        throw FormatError(label + ": Not a zip archive");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&Window::Serve, &window, &error);
    // The entries' own headers must agree with the directory, so that a damaged one is found at the open, and not
    // passed over where its data happens to read back whole.
    if (zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr) {
        // From here the archive owns the source. The handle is made before the check, so that a
        // throw discards both.
        ZipHandle archive(zip, &zip_discard);
        try {
            CheckZipRecords(window.size(),
                            [&](int64_t at, std::span<uint8_t> buffer) { return window.ReadAt(at, buffer); });
        } catch (const FormatError& inconsistent) {
            throw FormatError(label + ": " + inconsistent.what());
        }
        return archive;
    }
    // Copied first, because the text belongs to `error` and goes with it.
    const std::string reason = zip_error_strerror(&error);
    // A failed open leaves the source with the caller; if it was never created, freeing null does
    // nothing.
    zip_source_free(source);
    zip_error_fini(&error);
    throw FormatError(label + ": " + reason);
}

// Inflates one entry. The size in the directory is passed on only as an expectation, and
// `InflateLimit` bounds the result. The caller must hold the mutex, as the handle keeps state
// between calls.
Bytes ReadEntry(zip_t* zip, zip_uint64_t index) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(zip, index, 0), &zip_fclose);
    zip_stat_t status;
    if (!entry || zip_stat_index(zip, index, 0, &status) != 0)
        throw FormatError(zip_strerror(zip));
    return CollectInflated(status.size, [&](std::span<uint8_t> space) -> std::optional<size_t> {
        const zip_int64_t count = zip_fread(entry.get(), space.data(), space.size());
        if (count < 0)
            throw FormatError(zip_file_strerror(entry.get()));
        // A count of 0 is the end of the entry, which `CollectInflated` wants as an empty
        // optional.
        return count > 0 ? std::optional(static_cast<size_t>(count)) : std::nullopt;
    });
}

} // namespace

// Member order matters: `OpenArchive` needs the label and the window, so they are built before
// `zip`, and destruction discards `zip` while the window it reads through still exists. libzip
// keeps the window's address, so this object must stay in place, which the `unique_ptr` ensures.
struct ZipFile::Archive {
    Archive(Stream& stream, const std::string& name, int64_t offset)
        : label(name), window(stream, offset), zip(OpenArchive(window, label)) {}

    /// Of names that differ only in case, the exact one wins, then the first.
    std::optional<zip_uint64_t> Find(std::string_view name, bool ignoreCase) const {
        // `Close` leaves the handle null while the name tables stay filled, so this test must come
        // before the lookup.
        if (!zip)
            throw StateError(label + " is closed");
        if (const auto found = exact.find(name); found != exact.end())
            return found->second;
        // For "A.txt" and "a.txt", in that order, "a.txt" was already found above, while "A.TXT"
        // arrives here and gets "A.txt".
        if (const auto found = ignoreCase ? folded.find(name) : folded.end(); found != folded.end())
            return found->second;
        return std::nullopt;
    }

    std::string label;
    Window window;
    ZipHandle zip;
    std::unordered_map<std::string_view, zip_uint64_t> exact;
    std::unordered_map<std::string_view, zip_uint64_t, text::IgnoreCaseHash, text::IgnoreCaseEqual> folded;
    std::mutex mutex;
};

ZipFile::ZipFile(Stream& stream, const std::string& label, int64_t offset)
    : m_archive(std::make_unique<Archive>(stream, label, offset)) {
    zip_t* zip = m_archive->zip.get();
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(zip, 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(zip, index, 0);
        if (!name)
            throw FormatError(label + ": " + zip_strerror(zip));
        m_names.emplace_back(name);
    }
    // The tables hold views into `m_names`, so they are filled only once the vector has stopped
    // growing; a reallocation would move short strings and leave the views dangling. The names
    // must not change afterwards. `try_emplace` keeps the first of equal names.
    for (zip_uint64_t index = 0; index < count; ++index) {
        m_archive->exact.try_emplace(m_names[index], index);
        m_archive->folded.try_emplace(m_names[index], index);
    }
}

ZipFile::~ZipFile() = default;

bool ZipFile::Contains(std::string_view name, bool ignoreCase) const {
    const std::lock_guard lock(m_archive->mutex);
    return m_archive->Find(name, ignoreCase).has_value();
}

std::optional<Bytes> ZipFile::Read(std::string_view name, bool ignoreCase) const {
    // Held until the entry is fully inflated, so that neither another read nor `Close` touches the
    // handle meanwhile.
    const std::lock_guard lock(m_archive->mutex);
    const std::optional<zip_uint64_t> index = m_archive->Find(name, ignoreCase);
    if (!index)
        return std::nullopt;
    try {
        return ReadEntry(m_archive->zip.get(), *index);
    } catch (const FormatError& error) {
        throw FormatError(text::Format("{0}: entry {1}: {2}", m_archive->label, name, error.what()));
    }
}

// The handle goes first, as it reads through the stream. The lock is released before the stream's
// virtual `Close` runs, so code there that comes back to this archive does not block on the mutex.
void ZipFile::Close() {
    {
        const std::lock_guard lock(m_archive->mutex);
        m_archive->zip.reset();
    }
    m_archive->window.stream()->Close();
}
