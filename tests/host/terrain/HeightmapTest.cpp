/*
 * Checks the storage of terrain heights and detail densities: half-precision encoding,
 * interpolation, and documents written and read in plain, half and compressed forms. Small helpers
 * turn single values into halves and back and build ramps and documents. The failure tests damage
 * one entry of a good document at a time and require a specific error and an untouched target. Two
 * cases are milder: short height samples are logged, and missing density values leave no layers.
 */
#include <bit>
#include <cmath>

#include "engine/io/Gzip.h"
#include "host/terrain/DetailLayers.h"
#include "host/terrain/Heightmap.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

// The low byte comes first, so the value is put together by shifting the second byte up.
uint16_t HalfOf(float value) {
    const Bytes bytes = Heightmap::HeightToData(value, true);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

float FromHalf(uint16_t half) {
    return Heightmap::DataToHeight(Bytes{static_cast<uint8_t>(half), static_cast<uint8_t>(half >> 8)}, 0, true);
}

// Heights stay below 1: at resolution 33 the largest is 64 / 66. Many of these fractions are not
// exact in half precision, so the half form really rounds.
Ref<Heightmap> Ramp(int resolution, float scaleY) {
    Array2D<float> heights(resolution, resolution);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x)
            heights(z, x) = static_cast<float>(x + z) / static_cast<float>(2 * resolution);
    }
    return New<Heightmap>(resolution, heights, Vector3(2.0f, scaleY, 3.0f));
}

Ref<JObject> DocumentOf(const Heightmap& heightmap, bool half, bool compress) {
    auto document = New<JObject>();
    heightmap.WriteTo(*document, half, compress, 6);
    return document;
}

} // namespace

TEST(Heightmap, HalvesEncodeByTheirRule) {
    // 65504 is the largest finite half. 65520 lies halfway to 65536 and becomes infinity, as does
    // anything larger, while 2^-24 is the smallest value above zero. The last case fixes the
    // rounding: a tie goes upward, where the usual rounding to even would give 0x3C00.
    const std::pair<float, uint16_t> cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.5f, 0x3800},
        {65504.0f, 0x7BFF},
        {INFINITY, 0x7C00},
        {-INFINITY, 0xFC00},
        {NAN, 0x7E00},
        {1e6f, 0x7C00},
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {0x1p-24f, 0x0001},
        {65520.0f, 0x7C00},
        // Halfway between 1 and the next half goes upward.
        {1.0f + 0x1p-11f, 0x3C01},
    };
    for (const auto& [value, bits] : cases)
        EXPECT_EQ(HalfOf(value), bits) << value;
    EXPECT_EQ(FromHalf(0x0001), 0x1p-24f);
    EXPECT_EQ(FromHalf(0x8001), -0x1p-24f);
    EXPECT_TRUE(std::isnan(FromHalf(0x7E00)));
    EXPECT_EQ(FromHalf(0xFC00), -INFINITY);
    // Every half that is a number decodes exactly and encodes back to itself.
    for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        // All exponent bits set with a non-zero fraction means NaN, whose payload need not
        // survive. The two infinities have a zero fraction and stay in the check.
        if ((bits & 0x7C00) == 0x7C00 && (bits & 0x3FF) != 0)
            continue;
        ASSERT_EQ(HalfOf(FromHalf(static_cast<uint16_t>(bits))), bits) << std::hex << bits;
    }
    EXPECT_EQ(Heightmap::HeightToData(1.5f, false), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
    // The index counts samples, not bytes: 4 bytes hold two halves, at 0 and 1, so 2 is the first
    // index outside.
    EXPECT_THROW(Heightmap::DataToHeight(Bytes(4), 2, true), RangeError);
    EXPECT_THROW(Heightmap::DataToHeight(Bytes(4), -1, false), RangeError);
}

TEST(Heightmap, HeightsClampAndInterpolateAcrossTheDiagonal) {
    Array2D<float> heights(2, 2);
    // With only column 1 raised, the height depends on the second index alone, so swapped
    // arguments would show: (0.75, 0.25) gives 0.25 x 10 = 2.5, not 7.5.
    heights(0, 1) = 1.0f;
    heights(1, 1) = 1.0f;
    const Heightmap map(2, heights, Vector3(1.0f, 10.0f, 1.0f));
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(0.5f, 0.5f), 5.0f);
    // Indices beyond the grid take the nearest edge sample, here (1, 1) and then (0, 0), and are
    // not an error.
    EXPECT_FLOAT_EQ(map.GetHeight(5, 5), 10.0f);
    EXPECT_FLOAT_EQ(map.GetHeight(-3, 0), 0.0f);
    // Along the second index the height rises; below the diagonal and above it.
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(0.75f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(0.25f, 0.75f), 7.5f);
    EXPECT_FLOAT_EQ(map.GetMinHeight(), 0.0f);
    EXPECT_FLOAT_EQ(map.GetMaxHeight(), 10.0f);
    // 5 samples span 4 intervals, so the size is 4 x 2 along x and 4 x 3 along z.
    EXPECT_EQ(Ramp(5, 1.0f)->size(), Vector3(8.0f, 1.0f, 12.0f));
}

