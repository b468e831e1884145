#include "host/resources/files/FileTool.h"

#include "core/File.h"
#include "engine/http/WebRequest.h"

namespace {

/// The helpers of core/File.h would create a missing folder.
void RequireFolderOf(const std::string& filePath) {
    const std::string folder = file::Parent(filePath);
    if (!folder.empty() && !file::IsDirectory(folder))
        throw IoError("cannot write " + filePath + ": its folder does not exist");
}

/// Nothing when the request failed.
Ref<WebRequest> GetAndWait(const std::string& url, int timeout) {
    const Ref<WebRequest> request = New<WebRequest>(url);
    if (timeout > 0)
        request->timeout = timeout;
    request->Send();
    request->Wait();
    return request->error() ? nullptr : request;
}

} // namespace

void FileTool::CreateDirectory(const std::string& filePath, bool bFile) {
    const std::string folder = bFile ? file::Parent(filePath) : filePath;
    if (!folder.empty() && !file::IsDirectory(folder))
        file::CreateDirectories(folder);
}

void FileTool::CreateFileText(const std::string& filePath, std::string_view content) {
    CreateFile(filePath, AsBytes(content));
}

void FileTool::CreateFile(const std::string& filePath, ByteView bytes) {
    RequireFolderOf(filePath);
    file::WriteAtomically(filePath, bytes);
}

void FileTool::AppendFile(const std::string& filePath, std::string_view append) {
    RequireFolderOf(filePath);
    file::Append(filePath, append);
}

void FileTool::DeleteDirectory(const std::string& srcPath) {
    if (!file::IsDirectory(srcPath))
        return;
    for (const std::string& name : file::ListDirectories(srcPath))
        file::RemoveAll(file::Join(srcPath, name));
    for (const std::string& name : file::List(srcPath))
        file::Remove(file::Join(srcPath, name));
}

std::optional<Bytes> FileTool::GetUrlFileData(const std::string& url, int timeout) {
    const Ref<WebRequest> request = GetAndWait(url, timeout);
    return request ? std::optional(request->data()) : std::nullopt;
}

std::optional<std::string> FileTool::GetUrlFileString(const std::string& url, int timeout) {
    const Ref<WebRequest> request = GetAndWait(url, timeout);
    return request ? std::optional(request->text()) : std::nullopt;
}
