#include "pack/Content.h"

#include "core/File.h"
#include "core/json/JsonMapper.h"
#include "host/services/config/ConfigManager.h"

namespace pack {
namespace {

/// These end a field or line of a manifest or of the asset index, or mean something else in a URL.
bool HasReservedCharacter(std::string_view path) {
    return std::ranges::any_of(path, [](unsigned char c) { return c < ' '; }) ||
           path.find_first_of(":#?%\\") != text::npos;
}

} // namespace

/// Reads Pack.json.
class Content::Reader : JsonMapper {
public:
    explicit Reader(Content& content) : JsonMapper(Mode::Strict), m_content(content) {}

    void ReadFile(const JObject& members) {
        ForEachMember(members, [&](const std::string& key, const JToken& value) {
            if (key == "version")
                m_content.version = Read<int>(value);
            else if (key == "commit")
                m_content.commit = ReadHeadField(value);
            else if (key == "date")
                m_content.date = ReadHeadField(value);
            else if (key == "bundleOffset")
                m_content.bundleOffset = Read<uint16_t>(value);
            else if (key == "server")
                ReadServer(value);
            else if (key == "rules")
                ForEachMember(value.ToObject(),
                              [&](const std::string& path, const JToken& rule) { ReadRule(path, rule); });
            else
                throw FormatError("unknown member");
        });
    }

private:
    template <class Visit>
    void ForEachMember(const JObject& members, Visit visit) {
        for (const std::string& key : members.keys()) {
            const Step step(*this, key);
            Located([&] { visit(key, members.At(key)); });
        }
    }

    std::string ReadHeadField(const JToken& value) {
        std::string field = Read<std::string>(value);
        if (field.find_first_of("\t\r\n") != text::npos)
            throw FormatError("a tab or line break is not allowed");
        return field;
    }

    void ReadServer(const JToken& value) {
        Read<Ref<ConfigManager::NetConfig>>(value);
        m_content.server = &value.ToObject();
    }

    NetFiles::LoadType ReadLoadType(const std::string& path, const JToken& value) {
        const auto type = Read<NetFiles::LoadType>(value);
        const auto isThatType = [&](const EnumMember& member) { return member.value == static_cast<int>(type); };
        if (std::ranges::none_of(typeInfoOf<NetFiles::LoadType>.members, isThatType))
            throw FormatError("unknown load type");
        if (!(path + "/").starts_with("NetFiles/"))
            throw FormatError("only data files have a load type");
        if (IsPackaged(type) && (path == "NetFiles" || !file::IsDirectory(file::Join(m_content.folder(), path))))
            throw FormatError("only a folder inside NetFiles can become a zip package");
        return type;
    }

    void ReadRule(const std::string& path, const JToken& members) {
        if (!file::IsSafeRelativePath(path) || path.ends_with('/') || !m_content.Has(path))
            throw FormatError("there is no such file or folder");
        Treatment rule{.loadTypeFrom = path};
        ForEachMember(members.ToObject(), [&](const std::string& key, const JToken& value) {
            if (key == "loadType")
                rule.loadType = ReadLoadType(path, value);
            else if (key == "step")
                rule.step = Read<int>(value);
            else if (key == "inPackage")
                rule.inPackage = Read<bool>(value);
            else if (key == "checkSyntax")
                rule.checkSyntax = Read<bool>(value);
            else
                throw FormatError("unknown member");
        });
        m_content.m_rules.emplace_back(path, rule);
    }

    Content& m_content;
};

Content::Content(std::string folder, Mistakes& mistakes) : m_folder(std::move(folder)), m_mistakes(mistakes) {
    mistakes.Collect("Pack.json", [&] { Reader(*this).ReadFile(*ReadObject("Pack.json")); });
}

std::vector<std::string> Content::Files(const std::string& subfolder) const {
    std::vector<std::string> paths;
    HashSet<std::string, text::IgnoreCaseHash, text::IgnoreCaseEqual> seen;
    for (const std::string& name : file::List(file::Join(m_folder, subfolder), file::Depth::Recursive)) {
        const std::string path = file::Join(subfolder, name);
        if (path.find("/.") != text::npos)
            continue;
        if (HasReservedCharacter(path) || !text::IsValidUtf8(path))
            m_mistakes.Add(path, "a name must be UTF-8 without control characters and without any of : # ? % \\");
        else if (!seen.Add(path))
            m_mistakes.Add(path, "the name differs from another only in letter case");
        else
            paths.push_back(path);
    }
    return paths;
}

bool Content::Has(const std::string& path) const {
    return file::Exists(file::Join(m_folder, path));
}

Bytes Content::Read(const std::string& path) const {
    return file::ReadBytes(file::Join(m_folder, path));
}

Ref<JObject> Content::ReadObject(const std::string& path) const {
    return Has(path) ? JObject::Parse(AsText(Read(path))) : New<JObject>();
}

Treatment Content::TreatmentOf(const std::string& path) const {
    Treatment treatment;
    for (const auto& [rulePath, rule] : m_rules) {
        if (!(path + "/").starts_with(rulePath + "/"))
            continue;
        if (rule.loadType) {
            treatment.loadType = rule.loadType;
            treatment.loadTypeFrom = rulePath;
        }
        treatment.step = rule.step ? rule.step : treatment.step;
        treatment.inPackage = rule.inPackage ? rule.inPackage : treatment.inPackage;
        treatment.checkSyntax = rule.checkSyntax ? rule.checkSyntax : treatment.checkSyntax;
    }
    return treatment;
}

bool IsPackaged(NetFiles::LoadType type) {
    return type >= NetFiles::LoadType::PackageRaw;
}

} // namespace pack
