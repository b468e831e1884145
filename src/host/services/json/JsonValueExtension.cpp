#include "host/services/json/JsonValueExtension.h"

#include "engine/assets/TextAsset.h"

using EditableMap::Node2;

namespace {

Ref<JArray> ArrayOrNone(const Ref<JToken>& token) {
    return token ? token->AsArray() : nullptr;
}

/// A `T` made of the array's first `Count` elements.
template <class T, size_t Count, class Convert>
T FromComponents(const Ref<JToken>& token, const T& defaultValue, Convert convert) {
    const Ref<JArray> array = ArrayOrNone(token);
    if (!array)
        return defaultValue;
    return [&]<int... Index>(std::integer_sequence<int, Index...>) {
        return T{std::invoke(convert, array->Get(Index))...};
    }(std::make_integer_sequence<int, Count>());
}

template <class T, class Convert>
Array<T> FromElements(const Ref<JToken>& token, const Array<T>& defaultValue, const T& defaultElement,
                      Convert convert) {
    const Ref<JArray> array = ArrayOrNone(token);
    if (!array)
        return defaultValue;
    Array<T> result;
    for (int index = 0; index < array->Count(); ++index)
        result.Add(convert(&array->Get(index), defaultElement));
    return result;
}

template <class T>
Ref<JArray> ToComponentArrays(const Array<T>& array) {
    auto result = New<JArray>();
    for (const T& item : array)
        result->Append(JsonValueExtension::ToJson(item));
    return result;
}

constexpr std::pair<const char*, float Keyframe::*> kKeyMembers[] = {
    {"time", &Keyframe::time},           {"value", &Keyframe::value},
    {"inTangent", &Keyframe::inTangent}, {"outTangent", &Keyframe::outTangent},
    {"inWeight", &Keyframe::inWeight},   {"outWeight", &Keyframe::outWeight},
};

} // namespace

Ref<JArray> JsonValueExtension::ToJson(Vector2 value) {
    return JArray::Of({value.x, value.y});
}

Ref<JArray> JsonValueExtension::ToJson(Vector3 value) {
    return JArray::Of({value.x, value.y, value.z});
}

Ref<JArray> JsonValueExtension::ToJson(Vector4 value) {
    return JArray::Of({value.x, value.y, value.z, value.w});
}

Ref<JArray> JsonValueExtension::ToJson(Color value) {
    return JArray::Of({value.r, value.g, value.b, value.a});
}

Ref<JArray> JsonValueExtension::ToJson(Vector2Int value) {
    return JArray::Of({value.x, value.y});
}

Ref<JArray> JsonValueExtension::ToJson(Vector3Int value) {
    return JArray::Of({value.x, value.y, value.z});
}

Ref<JArray> JsonValueExtension::ToJson(Node2 value) {
    return JArray::Of({value.x, value.y});
}

Ref<JArray> JsonValueExtension::ToJson(const Array<Vector2>& array) {
    return ToComponentArrays(array);
}

Ref<JArray> JsonValueExtension::ToJson(const Array<Vector3>& array) {
    return ToComponentArrays(array);
}

Ref<JArray> JsonValueExtension::ToJson(const Array<Vector4>& array) {
    return ToComponentArrays(array);
}

Ref<JArray> JsonValueExtension::ToJson(const Array<Color>& array) {
    return ToComponentArrays(array);
}

Ref<JArray> JsonValueExtension::ToJson(const Ref<AnimationCurve>& curve) {
    auto keys = New<JArray>();
    if (!curve)
        return keys;
    for (const Keyframe& key : curve->keys()) {
        auto members = New<JObject>();
        for (const auto& [name, member] : kKeyMembers)
            members->Set(name, key.*member);
        members->Set("weightedMode", key.weightedMode);
        keys->Append(members);
    }
    return keys;
}

std::string JsonValueExtension::ToCompatString(const JToken& token) {
    return token.ToJson(JsonFormatting::None);
}

Vector2 JsonValueExtension::AsVector2(const Ref<JToken>& token, Vector2 defaultValue) {
    return FromComponents<Vector2, 2>(token, defaultValue, &JToken::ToFloat);
}

Vector3 JsonValueExtension::AsVector3(const Ref<JToken>& token, Vector3 defaultValue) {
    return FromComponents<Vector3, 3>(token, defaultValue, &JToken::ToFloat);
}

