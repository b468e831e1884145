/*
 * Builds a public-key blob, alters one field at a time and checks that the key reader answers with
 * an empty result, after first showing that the unaltered blob gives a key that verifies a real
 * signature.
 */
#include "engine/crypto/RsaKey.h"

#include "core/Text.h"
#include "support/TestSupport.h"

namespace {

// A CryptoAPI public-key blob: an 8-byte header, then "RSA1", the bit length and the exponent, each 32 bits little
// end first, then the modulus.
constexpr size_t kBitsAt = 12;
constexpr size_t kExponentAt = 16;
constexpr size_t kModulusAt = 20;

void Put32(Bytes& blob, size_t at, uint32_t value) {
    for (size_t index = 0; index < 4; ++index)
        blob[at + index] = static_cast<uint8_t>(value >> (8 * index));
}

TEST(RsaKey, RefusesPublicKeysWhoseSignaturesCanBeForged) {
    const RsaKey key = RsaKey::Generate(1024);
    const Bytes blob = text::FromBase64(key.ToPublicBlob());
    const ByteView payload = AsBytes("payload");
    ASSERT_TRUE(RsaKey::FromPublicBlob(key.ToPublicBlob()));
    EXPECT_TRUE(RsaKey::FromPublicBlob(key.ToPublicBlob())->Verify(payload, key.Sign(payload)));

    // RSA needs an odd exponent above one. With 1, a signature is just the padded message, which
    // anyone can write; 65536 is the usual 65537 made even.
    for (const uint32_t exponent : {0u, 1u, 2u, 4u, 65536u}) {
        Bytes weak = blob;
        Put32(weak, kExponentAt, exponent);
        EXPECT_FALSE(RsaKey::FromPublicBlob(text::ToBase64(weak))) << exponent;
    }
    Bytes zero = blob;
    std::fill(zero.begin() + kModulusAt, zero.end(), 0);
    EXPECT_FALSE(RsaKey::FromPublicBlob(text::ToBase64(zero)));
    Bytes noBits = blob;
    Put32(noBits, kBitsAt, 0);
    // Cut after 20 bytes, the blob holds no modulus, which agrees with a stated length of zero
    // bits, so the sizes alone give no reason to refuse it.
    EXPECT_FALSE(RsaKey::FromPublicBlob(text::ToBase64(Bytes(noBits.begin(), noBits.begin() + kModulusAt))));
    EXPECT_FALSE(RsaKey::FromPublicBlob(RsaKey::Generate(768).ToPublicBlob()));
}

} // namespace
