/*
 * Stores a keyed value as text, or as an engine reference, and converts it on access. The type
 * code decides which view `obj` and `set_obj` use; the named views work on the same text whatever
 * the code says. Numbers and structs are parsed at each read, while a curve is parsed once after
 * loading and kept as an object. Setters for text-backed values write the text at once, so it is
 * what gets serialized.
 */
#include "host/scripthost/bridge/BridgeBhvrObj.h"

#include "core/Format.h"
#include "core/Log.h"
#include "core/Number.h"
#include "core/json/JsonUtility.h"
#include "host/services/json/JsonValueExtension.h"

namespace {

using Code = BridgeBhvrObjType;

// Absent, empty or unparsable text gives 0 without an error: "abc" reads as 0.
template <class T>
T ParseNumber(const std::optional<std::string>& text) {
    return number::TryParse<T>(text.value_or("")).value_or(0);
}

// The fallback covers only absent or empty text; anything else goes to the JSON reader.
template <class T>
T ParseStruct(const std::optional<std::string>& text, T whenEmpty = {}) {
    return text && !text->empty() ? JsonUtility::FromJson<T>(*text) : whenEmpty;
}

/// Refuses the conversions that a parameter of the type would accept.
template <class T>
T Exactly(const Variant& value) {
    const T* exact = value.TryStruct<T>();
    // `ThrowNot` does not return, so the dereference below never sees null.
    if (!exact)
        value.ThrowNot(typeInfoOf<T>.name);
    return *exact;
}

// Compares content, not identity: two separate curves with equal keys and wrap modes are the same.
// Two nulls match, and a null never matches a curve.
bool SameCurve(const Ref<AnimationCurve>& a, const Ref<AnimationCurve>& b) {
    if (!a || !b)
        return a == b;
    return a->keys() == b->keys() && a->preWrapMode() == b->preWrapMode() && a->postWrapMode() == b->postWrapMode();
}

} // namespace

Map<std::string, BridgeBhvrObjType> BridgeBhvrObj::systemTypeMapping = {
    {"integer", Code::Integer},
    {"number", Code::Number},
    {"boolean", Code::Boolean},
    {"string", Code::String},
    {"Engine.Vector2", Code::Vector2},
    {"Engine.Vector3", Code::Vector3},
    {"Engine.Vector4", Code::Vector4},
    {"Engine.Color", Code::Color},
    {"Engine.Rect", Code::Rect},
    {"Engine.Bounds", Code::Bounds},
    {"Engine.AnimationCurve", Code::AnimationCurve},
};

BridgeBhvrObj::BridgeBhvrObj() {}

BridgeBhvrObj::BridgeBhvrObj(BridgeBhvrObjType type, const Variant& value) {
    // The code must be set first, because `set_obj` chooses the conversion by it.
    _type = type;
    set_obj(value);
}

void BridgeBhvrObj::OnAfterDeserialize() {
    // `_curve` is not serialized and has to be rebuilt from the text. The other types need no such
    // step, since they parse on access.
    if (_type == Code::AnimationCurve)
        _curve = ParseCurve();
}

Ref<AnimationCurve> BridgeBhvrObj::getDefaultCurve() {
    return AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
}

Ref<AnimationCurve> BridgeBhvrObj::ParseCurve() const {
    // The default serves three cases: empty text, the fallback handed to the converter, and a
    // parse error, where the assignment below never happens.
    Ref<AnimationCurve> parsed = getDefaultCurve();
    if (!_str || _str->empty())
        return parsed;
    try {
        parsed = JsonValueExtension::AsAnimationCurve(JToken::Parse(*_str), parsed);
    } catch (const std::exception& error) {
        // The parser knows only its line and column; the key says which value it was.
        logging::Error(text::Format("the curve \"{0}\" cannot be read: {1}", _key, std::string(error.what())));
    }
    return parsed;
}

std::string BridgeBhvrObj::key() const {
    return _key;
}

void BridgeBhvrObj::set_key(const std::string& value) {
    _key = value;
}

BridgeBhvrObjType BridgeBhvrObj::type() const {
    return _type;
}

// Changes only how the stored value is read; existing text is not converted. With the text "1",
// switching from Number to Boolean makes `obj` give true.
void BridgeBhvrObj::set_type(BridgeBhvrObjType value) {
    _type = value;
}

Ref<Object> BridgeBhvrObj::uObj() const {
    return _uObj;
}

void BridgeBhvrObj::set_uObj(const Ref<Object>& value) {
    _uObj = value;
}

std::optional<std::string> BridgeBhvrObj::str() const {
    return _str;
}

void BridgeBhvrObj::set_str(const std::optional<std::string>& value) {
    _str = value;
}

double BridgeBhvrObj::number() const {
    return ParseNumber<double>(_str);
}

void BridgeBhvrObj::set_number(double value) {
    _str = number::ToText(value);
}

int64_t BridgeBhvrObj::integer() const {
    return ParseNumber<int64_t>(_str);
}

