/*
 * Checks the fog's byte per cell, from 0 for covered to 255 for revealed, as shapes are drawn into
 * it, mirrored to a texture, and saved and loaded again. It then checks the texture class by
 * itself, with its wrap modes, soft circles and copies. Drawing reports whether a cell changed,
 * and version and texture follow from that. Loads that fail must leave the cells alone.
 */
#include "host/worldmap/fog/MapWarFog.h"
#include "engine/io/Gzip.h"
#include "host/worldmap/fog/MapTexture.h"
#include "support/TestSupport.h"

using namespace EditableMap;
using testing::HasSubstr;

namespace {

// Counts full cells only, so the shaded rim of a circle is left out.
int Revealed(const MapWarFog& fog) {
    return static_cast<int>(std::ranges::count(fog.data, 255));
}

} // namespace

TEST(MapWarFog, DiamondsReveal) {
    MapWarFog fog(9, 9, 1);
    EXPECT_TRUE(fog.SetManhattanFlag(4, 4, 1.2f, true, false));
    // The range 1.2 counts as 2, whose diamond has 1 + 4 + 8 = 13 cells.
    EXPECT_EQ(Revealed(fog), 13);
    EXPECT_EQ(fog.version(), 1);
    EXPECT_TRUE(fog.textureDirty());
    // Drawing the same shape again changes no cell, so the call answers false and the version
    // stays.
    EXPECT_FALSE(fog.SetManhattanFlag(4, 4, 1.2f, true, false));
    EXPECT_EQ(fog.version(), 1);

    MapWarFog corner(4, 4, 1);
    corner.SetManhattanFlag(0, 0, 0, true, false);
    EXPECT_EQ(Revealed(corner), 1);
    corner.SetManhattanFlag(0, 0, 3, true, true);
    // One quarter of the diamond lies inside the grid: 4 + 3 + 2 + 1 cells.
    EXPECT_EQ(Revealed(corner), 10) << "only the cells inside the grid";
    // The last argument applies the texture at once, which also clears the mark left by the call
    // before.
    EXPECT_FALSE(corner.textureDirty());
    EXPECT_FALSE(corner.SetManhattanFlag(0, 0, -2, true, false));
    EXPECT_TRUE(corner.SetManhattanFlag(0, 0, 3, false, false));
    EXPECT_EQ(Revealed(corner), 0);
    EXPECT_TRUE(corner.SetManhattanFlag(0, 0, 1e30f, true, false)) << "a huge range costs no more than the grid";
    EXPECT_EQ(Revealed(corner), 16);
    // The centre may lie outside the grid; the cells within reach still change.
    EXPECT_TRUE(corner.SetCircleFlag(-5, 2, 1e30f, false, false));
    EXPECT_EQ(Revealed(corner), 0);
}

TEST(MapWarFog, CirclesHaveSoftEdgesBothWays) {
    MapWarFog fog(9, 9, 1);
    // Set beforehand just outside the radius, at a distance of about 2.24, where the soft edge
    // would give a lower value.
    fog.SetFlag(6, 5, 200);
    EXPECT_TRUE(fog.SetCircleFlag(4, 4, 2, true, false));
    EXPECT_EQ(fog.GetFlag(4, 4), 255);
    EXPECT_EQ(fog.GetFlag(5, 5), 255);
    EXPECT_EQ(fog.GetFlag(6, 4), 128) << "exactly on the radius";
    EXPECT_EQ(fog.GetFlag(6, 5), 200) << "a brighter cell keeps its value";
    EXPECT_EQ(fog.GetFlag(7, 6), 0) << "beyond the edge";

    // Covering shades the other way, so that no ring of the old state is left inside the circle.
    MapWarFog open(9, 9, 1);
    open.ResetFog(true);
    EXPECT_TRUE(open.SetCircleFlag(4, 4, 2, false, false));
    EXPECT_EQ(open.GetFlag(4, 4), 0);
    EXPECT_EQ(open.GetFlag(5, 5), 0);
    // The counterpart of 128 above: 255 - 128 = 127.
    EXPECT_EQ(open.GetFlag(6, 4), 127);
    EXPECT_EQ(open.GetFlag(7, 6), 255);
    EXPECT_EQ(open.GetFlag(8, 8), 255);
}

TEST(MapWarFog, TextureMirrorsTheCells) {
    MapWarFog fog(4, 3, 1);
    fog.SetFlag(1, 2, 255);
    fog.RefillAllTexture();
    ASSERT_TRUE(fog.texture());
    EXPECT_EQ(fog.texture()->width(), 4);
    EXPECT_EQ(fog.texture()->GetPixel(1, 2), MapWarFog::sClearColor);
    EXPECT_EQ(fog.texture()->GetPixel(0, 0), MapWarFog::sFogColor);
    // With a texture in place, a changed cell reaches its texel at once. The final false only
    // leaves the texture marked as dirty until ApplyDirtyTexture.
    fog.SetManhattanFlag(3, 0, 0, true, false);
    EXPECT_EQ(fog.texture()->GetPixel(3, 0), MapWarFog::sClearColor);
    EXPECT_EQ(fog.texture()->GetPixel(3, 1), MapWarFog::sFogColor) << "the border texel stays as its cell";
    fog.ApplyDirtyTexture();
    EXPECT_FALSE(fog.textureDirty());
    fog.ReleaseTexture();
    EXPECT_FALSE(fog.texture());
}