TEST(Heightmap, DocumentsReadBackInEveryForm) {
    const Ref<Heightmap> map = Ramp(33, 40.0f);
    for (const bool half : {false, true}) {
        for (const bool compress : {false, true}) {
            // The reader gets the bytes alone, without the two flags, so the document itself has
            // to tell which form it is in.
            const Ref<Heightmap> read = Heightmap::LoadFrom(Heightmap::ToBytes(*map, half, compress, 6));
            EXPECT_EQ(read->resolution(), 33);
            EXPECT_EQ(read->scale(), map->scale());
            for (int z = 0; z < 33; ++z) {
                for (int x = 0; x < 33; ++x) {
                    // A value stored as a half comes back rounded once, so the expectation takes
                    // the same trip; full floats must return bit for bit.
                    const float expected = half ? FromHalf(HalfOf(map->heights()(z, x))) : map->heights()(z, x);
                    ASSERT_EQ(read->heights()(z, x), expected) << half << compress << " at " << z << ", " << x;
                }
            }
        }
    }
    const Ref<JObject> document = DocumentOf(*map, true, false);
    EXPECT_EQ(document->At("resolution").type(), JTokenType::Integer);
    EXPECT_EQ(document->At("heights").ToBytes()->size(), 33u * 33u * 2u);
}

TEST(Heightmap, ShortSamplesLeaveNoHeights) {
    const Ref<JObject> document = DocumentOf(*Ramp(9, 1.0f), false, false);
    Bytes samples = *document->At("heights").ToBytes();
    // 9 x 9 floats take 324 bytes, and dropping one leaves 320, or 80 samples. This mismatch is
    // logged and not thrown: the resolution is taken over, but there are no heights, and asking
    // for one is a null error.
    samples.resize(samples.size() - 4);
    document->Set("heights", samples);
    const test::LogCapture log;
    Heightmap read;
    read.ReadFrom(*document);
    EXPECT_THAT(log.text, HasSubstr("invalid resolution:9 in data."));
    EXPECT_FALSE(read.heights());
    EXPECT_EQ(read.resolution(), 9);
    EXPECT_THROW(read.GetHeight(0, 0), NullError);
}

/// A bad document changes nothing: sizes are checked before anything is allocated, and a gzip bomb stops at the
/// samples that the resolution declares.
TEST(Heightmap, BadDocumentsAreErrorsAndChangeNothing) {
    const Ref<Heightmap> before = Ramp(5, 2.0f);
    // Only the type of `error` matters; a value is passed because a generic lambda can deduce the
    // type from it. A fresh target for each document keeps one failure from hiding another.
    const auto expectUnchanged = [&](const JObject& document, auto error, const char* why) {
        const auto target = New<Heightmap>(5, before->heights(), before->scale());
        EXPECT_THROW(target->ReadFrom(document), decltype(error)) << why;
        EXPECT_EQ(target->resolution(), 5) << why;
        EXPECT_EQ(target->heights(), before->heights()) << why;
    };
    // 1 << 30 squared does not fit in an int, so the range has to be checked before the sample
    // count is multiplied out.
    for (const int resolution : {-1, Heightmap::MaxResolution + 1, 1 << 30}) {
        const Ref<JObject> bad = DocumentOf(*before, false, false);
        bad->Set("resolution", resolution);
        expectUnchanged(*bad, RangeError(""), "resolution");
        EXPECT_THROW(Heightmap::DataToHeights(Bytes(16), resolution, false), RangeError);
    }
    const Ref<JObject> bomb = DocumentOf(*before, false, true);
    // The document declares 5 x 5 floats, 100 bytes, while the compressed data would unpack to 32
    // MiB.
    bomb->Set("heights", gzip::Compress(Bytes(size_t{32} << 20, 0)));
    expectUnchanged(*bomb, FormatError(""), "bomb");
    const Ref<JObject> missing = DocumentOf(*before, false, false);
    missing->Remove("resolution");
    expectUnchanged(*missing, CastError(""), "no resolution");
    const Ref<JObject> text = DocumentOf(*before, false, false);
    text->Set("heights", Variant());
    expectUnchanged(*text, CastError(""), "null heights");
    EXPECT_THROW(Heightmap::LoadFrom(Bytes{1, 2, 3}), FormatError);
    // The constructor checks the resolution even when there are no heights to go with it.
    EXPECT_THROW(New<Heightmap>(-2, nullptr, Vector3::one), RangeError);
}

