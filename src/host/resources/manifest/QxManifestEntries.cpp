// A manifest's entries and steps, and its comparison with the package and the servers.
#include "host/resources/manifest/ManifestTool.h"

#include <map>
#include <unordered_set>

#include "core/File.h"
#include "core/Format.h"
#include "core/Log.h"
#include "host/resources/manifest/internal/ManifestEntries.h"

using QxManifest = ManifestTool::QxManifest;
using ResInfo = ManifestTool::ResInfo;

namespace {

using Entries = std::vector<Ref<ResInfo>>;

/// A snapshot in the map's order.
Entries EntriesOf(const QxManifest& source) {
    Entries entries;
    entries.reserve(source.resMap.Count());
    source.resMap.ForEach([&](const std::string&, const Ref<ResInfo>& entry) { entries.push_back(entry); });
    return entries;
}

/// The entry under `url`, or an empty reference, without taking a count on it. Valid until the map changes.
const Ref<ResInfo>& HeldEntry(const QxManifest& manifest, const std::string& url) {
    static const Ref<ResInfo> none;
    const Ref<ResInfo>* held = manifest.resMap.Find(url);
    return held ? *held : none;
}

/// A store root, and a `URL` that stays below it.
bool HasStoredPath(const QxManifest& manifest, const ResInfo& entry) {
    return !manifest.parentDirPath.empty() && file::IsSafeRelativePath(entry.URL);
}

bool IsSameFile(const Ref<ResInfo>& held, const ResInfo& other) {
    return held && held->MD5 == other.MD5 && held->Step == other.Step;
}

/// In one pass over the steps' lists: searching them for each entry would take quadratic time.
void RemoveAll(QxManifest& target, const Entries& entries) {
    const std::unordered_set<Ref<ResInfo>> removed(entries.begin(), entries.end());
    for (const Ref<ResInfo>& entry : entries)
        target.resMap.Remove(entry->URL);
    for (const auto& [step, bucket] : target.stepResMap)
        std::erase_if(bucket.items(), [&](const Ref<ResInfo>& entry) { return removed.contains(entry); });
}

} // namespace

Map<std::string, Ref<ResInfo>, text::IgnoreCaseHash, text::IgnoreCaseEqual> QxManifest::GetMap() const {
    return resMap;
}

std::string QxManifest::GetDirectoryPath() const {
    return parentDirPath;
}

void QxManifest::AddResInfo(ResInfo& ri) {
    if (ContainsRes(ri.URL))
        logging::Error("AddResInfo Exist:" + ri.URL);
    manifest::Store(*this, ri);
}

void QxManifest::UpdateOrAddResInfo(ResInfo& ri) {
    const Ref<ResInfo> keep = &ri;
    if (ContainsRes(ri.URL))
        Remove(ri.URL);
    AddResInfo(ri);
}

void QxManifest::UpdateResInfo(ResInfo& ri) {
    const Ref<ResInfo> keep = &ri;
    if (!ContainsRes(ri.URL))
        logging::Error("UpdateResInfo no Exist:" + ri.URL);
    Remove(ri.URL);
    AddResInfo(ri);
}

void QxManifest::Remove(ResInfo& ri) {
    const Ref<ResInfo> entry = &ri;
    if (GetResInfo(ri.URL) != entry)
        logging::Error("Remove no Exist Value:" + ri.URL);
    resMap.Remove(ri.URL);
    if (const auto* bucket = stepResMap.Find(ri.Step))
        bucket->Remove(entry);
}

void QxManifest::Remove(const std::string& url) {
    if (const Ref<ResInfo> entry = GetResInfo(url))
        Remove(*entry);
    else
        logging::Error("Remove no Exist:" + url);
}

Ref<ResInfo> QxManifest::GetResInfo(const std::string& url) const {
    return resMap.GetOr(url, nullptr);
}

bool QxManifest::ContainsRes(const std::string& url) const {
    return resMap.ContainsKey(url);
}

bool QxManifest::CheckResDirty(const Ref<ResInfo>& newRes) const {
    return newRes && !IsSameFile(HeldEntry(*this, newRes->URL), *newRes);
}

bool QxManifest::HasStepResInfo() const {
    return stepResMap.Count() > 1;
}

int QxManifest::GetMaxStep() const {
    int largest = stepResMap.IsEmpty() ? -1 : INT32_MIN;
    for (const auto& [step, bucket] : stepResMap)
        largest = std::max(largest, step);
    return largest;
}

