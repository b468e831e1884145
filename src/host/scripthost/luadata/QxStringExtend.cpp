#include "host/scripthost/luadata/QxStringExtend.h"

#include <cmath>

#include "core/Format.h"
#include "core/Text.h"

namespace {

std::string Quoted(std::string_view value) {
    std::string source = "\"";
    for (const char c : value) {
        const auto byte = static_cast<uint8_t>(c);
        if (c == '"' || c == '\\')
            source.append({'\\', c});
        else if (c == '\n')
            source += "\\n";
        else if (byte < 0x20 || byte == 0x7F)
            source += text::Format("\\{0:D3}", byte);
        else
            source += c;
    }
    return source + '"';
}

std::string NumberSource(const Variant& value) {
    const double real = value.ToDouble();
    if (std::isfinite(real))
        return value.ToString();
    return std::isnan(real) ? "0/0" : real > 0 ? "1/0" : "-1/0";
}

/// "{x=1,y=2}".
std::string NumberTable(std::initializer_list<std::pair<const char*, Variant>> fields) {
    std::vector<std::string> items;
    for (const auto& [name, value] : fields)
        items.push_back(name + ('=' + NumberSource(value)));
    return '{' + text::Join(items, ",") + '}';
}

StringBuilder& AddItem(StringBuilder& sb, std::string_view key, std::string_view source) {
    return sb.Append(std::string(key).append("=").append(source).append(","));
}

} // namespace

std::string QxStringExtend::Literal(const Variant& value) {
    if (value.IsText() || value.IsNil())
        return Quoted(value.ToText());
    if (value.kind() == Variant::Kind::Bool)
        return value.ToBool() ? "true" : "false";
    return NumberSource(value);
}

StringBuilder& QxStringExtend::AddLuaBool(StringBuilder& sb, std::string_view key, bool value) {
    return AddItem(sb, key, Literal(value));
}

StringBuilder& QxStringExtend::AddLuaNumber(StringBuilder& sb, std::string_view key, const Variant& value) {
    return AddItem(sb, key, NumberSource(value));
}

StringBuilder& QxStringExtend::AddLuaString(StringBuilder& sb, std::string_view key, std::string_view value) {
    return AddItem(sb, key, Quoted(value));
}

StringBuilder& QxStringExtend::AddLuaStringEncrypt(StringBuilder& sb, std::string_view key, std::string_view value) {
    Bytes bytes;
    for (const char16_t unit : text::ToUtf16(value))
        bytes.insert(bytes.end(), {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)});
    return AddItem(sb, key, Quoted(text::ToBase64(bytes))).Append("\n");
}

StringBuilder& QxStringExtend::AddLuaColor(StringBuilder& sb, std::string_view key, Color color) {
    return AddItem(sb, key, NumberTable({{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}}));
}

StringBuilder& QxStringExtend::AddLuaVector2(StringBuilder& sb, std::string_view key, Vector2 value) {
    return AddItem(sb, key, NumberTable({{"x", value.x}, {"y", value.y}}));
}

StringBuilder& QxStringExtend::AddLuaVector3(StringBuilder& sb, std::string_view key, Vector3 value) {
    return AddItem(sb, key, NumberTable({{"x", value.x}, {"y", value.y}, {"z", value.z}}));
}

StringBuilder& QxStringExtend::AddLuaVector4(StringBuilder& sb, std::string_view key, Vector4 value) {
    return AddItem(sb, key, NumberTable({{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}}));
}

StringBuilder& QxStringExtend::AddLuaCurve(StringBuilder& sb, std::string_view key, const AnimationCurve& curve) {
    std::vector<std::string> keys;
    for (const Keyframe& frame : curve.keys()) {
        keys.push_back(NumberTable({{"time", frame.time},
                                    {"value", frame.value},
                                    {"inTangent", frame.inTangent},
                                    {"outTangent", frame.outTangent},
                                    {"inWeight", frame.inWeight},
                                    {"outWeight", frame.outWeight},
                                    {"weightedMode", frame.weightedMode}}));
    }
    const std::string modes =
        text::Format("preWrapMode={0},postWrapMode={1}", curve.preWrapMode(), curve.postWrapMode());
    return AddItem(sb, key, '{' + modes + ",keys={" + text::Join(keys, ",") + "}}");
}

StringBuilder& QxStringExtend::AddLuaArrayItem(StringBuilder& sb, std::string_view value) {
    return sb.Append(value);
}

StringBuilder& QxStringExtend::AddToAryStr(StringBuilder& sb, std::string_view key, std::string_view elements) {
    const std::string table = '{' + RemoveLastDot(elements) + '}';
    return key.empty() ? sb.Append(table + ',') : AddItem(sb, key, table).Append("\n");
}

StringBuilder& QxStringExtend::AddLuaData(StringBuilder& sb, std::string_view key, ILuaData& data,
                                          [[maybe_unused]] bool toEditor) {
    return sb.Append(LuaDataToStr(data, key));
}

StringBuilder& QxStringExtend::AddLuaData(StringBuilder& sb, int key, ILuaData& data, [[maybe_unused]] bool toEditor) {
    return sb.Append(LuaDataToStr(data, key));
}

std::string QxStringExtend::RemoveLastDot(std::string_view text) {
    text.remove_suffix(text.ends_with(",\n") ? 2 : text.ends_with(',') ? 1 : 0);
    return std::string(text);
}

std::string QxStringExtend::LuaDataToStr(ILuaData& record, std::string_view name) {
    return Fill(name.empty() ? m_luaNoNameTableFormat : m_luaTableFormat, name, record);
}

std::string QxStringExtend::LuaDataToStr(ILuaData& record, int index) {
    return Fill(m_luaTableFormat, '[' + std::to_string(index) + ']', record);
}

std::string QxStringExtend::Fill(std::string format, std::string_view name, ILuaData& record) {
    const auto items = New<StringBuilder>();
    record.OnLuaString(*items);
    if (luadata::toEditor)
        record.OnLuaEditor(*items);

    // Only the format's own text is searched for placeholders, never what has been put into it.
    std::vector<std::string> aroundItems = text::Split(format, "luaContext");
    for (std::string& part : aroundItems)
        part = text::Join(text::Split(part, "luaTableName"), name);
    return text::Join(aroundItems, RemoveLastDot(items->ToString()));
}