TEST(DetailLayers, LayersKeepTheirLowBytesAndReadBack) {
    Array2D<int> first(3, 3);
    Array2D<int> second(3, 3);
    for (int i = 0; i < 9; ++i) {
        first.items()[i] = i;
        // These values do not fit in a byte: 256 + 2 x 8 = 272 is stored as 16, which is why the
        // second layer reads back as 0 to 16.
        second.items()[i] = 256 + 2 * i;
    }
    const DetailLayers layers(3, {first, second});
    EXPECT_EQ(layers.values.Count(), 2);
    EXPECT_EQ(layers.values[1], (Bytes{0, 2, 4, 6, 8, 10, 12, 14, 16}));
    for (const bool compress : {false, true}) {
        const Ref<DetailLayers> read = DetailLayers::LoadFrom(DetailLayers::ToBytes(layers, compress, 6));
        EXPECT_EQ(read->resolution, 3);
        EXPECT_EQ(read->GetDetailLayer(0).items(), first.items()) << compress;
        // Row 2, column 1 is byte 2 x 3 + 1 = 7, which holds 2 x 7 = 14.
        EXPECT_EQ(read->GetDetailLayer(1)(2, 1), 14) << "element [i / R, i % R] is byte i";
    }
    EXPECT_THROW(layers.GetDetailLayer(2), ArgumentError);
    EXPECT_THROW(layers.GetDetailLayer(-1), ArgumentError);
    // A 3 x 3 grid cannot serve as a layer of resolution 4.
    EXPECT_THROW(DetailLayers(4, {first}), RangeError);
}

TEST(DetailLayers, MissingValuesGiveNoLayersAndBadOnesChangeNothing) {
    const auto bare = New<JObject>();
    bare->Set("resolution", 8);
    DetailLayers read;
    // This leftover layer shows that reading a document without values clears the list and does
    // not just skip it.
    read.values.Add(Bytes(1));
    read.ReadFrom(*bare);
    EXPECT_EQ(read.resolution, 8);
    EXPECT_EQ(read.values.Count(), 0);
    EXPECT_THROW(read.GetDetailLayer(0), ArgumentError);
    // A script may set any size: it is checked before the grid is made.
    read.values.Add(Bytes(10));
    read.resolution = 4;
    EXPECT_THROW(read.GetDetailLayer(0), RangeError) << "10 bytes hold no 4 x 4 layer";
    read.resolution = DetailLayers::MaxResolution + 1;
    EXPECT_THROW(read.GetDetailLayer(0), RangeError);
    // -3 x -3 = 9, which 10 bytes would cover, so the sign needs a check of its own.
    read.resolution = -3;
    EXPECT_THROW(read.GetDetailLayer(0), RangeError);

    Array2D<int> grid(4, 4);
    grid(1, 2) = 7;
    const DetailLayers before(4, {grid});
    const auto expectUnchanged = [&](const JObject& document, auto error, const char* why) {
        DetailLayers target(4, {grid});
        EXPECT_THROW(target.ReadFrom(document), decltype(error)) << why;
        EXPECT_EQ(target.resolution, 4) << why;
        EXPECT_EQ(target.values.Count(), 1) << why;
        EXPECT_EQ(target.GetDetailLayer(0)(1, 2), 7) << why;
    };
    const auto documentOf = [&](bool compress) {
        auto document = New<JObject>();
        before.WriteTo(*document, compress, 6);
        return document;
    };
    // The document is written in compressed form so that the reader unpacks the replaced layer; 4
    // x 4 declares 16 bytes against 32 MiB.
    const Ref<JObject> bomb = documentOf(true);
    bomb->GetArray("values")->Set(0, gzip::Compress(Bytes(size_t{32} << 20, 1)));
    expectUnchanged(*bomb, FormatError(""), "bomb");
    const Ref<JObject> shortLayer = documentOf(false);
    // One byte short of 16. Unlike short height samples, a short layer is an error and leaves the
    // target alone.
    shortLayer->GetArray("values")->Set(0, Bytes(15));
    expectUnchanged(*shortLayer, FormatError(""), "short layer");
    const Ref<JObject> notBinary = documentOf(false);
    notBinary->GetArray("values")->Set(0, Variant());
    expectUnchanged(*notBinary, CastError(""), "null layer");
    const Ref<JObject> huge = documentOf(false);
    huge->Set("resolution", DetailLayers::MaxResolution + 1);
    expectUnchanged(*huge, RangeError(""), "resolution");
    const Ref<JObject> none = documentOf(false);
    none->Remove("resolution");
    expectUnchanged(*none, CastError(""), "no resolution");
}
