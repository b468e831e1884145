#pragma once

#include "host/grids/BitArray.h"
#include "host/homebase/grid/TriggerData.h"

namespace Morvane::Citadel {

/// Conversions between flat arrays, grids, 16-bit words and bits. That of something absent gives nothing.
class CitadelExtend {
public:
    /// Element (x, y) goes to x * the second dimension + y.
    static std::optional<Bytes> OneDim(const Array2D<uint8_t>& two);
    static Array<bool> OneDim(const Array2D<bool>& two);
    static Array<int16_t> OneDim(const Array2D<int16_t>& two);
    static Array<Variant> OneDim(const Array2D<Variant>& two);
    /// More than x * y elements are an error.
    static Array2D<uint8_t> TwoDim(const std::optional<Bytes>& one, int x, int y);
    static Array2D<bool> TwoDim(const Array<bool>& one, int x, int y);
    static Array2D<int16_t> TwoDim(const Array<int16_t>& one, int x, int y);
    static Array2D<Variant> TwoDim(const Array<Variant>& one, int x, int y);

    /// Two bytes a word, the low one first.
    static std::optional<Bytes> ToBytes(const Array2D<int16_t>& shortsTwo);
    static std::optional<Bytes> ToBytes(const Array<int16_t>& shorts);
    /// An odd last byte is ignored.
    static Array2D<int16_t> ToShorts(const std::optional<Bytes>& bytes, int x, int y);
    /// Eight words for every 32 bits begun: the bits from the lowest of the first word on, then zeros.
    static Array<int16_t> ToShorts(const Ref<BitArray>& bitArray);

    /// Whole 32-bit words, at least one, the lowest bit first.
    static std::optional<Bytes> ToBytes(const Ref<BitArray>& bitArray);
    static std::optional<Bytes> ToBytes(const Array2D<bool>& bools);
    static Array<bool> ToBools(const Ref<BitArray>& bitArray);
    /// The first x * y bits.
    static Array2D<bool> ToBools(const std::optional<Bytes>& bytes, int x, int y);

    static bool ItemEquals(const List<Variant>& list, const List<Variant>& otherList);

    /// Fills the trigger records from the object `root[name]`, whose every key must already be in `values`.
    static void PopJsonObject(const JObject& root, std::string_view name,
                              const Map<std::string, Ref<TriggerData>>& values);
    /// Puts the trigger records, in the order of their ids, into a new object at `root[name]`.
    static void PushJsonObject(JObject& root, std::string_view name, const Map<std::string, Ref<TriggerData>>& values);
};

} // namespace Morvane::Citadel
