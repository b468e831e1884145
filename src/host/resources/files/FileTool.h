#pragma once

#include <optional>
#include <string>

#include "core/Bytes.h"

/// File operations of the start-up and update code. A failure of the file system is an `IoError`.
class FileTool {
public:
    /// With `bFile` the path names a file, and its folder is created.
    static void CreateDirectory(const std::string& filePath, bool bFile = false);
    /// The folder must exist. After a failure or a crash the file has its old content or all of the new.
    static void CreateFileText(const std::string& filePath, std::string_view content);
    static void CreateFile(const std::string& filePath, ByteView bytes);
    static void AppendFile(const std::string& filePath, std::string_view append);
    /// Empties the folder, which itself stays.
    static void DeleteDirectory(const std::string& srcPath);

    /// Blocks until the GET has ended, so use it for package files only. Nothing after any failure.
    /// `timeout` is in seconds.
    static std::optional<Bytes> GetUrlFileData(const std::string& url, int timeout = 0);
    static std::optional<std::string> GetUrlFileString(const std::string& url, int timeout = 0);
};