List<Ref<ResInfo>> QxManifest::GetDownloadResInfoByStep(int step) const {
    if (stepResMap.Count() == 1)
        return (*stepResMap.begin()).second;
    std::map<int, List<Ref<ResInfo>>> wanted;
    for (const auto& [key, bucket] : stepResMap) {
        if (key >= 0 && key <= step)
            wanted.emplace(key, bucket);
    }
    List<Ref<ResInfo>> entries;
    for (const auto& [key, bucket] : wanted)
        entries.AddRange(bucket);
    return entries;
}

void QxManifest::UpdateResInfo(QxManifest& package) {
    Entries outdated;
    Entries added;
    for (const Ref<ResInfo>& packaged : EntriesOf(package)) {
        const Ref<ResInfo> held = GetResInfo(packaged->URL);
        // Also without an entry: a file that an interrupted update never recorded would pass for the package's.
        DeleteStored(held ? *held : *packaged, "DelUpdateRes:{0}\n{1}");
        if (IsSameFile(held, *packaged))
            continue;
        if (held)
            outdated.push_back(held);
        added.push_back(packaged);
    }
    RemoveAll(*this, outdated);
    for (const Ref<ResInfo>& entry : added)
        AddResInfo(*entry);
}

void QxManifest::DelNoExitFileInManifest(QxManifest& package) {
    Entries extra = EntriesOf(*this);
    std::erase_if(extra, [&](const Ref<ResInfo>& entry) { return package.ContainsRes(entry->URL); });
    RemoveAll(*this, extra);
    for (const Ref<ResInfo>& entry : extra)
        DeleteStored(*entry, "DelFileFailed:{0}\n{1}");
}

List<Ref<ResInfo>> QxManifest::CompareStreaming(QxManifest& package) {
    Entries outdated;
    List<Ref<ResInfo>> needed;
    for (const Ref<ResInfo>& packaged : EntriesOf(package)) {
        const Ref<ResInfo> held = GetResInfo(packaged->URL);
        if (IsSameFile(held, *packaged) && IsStored(*held))
            continue;
        if (held)
            outdated.push_back(held);
        needed.Add(packaged);
    }
    RemoveAll(*this, outdated);
    return needed;
}

List<Ref<ResInfo>> QxManifest::CompareRemote(QxManifest& remote, const Ref<QxManifest>& package) const {
    // `NeedsFetch` in two passes: all the look-ups first, then the files of the entries that match. Between calls
    // into the file system each look-up would wait on memory; in a row they overlap. The comparison changes neither
    // manifest and calls no script, so the maps are walked in place.
    std::vector<const Ref<ResInfo>*> matches;
    matches.reserve(remote.resMap.Count());
    remote.resMap.ForEach([&](const std::string&, const Ref<ResInfo>& served) {
        const Ref<ResInfo>& held = HeldEntry(*this, served->URL);
        matches.push_back(IsSameFile(held, *served) ? &held : nullptr);
    });
    List<Ref<ResInfo>> needed;
    size_t index = 0;
    remote.resMap.ForEach([&](const std::string&, const Ref<ResInfo>& served) {
        const Ref<ResInfo>* held = matches[index++];
        if (!held || !FileReallyExist(**held, package))
            needed.Add(served);
    });
    return needed;
}

bool QxManifest::NeedsFetch(const ResInfo& served, const Ref<QxManifest>& package) const {
    const Ref<ResInfo>& held = HeldEntry(*this, served.URL);
    return !IsSameFile(held, served) || !FileReallyExist(*held, package);
}

bool QxManifest::FileReallyExist(ResInfo& ri, const Ref<QxManifest>& package) const {
    if (IsStored(ri))
        return true;
    if (!package || !package->loadSuccess)
        return false;
    const Ref<ResInfo>& packaged = HeldEntry(*package, ri.URL);
    return packaged && packaged->MD5 == ri.MD5;
}

std::optional<std::string> QxManifest::StoredPath(const ResInfo& ri) const {
    if (!HasStoredPath(*this, ri))
        return std::nullopt;
    return parentDirPath + ri.URL;
}

bool QxManifest::IsStored(const ResInfo& ri) const {
    if (!HasStoredPath(*this, ri))
        return false;
    // A comparison asks this for every entry: the path is built where the last one was.
    thread_local std::string path;
    path.assign(parentDirPath).append(ri.URL);
    return file::IsFile(path);
}

void QxManifest::DeleteStored(const ResInfo& ri, std::string_view failureFormat) const {
    if (!IsStored(ri))
        return;
    const std::string path = *StoredPath(ri);
    try {
        file::Remove(path);
    } catch (const IoError& error) {
        logging::Warning(text::Format(failureFormat, path, error.what()));
    }
}
