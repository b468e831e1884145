#pragma once

#include <string>
#include <string_view>

#include "engine/io/Stream.h"

/// MD5 digests, as 32 hexadecimal digits (upper case when `uper`) or as 16 bytes.
class MD5Util {
public:
    static std::string GetFileMD5(const std::string& filePath, bool uper = false);
    static std::string GetBufferMD5(ByteView sourceData, bool uper = false);
    /// Of the rest of the stream.
    static std::string GetStreamMD5(Stream& stream, bool uper = false);
    static std::string GetMD5(std::string_view str, bool uper = false);

    static Bytes GetMD5Data(const std::string& filePath);
    static Bytes GetMD5Data(Stream& stream);
    static Bytes GetMD5Data(ByteView data);
};
