/*
 * Turns fields of Lua tables into native values. Scalars are tested for presence first, vectors
 * and colours are built from a sub-table's named components, and curves and lists start from
 * Source, which may be the given table itself. The list templates of the class all draw on
 * ListItems, which picks the entries and converts them, and the record readers then parse each
 * sub-table.
 */
#include "host/scripthost/luadata/LuaTableExtend.h"

#include "core/Text.h"

namespace {

template <class T>
T FieldOrZero(LuaTable& table, std::string_view key) {
    // The presence test keeps Get from having to convert nil. A field that is present goes through
    // Get's conversion whatever its type.
    return table.ContainsKey(key) ? table.Get<T>(key) : T();
}

Ref<LuaTable> SubTable(LuaTable& table, std::string_view key) {
    return table.Get<Ref<LuaTable>>(key);
}

/// What a curve or list reader reads from.
Ref<LuaTable> Source(LuaTable& table, std::string_view key) {
    return key.empty() ? &table : SubTable(table, key);
}

/// A vector or colour from the named components of a sub-table, all of which must be there.
template <class Value, class Number = float, class... Names>
Value Components(LuaTable& table, std::string_view key, Value fallback, Names... names) {
    const Ref<LuaTable> source = SubTable(table, key);
    // Values are placed by position, so the names must be passed in the order of the type's
    // components. The fallback stands in only for a missing sub-table, not for a missing
    // component.
    return source ? Value{source->Get<Number>(names)...} : fallback;
}

std::optional<int> AsIndex(const Variant& key) {
    // Refuses text keys such as "1" and integers that do not fit an int, such as 2147483648,
    // instead of truncating them.
    if (key.kind() != Variant::Kind::Integer || !std::in_range<int>(key.ToInteger()))
        return std::nullopt;
    return key.As<int>();
}

Keyframe ReadKeyframe(LuaTable& source) {
    Keyframe key{source.Get<float>("time"),       source.Get<float>("value"),    source.Get<float>("inTangent"),
                 source.Get<float>("outTangent"), source.Get<float>("inWeight"), source.Get<float>("outWeight")};
    key.weightedMode = source.Get<WeightedMode>("weightedMode");
    return key;
}

std::vector<Keyframe> ReadKeyframes(LuaTable& source) {
    // Lua's traversal promises no order, so each key is placed by its index rather than appended.
    std::vector<Keyframe> keys(IndexedCollection::CheckSize(source.Length()));
    for (const auto& [key, value] : source.Pairs()) {
        const std::optional<int> index = AsIndex(key);
        if (!index)
            continue;
        // Lua counts from 1: in a sequence of three, index 3 fills slot 2, while 0 or 5 throws
        // before anything is written outside the vector. Keys that are no index were skipped
        // above.
        if (*index < 1 || std::cmp_greater(*index, keys.size()))
            throw FormatError("the curve's key " + std::to_string(*index) + " lies outside its sequence of keys");
        keys[*index - 1] = ReadKeyframe(value.As<LuaTable>());
    }
    return keys;
}

} // namespace

std::string LuaTableExtend::GetString(LuaTable& table, std::string_view key) {
    const Variant value = table.Get(key);
    // A number stored under the key is accepted and turned into text.
    return value.IsNumber() ? value.ToString() : value.ToText();
}

std::string LuaTableExtend::GetStringDecrypt(LuaTable& table, std::string_view key) {
    const Bytes bytes = text::FromBase64(GetString(table, key));
    std::u16string units;
    // Each pair of bytes makes one unit, low byte first: 0x41 0x00 gives 0x0041, "A". An odd last
    // byte has no partner and becomes the replacement character.
    for (size_t i = 0; i < bytes.size(); i += 2)
        units +=
            static_cast<char16_t>(i + 1 < bytes.size() ? bytes[i] | bytes[i + 1] << 8 : text::ReplacementCharacter);
    return text::FromUtf16(units);
}

int LuaTableExtend::GetInt(LuaTable& table, std::string_view key) {
    return FieldOrZero<int>(table, key);
}

float LuaTableExtend::GetFloat(LuaTable& table, std::string_view key) {
    return FieldOrZero<float>(table, key);
}

double LuaTableExtend::GetDouble(LuaTable& table, std::string_view key) {
    return FieldOrZero<double>(table, key);
}

bool LuaTableExtend::GetBool(LuaTable& table, std::string_view key) {
    return FieldOrZero<bool>(table, key);
}

Color LuaTableExtend::GetColor(LuaTable& table, std::string_view key) {
    return Components(table, key, Color::white, "r", "g", "b", "a");
}

Vector3 LuaTableExtend::GetVector2(LuaTable& table, std::string_view key) {
    // Only x and y are read, so the sub-table need not have a z.
    return Components(table, key, Vector2::zero, "x", "y");
}

Vector3 LuaTableExtend::GetVector3(LuaTable& table, std::string_view key) {
    return Components(table, key, Vector3::zero, "x", "y", "z");
}

Vector3Int LuaTableExtend::GetVector3Int(LuaTable& table, std::string_view key) {
    return Components<Vector3Int, int>(table, key, Vector3Int::zero, "x", "y", "z");
}

Vector4 LuaTableExtend::GetVector4(LuaTable& table, std::string_view key) {
    return Components(table, key, Vector4::zero, "x", "y", "z", "w");
}

Ref<AnimationCurve> LuaTableExtend::GetCurve(LuaTable& table, std::string_view key) {
    const auto curve = New<AnimationCurve>();
    const Ref<LuaTable> source = Source(table, key);
    if (!source)
        return curve;
    const Ref<LuaTable> keys = SubTable(*source, "keys");
    // A missing curve has already returned an empty one; a curve that is there without its keys is
    // malformed. An empty keys table passes and still gets its wrap modes.
    if (!keys)
        throw FormatError("the curve '" + std::string(key) + "' has no keys table");
    curve->set_keys(ReadKeyframes(*keys));
    curve->set_preWrapMode(source->Get<WrapMode>("preWrapMode"));
    curve->set_postWrapMode(source->Get<WrapMode>("postWrapMode"));
    return curve;
}

std::vector<Variant> LuaTableExtend::ListItems(LuaTable& table, std::string_view key, const ValueType& type) {
    std::vector<Variant> items;
    if (const Ref<LuaTable> source = Source(table, key)) {
        for (const auto& [index, value] : source->Pairs()) {
            // Unlike the curve reader, this accepts gaps, zero and negative indices: entries under
            // 2 and 7 give two items, and a text key beside them is skipped. The second Get
            // converts the value to the requested type.
            if (AsIndex(index))
                items.push_back(source->Get(index, type));
        }
    }
    return items;
}
