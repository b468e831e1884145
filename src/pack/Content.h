#pragma once

#include "core/json/JToken.h"
#include "host/resources/files/NetFiles.h"
#include "pack/Mistakes.h"

namespace pack {

/// How one file is to be packed. What is absent has a default that depends on the kind of file.
struct Treatment {
    std::optional<NetFiles::LoadType> loadType;
    /// The path of the rule that gave `loadType`: the folder that becomes a zip package.
    std::string loadTypeFrom;
    std::optional<int> step;
    std::optional<bool> inPackage;
    std::optional<bool> checkSyntax;
};

/// The content folder and its Pack.json; docs/packing.md describes both. Paths are relative to the folder.
class Content {
public:
    Content(std::string folder, Mistakes& mistakes);

    int version = 1;
    std::string commit = "0";
    std::string date = "Thu Jan 1 00:00:00 1970 +0000";
    int bundleOffset = 0;
    /// Members of the server's start-up configuration that replace the computed ones.
    Ref<JObject> server = New<JObject>();

    const std::string& folder() const { return m_folder; }
    Mistakes& mistakes() const { return m_mistakes; }

    /// The files below `subfolder`, sorted, without the hidden ones. A name that a store cannot hold is a mistake.
    std::vector<std::string> Files(const std::string& subfolder) const;
    bool Has(const std::string& path) const;
    Bytes Read(const std::string& path) const;
    /// Empty when the file is missing.
    Ref<JObject> ReadObject(const std::string& path) const;

    /// What the rules for the file and for the folders above it say; a later rule wins.
    Treatment TreatmentOf(const std::string& path) const;

private:
    class Reader;

    std::string m_folder;
    Mistakes& m_mistakes;
    std::vector<std::pair<std::string, Treatment>> m_rules;
};

/// Whether the type is that of an entry of a zip package.
bool IsPackaged(NetFiles::LoadType type);

} // namespace pack
