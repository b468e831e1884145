/*
 * Converts grids between two-dimensional cells, flat arrays, bit arrays and packed bytes. Sizes
 * pass through `CheckedCellCount` before `RequireFit` or `UnpackBits` relies on them. `PackBits`
 * and `PadBits` share the padding of `PaddedBitCount`, and `UnpackBits` reads the bit order that
 * `PackBits` writes.
 */
#include "host/grids/Grids.h"

#include "core/Format.h"
#include "core/Setting.h"

namespace grids {
namespace {

const Setting<int> kMaxGridCells("maxGridCells", 2048 * 2048);

size_t PaddedBitCount(size_t count) {
    // Rounds up to a multiple of 32 with a floor of one word: 0 and 32 both give 32, and 33 gives
    // 64.
    return std::max<size_t>(1, (count + 31) / 32) * 32;
}

} // namespace

size_t CheckedCellCount(int64_t width, int64_t height, const char* what) {
    return number::CheckedCount({width, height}, kMaxGridCells.Get(), what);
}

Vector3 CornerOffset(int x, int y, float height, Vector2 cellSize) {
    return {static_cast<float>(x) * cellSize.x, height, static_cast<float>(y) * cellSize.y};
}

Vector3 CentreOffset(int x, int y, float height, Vector2 cellSize) {
    return {(static_cast<float>(x) + 0.5f) * cellSize.x, height, (static_cast<float>(y) + 0.5f) * cellSize.y};
}

std::optional<Bytes> FlattenBytes(const Array2D<uint8_t>& two) {
    return two ? std::optional(two.items()) : std::nullopt;
}

void RequireFit(size_t count, int x, int y) {
    if (count > CheckedCellCount(x, y, "the grid"))
        throw RangeError(text::Format("{0} values are out of range for {1} by {2} cells", count, x, y));
}

Array2D<uint8_t> Fold(const std::optional<Bytes>& one, int x, int y) {
    return one ? Fold(*one, x, y) : nullptr;
}

std::optional<Bytes> PackBits(const Ref<BitArray>& bits) {
    if (!bits)
        return std::nullopt;
    const std::vector<bool>& values = bits->values();
    // The bytes start at zero, so the loop needs only to OR bits in and the padding stays clear.
    // Bit 10 becomes the value 4 in byte 1.
    Bytes bytes(PaddedBitCount(values.size()) / 8);
    for (size_t index = 0; index < values.size(); ++index)
        bytes[index / 8] |= (values[index] ? 1 : 0) << index % 8;
    return bytes;
}

Array<bool> PadBits(const Ref<BitArray>& bits) {
    if (!bits)
        return nullptr;
    Array<bool> padded(bits->values());
    // Growing the vector appends false values behind the real bits.
    padded.items().resize(PaddedBitCount(bits->values().size()));
    return padded;
}

Array2D<bool> UnpackBits(const std::optional<Bytes>& bytes, int x, int y) {
    // Tested before the size, so absent bytes give an absent grid even for a size that would
    // throw.
    if (!bytes)
        return nullptr;
    // Takes the smaller count, so padding is ignored and short input leaves the last cells false.
    // For 5 by 5 cells and 4 bytes, 25 of the 32 bits are read.
    const size_t count = std::min(CheckedCellCount(x, y, "the grid"), bytes->size() * 8);
    Array2D<bool> cells(x, y);
    for (size_t index = 0; index < count; ++index)
        cells.items()[index] = ((*bytes)[index / 8] >> index % 8 & 1) != 0;
    return cells;
}

Ref<BitArray> ToBits(const Array<bool>& cells) {
    return cells ? New<BitArray>(cells.items()) : nullptr;
}

bool ItemsEqual(const List<Variant>& list, const List<Variant>& otherList) {
    if (!list || !otherList)
        return !list && !otherList;
    // Lists of different lengths are unequal, and a list with a nil item is not even equal to
    // itself.
    return std::ranges::equal(list.items(), otherList.items(),
                              [](const Variant& item, const Variant& other) { return !item.IsNil() && item == other; });
}

} // namespace grids
