#include <cstdlib>

#include "host/resources/files/CryptoUtils.h"

/// A frame that deciphers must leave the plain bytes, which encipher and decipher back to themselves; one that does
/// not stays as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes input(data, data + size);
    Bytes frame = input;
    if (!CryptoUtils::DecryptData(frame)) {
        if (frame != input)
            std::abort();
        return 0;
    }
    Bytes plain = frame;
    if (!CryptoUtils::EncryptData(frame) || !CryptoUtils::DecryptData(frame) || frame != plain)
        std::abort();
    return 0;
}
