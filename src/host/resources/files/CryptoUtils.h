#pragma once

#include "core/Bytes.h"
#include "core/Markers.h"

/// The frame of enciphered data: the plain length as 8 little-endian bytes, then the cipher text of the plain bytes
/// filled with zeros to whole blocks. The key is the `cipherKey` setting. Any thread may call these.
class CryptoUtils {
public:
    static constexpr const char* LibName = "decryption";
    static constexpr int OrigLengthBytesSize = 8;

    /// Transform the first `length` bytes in place. False for a length beyond the data or off the block size.
    static bool decrypt(InOut<Bytes> data, uint32_t length);
    static bool encrypt(InOut<Bytes> data, uint32_t length);
    static uint32_t block_size();

    /// Cut, or filled with zeros.
    static Bytes ResizeArray(ByteView input, int newLength);

    /// Replace `data` on success and leave it alone otherwise.
    static bool EncryptData(InOut<Bytes> data);
    static bool DecryptData(InOut<Bytes> data);
};
