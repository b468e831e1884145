/*
 * Encrypts or decrypts a buffer in place with OpenSSL's AES-256-CBC. Both public calls share one
 * routine and differ only in a direction flag. The routine reads the setting and derives the key
 * anew in each call, so no cipher state is carried from one call to the next.
 */
#include "engine/crypto/BlockCipher.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <climits>
#include <memory>

#include "core/Setting.h"

namespace cipher {
namespace {

const Setting<std::string> kCipherKey("cipherKey", "");

bool Transform(std::span<uint8_t> blocks, bool encrypt) {
    // OpenSSL takes the length as an `int`, so a larger buffer is refused before the cast below
    // could cut it.
    if (blocks.size() % kBlockSize != 0 || blocks.size() > INT_MAX)
        return false;
    if (blocks.empty())
        return true;

    const std::string phrase = kCipherKey.Get();
    std::array<uint8_t, SHA256_DIGEST_LENGTH> key{};
    const std::array<uint8_t, kBlockSize> vector{};
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                             &EVP_CIPHER_CTX_free);
    const int length = static_cast<int>(blocks.size());
    int written = 0;
    // The steps run in order and stop at the first failure. Padding is turned off so that 32 bytes
    // in give exactly 32 bytes out, with no final block held back.
    return context && SHA256(AsBytes(phrase).data(), phrase.size(), key.data()) &&
           EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), vector.data(), encrypt) == 1 &&
           EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
           EVP_CipherUpdate(context.get(), blocks.data(), &written, blocks.data(), length) == 1 && written == length;
}

} // namespace

bool Encrypt(std::span<uint8_t> blocks) {
    return Transform(blocks, true);
}

bool Decrypt(std::span<uint8_t> blocks) {
    return Transform(blocks, false);
}

} // namespace cipher
