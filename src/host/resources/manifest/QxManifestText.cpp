// Reading and writing a manifest.
#include "host/resources/manifest/ManifestTool.h"

#include "core/File.h"
#include "core/WorkerPool.h"
#include "host/resources/files/CompressUtil.h"
#include "host/resources/files/FileTool.h"
#include "host/resources/manifest/internal/ManifestEntries.h"
#include "host/resources/manifest/internal/ManifestLine.h"

using QxManifest = ManifestTool::QxManifest;
using ResInfo = ManifestTool::ResInfo;

namespace {

/// A generous guess, for reserving memory.
constexpr size_t kTypicalLineBytes = 96;

/// The save that was posted last. One thread writes them all, so the earlier ones end before it.
std::shared_future<void> lastBackgroundSave;

void AwaitBackgroundSaves() {
    if (lastBackgroundSave.valid())
        lastBackgroundSave.wait();
}

std::optional<Bytes> TryGunzip(ByteView data) {
    try {
        return CompressUtil::GZipDecompress(data);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

/// Takes the next line off `text`, without any CR. `scratch` holds a line that had one in its middle.
std::string_view TakeLine(std::string_view& text, std::string& scratch) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.find('\r') == line.npos)
        return line;
    return scratch = text::Replace(line, "\r", "");
}

bool ReadText(QxManifest& target, std::string_view text, bool isNetFile) {
    std::string scratch;
    bool sound = target.head->LoadFromStr(TakeLine(text, scratch));
    // Counting the lines costs far less than growing the map as it fills.
    target.resMap.Reserve(static_cast<size_t>(std::ranges::count(text, '\n')) + 1);
    while (!text.empty()) {
        const std::string_view line = TakeLine(text, scratch);
        if (line.empty())
            continue;
        if (const auto entry = New<ResInfo>(isNetFile); entry->LoadFromStr(line))
            manifest::Store(target, *entry);
        else
            sound = false;
    }
    return sound;
}

bool KeepEntriesIf(bool sound, QxManifest& target) {
    if (!sound) {
        target.resMap.Clear();
        target.stepResMap.Clear();
    }
    return sound;
}

/// A line can be added to a plain text whose last line is complete.
bool CanAppendLine(const std::string& path) {
    constexpr int64_t kGzipProbeBytes = 18;
    const int64_t size = file::Size(path).value_or(0);
    return size > 0 && file::ReadRange(path, size - 1, 1).front() == '\n' &&
           !CompressUtil::IsGZipHeadFormat(file::ReadRange(path, 0, std::min(size, kGzipProbeBytes)));
}

} // namespace

bool QxManifest::LoadFromFile(const std::string& path, bool isNetFile, bool forceGZip) {
    fullPath = path;
    const std::string directory = file::Parent(text::Replace(path, "\\", "/"));
    // A bare file name lies in the working folder. Its directory is empty, and a slash alone would resolve every
    // entry against the root of the file system.
    parentDirPath = directory.empty() ? "./" : directory.ends_with('/') ? directory : directory + '/';
    AwaitBackgroundSaves();
    const std::optional<Bytes> bytes = file::TryReadBytes(path);
    return KeepEntriesIf(bytes && LoadFromBytes(*bytes, isNetFile, forceGZip), *this);
}

bool QxManifest::LoadFromStream(const std::string& path, bool isNetFile, bool forceGZip) {
    const std::optional<Bytes> bytes = FileTool::GetUrlFileData(path);
    return bytes && KeepEntriesIf(LoadFromBytes(*bytes, isNetFile, forceGZip), *this);
}

bool QxManifest::LoadFromBytes(std::optional<ByteView> data, bool isNetFile, bool forceGZip) {
    std::optional<Bytes> inflated;
    if (data && (forceGZip || CompressUtil::IsGZipHeadFormat(data))) {
        inflated = TryGunzip(*data);
        data = inflated;
    }
    if (!data)
        return false;
    const bool sound = ReadText(*this, AsText(*data), isNetFile);
    loadSuccess = true;
    return sound;
}

void QxManifest::CreateSimple() {
    CreateSimple("0", ResHead::GetDefaultTimeString(), 0, 0);
}

void QxManifest::CreateSimple(const std::string& commit, const std::string& date, int version, int count) {
    head->Commit = commit;
    head->Date = date;
    head->Version = version;
    head->Count = count;
    loadSuccess = true;
}

Bytes QxManifest::ToByte() const {
    std::string text = head->ToString();
    text.reserve(resMap.Count() * kTypicalLineBytes);
    resMap.ForEach([&](const std::string&, const Ref<ResInfo>& entry) { manifest::AppendEntry(text, *entry); });
    return ToBytes(text);
}

void QxManifest::SaveManifest() const {
    AwaitBackgroundSaves();
    FileTool::CreateDirectory(fullPath, true);
    FileTool::CreateFile(fullPath, ToByte());
}

std::shared_future<void> QxManifest::SaveInBackground() const {
    static WorkerPool writer(1);
    const auto save = std::make_shared<std::packaged_task<void()>>(
        [bytes = ToByte(), path = fullPath] { file::WriteAtomically(path, bytes); });
    lastBackgroundSave = save->get_future();
    writer.Post([save] { (*save)(); });
    return lastBackgroundSave;
}

void QxManifest::AddAndSaveResInfo(ResInfo& ri) {
    AddResInfo(ri);
    AwaitBackgroundSaves();
    if (CanAppendLine(fullPath))
        FileTool::AppendFile(fullPath, ri.ToString());
    else
        SaveManifest();
}
