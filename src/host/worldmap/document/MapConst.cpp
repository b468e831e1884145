/*
 * Keeps the constants that scripts supply and converts between flat arrays, grids and bits.
 * InitConst sorts each entry into the static map for its declared type, and the getters look in
 * the map for theirs, so before InitConst has run they return the caller's default unless
 * something else filled the maps. The conversions hold no state and pass their work to the grid
 * helpers.
 */
#include "host/worldmap/document/MapConst.h"

#include "engine/graphics/SortingLayer.h"
#include "engine/scene/Screen.h"
#include "host/grids/Grids.h"

namespace EditableMap {
namespace {

using OptionalText = std::optional<std::string>;

OptionalText ReadText(const LuaTable& table, const char* key) {
    const Variant value = table.Get(key);
    // A number held as a double becomes its shortest text, so it goes through the same parsing as
    // a value given as text.
    if (value.kind() == Variant::Kind::Double)
        return number::ToShortestText(value.ToDouble());
    return value.IsNil() ? std::nullopt : OptionalText(value.ToString());
}

template <class T>
void StoreParsed(const Map<std::string, T>& constants, const std::string& key, const OptionalText& value) {
    // The key is stored even when parsing fails, so a getter then returns false or 0 and not the
    // caller's default.
    constants.Set(key, number::TryParse<T>(value.value_or("")).value_or(T{}));
}

} // namespace

Array<std::string> MapConst::sortingLayerNames() {
    static const Array<std::string> names(SortingLayer::names());
    return names;
}

Vector2 MapConst::screenSize() {
    return Vector2Int(Screen::width(), Screen::height());
}

void MapConst::InitConst(const Ref<LuaTable>& constTable) {
    if (!constTable)
        return;
    // Entries are added or overwritten and nothing is cleared first. A missing type equals none of
    // the names below, so such an entry lands in the text map.
    for (const auto& [name, entry] : constTable->Pairs()) {
        const std::string key = name.ToString();
        const OptionalText type = ReadText(entry.As<LuaTable>(), "type");
        const OptionalText value = ReadText(entry.As<LuaTable>(), "value");
        if (type == "bool")
            StoreParsed(constBoolMap, key, value);
        else if (type == "int32")
            StoreParsed(constIntMap, key, value);
        else if (type == "int64")
            StoreParsed(constLongMap, key, value);
        else if (type == "float")
            StoreParsed(constFloatMap, key, value);
        else if (type == "double")
            StoreParsed(constDoubleMap, key, value);
        else
            constStringMap.Set(key, value);
    }
}

bool MapConst::GetConstBool(const std::string& key, bool defaultValue) {
    return constBoolMap.GetOr(key, defaultValue);
}

int MapConst::GetConstInt(const std::string& key, int defaultValue) {
    return constIntMap.GetOr(key, defaultValue);
}

float MapConst::GetConstFloat(const std::string& key, float defaultValue) {
    return constFloatMap.GetOr(key, defaultValue);
}

OptionalText MapConst::GetConstString(const std::string& key, const OptionalText& defaultValue) {
    // An entry stored without a value is still found, so it gives nothing rather than the default.
    return constStringMap.GetOr(key, defaultValue);
}

std::optional<Bytes> MapConst::OneDim(const Array2D<uint8_t>& two) {
    return grids::FlattenBytes(two);
}

Array<bool> MapConst::OneDim(const Array2D<bool>& two) {
    return grids::Flatten(two);
}

Array<Variant> MapConst::OneDim(const Array2D<Variant>& two) {
    return grids::Flatten(two);
}

Array2D<uint8_t> MapConst::TwoDim(const std::optional<Bytes>& one, int x, int y) {
    return grids::Fold(one, x, y);
}

Array2D<bool> MapConst::TwoDim(const Array<bool>& one, int x, int y) {
    return grids::Fold(one, x, y);
}

Array2D<Variant> MapConst::TwoDim(const Array<Variant>& one, int x, int y) {
    return grids::Fold(one, x, y);
}

std::optional<Bytes> MapConst::ToBytes(const Ref<BitArray>& bitArray) {
    return grids::PackBits(bitArray);
}

std::optional<Bytes> MapConst::ToBytes(const Array2D<bool>& bools) {
    // Bits follow the flat order: in a grid whose second dimension is 4, element (1, 2) becomes
    // bit 6.
    return ToBytes(grids::ToBits(OneDim(bools)));
}

Array<bool> MapConst::ToBools(const Ref<BitArray>& bitArray) {
    return grids::PadBits(bitArray);
}

Array2D<bool> MapConst::ToBools(const std::optional<Bytes>& bytes, int x, int y) {
    // The size must be given because the bytes do not hold it: a 3 by 3 grid needs 9 bits but is
    // packed into 4 bytes.
    return grids::UnpackBits(bytes, x, y);
}

bool MapConst::ItemEquals(const List<Variant>& list, const List<Variant>& otherList) {
    return grids::ItemsEqual(list, otherList);
}

} // namespace EditableMap