TEST(MapWarFog, SavedFogsLoadCompressedOrNot) {
    MapWarFog fog(64, 64, 2);
    fog.SetFlag(10, 6, 255);
    // An odd column, which the half-size load below must skip. Averaging the two cells would bring
    // (5, 3) below 255.
    fog.SetFlag(11, 6, 9);
    fog.set_version(7);
    for (const bool compress : {true, false}) {
        const std::optional<Bytes> bytes = MapWarFog::ToBytes(fog, compress);
        ASSERT_TRUE(bytes);
        // The loader is not told about compression; the saved data has to say so itself.
        const Ref<MapWarFog> same = MapWarFog::LoadFrom(*bytes, 64, 64, 2);
        ASSERT_TRUE(same) << compress;
        EXPECT_EQ(same->data, fog.data);
        EXPECT_EQ(same->version(), 7);
        const Ref<MapWarFog> half = MapWarFog::LoadFrom(*bytes, 32, 32, 1);
        ASSERT_TRUE(half);
        EXPECT_EQ(half->GetFlag(5, 3), 255) << "cell (i, j) from stored (2i, 2j)";
        EXPECT_EQ(Revealed(*half), 1);
    }
    // A gzip header has room for a time stamp, so equal bytes need that field to be constant.
    EXPECT_EQ(*MapWarFog::ToBytes(fog, true), *MapWarFog::ToBytes(fog, true)) << "equal fogs give equal bytes";

    JObject shortData;
    shortData.Set("width", 64);
    shortData.Set("height", 64);
    // 10 bytes for 64 * 64 = 4096 cells. The read must notice this before it touches a cell.
    shortData.Set("data", Bytes(10));
    const test::LogCapture log;
    MapWarFog target(64, 64, 2);
    target.SetFlag(0, 0, 5);
    EXPECT_FALSE(target.ReadFrom(shortData));
    EXPECT_EQ(target.GetFlag(0, 0), 5);
    EXPECT_THAT(log.text, HasSubstr("读取迷雾数据不合法width:64,height:64"));
    // Bytes that cannot be parsed give null and a log entry, not an exception.
    EXPECT_EQ(MapWarFog::LoadFrom(Bytes{1, 2, 3}, 4, 4, 1), nullptr);
    EXPECT_THAT(log.text, HasSubstr("解析迷雾数据失败:\n"));
}

/// Inflating stops at the stored width x height, far below the global limit, and the fog keeps its cells.
TEST(MapWarFog, CompressedCellsInflateNoFurtherThanTheirCount) {
    JObject bomb;
    bomb.Set("width", 16);
    bomb.Set("height", 12);
    bomb.Set("compress", true);
    // 64 MiB of zeros pack into very little, against 16 * 12 = 192 cells. The braces make the
    // shift work in size_t.
    bomb.Set("data", gzip::Compress(Bytes(size_t{64} << 20, 0)));
    MapWarFog target(16, 12, 1);
    target.SetFlag(1, 1, 9);
    // Caught by hand because the message is checked as well as the type.
    try {
        target.ReadFrom(bomb);
        ADD_FAILURE() << "a fog that inflates past its cells loaded";
    } catch (const FormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr("more than its size allows"));
    }
    EXPECT_EQ(target.GetFlag(1, 1), 9);
    // Exactly as many bytes as cells must still load, so the limit itself is allowed.
    bomb.Set("data", gzip::Compress(Bytes(16 * 12, 255)));
    EXPECT_TRUE(target.ReadFrom(bomb));
    EXPECT_EQ(Revealed(target), 16 * 12);
}

