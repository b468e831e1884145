#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/Markers.h"

struct evp_pkey_st;

/// An RSA key for RSASSA-PKCS1-v1_5 signatures over SHA-1.
class NATIVE_ONLY RsaKey {
public:
    static RsaKey Generate(int bits);
    /// An unencrypted private key in PEM form; nothing for any other text.
    static std::optional<RsaKey> FromPrivatePem(std::string_view pem);
    /// The Base64 text of a CryptoAPI public-key blob; nothing for any other text, and nothing for a key whose
    /// signatures can be forged: an exponent below 3 or even, or a modulus under 1024 bits.
    static std::optional<RsaKey> FromPublicBlob(std::string_view base64);

    std::string ToPrivatePem() const;
    std::string ToPublicBlob() const;
    int bits() const;

    /// Needs the private half. The same payload always gives the same signature.
    Bytes Sign(ByteView payload) const;
    bool Verify(ByteView payload, ByteView signature) const;

private:
    explicit RsaKey(evp_pkey_st* key);
    static std::optional<RsaKey> Adopt(evp_pkey_st* key);

    std::shared_ptr<evp_pkey_st> m_key;
};
