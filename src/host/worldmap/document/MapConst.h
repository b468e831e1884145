#pragma once

#include "host/grids/BitArray.h"
#include "host/worldmap/coordinates/Node2.h"
#include "lua/LuaReference.h"

namespace EditableMap {

/// The map's fixed constants, the typed constants that scripts supply, and conversions between flat arrays, grids
/// and bits. A conversion of something absent gives nothing.
class MapConst {
public:
    static constexpr int VERSION_1 = 1;
    /// What new documents carry.
    static inline int version = VERSION_1;
    static inline Node2 normalGridSize{4, 4};
    static inline Node2 normalMapSize{128, 128};
    static inline int AreaCount = 3;

    static inline Map<std::string, bool> constBoolMap;
    static inline Map<std::string, int> constIntMap;
    static inline Map<std::string, int64_t> constLongMap;
    static inline Map<std::string, float> constFloatMap;
    static inline Map<std::string, double> constDoubleMap;
    static inline Map<std::string, std::optional<std::string>> constStringMap;

    /// Taken at first use.
    PROPERTY static Array<std::string> sortingLayerNames();
    /// In pixels.
    PROPERTY static Vector2 screenSize();

    /// Reads entries `name = {type = "int32", value = "3"}`. The types are "bool", "int32", "int64", "float" and
    /// "double"; any other keeps the text. A value that does not parse stores false or 0.
    static void InitConst(const Ref<LuaTable>& constTable);
    static bool GetConstBool(const std::string& key, bool defaultValue = false);
    static int GetConstInt(const std::string& key, int defaultValue = 0);
    static float GetConstFloat(const std::string& key, float defaultValue = 0.0f);
    static std::optional<std::string> GetConstString(const std::string& key,
                                                     const std::optional<std::string>& defaultValue = std::nullopt);

    /// Element (x, y) goes to x * the second dimension + y.
    static std::optional<Bytes> OneDim(const Array2D<uint8_t>& two);
    static Array<bool> OneDim(const Array2D<bool>& two);
    static Array<Variant> OneDim(const Array2D<Variant>& two);
    /// More than x * y elements are an error.
    static Array2D<uint8_t> TwoDim(const std::optional<Bytes>& one, int x, int y);
    static Array2D<bool> TwoDim(const Array<bool>& one, int x, int y);
    static Array2D<Variant> TwoDim(const Array<Variant>& one, int x, int y);

    /// Whole 32-bit words, at least one, the lowest bit first.
    static std::optional<Bytes> ToBytes(const Ref<BitArray>& bitArray);
    static std::optional<Bytes> ToBytes(const Array2D<bool>& bools);
    static Array<bool> ToBools(const Ref<BitArray>& bitArray);
    /// The first x * y bits.
    static Array2D<bool> ToBools(const std::optional<Bytes>& bytes, int x, int y);

    static bool ItemEquals(const List<Variant>& list, const List<Variant>& otherList);
};

} // namespace EditableMap
