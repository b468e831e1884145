#pragma once

#include <string>

#include "core/Bytes.h"
#include "core/Markers.h"

struct evp_md_ctx_st;

/// An MD5 digest that is fed piece by piece. Any thread may use one.
class NATIVE_ONLY Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Add(ByteView bytes);
    /// The 16 bytes of the digest. Nothing may be added afterwards.
    Bytes Finish();

    static Bytes Of(ByteView bytes);
    /// Throws `IoError`.
    static Bytes OfFile(const std::string& path);

private:
    evp_md_ctx_st* m_context;
};
