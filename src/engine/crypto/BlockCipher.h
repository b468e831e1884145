#pragma once

#include "core/Bytes.h"

/// AES-256 in CBC mode from an all-zero vector, keyed by the SHA-256 of the `cipherKey` setting. The key ships with
/// the game, so this keeps content from casual reading and proves nothing about it. Any thread may call these.
namespace cipher {

inline constexpr size_t kBlockSize = 16;

/// In place. False unless `blocks` is a whole number of blocks.
bool Encrypt(std::span<uint8_t> blocks);
bool Decrypt(std::span<uint8_t> blocks);

} // namespace cipher
