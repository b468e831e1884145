#pragma once

#include "core/json/JToken.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "host/worldmap/coordinates/Node2.h"

class TextAsset;

/// How the game's JSON spells engine values: vectors, colours and cells as arrays of their components, curves as
/// arrays of key objects.
class JsonValueExtension {
public:
    static Ref<JArray> ToJson(Vector2 value);
    static Ref<JArray> ToJson(Vector3 value);
    static Ref<JArray> ToJson(Vector4 value);
    static Ref<JArray> ToJson(Color value);
    static Ref<JArray> ToJson(Vector2Int value);
    static Ref<JArray> ToJson(Vector3Int value);
    static Ref<JArray> ToJson(EditableMap::Node2 value);
    static Ref<JArray> ToJson(const Array<Vector2>& array);
    static Ref<JArray> ToJson(const Array<Vector3>& array);
    static Ref<JArray> ToJson(const Array<Vector4>& array);
    static Ref<JArray> ToJson(const Array<Color>& array);
    /// An absent curve gives an empty array. Wrap modes are not written.
    static Ref<JArray> ToJson(const Ref<AnimationCurve>& curve);

    /// For items that are JSON values: numbers, booleans and texts.
    template <class T>
    NATIVE_ONLY static Ref<JArray> ToJson(const Array<T>& array) {
        auto result = New<JArray>();
        result->Reserve(array.items().size());
        for (const T& item : array.items())
            result->Add(item);
        return result;
    }

    /// The text without indentation or line breaks.
    EXTENSION static std::string ToCompatString(const JToken& token);

    /// The default applies unless the token is an array; one that is too short is an error.
    EXTENSION static Vector2 AsVector2(const Ref<JToken>& token, Vector2 defaultValue = Vector2::zero);
    EXTENSION static Vector3 AsVector3(const Ref<JToken>& token, Vector3 defaultValue = Vector3::zero);
    EXTENSION static Vector4 AsVector4(const Ref<JToken>& token, Vector4 defaultValue = Vector4::zero);
    EXTENSION static Color AsColor(const Ref<JToken>& token, Color defaultValue = Color::white);
    EXTENSION static Vector2Int AsVector2Int(const Ref<JToken>& token, Vector2Int defaultValue = Vector2Int::zero);
    EXTENSION static Vector3Int AsVector3Int(const Ref<JToken>& token, Vector3Int defaultValue = Vector3Int::zero);
    EXTENSION static EditableMap::Node2 AsNode2(const Ref<JToken>& token,
                                                EditableMap::Node2 defaultValue = EditableMap::Node2::zero);

    /// The default applies only to an absent token; one that does not convert is an error.
    EXTENSION static int AsInt(const Ref<JToken>& token, int defaultValue = 0);
    EXTENSION static uint8_t AsByte(const Ref<JToken>& token, uint8_t defaultValue = 0);
    EXTENSION static float AsFloat(const Ref<JToken>& token, float defaultValue = 0.0f);
    EXTENSION static double AsDouble(const Ref<JToken>& token, double defaultValue = 0.0);
    EXTENSION static bool AsBoolean(const Ref<JToken>& token, bool defaultValue = false);
    /// A JSON null gives no text.
    EXTENSION static std::optional<std::string> AsString(const Ref<JToken>& token,
                                                         const std::optional<std::string>& defaultValue = std::nullopt);

    /// The default applies unless the token is an array with elements; those that are no objects are skipped.
    EXTENSION static Ref<AnimationCurve> AsAnimationCurve(const Ref<JToken>& token,
                                                          const Ref<AnimationCurve>& defaultCurve = nullptr);

    /// `defaultValue` applies unless the token is an array; `defaultSValue` is the default of each element.
    EXTENSION static Array<std::optional<std::string>>
    AsStringArray(const Ref<JToken>& token, const Array<std::optional<std::string>>& defaultValue = nullptr,
                  const std::optional<std::string>& defaultSValue = std::nullopt);
    EXTENSION static Array<bool> AsBoolArray(const Ref<JToken>& token, const Array<bool>& defaultValue = nullptr,
                                             bool defaultSValue = false);
    EXTENSION static Array<int> AsIntArray(const Ref<JToken>& token, const Array<int>& defaultValue = nullptr,
                                           int defaultSValue = 0);
    EXTENSION static Array<Vector4> AsVector4Array(const Ref<JToken>& token,
                                                   const Array<Vector4>& defaultValue = nullptr,
                                                   Vector4 defaultSValue = Vector4::zero);

    static bool ContainsKey(const JObject& jObject, std::string_view name);
    /// In document order.
    EXTENSION static List<std::string> GetKeys(const JObject& jObject);

    /// Reads one BSON document.
    static Ref<JToken> LoadFromData(ByteView bytes);
    static Ref<JToken> LoadFromTextAssetData(const TextAsset& asset);
};
