/*
 * Computes MD5 digests through an OpenSSL context that each object owns: the constructor starts
 * the digest, `Add` feeds it and `Finish` ends it. The static helpers run that whole sequence over
 * a buffer or a file.
 */
#include "engine/crypto/Md5.h"

#include <array>

#include <openssl/evp.h>

#include "core/Error.h"
#include "core/File.h"

Md5::Md5() : m_context(EVP_MD_CTX_new()) {
    // Fetched once: naming the algorithm for each digest would search the providers under a lock.
    static EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "MD5", nullptr);
    if (!m_context || !algorithm || !EVP_DigestInit_ex(m_context, algorithm, nullptr)) {
        // The destructor does not run when a constructor throws, so the context is freed here;
        // freeing null does nothing.
        EVP_MD_CTX_free(m_context);
        throw StateError("MD5 is not available");
    }
}

Md5::~Md5() {
    EVP_MD_CTX_free(m_context);
}

void Md5::Add(ByteView bytes) {
    EVP_DigestUpdate(m_context, bytes.data(), bytes.size());
}

Bytes Md5::Finish() {
    Bytes digest(16);
    EVP_DigestFinal_ex(m_context, digest.data(), nullptr);
    return digest;
}

Bytes Md5::Of(ByteView bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

Bytes Md5::OfFile(const std::string& path) {
    file::Reader reader(path);
    Md5 md5;
    std::array<uint8_t, 64 * 1024> buffer;
    // A read of 0 bytes ends the loop, so a file is hashed in pieces of at most 64 KiB.
    while (const size_t count = reader.Read(buffer))
        md5.Add({buffer.data(), count});
    return md5.Finish();
}
