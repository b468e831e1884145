/*
 * Turns one manifest line into an entry and back. Parsing checks the numbers and the path before
 * it assigns the first field, so a refused line cannot leave an entry half filled.
 */
#include "host/resources/manifest/ManifestTool.h"

#include "core/File.h"
#include "host/resources/manifest/internal/ManifestLine.h"

using ResInfo = ManifestTool::ResInfo;

ResInfo::ResInfo(bool isNetFile) : IsNetFile(isNetFile) {}

bool ResInfo::IsRequired() const {
    // An entry that was never given a step has -1 and so counts as required too.
    return Step <= 0;
}

bool ResInfo::LoadFromStr(std::string_view text) {
    const auto fields = manifest::SplitLine<5>(text);
    if (!fields)
        return false;
    const auto& [name, url, md5, sizeText, stepText] = *fields;
    const std::optional<int> size = number::TryParse<int>(sizeText);
    const std::optional<int> step = number::TryParse<int>(stepText);
    if (!size || !step || !file::IsSafeRelativePath(url))
        return false;
    Name = name;
    URL = url;
    MD5 = md5;
    Size = *size;
    Step = *step;
    return true;
}

std::string ResInfo::ToString() const {
    std::string line;
    manifest::AppendEntry(line, *this);
    return line;
}
