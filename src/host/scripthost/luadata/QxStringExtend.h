#pragma once

#include "core/Collections.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "host/scripthost/luadata/ILuaData.h"

/// Writes Lua source: each appender adds an item of a table constructor to `sb` and returns `sb`. Keys are written
/// as they are. docs/formats/lua-data.md shows every form.
class QxStringExtend {
public:
    /// A whole data file, a named table item and an unnamed one.
    static inline std::string m_luaCodeFormat = "local luaTableName={luaContext}return luaTableName\n";
    static inline std::string m_luaTableFormat = "luaTableName={luaContext},\n";
    static inline std::string m_luaNoNameTableFormat = "{luaContext},";

    static StringBuilder& AddLuaBool(StringBuilder& sb, std::string_view key, bool value);
    /// `value` is an integer, an enumeration value, a float or a double.
    static StringBuilder& AddLuaNumber(StringBuilder& sb, std::string_view key, const Variant& value);
    static StringBuilder& AddLuaString(StringBuilder& sb, std::string_view key, std::string_view value);
    /// Writes Base64 of UTF-16, little-endian.
    static StringBuilder& AddLuaStringEncrypt(StringBuilder& sb, std::string_view key, std::string_view value);
    static StringBuilder& AddLuaColor(StringBuilder& sb, std::string_view key, Color color);
    static StringBuilder& AddLuaVector2(StringBuilder& sb, std::string_view key, Vector2 value);
    static StringBuilder& AddLuaVector3(StringBuilder& sb, std::string_view key, Vector3 value);
    static StringBuilder& AddLuaVector4(StringBuilder& sb, std::string_view key, Vector4 value);
    static StringBuilder& AddLuaCurve(StringBuilder& sb, std::string_view key, const AnimationCurve& curve);
    /// Appends ready-made source.
    static StringBuilder& AddLuaArrayItem(StringBuilder& sb, std::string_view value);
    /// Wraps ready-made elements, each ending in a comma, as a list item.
    static StringBuilder& AddToAryStr(StringBuilder& sb, std::string_view key, std::string_view elements);

    /// `toEditor` has no effect.
    static StringBuilder& AddLuaData(StringBuilder& sb, std::string_view key, ILuaData& data, bool toEditor = false);
    static StringBuilder& AddLuaData(StringBuilder& sb, int key, ILuaData& data, bool toEditor = false);

    /// A list of texts or numbers.
    template <class T>
    NATIVE_ONLY static StringBuilder& AddLuaList(StringBuilder& sb, std::string_view key, const List<T>& list) {
        std::string elements;
        for (const T& value : list)
            elements += Literal(value) + ',';
        return AddToAryStr(sb, key, elements);
    }

    template <class T>
    NATIVE_ONLY static StringBuilder& AddLuaEnumList(StringBuilder& sb, std::string_view key, const List<T>& list) {
        return AddLuaList(sb, key, list);
    }

    /// Elements of the form [i]=value, where a text is taken as a Lua expression; bare when `key` is empty.
    template <class T>
    NATIVE_ONLY static StringBuilder& AddLuaIList(StringBuilder& sb, const List<T>& list, std::string_view key = {}) {
        std::string elements;
        int index = 0;
        for (const T& item : list) {
            const Variant value = item;
            elements += '[' + std::to_string(++index) + "]=" + (value.IsText() ? value.ToText() : Literal(value)) + ',';
        }
        return key.empty() ? sb.Append(elements) : AddToAryStr(sb, key, elements);
    }

    template <class T>
    NATIVE_ONLY static StringBuilder& AddDataList(StringBuilder& sb, const List<Ref<T>>& list,
                                                  std::string_view key = {}) {
        return AddToAryStr(sb, key, UnnamedTables(list, ""));
    }

    /// The records' unnamed tables, bare.
    template <class T>
    NATIVE_ONLY static StringBuilder& AddLuaArray(StringBuilder& sb, const List<Ref<T>>& list) {
        return sb.Append(UnnamedTables(list, ""));
    }

    /// The same, a record a line.
    template <class T>
    NATIVE_ONLY static StringBuilder& AddLuaArray2(StringBuilder& sb, const List<Ref<T>>& list) {
        return sb.Append(UnnamedTables(list, "\n"));
    }

    /// Drops one final comma, together with a line break after it.
    static std::string RemoveLastDot(std::string_view text);
    /// The record as a table item; unnamed when `name` is empty.
    EXTENSION static std::string LuaDataToStr(ILuaData& record, std::string_view name = {});
    EXTENSION static std::string LuaDataToStr(ILuaData& record, int index);

    /// One of the three formats with the name and the record's items in place of its placeholders.
    static std::string Fill(std::string format, std::string_view name, ILuaData& record);

private:
    /// The Lua source of a number, boolean or text.
    static std::string Literal(const Variant& value);

    template <class T>
    NATIVE_ONLY static std::string UnnamedTables(const List<Ref<T>>& list, std::string_view separator) {
        std::string tables;
        for (const Ref<T>& record : list)
            tables.append(LuaDataToStr(*record)).append(separator);
        return tables;
    }
};