Vector4 JsonValueExtension::AsVector4(const Ref<JToken>& token, Vector4 defaultValue) {
    return FromComponents<Vector4, 4>(token, defaultValue, &JToken::ToFloat);
}

Color JsonValueExtension::AsColor(const Ref<JToken>& token, Color defaultValue) {
    return FromComponents<Color, 4>(token, defaultValue, &JToken::ToFloat);
}

Vector2Int JsonValueExtension::AsVector2Int(const Ref<JToken>& token, Vector2Int defaultValue) {
    return FromComponents<Vector2Int, 2>(token, defaultValue, &JToken::ToInt);
}

Vector3Int JsonValueExtension::AsVector3Int(const Ref<JToken>& token, Vector3Int defaultValue) {
    return FromComponents<Vector3Int, 3>(token, defaultValue, &JToken::ToInt);
}

Node2 JsonValueExtension::AsNode2(const Ref<JToken>& token, Node2 defaultValue) {
    return FromComponents<Node2, 2>(token, defaultValue, &JToken::ToInt);
}

int JsonValueExtension::AsInt(const Ref<JToken>& token, int defaultValue) {
    return token ? token->ToInt() : defaultValue;
}

uint8_t JsonValueExtension::AsByte(const Ref<JToken>& token, uint8_t defaultValue) {
    return token ? token->ToByte() : defaultValue;
}

float JsonValueExtension::AsFloat(const Ref<JToken>& token, float defaultValue) {
    return token ? token->ToFloat() : defaultValue;
}

double JsonValueExtension::AsDouble(const Ref<JToken>& token, double defaultValue) {
    return token ? token->ToDouble() : defaultValue;
}

bool JsonValueExtension::AsBoolean(const Ref<JToken>& token, bool defaultValue) {
    return token ? token->ToBool() : defaultValue;
}

std::optional<std::string> JsonValueExtension::AsString(const Ref<JToken>& token,
                                                        const std::optional<std::string>& defaultValue) {
    return token ? token->ToText() : defaultValue;
}

Ref<AnimationCurve> JsonValueExtension::AsAnimationCurve(const Ref<JToken>& token,
                                                         const Ref<AnimationCurve>& defaultCurve) {
    const Ref<JArray> keys = ArrayOrNone(token);
    if (!keys || keys->Count() == 0)
        return defaultCurve;
    auto curve = New<AnimationCurve>();
    for (int index = 0; index < keys->Count(); ++index) {
        const Ref<JObject> members = keys->Get(index).AsObject();
        if (!members)
            continue;
        Keyframe key;
        for (const auto& [name, member] : kKeyMembers)
            key.*member = AsFloat(members->Get(name), 0.0f);
        key.weightedMode = static_cast<WeightedMode>(AsInt(members->Get("weightedMode"), 0));
        curve->AddKey(key);
    }
    return curve;
}

Array<std::optional<std::string>>
JsonValueExtension::AsStringArray(const Ref<JToken>& token, const Array<std::optional<std::string>>& defaultValue,
                                  const std::optional<std::string>& defaultSValue) {
    return FromElements(token, defaultValue, defaultSValue, &AsString);
}

Array<bool> JsonValueExtension::AsBoolArray(const Ref<JToken>& token, const Array<bool>& defaultValue,
                                            bool defaultSValue) {
    return FromElements(token, defaultValue, defaultSValue, &AsBoolean);
}

Array<int> JsonValueExtension::AsIntArray(const Ref<JToken>& token, const Array<int>& defaultValue, int defaultSValue) {
    return FromElements(token, defaultValue, defaultSValue, &AsInt);
}

Array<Vector4> JsonValueExtension::AsVector4Array(const Ref<JToken>& token, const Array<Vector4>& defaultValue,
                                                  Vector4 defaultSValue) {
    return FromElements(token, defaultValue, defaultSValue, &AsVector4);
}

bool JsonValueExtension::ContainsKey(const JObject& jObject, std::string_view name) {
    return jObject.ContainsKey(name);
}

List<std::string> JsonValueExtension::GetKeys(const JObject& jObject) {
    return jObject.Keys();
}

Ref<JToken> JsonValueExtension::LoadFromData(ByteView bytes) {
    return JObject::FromBson(bytes);
}

Ref<JToken> JsonValueExtension::LoadFromTextAssetData(const TextAsset& asset) {
    return LoadFromData(asset.bytes());
}