TEST(MapTexture, RangesAndSoftCircles) {
    MapTexture mask(16, 16, TextureFormat::RGBA32, false);
    mask.set_wrapMode(TextureWrapMode::Clamp);
    // The diamond of range 2 has 13 texels and the square of range 1 has 3 * 3 = 9. They do not
    // overlap, so each count stands alone.
    mask.SetManhattanRangeRGBA(8, 8, 2, 1, 0, 0, 1, false);
    mask.SetChebyshevRangeA(3, 3, 1, 0.5f, false);
    int red = 0, half = 0;
    for (const Color colour : mask.texture()->GetPixels()) {
        red += colour.r == 1.0f ? 1 : 0;
        // An 8 bit channel cannot hold 0.5 exactly, hence the tolerance.
        half += std::abs(colour.a - 0.5f) < 0.01f ? 1 : 0;
    }
    EXPECT_EQ(red, 13);
    EXPECT_EQ(half, 9);

    // Ranges wider than the texture visit its texels once each, as the offsets would reach them.
    for (const auto mode : {TextureWrapMode::Clamp, TextureWrapMode::Repeat, TextureWrapMode::Mirror}) {
        MapTexture wide(6, 5, TextureFormat::RGBA32, false);
        MapTexture narrow(6, 5, TextureFormat::RGBA32, false);
        wide.set_wrapMode(mode);
        narrow.set_wrapMode(mode);
        // 2 * 2 + 1 squared is below the 30 texels, 3 * 2 + 1 squared above: the two paths meet at the same range.
        wide.SetManhattanRangeRGBA(-2, 1, 3, 1, 1, 1, 1, false);
        wide.SetChebyshevRangeA(7, 7, 3, 0.5f, false);
        // Draws the same shapes texel by texel, letting the wrap mode place each coordinate
        // outside the texture. The colour is constant, so a texel hit twice ends up the same as
        // one hit once.
        for (int x = -5; x <= 10; ++x) {
            for (int y = -4; y <= 8; ++y) {
                if (std::abs(x + 2) + std::abs(y - 1) <= 3)
                    narrow.SetRGBA(x, y, 1, 1, 1, 1);
            }
        }
        for (int x = 4; x <= 10; ++x)
            for (int y = 4; y <= 10; ++y)
                narrow.SetA(x, y, 0.5f);
        EXPECT_EQ(wide.texture()->GetPixels(), narrow.texture()->GetPixels()) << static_cast<int>(mode);
    }
    MapTexture huge(4, 4, TextureFormat::RGBA32, false);
    // Twice this range overflows an int, and a walk over all offsets would not end in useful time.
    huge.SetManhattanRangeRGBA(0, 0, INT32_MAX, 1, 0, 0, 1, false);
    EXPECT_EQ(huge.texture()->GetPixel(3, 3).r, 1.0f);

    mask.InitRGBA(0, 0, 0, 0, false);
    mask.FillSoftCircleRangeFlag(8, 8, 4, 2, true, false);
    EXPECT_EQ(mask.texture()->GetPixel(8, 8).r, 1.0f);
    // With radius 4 and a band of 2 the fade runs from distance 2 to 4, so distance 3 gets half.
    EXPECT_NEAR(mask.texture()->GetPixel(11, 8).r, 128.0f / 255.0f, 0.01f) << "half way through the band";
    EXPECT_EQ(mask.texture()->GetPixel(13, 8).r, 0.0f);
    // A band of 0 leaves no width to divide the fade by, and the false flag paints the fill away
    // again.
    mask.FillSoftCircleRangeFlag(8, 8, 4, 0, false, false);
    EXPECT_EQ(mask.texture()->GetPixel(8, 8).r, 0.0f) << "a hard edge";
    EXPECT_EQ(mask.texture()->GetPixel(11, 8).r, 0.0f);

    mask.fillColor = mask.noneColor;
    mask.FillSoftCircleRangeFlag(8, 8, 4, 2, true, false);
    EXPECT_EQ(mask.texture()->GetPixel(8, 8).r, 0.0f) << "equal reds paint nothing";
}

TEST(MapTexture, CopiesAndMerges) {
    Texture2D source(8, 4);
    for (int x = 0; x < 8; ++x)
        source.SetPixel(x, 0, {x / 8.0f, 0, 0, 1});
    MapTexture copy(5, 5, TextureFormat::RGBA32, false);
    // Source column 2 lands in column 1. The width of -1 means as much as fits: columns 1 to 4
    // take source columns 2 to 5.
    copy.CopyFrom(source, 2, 0, 1, 0, -1, 1, false, false);
    EXPECT_NEAR(copy.texture()->GetPixel(1, 0).r, 2 / 8.0f, 0.01f);
    EXPECT_NEAR(copy.texture()->GetPixel(4, 0).r, 5 / 8.0f, 0.01f) << "up to the end of the destination";

    copy.SetRGBA(2, 0, 1, 0, 0, 1);
    // Now column 4 would receive 4 / 8, but it already holds 5 / 8 from the first copy and keeps
    // it.
    copy.CopyFrom(source, 0, 0, 0, 0, -1, -1, true, false);
    EXPECT_EQ(copy.texture()->GetPixel(2, 0).r, 1.0f) << "a merge keeps the higher";
    EXPECT_NEAR(copy.texture()->GetPixel(4, 0).r, 5 / 8.0f, 0.01f);

    copy.ReleaseTexture();
    // Once the texture is released, a write throws instead of creating a new one.
    EXPECT_THROW(copy.SetRGBA(0, 0, 1, 1, 1, 1), StateError);
}
