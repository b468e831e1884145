#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Object.h"

/// How a `BridgeBhvrObj` stores its value. Every code that is not listed counts as an engine object.
enum class BridgeBhvrObjType {
    Object = 0,
    SceneObject = 1,
    Transform = 2,
    Number = 100,
    Integer = 101,
    String = 102,
    Boolean = 103,
    Vector2 = 104,
    Vector3 = 105,
    Vector4 = 106,
    Color = 107,
    Rect = 108,
    Bounds = 109,
    AnimationCurve = 200,
};

/// A typed value that scenes store under a key: an engine object, or anything else as text.
class SERIALIZABLE BridgeBhvrObj : public RefCounted {
public:
    /// The code for a native type, by the name that messages give it: "integer", "Engine.Vector3" and so on.
    static Map<std::string, BridgeBhvrObjType> systemTypeMapping;

    BridgeBhvrObj();
    BridgeBhvrObj(BridgeBhvrObjType type, const Variant& value);

    /// A new curve that is 0 from time 0 to time 1.
    static Ref<AnimationCurve> getDefaultCurve();

    PROPERTY std::string key() const;
    PROPERTY void set_key(const std::string& value);
    PROPERTY BridgeBhvrObjType type() const;
    PROPERTY void set_type(BridgeBhvrObjType value);
    PROPERTY Ref<Object> uObj() const;
    PROPERTY void set_uObj(const Ref<Object>& value);
    PROPERTY std::optional<std::string> str() const;
    PROPERTY void set_str(const std::optional<std::string>& value);

    /// These are views of `str`. An empty text reads as zero, and as white for a colour.
    PROPERTY double number() const;
    PROPERTY void set_number(double value);
    PROPERTY int64_t integer() const;
    PROPERTY void set_integer(int64_t value);
    PROPERTY bool boolean() const;
    PROPERTY void set_boolean(bool value);
    PROPERTY Vector2 vector2() const;
    PROPERTY void set_vector2(Vector2 value);
    PROPERTY Vector3 vector3() const;
    PROPERTY void set_vector3(Vector3 value);
    PROPERTY Vector4 vector4() const;
    PROPERTY void set_vector4(Vector4 value);
    PROPERTY Color color() const;
    PROPERTY void set_color(Color value);
    PROPERTY Rect rect() const;
    PROPERTY void set_rect(Rect value);
    PROPERTY Bounds bounds() const;
    PROPERTY void set_bounds(Bounds value);

    /// Setting another curve rewrites `str`.
    PROPERTY Ref<AnimationCurve> curve() const;
    PROPERTY void set_curve(const Ref<AnimationCurve>& value);

    /// The value that `type` selects.
    PROPERTY Variant obj() const;
    PROPERTY void set_obj(const Variant& value);

    void OnAfterDeserialize() override;

private:
    Ref<AnimationCurve> ParseCurve() const;

    SERIALIZED std::string _key;
    SERIALIZED BridgeBhvrObjType _type = BridgeBhvrObjType::Object;
    SERIALIZED Ref<Object> _uObj;
    SERIALIZED std::optional<std::string> _str;
    Ref<AnimationCurve> _curve;
};
