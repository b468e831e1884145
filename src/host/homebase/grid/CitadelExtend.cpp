/*
 * Converts between two-dimensional cell layers and the flat arrays, byte blocks and bits that
 * stand for them, and moves keyed trigger records into and out of JSON. OneDim and TwoDim flatten
 * and fold; the word conversions add the packing of each 16-bit value into two bytes. The
 * functions keep no state of their own.
 */
#include "host/homebase/grid/CitadelExtend.h"

#include "core/Format.h"
#include "host/grids/Grids.h"

namespace Morvane::Citadel {
namespace {

Array<int16_t> ToWords(ByteView bytes) {
    std::vector<int16_t> words(bytes.size() / 2);
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    for (size_t index = 0; index < words.size(); ++index)
        words[index] = static_cast<int16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
    return Array<int16_t>(std::move(words));
}

} // namespace

Array<int16_t> CitadelExtend::OneDim(const Array2D<int16_t>& two) {
    return grids::Flatten(two);
}

Array2D<int16_t> CitadelExtend::TwoDim(const Array<int16_t>& one, int x, int y) {
    return grids::Fold(one, x, y);
}

std::optional<Bytes> CitadelExtend::ToBytes(const Array2D<int16_t>& shortsTwo) {
    return ToBytes(OneDim(shortsTwo));
}

std::optional<Bytes> CitadelExtend::ToBytes(const Array<int16_t>& shorts) {
    if (!shorts)
        return std::nullopt;
    const std::vector<int16_t>& words = shorts.items();
    Bytes bytes(2 * words.size());
    for (size_t index = 0; index < words.size(); ++index) {
        // The cast and the shift keep the bit pattern of negative words: -2 is written as 0xFE,
        // 0xFF, and ToWords turns that back into -2.
        bytes[2 * index] = static_cast<uint8_t>(words[index]);
        bytes[2 * index + 1] = static_cast<uint8_t>(words[index] >> 8);
    }
    return bytes;
}

Array2D<int16_t> CitadelExtend::ToShorts(const std::optional<Bytes>& bytes, int x, int y) {
    return bytes ? TwoDim(ToWords(*bytes), x, y) : nullptr;
}

Array<int16_t> CitadelExtend::ToShorts(const Ref<BitArray>& bitArray) {
    // Has to come first, since the packed bytes are dereferenced without another test.
    if (!bitArray)
        return nullptr;
    Array<int16_t> words = ToWords(*grids::PackBits(bitArray));
    // The length follows from the bit count alone, eight words for each started group of 32 bits:
    // 40 bits give 2 groups and so 16 words. Words added by the resize are zero.
    words.items().resize(8 * ((bitArray->values().size() + 31) / 32));
    return words;
}

std::optional<Bytes> CitadelExtend::OneDim(const Array2D<uint8_t>& two) {
    return grids::FlattenBytes(two);
}

Array<bool> CitadelExtend::OneDim(const Array2D<bool>& two) {
    return grids::Flatten(two);
}

Array<Variant> CitadelExtend::OneDim(const Array2D<Variant>& two) {
    return grids::Flatten(two);
}

Array2D<uint8_t> CitadelExtend::TwoDim(const std::optional<Bytes>& one, int x, int y) {
    return grids::Fold(one, x, y);
}

Array2D<bool> CitadelExtend::TwoDim(const Array<bool>& one, int x, int y) {
    return grids::Fold(one, x, y);
}

Array2D<Variant> CitadelExtend::TwoDim(const Array<Variant>& one, int x, int y) {
    return grids::Fold(one, x, y);
}

std::optional<Bytes> CitadelExtend::ToBytes(const Ref<BitArray>& bitArray) {
    return grids::PackBits(bitArray);
}

std::optional<Bytes> CitadelExtend::ToBytes(const Array2D<bool>& bools) {
    // Flattens the cells, gathers them into a BitArray and packs that through the overload above.
    return ToBytes(grids::ToBits(OneDim(bools)));
}

Array<bool> CitadelExtend::ToBools(const Ref<BitArray>& bitArray) {
    return grids::PadBits(bitArray);
}

Array2D<bool> CitadelExtend::ToBools(const std::optional<Bytes>& bytes, int x, int y) {
    return grids::UnpackBits(bytes, x, y);
}

bool CitadelExtend::ItemEquals(const List<Variant>& list, const List<Variant>& otherList) {
    return grids::ItemsEqual(list, otherList);
}

void CitadelExtend::PopJsonObject(const JObject& root, std::string_view name,
                                  const Map<std::string, Ref<TriggerData>>& values) {
    // The JSON decides which records are read: each of its keys needs a record that already exists
    // in the map, while records it does not name stay as they are.
    const JObject& records = root.At(name).ToObject();
    for (size_t index = 0; index < records.keys().size(); ++index) {
        const std::string& key = records.keys()[index];
        // A missing key and a null record are both errors. Records are filled one after another,
        // so an error at the third key leaves the first two already read.
        const Ref<TriggerData>* record = values.Find(key);
        if (!record || !*record)
            throw RangeError(text::Format("there is no trigger record \"{0}\" to read into", key));
        (*record)->ReadFrom(records.values()[index]->ToObject());
    }
}

void CitadelExtend::PushJsonObject(JObject& root, std::string_view name,
                                   const Map<std::string, Ref<TriggerData>>& values) {
    std::vector<std::pair<std::string, Ref<TriggerData>>> sorted;
    for (const auto& [key, record] : values)
        sorted.emplace_back(key, record);
    // Makes the output independent of the map's order. Keys compare as text, so "10" comes before
    // "2".
    std::ranges::sort(sorted, {}, &std::pair<std::string, Ref<TriggerData>>::first);
    auto records = New<JObject>();
    for (const auto& [key, record] : sorted) {
        auto written = New<JObject>();
        if (!record)
            throw NullError(text::Format("the trigger record \"{0}\" is absent", key));
        record->WriteTo(*written);
        records->Put(key, written);
    }
    // Attached last, so an absent record throws before root is changed.
    root.Put(name, records);
}

} // namespace Morvane::Citadel
