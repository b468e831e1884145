#pragma once

#include <functional>
#include <span>
#include <string>

/// Checks what the zip library lets pass: the end-of-directory records agree with each other, every entry's name is
/// free of zero bytes, a stored entry's two sizes are equal, every entry's data lies before the directory, and the
/// trailer of a streamed entry agrees with the directory. `read(position, buffer)` fills the buffer from the archive
/// and gives the count of bytes read. Throws `FormatError` with `reason` for the first that fails.
void CheckZipRecords(int64_t size, const std::function<size_t(int64_t, std::span<uint8_t>)>& read);
