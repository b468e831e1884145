#pragma once

#include <string>
#include <string_view>

#include "core/Bytes.h"

/// MD5 digests, as 32 hexadecimal digits (upper case when `uper`) or as 16 bytes.
class MD5Util {
public:
    static std::string GetFileMD5(const std::string& filePath, bool uper = false);
    static std::string GetBufferMD5(ByteView sourceData, bool uper = false);
    static std::string GetMD5(std::string_view str, bool uper = false);

    static Bytes GetMD5Data(const std::string& filePath);
    static Bytes GetMD5Data(ByteView data);
};
