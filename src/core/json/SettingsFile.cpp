#include "core/json/SettingsFile.h"

#include "core/File.h"
#include "core/Format.h"
#include "core/Setting.h"
#include "core/json/JToken.h"

void settings::LoadFile(const std::string& path) {
    if (!file::Exists(path))
        return;
    const std::string content = file::ReadText(path);
    try {
        const Ref<JObject> members = JObject::Parse(content);
        for (const std::string& name : members->keys()) {
            const Ref<JToken> token = members->Get(name);
            const Ref<JValue> value = Cast<JValue>(token);
            if (!value)
                throw CastError(text::Format("setting \"{0}\" cannot be an array or an object", name));
            Set(name, value->value());
        }
    } catch (const Error& error) {
        throw FormatError(text::Format("{0}: {1}", path, error.what()));
    }
}
