/*
 * Compares loading and saving a 100 x 100 surface through CitadelData with doing equivalent work
 * directly on libbson. Sample fills a surface, and its saved bytes are the input of both sides.
 * The floor walks those bytes into plain arrays and then builds the document again from the
 * surface in memory. After the timing, the built bytes must equal the saved file, and a surface
 * loaded from the re-saved bytes must match the first one.
 */
#include <bson/bson.h>

#include "bench/Bench.h"
#include "host/homebase/grid/CitadelData.h"

using Morvane::Citadel::CitadelData;
using Morvane::Citadel::CtNode;

namespace {

constexpr int kSide = 100;

/// A surface whose layers vary from cell to cell, and a few trigger ids.
Ref<CitadelData> Sample() {
    auto surface = New<CitadelData>("floor", CtNode(kSide, kSide), Vector2(0.5f, 0.5f));
    surface->origionPoint = {1, 2, 3};
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            surface->SetAreaID(x, y, static_cast<int16_t>((x * 7 + y) % 5));
            surface->SetExtendAreaID(x, y, static_cast<int16_t>(y % 3));
            surface->SetPointY(x, y, static_cast<float>((x + y) % 50) * 0.01f);
            surface->SetChunkId(x, y, static_cast<int16_t>(x / 10));
            // The sums 0, 97 and 194 match, so 1 + 98 + 5 = 104 of the 10,000 cells get an id and
            // the list of ids stays sparse.
            if ((x + y) % 97 == 0)
                surface->SetTriggerId(x, y, "trigger" + std::to_string(x % 8));
        }
    }
    return surface;
}

// BSON stores an array as a document whose keys are the decimal positions "0", "1", "2", so each
// cell needs its key made first. Cells are widened to int64 because the result has to match the
// saved file byte for byte.
void AppendCells(bson_t* document, const char* key, const std::vector<int16_t>& cells) {
    bson_t array;
    bson_append_array_begin(document, key, -1, &array);
    char index[16];
    for (size_t at = 0; at < cells.size(); ++at) {
        const char* name = nullptr;
        // The key may come from a table inside libbson or be written into index, so the append
        // must go through name. Sixteen bytes hold the ten digits of the largest uint32 and the
        // closing zero.
        const size_t length = bson_uint32_to_string(static_cast<uint32_t>(at), &name, index, sizeof index);
        bson_append_int64(&array, name, static_cast<int>(length), cells[at]);
    }
    // The child array writes into the parent's buffer, so the parent may not be appended to again
    // until the child is closed.
    bson_append_array_end(document, &array);
}

// Packs each cell as two bytes, low byte first, whatever the byte order of the machine. A cell of
// 258 (0x0102) becomes 02 01, and -2 becomes FE FF.
Bytes Words(const std::vector<int16_t>& words) {
    Bytes bytes(2 * words.size());
    for (size_t at = 0; at < words.size(); ++at) {
        bytes[2 * at] = static_cast<uint8_t>(words[at]);
        bytes[2 * at + 1] = static_cast<uint8_t>(words[at] >> 8);
    }
    return bytes;
}

/// Builds the document that the surface saves, element by element.
std::vector<uint8_t> BuildWithLibbson(const CitadelData& surface) {
    const Bytes area = Words(surface.area.items());
    const Bytes extendArea = Words(surface.extendArea.items());
    bson_t document = BSON_INITIALIZER;
    // The elements must come in the order and with the types that the surface saves, because the
    // finished bytes are compared as a whole. Swapping two of them fails the check even though a
    // reader would find the same values.
    bson_append_utf8(&document, "name", -1, surface.name->c_str(), -1);
    bson_append_int64(&document, "width", -1, surface.width());
    bson_append_int64(&document, "height", -1, surface.height());
    bson_append_double(&document, "gridWidth", -1, surface.gridWidth());
    bson_append_double(&document, "gridHeight", -1, surface.gridHeight());
    bson_append_binary(&document, "area", -1, BSON_SUBTYPE_BINARY, area.data(), static_cast<uint32_t>(area.size()));
    bson_append_binary(&document, "extArea", -1, BSON_SUBTYPE_BINARY, extendArea.data(),
                       static_cast<uint32_t>(extendArea.size()));
    bson_t origin;
    bson_append_array_begin(&document, "origionPoint", -1, &origin);
    bson_append_double(&origin, "0", 1, surface.origionPoint.x);
    bson_append_double(&origin, "1", 1, surface.origionPoint.y);
    bson_append_double(&origin, "2", 1, surface.origionPoint.z);
    bson_append_array_end(&document, &origin);
    AppendCells(&document, "areaHeight", surface.areaY.items());
    AppendCells(&document, "chunk", surface.chunk.items());
    bson_t triggers;
    bson_append_array_begin(&document, "triggerIds", -1, &triggers);
    char index[16];
    const auto& ids = surface.triggerIds.items();
    for (size_t at = 0; at < ids.size(); ++at) {
        const char* name = nullptr;
        const size_t length = bson_uint32_to_string(static_cast<uint32_t>(at), &name, index, sizeof index);
        // A missing id still takes its position, as a null. The walk counts elements instead of
        // reading their keys, so leaving one out would move the later ids to the wrong cells.
        if (ids[at])
            bson_append_utf8(&triggers, name, static_cast<int>(length), ids[at]->c_str(), -1);
        else
            bson_append_null(&triggers, name, static_cast<int>(length));
    }
    bson_append_array_end(&document, &triggers);
    // The data belongs to the document, so it is copied out before bson_destroy frees it.
    const uint8_t* data = bson_get_data(&document);
    std::vector<uint8_t> bytes(data, data + document.len);
    bson_destroy(&document);
    return bytes;
}

