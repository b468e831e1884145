#include "host/resources/files/CompressUtil.h"

#include <ctime>

#include "core/File.h"
#include "core/Log.h"
#include "engine/io/Gzip.h"
#include "host/resources/files/FileTool.h"
#include "host/resources/files/OffsetStream.h"

namespace {

/// A header and a trailer.
constexpr size_t kShortestGZip = 18;

/// A package that is not cached closes when its last reference goes.
Ref<ZipFile> CachedOrOpened(const std::string& path, int signOffset) {
    const Ref<ZipFile> cached = CompressUtil::GetZipCache(path);
    return cached ? cached : CompressUtil::LoadZipFile(path, signOffset);
}

} // namespace

Ref<Encoding> CompressUtil::nonBomUTF8() {
    return Encoding::UTF8();
}

bool CompressUtil::IsGZipHeadFormat(std::optional<ByteView> bytes) {
    return bytes && bytes->size() >= kShortestGZip && (*bytes)[0] == GZipFirstByte && (*bytes)[1] == GZipSecondByte &&
           (*bytes)[2] == GZipThirdByte;
}

Bytes CompressUtil::GZipCompress(ByteView bytes, int level) {
    return gzip::Compress(bytes, level);
}

Bytes CompressUtil::GZipCompressText(std::string_view text, int level) {
    return GZipCompress(AsBytes(text), level);
}

void CompressUtil::GZipCompressToFile(ByteView bytes, const std::string& path, int level) {
    FileTool::CreateFile(path, gzip::Compress(bytes, level, static_cast<uint32_t>(std::time(nullptr))));
}

void CompressUtil::GZipCompressTextToFile(std::string_view text, const std::string& path, int level) {
    GZipCompressToFile(AsBytes(text), path, level);
}

std::optional<Bytes> CompressUtil::GZipDecompress(std::optional<ByteView> bytes) {
    return bytes ? std::optional(gzip::Decompress(*bytes)) : std::nullopt;
}

std::optional<std::string> CompressUtil::GZipDecompressText(std::optional<ByteView> bytes) {
    const std::optional<Bytes> plain = GZipDecompress(bytes);
    return plain ? std::optional(nonBomUTF8()->GetString(*plain)) : std::nullopt;
}

Bytes CompressUtil::GZipDecompressFromFile(const std::string& path) {
    return gzip::Decompress(file::ReadBytes(path));
}

std::string CompressUtil::GZipDecompressTextFromFile(const std::string& path) {
    return nonBomUTF8()->GetString(GZipDecompressFromFile(path));
}

Ref<ZipFile> CompressUtil::LoadZipFile(const std::string& path, int signOffset) {
    if (!file::IsFile(path))
        return nullptr;
    Ref<Stream> stream = New<FileStream>(path);
    if (signOffset > 0)
        stream = New<OffsetStream>(stream, signOffset);
    return New<ZipFile>(*stream, path);
}

Ref<ZipFile> CompressUtil::LoadZipCache(const std::string& path, int signOffset) {
    UnloadZipCache(path);
    const Ref<ZipFile> package = LoadZipFile(path, signOffset);
    if (package)
        _cachedZipFiles.Set(path, package);
    return package;
}

Ref<ZipFile> CompressUtil::GetZipCache(const std::string& path) {
    return _cachedZipFiles.GetOr(path, nullptr);
}

bool CompressUtil::UnloadZipCache(const std::string& path) {
    const Ref<ZipFile> package = _cachedZipFiles.GetOr(path, nullptr);
    if (!package)
        return false;
    _cachedZipFiles.Remove(path);
    package->Close();
    return true;
}

void CompressUtil::UnloadAllZipCaches() {
    for (const auto& [path, package] : _cachedZipFiles) {
        try {
            package->Close();
        } catch (const Error& error) {
            logging::Warning(error.what());
        }
    }
    _cachedZipFiles.Clear();
}

bool CompressUtil::ExistsInZipFile(const std::string& zipFilePath, std::string_view fileName, int signOffset,
                                   bool ignoreCase) {
    const Ref<ZipFile> package = CachedOrOpened(zipFilePath, signOffset);
    return package && package->Contains(fileName, ignoreCase);
}

std::optional<Bytes> CompressUtil::LoadZipFileData(const std::string& zipFilePath, std::string_view fileName,
                                                   int signOffset, bool ignoreCase) {
    const Ref<ZipFile> package = CachedOrOpened(zipFilePath, signOffset);
    return package ? LoadZipFileData(*package, fileName, ignoreCase) : std::nullopt;
}

std::optional<Bytes> CompressUtil::LoadZipFileData(ZipFile& zipFile, std::string_view fileName, bool ignoreCase) {
    return zipFile.Read(fileName, ignoreCase);
}

List<std::string> CompressUtil::GetZipFileNames(const std::string& zipFilePath, int signOffset) {
    const Ref<ZipFile> package = LoadZipFile(zipFilePath, signOffset);
    return package ? List<std::string>(package->names()) : List<std::string>();
}
