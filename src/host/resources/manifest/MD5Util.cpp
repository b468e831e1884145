#include "host/resources/manifest/MD5Util.h"

#include "core/Text.h"
#include "engine/crypto/Md5.h"

namespace {

constexpr int kStreamPieceBytes = 64 * 1024;

template <class Source>
std::string HexDigest(Source& source, bool upper, const std::string& failurePrefix) {
    try {
        return text::ToHex(MD5Util::GetMD5Data(source), upper ? text::LetterCase::Upper : text::LetterCase::Lower);
    } catch (const Error& cause) {
        throw Error(failurePrefix + cause.what());
    }
}

} // namespace

std::string MD5Util::GetFileMD5(const std::string& filePath, bool uper) {
    return HexDigest(filePath, uper, "GetMD5HashFromFile() fail, error:");
}

std::string MD5Util::GetBufferMD5(ByteView sourceData, bool uper) {
    return HexDigest(sourceData, uper, "GetBufferMD5() fail,error:");
}

std::string MD5Util::GetStreamMD5(Stream& stream, bool uper) {
    return HexDigest(stream, uper, "GetStreamMD5() fail,error:");
}

std::string MD5Util::GetMD5(std::string_view str, bool uper) {
    return GetBufferMD5(AsBytes(str), uper);
}

Bytes MD5Util::GetMD5Data(const std::string& filePath) {
    return Md5::OfFile(filePath);
}

Bytes MD5Util::GetMD5Data(Stream& stream) {
    Md5 md5;
    for (Bytes piece; !(piece = stream.Read(kStreamPieceBytes)).empty();)
        md5.Add(piece);
    return md5.Finish();
}

Bytes MD5Util::GetMD5Data(ByteView data) {
    return Md5::Of(data);
}