/// Walks the document and reads every value into arrays of the surface's size.
size_t WalkWithLibbson(const Bytes& bytes) {
    bson_t document;
    // The document only borrows the bytes, so there is nothing to destroy, and they must outlive
    // the walk. Its arrays must fit kSide * kSide elements, the size that the targets below are
    // given.
    bson_init_static(&document, bytes.data(), bytes.size());
    std::vector<int16_t> area(kSide * kSide), extendArea(kSide * kSide), heights(kSide * kSide), chunks(kSide * kSide);
    std::vector<std::optional<std::string>> triggers(kSide * kSide);
    size_t read = 0;
    bson_iter_t iter;
    bson_iter_init(&iter, &document);
    const auto cells = [&](bson_iter_t& element, auto store) {
        bson_iter_t child;
        bson_iter_recurse(&element, &child);
        for (size_t at = 0; bson_iter_next(&child); ++at)
            store(at, child);
    };
    while (bson_iter_next(&iter)) {
        const std::string_view key = bson_iter_key(&iter);
        if (BSON_ITER_HOLDS_BINARY(&iter)) {
            const uint8_t* data = nullptr;
            uint32_t length = 0;
            bson_subtype_t subtype;
            bson_iter_binary(&iter, &subtype, &length, &data);
            std::vector<int16_t>& target = key == "area" ? area : extendArea;
            // Bytes 02 01 give 2 | 256 = 258, the reverse of Words. The bound leaves out a lone
            // last byte.
            for (uint32_t at = 0; at + 1 < length; at += 2)
                target[at / 2] = static_cast<int16_t>(data[at] | data[at + 1] << 8);
        } else if (key == "areaHeight" || key == "chunk") {
            std::vector<int16_t>& target = key == "chunk" ? chunks : heights;
            cells(iter, [&](size_t at, bson_iter_t& child) {
                target[at] = static_cast<int16_t>(bson_iter_as_int64(&child));
            });
        } else if (key == "triggerIds") {
            cells(iter, [&](size_t at, bson_iter_t& child) {
                if (BSON_ITER_HOLDS_UTF8(&child))
                    triggers[at] = bson_iter_utf8(&child, nullptr);
            });
        } else if (key == "origionPoint") {
            cells(iter, [&](size_t, bson_iter_t& child) { read += bson_iter_as_double(&child) != 0; });
        } else {
            read += BSON_ITER_HOLDS_UTF8(&iter) || bson_iter_as_int64(&iter) != 0;
        }
    }
    // The sum means nothing by itself. It draws on the arrays and the count so that the caller has
    // one value to hand to bench::Keep.
    return read + static_cast<size_t>(area.back() + heights.back() + chunks.back()) + triggers.size();
}

} // namespace

BENCH(SurfaceFile) {
    const Ref<CitadelData> surface = Sample();
    const Bytes file = CitadelData::ToBytes(*surface);
    Bytes saved;
    std::vector<uint8_t> built;
    bench::Compare(
        "load and save a 100 x 100 surface", 3.0, [&] { saved = CitadelData::ToBytes(*CitadelData::LoadFrom(file)); },
        [&] {
            bench::Keep(WalkWithLibbson(file));
            built = BuildWithLibbson(*surface);
        });
    // Comparing whole documents also covers the layers that the next check, which looks at three
    // of them, leaves out.
    bench::Check(Bytes(built.begin(), built.end()) == file, "the floor builds the same document");
    const Ref<CitadelData> back = CitadelData::LoadFrom(saved);
    bench::Check(back->area.items() == surface->area.items() && back->areaY.items() == surface->areaY.items() &&
                     back->triggerIds.items() == surface->triggerIds.items(),
                 "the surface comes back");
}
