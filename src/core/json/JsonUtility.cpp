#include "core/json/JsonUtility.h"

#include "core/Text.h"

Variant JsonUtility::FromJson(std::string_view json, Type type) {
    const ValueType record{.kind = ValueKind::Object, .nullable = true, .type = &*type};
    if (text::Trim(json).empty())
        return {};
    return JsonMapper().Read(*JToken::Parse(json), type->value ? *type->value : record);
}

void JsonUtility::FromJsonOverwrite(std::string_view json, RefCounted& target) {
    if (text::Trim(json).empty())
        return;
    JsonMapper().Fill(target, *JObject::Parse(json));
    target.OnAfterDeserialize();
}

std::string JsonUtility::ToJson(const Variant& value, bool prettyPrint) {
    return JsonMapper().Write(value)->ToJson(prettyPrint ? JsonFormatting::Indented : JsonFormatting::None);
}