void BridgeBhvrObj::set_integer(int64_t value) {
    _str = number::ToText(value);
}

// Only the number 1 is true: "1" reads as true, while "2", "true" and empty text read as false.
bool BridgeBhvrObj::boolean() const {
    return number() == 1.0;
}

void BridgeBhvrObj::set_boolean(bool value) {
    // Goes through the number form, so that `boolean` can read the text back.
    set_number(value ? 1.0 : 0.0);
}

Vector2 BridgeBhvrObj::vector2() const {
    return ParseStruct<Vector2>(_str);
}

void BridgeBhvrObj::set_vector2(Vector2 value) {
    _str = JsonUtility::ToJson(value);
}

Vector3 BridgeBhvrObj::vector3() const {
    return ParseStruct<Vector3>(_str);
}

void BridgeBhvrObj::set_vector3(Vector3 value) {
    _str = JsonUtility::ToJson(value);
}

Vector4 BridgeBhvrObj::vector4() const {
    return ParseStruct<Vector4>(_str);
}

void BridgeBhvrObj::set_vector4(Vector4 value) {
    _str = JsonUtility::ToJson(value);
}

Color BridgeBhvrObj::color() const {
    // White applies to empty text only; stored JSON is read as it is.
    return ParseStruct<Color>(_str, Color::white);
}

void BridgeBhvrObj::set_color(Color value) {
    _str = JsonUtility::ToJson(value);
}

Rect BridgeBhvrObj::rect() const {
    return ParseStruct<Rect>(_str);
}

void BridgeBhvrObj::set_rect(Rect value) {
    _str = JsonUtility::ToJson(value);
}

Bounds BridgeBhvrObj::bounds() const {
    return ParseStruct<Bounds>(_str);
}

void BridgeBhvrObj::set_bounds(Bounds value) {
    _str = JsonUtility::ToJson(value);
}

Ref<AnimationCurve> BridgeBhvrObj::curve() const {
    return _curve;
}

void BridgeBhvrObj::set_curve(const Ref<AnimationCurve>& value) {
    // An equal curve leaves both the held object and its text untouched, so the caller's object is
    // not adopted.
    if (SameCurve(_curve, value))
        return;
    _curve = value;
    // A null curve leaves no text. After saving and loading, `ParseCurve` turns that into the
    // default curve, so null does not survive the round trip.
    _str.reset();
    if (value)
        _str = JsonValueExtension::ToCompatString(*JsonValueExtension::ToJson(value));
}

Variant BridgeBhvrObj::obj() const {
    switch (_type) {
    case Code::Number:
        return number();
    case Code::Integer:
        return integer();
    case Code::String:
        return str();
    case Code::Boolean:
        return boolean();
    case Code::Vector2:
        return vector2();
    case Code::Vector3:
        return vector3();
    case Code::Vector4:
        return vector4();
    case Code::Color:
        return color();
    case Code::Rect:
        return rect();
    case Code::Bounds:
        return bounds();
    case Code::AnimationCurve:
        return curve();
    // Covers Object, SceneObject, Transform and unlisted codes.
    default:
        return uObj();
    }
}

// The inverse of `obj`, with a different strictness per type: nil becomes 0 for numbers but is
// refused for a boolean, and structs must match exactly. The code itself is never changed to suit
// the value.
void BridgeBhvrObj::set_obj(const Variant& value) {
    switch (_type) {
    case Code::Number:
        return set_number(value.IsNil() ? 0.0 : JToken::From(value)->ToDouble());
    case Code::Integer:
        return set_integer(value.IsNil() ? 0 : JToken::From(value)->ToLong());
    case Code::String:
        // A value of another kind is not turned into text: the number 42 clears the string.
        return set_str(value.kind() == Variant::Kind::String ? std::optional(value.ToText()) : std::nullopt);
    case Code::Boolean:
        // Nil is rejected before the conversion, so a missing value cannot be stored as false.
        if (value.IsNil())
            value.ThrowNot("boolean");
        return set_boolean(value.ToBool());
    case Code::Vector2:
        // The exact match keeps another vector type from being converted silently, for example a
        // Vector3 given for a Vector2.
        return set_vector2(Exactly<Vector2>(value));
    case Code::Vector3:
        return set_vector3(Exactly<Vector3>(value));
    case Code::Vector4:
        return set_vector4(Exactly<Vector4>(value));
    case Code::Color:
        return set_color(Exactly<Color>(value));
    case Code::Rect:
        return set_rect(Exactly<Rect>(value));
    case Code::Bounds:
        return set_bounds(Exactly<Bounds>(value));
    case Code::AnimationCurve:
        // An object of another class casts to null, which clears the curve and its text instead of
        // raising an error.
        return set_curve(dynamic_cast<AnimationCurve*>(value.object()));
    default:
        // An object that is not an engine `Object` is stored as null.
        return set_uObj(dynamic_cast<Object*>(value.object()));
    }
}
