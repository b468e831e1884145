/*
 * Makes, reads, writes and uses RSA keys through OpenSSL. A key that is read from text passes
 * through `Adopt`, which takes ownership and refuses other key types, and a public blob must then
 * pass a strength test as well. Failures while reading or verifying become an empty result or
 * false, while failures to generate, write or sign throw `StateError`. Copies of an `RsaKey` share
 * one OpenSSL key, which the last of them frees.
 */
#include "engine/crypto/RsaKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "core/Error.h"
#include "core/Text.h"

namespace {

using Buffer = std::unique_ptr<BIO, int (*)(BIO*)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;

/// OpenSSL queues its errors for each thread, where they would confuse its next caller.
bool Succeeded(bool result) {
    // The argument was worked out before this call, so the errors that it queued are cleared too.
    ERR_clear_error();
    return result;
}

void Require(bool result, const std::string& what) {
    if (!Succeeded(result))
        throw StateError("cannot " + what);
}

// Lets `write` fill a memory buffer and returns its content as a string. `content` points into
// memory that the buffer owns, so the string is copied out before the buffer is freed on return.
template <class Write>
std::string Written(Write write) {
    const Buffer buffer(BIO_new(BIO_s_mem()), &BIO_free);
    Require(buffer && write(buffer.get()) > 0, "write the key");
    BUF_MEM* content = nullptr;
    BIO_get_mem_ptr(buffer.get(), &content);
    return {content->data, content->length};
}

/// A public exponent below 3 or even, or a short modulus, makes signatures easy to forge: with an exponent of 1 the
/// padded hash alone verifies.
bool IsStrongPublicKey(const EVP_PKEY* key) {
    constexpr int kMinBits = 1024;
    BIGNUM* exponent = nullptr;
    const bool found = EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_E, &exponent) == 1;
    // `found` comes first so that a missing exponent is never read. Odd and above 1 means at least
    // 3: 65537 passes, 1 and 2 do not.
    const bool strong =
        found && EVP_PKEY_get_bits(key) >= kMinBits && BN_is_odd(exponent) && BN_cmp(exponent, BN_value_one()) > 0;
    // The lookup allocates the number for its caller, who must free it; `BN_free` accepts null.
    BN_free(exponent);
    return Succeeded(strong);
}

} // namespace

RsaKey::RsaKey(EVP_PKEY* key) : m_key(key, &EVP_PKEY_free) {}

std::optional<RsaKey> RsaKey::Adopt(EVP_PKEY* key) {
    // Ownership is taken before the check, so a key of another type is freed when `adopted` goes
    // out of scope.
    const RsaKey adopted(key);
    return Succeeded(key && EVP_PKEY_is_a(key, "RSA")) ? std::optional(adopted) : std::nullopt;
}

RsaKey RsaKey::Generate(int bits) {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
    Require(key != nullptr, "generate a key");
    return RsaKey(key);
}

std::optional<RsaKey> RsaKey::FromPrivatePem(std::string_view pem) {
    const Buffer buffer(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    // An encrypted key fails to load with this callback; without one, OpenSSL would ask for a
    // password at the terminal.
    const auto noPassword = [](char*, int, int, void*) { return -1; };
    return Adopt(buffer ? PEM_read_bio_PrivateKey(buffer.get(), nullptr, noPassword, nullptr) : nullptr);
}

std::optional<RsaKey> RsaKey::FromPublicBlob(std::string_view base64) {
    try {
        const Bytes blob = text::FromBase64(base64);
        const uint8_t* cursor = blob.data();
        // Parsing moves `cursor` forward, so it is a separate variable from the start of the blob.
        // An empty blob skips the parser and is refused as a null key.
        std::optional<RsaKey> key = Adopt(blob.empty() ? nullptr : b2i_PublicKey(&cursor, std::ssize(blob)));
        return key && IsStrongPublicKey(key->m_key.get()) ? key : std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::string RsaKey::ToPrivatePem() const {
    return Written([this](BIO* buffer) {
        return PEM_write_bio_PrivateKey(buffer, m_key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

std::string RsaKey::ToPublicBlob() const {
    return text::ToBase64(AsBytes(Written([this](BIO* buffer) { return i2b_PublicKey_bio(buffer, m_key.get()); })));
}

int RsaKey::bits() const {
    return EVP_PKEY_get_bits(m_key.get());
}

Bytes RsaKey::Sign(ByteView payload) const {
    const DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // An RSA signature is as long as the modulus, 256 bytes for a 2048-bit key, so the buffer
    // needs no trimming afterwards.
    Bytes signature(static_cast<size_t>(EVP_PKEY_get_size(m_key.get())));
    size_t length = signature.size();
    Require(context && EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, m_key.get()) == 1 &&
                EVP_DigestSign(context.get(), signature.data(), &length, payload.data(), payload.size()) == 1,
            "sign with the key");
    return signature;
}

bool RsaKey::Verify(ByteView payload, ByteView signature) const {
    const DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // OpenSSL answers 1 for a match and 0 or a negative number otherwise, so comparing with 1
    // turns both a mismatch and an error into false.
    return Succeeded(
        context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, m_key.get()) == 1 &&
        EVP_DigestVerify(context.get(), signature.data(), signature.size(), payload.data(), payload.size()) == 1);
}
