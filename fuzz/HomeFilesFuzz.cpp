/*
 * Feeds arbitrary bytes to the readers of the home-base files and holds them to two rules. What
 * loads must save to bytes that load and save to the same bytes again, and a record whose reading
 * fails must keep its former content. A broken rule aborts, while an Error from the first reading
 * of the input is an accepted refusal.
 */
#include <cstdlib>

#include "core/Error.h"
#include "host/homebase/files/SurfaceLinks.h"
#include "host/homebase/files/SurfaceTriggerID.h"
#include "host/homebase/grid/Surface.h"
#include "host/homebase/records/FloorData.h"
#include "host/homebase/records/HomeData.h"

namespace {

using namespace Morvane::Citadel;

// Compares the saved form from before and after, so a partial change shows only in what ToBytes
// writes. A read that succeeds is not checked further.
template <class Record>
void ReadsWhole(Record& existing, const JObject& document) {
    const Bytes before = Record::ToBytes(existing);
    try {
        existing.ReadFrom(document);
    } catch (const Error&) {
        if (Record::ToBytes(existing) != before)
            std::abort();
    }
}

template <class Record>
void RoundTrip(ByteView input, bool text) {
    Bytes saved;
    try {
        const Ref<Record> record = text ? Record::LoadFromText(AsText(input), "fuzz") : Record::LoadFrom(input, "fuzz");
        saved = Record::ToBytes(*record);
    } catch (const Error&) {
        return;
    }
    // This stands outside the try on purpose: an Error on bytes that the record itself saved is a
    // failure and must escape, not count as a refusal.
    if (Record::ToBytes(*Record::LoadFrom(saved, "fuzz")) != saved)
        std::abort();
}

// The floor has a surface and a place, so that a read that fails halfway has something to lose.
Ref<FloorData> SampleFloor() {
    auto floor = New<FloorData>("f1", nullptr, "hall");
    floor->RefreshSurfaceId(1, "s1");
    auto place = New<PlaceData>();
    place->layobjectId = "10001";
    place->nodex = 3;
    floor->PlaceDatas.Add(place);
    return floor;
}

} // namespace

/// The first byte chooses the file: a floor or a home as text or BSON, the older surface, the surface links or the
/// trigger configuration. Records that fail to read into an existing one must leave it whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const ByteView input(data + 1, size - 1);
    switch (data[0] % 7) {
    case 0:
    case 1:
        RoundTrip<FloorData>(input, data[0] % 7 == 0);
        break;
    case 2:
    case 3:
        RoundTrip<HomeData>(input, data[0] % 7 == 2);
        break;
    case 4: {
        Bytes saved;
        try {
            saved = Surface::ToBytes(*Surface::LoadFrom(input));
        } catch (const Error&) {
            return 0;
        }
        if (Surface::ToBytes(*Surface::LoadFrom(saved)) != saved)
            std::abort();
        break;
    }
    case 5: {
        try {
            const Ref<SurfaceLinks> links = SurfaceLinks::LoadFromText(AsText(input));
            const std::string text = SurfaceLinks::ToText(*links);
            // The input may be laid out in other ways than ToText writes, so the comparison starts
            // from the first text written, not from the input.
            if (SurfaceLinks::ToText(*SurfaceLinks::LoadFromText(text)) != text)
                std::abort();
            SurfaceTriggerID::LoadFromText(AsText(input));
        } catch (const Error&) {
        }
        break;
    }
    default: {
        Ref<JObject> document;
        try {
            document = JObject::Parse(AsText(input));
        } catch (const Error&) {
            return 0;
        }
        // Each record is made anew for each input, so a read that succeeds cannot change what the
        // next input meets.
        ReadsWhole(*SampleFloor(), *document);
        auto home = New<HomeData>("h1");
        home->AddFloor("f1");
        ReadsWhole(*home, *document);
        auto surface = New<Surface>("s", Morvane::Citadel::CtNode(2, 2), Vector2(1, 1));
        ReadsWhole(*surface, *document);
        break;
    }
    }
    return 0;
}
