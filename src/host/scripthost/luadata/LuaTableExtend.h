#pragma once

#include "core/Collections.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3Int.h"
#include "host/scripthost/luadata/ILuaData.h"

/// Typed readers of the tables that `QxStringExtend` writes. A missing field gives zero, an empty text, curve or
/// list, or white; a present vector, colour or curve must be complete. For a curve or a list, an empty key means
/// the table itself.
class LuaTableExtend {
public:
    static std::string GetString(LuaTable& table, std::string_view key);
    /// Reads Base64 of UTF-16, little-endian.
    static std::string GetStringDecrypt(LuaTable& table, std::string_view key);
    static int GetInt(LuaTable& table, std::string_view key);
    static float GetFloat(LuaTable& table, std::string_view key);
    static double GetDouble(LuaTable& table, std::string_view key);
    static bool GetBool(LuaTable& table, std::string_view key);
    static Color GetColor(LuaTable& table, std::string_view key);
    /// With z = 0.
    static Vector3 GetVector2(LuaTable& table, std::string_view key);
    static Vector3 GetVector3(LuaTable& table, std::string_view key);
    static Vector3Int GetVector3Int(LuaTable& table, std::string_view key);
    static Vector4 GetVector4(LuaTable& table, std::string_view key);
    static Ref<AnimationCurve> GetCurve(LuaTable& table, std::string_view key = {});

    /// A missing field gives a record as it is constructed.
    template <class T>
    NATIVE_ONLY static Ref<T> GetData(LuaTable& table, std::string_view key) {
        const Ref<T> record = New<T>();
        if (const auto source = table.Get<Ref<LuaTable>>(key))
            record->OnTableParse(*source);
        return record;
    }

    /// The values under integer keys, in traversal order.
    template <class T>
    NATIVE_ONLY static List<T> GetList(LuaTable& table, std::string_view key = {}) {
        List<T> list;
        for (const Variant& item : ListItems(table, key, valueTypeOf<T>))
            list.Add(item.As<T>());
        return list;
    }

    template <class T>
    NATIVE_ONLY static List<T> GetEnumList(LuaTable& table, std::string_view key = {}) {
        return GetList<T>(table, key);
    }

    template <class T>
    NATIVE_ONLY static List<Ref<T>> GetDataList(LuaTable& table, std::string_view key = {}) {
        return ParseRecords<T>(table, key, [](LuaTable&) { return New<T>(); });
    }

    /// Records of mixed types: `getItem` makes each from the code `U` in its field `itemKey`.
    template <class U, class T, class Factory>
    NATIVE_ONLY static List<Ref<T>> GetDataTypeList(LuaTable& table, const Factory& getItem, std::string_view itemKey,
                                                    std::string_view key = {}) {
        return ParseRecords<T>(table, key,
                               [&](LuaTable& item) { return getItem(static_cast<U>(GetInt(item, itemKey))); });
    }

private:
    static std::vector<Variant> ListItems(LuaTable& table, std::string_view key, const ValueType& type);

    template <class T, class Factory>
    NATIVE_ONLY static List<Ref<T>> ParseRecords(LuaTable& table, std::string_view key, const Factory& create) {
        List<Ref<T>> records;
        for (const Ref<LuaTable>& item : GetList<Ref<LuaTable>>(table, key)) {
            const Ref<T> record = create(*item);
            record->OnTableParse(*item);
            records.Add(record);
        }
        return records;
    }
};
