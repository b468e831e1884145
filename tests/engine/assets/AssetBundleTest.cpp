/*
 * Checks that asset bundles, which are zips that may start part way into a file, give their assets
 * when whole, and when damaged give nothing and log an error that names the file. Small helpers
 * build valid bytes in memory, cut or flip them at a chosen place and write them to the scratch
 * folder; the tests then open the result at once, in the background or both ways. Sound data is
 * loaded before damaged data, so that a later failure can be put down to the damage. The last test
 * decodes bare image headers that declare sizes beyond the limits.
 */
#include <algorithm>
#include <cstring>

#include "core/File.h"
#include "core/Text.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/io/Gzip.h"
#include "engine/io/ZipWriter.h"
#include "engine/scene/SceneObject.h"
#include "support/TestSupport.h"

namespace {

constexpr int64_t kOffset = 1000;

std::string WriteFile(const std::string& name, ByteView bytes) {
    const std::string path = file::Join(test::ScratchFolder(), name);
    file::WriteAtomically(path, bytes);
    return path;
}

/// A zip of `entries` after `offset` bytes of something else.
std::string WriteBundle(const std::string& name, const archive::Entries& entries, int64_t offset = kOffset) {
    // The filler has no 'P' in it, so no zip signature can be found there. WriteZip is not told of
    // the filler: the offsets inside the zip count from its own first byte, and a reader has to
    // add this offset to them.
    Bytes file(static_cast<size_t>(offset), 0x5a);
    const Bytes zip = archive::WriteZip(entries);
    file.insert(file.end(), zip.begin(), zip.end());
    return WriteFile(name, file);
}

Bytes SmallPng() {
    image::Pixels pixels{.width = 2, .height = 2, .hasAlpha = true, .rgba = Bytes(16, 200)};
    return image::EncodePng(pixels);
}

void PutBigEndian(Bytes& bytes, uint32_t value) {
    // The highest byte goes first, as PNG wants it: 100000 is 0x000186a0 and gives 00 01 86 a0.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

/// The signature and a header that declares the size, and nothing more.
Bytes PngHeader(uint32_t width, uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG chunk's checksum covers its type and data but not its length, so those two are
    // gathered apart. The length counts the data alone: two sides of 4 bytes and 5 more, 13. The
    // checksum is right, so that a decoder has only the declared size to object to at this point.
    Bytes chunk = {'I', 'H', 'D', 'R'};
    PutBigEndian(chunk, width);
    PutBigEndian(chunk, height);
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    PutBigEndian(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    PutBigEndian(png, gzip::Crc32(chunk));
    return png;
}

/// The markers up to the start of the scan, for a colour image of that size.
Bytes JpegHeader(uint16_t width, uint16_t height) {
    // The frame segment's length, 17, counts itself (2), the depth (1), the sides (4), the
    // component count (1) and three components of 3 bytes. JPEG stores the height before the
    // width.
    Bytes jpeg = {0xff, 0xd8, 0xff, 0xc0, 0, 17, 8};
    for (const uint16_t side : {height, width})
        jpeg.insert(jpeg.end(), {static_cast<uint8_t>(side >> 8), static_cast<uint8_t>(side)});
    jpeg.insert(jpeg.end(), {3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
    jpeg.insert(jpeg.end(), {0xff, 0xda, 0, 12, 3, 1, 0, 2, 0x11, 3, 0x11, 0, 63, 0});
    return jpeg;
}

/// One triangle, its positions in "tri.bin".
constexpr std::string_view kTriangle = R"({
  "asset": {"version": "2.0"},
  "buffers": [{"uri": "tri.bin", "byteLength": 36}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
  "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0}}]}],
  "nodes": [{"name": "tri", "mesh": 0}],
  "scenes": [{"nodes": [0]}]
})";

Bytes TrianglePositions() {
    const float positions[9] = {0, 0, 0, 0, 1, 0, 1, 0, 0};
    Bytes bytes(sizeof positions);
    std::memcpy(bytes.data(), positions, sizeof positions);
    return bytes;
}

Bytes Cut(Bytes bytes, size_t size) {
    // size must not exceed the present length, since resize would then add zeros in place of
    // cutting.
    bytes.resize(size);
    return bytes;
}

Bytes Flipped(Bytes bytes, size_t at) {
    // Inverts all eight bits, so the byte is sure to differ from what it was. The index has to lie
    // inside the bytes.
    bytes[at] ^= 0xff;
    return bytes;
}

TEST(AssetBundles, OpenAtAByteOffsetAtOnceAndInTheBackground) {
    const archive::Entries entries = {{"Assets/NetRes/Texts/hello.txt", ToBytes("hello")}};
    const std::string path = WriteBundle("texts.ab", entries);
    // The checksum is of the zip alone, without the 1000 bytes before it. A checksum of 0, as
    // passed further down, means that none is compared.
    const uint32_t crc = gzip::Crc32(archive::WriteZip(entries));

    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(path, crc, kOffset);
    ASSERT_TRUE(bundle);
    const Ref<TextAsset> text = Cast<TextAsset>(bundle->LoadAsset("hello", TypeOf<TextAsset>()));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    bundle->Unload(true);

    const Ref<AssetBundleCreateRequest> opening = AssetBundle::LoadFromFileAsync(path, 0, kOffset);
    ASSERT_TRUE(test::RunUntil([&] { return opening->isDone(); }));
    const Ref<AssetBundle> opened = opening->assetBundle();
    ASSERT_TRUE(opened);
    const Ref<AssetBundleRequest> loading =
        opened->LoadAssetAsync("Assets/NetRes/Texts/hello.txt", TypeOf<TextAsset>());
    ASSERT_TRUE(test::RunUntil([&] { return loading->isDone(); }));
    const Ref<TextAsset> loaded = Cast<TextAsset>(loading->asset());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->text(), "hello");
    opened->Unload(true);

    // A wrong offset or checksum opens nothing, at once or in the background, and the error names the file.
    for (const auto& [offset, checksum] :
         {std::pair<int64_t, uint32_t>{kOffset - 1, 0}, {kOffset + 1, 0}, {0, 0}, {kOffset, crc ^ 1}}) {
        const test::LogCapture log;
        EXPECT_FALSE(AssetBundle::LoadFromFile(path, checksum, offset)) << offset;
        const Ref<AssetBundleCreateRequest> request = AssetBundle::LoadFromFileAsync(path, checksum, offset);
        ASSERT_TRUE(test::RunUntil([&] { return request->isDone(); }));
        EXPECT_FALSE(request->assetBundle()) << offset;
        EXPECT_THAT(log.text, testing::HasSubstr("texts.ab")) << offset;
    }
}

/// Where a signature of four bytes begins.
size_t Find(const Bytes& bytes, std::string_view signature) {
    // With no match this gives bytes.size(), which is not a valid index.
    const auto found = std::search(bytes.begin(), bytes.end(), signature.begin(), signature.end());
    return static_cast<size_t>(found - bytes.begin());
}

/// Whether the bundle gives its asset, opened at once and in the background.
bool GivesAnAsset(const std::string& path) {
    // Either way of loading can set it, so false means that both failed. The bundle itself may
    // still have opened: damage to an entry can show as late as when the asset is read.
    bool given = false;
    if (const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(path)) {
        given |= static_cast<bool>(bundle->LoadAsset("hello", TypeOf<TextAsset>()));
        bundle->Unload(true);
    }
    const Ref<AssetBundleCreateRequest> opening = AssetBundle::LoadFromFileAsync(path);
    EXPECT_TRUE(test::RunUntil([&] { return opening->isDone(); }));
    if (const Ref<AssetBundle> bundle = opening->assetBundle()) {
        const Ref<AssetBundleRequest> loading = bundle->LoadAssetAsync("hello", TypeOf<TextAsset>());
        EXPECT_TRUE(test::RunUntil([&] { return loading->isDone(); }));
        given |= static_cast<bool>(loading->asset());
        bundle->Unload(true);
    }
    return given;
}

TEST(AssetBundles, ADamagedBundleNamesItsFileAndGivesNoAsset) {
    const Bytes zip = archive::WriteZip({{"Assets/NetRes/Texts/hello.txt", ToBytes(std::string(2000, 'h'))}});
    // A zip's local header is 30 bytes, followed by the name and an extra field, whose lengths are
    // 16-bit values at 26 and 28. Their low bytes are enough while both are under 256; the name
    // here has 29 characters.
    const size_t data = 30 + zip[26] + zip[28];
    const size_t directory = Find(zip, "PK\1\2");
    const size_t end = Find(zip, "PK\5\6");
    ASSERT_LT(directory, end);
    ASSERT_TRUE(GivesAnAsset(WriteFile("sound.ab", zip)));

    // The zip format puts an entry's checksum 16 bytes into its directory record and its unpacked
    // size at 24. The directory's place is 16 bytes into the end record, which is 22 bytes long
    // without a comment.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"cut after 4 bytes", Cut(zip, 4)},
        {"cut inside the entry's data", Cut(zip, data + 4)},
        {"cut inside the directory", Cut(zip, directory + 20)},
        {"cut inside the end record", Cut(zip, end + 10)},
        {"cut before the last byte", Cut(zip, zip.size() - 1)},
        {"not a zip", ToBytes("this is not a zip archive at all, though it is about as long as one")},
        {"a wrong magic number of the entry", Flipped(zip, 0)},
        {"a wrong magic number of the directory", Flipped(zip, directory)},
        {"a wrong magic number of the end record", Flipped(zip, end)},
        {"a flipped byte in the entry's data", Flipped(zip, data + 2)},
        {"a flipped byte in the directory's checksum", Flipped(zip, directory + 16)},
        {"a flipped byte in the entry's size", Flipped(zip, directory + 24)},
        {"a flipped byte in the directory's place", Flipped(zip, end + 16)},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = WriteFile("damaged.ab", bytes);
        const test::LogCapture log;
        EXPECT_FALSE(GivesAnAsset(path)) << name;
        EXPECT_THAT(log.text, testing::HasSubstr("damaged.ab")) << name;
    }
}

TEST(AssetBundles, ADamagedImageModelOrSceneNamesItsFileAndGivesNoAsset) {
    const Bytes png = SmallPng();
    const Bytes triangle = ToBytes(kTriangle);
    // The scene names its mesh by the path in the bundle, so it depends on tri.gltf and, through
    // that, on tri.bin.
    const std::string scene = R"({"objects": [{"name": "Root", "components": [{"$type": "Engine.MeshFilter",
                                   "sharedMesh": {"$asset": "Assets/NetRes/Mixed/tri.gltf"}}]}]})";
    const std::string folder = "Assets/NetRes/Mixed/";
    // The damage is done before zipping, so the bundle opens and the fault lies in what an entry
    // contains. short.bin has 20 of the 36 bytes its model declares, field.scene is valid JSON
    // with true where a name belongs, and the flipped PNG is hit 20 bytes from its end, ahead of
    // the 12-byte closing chunk.
    const std::string path = WriteBundle(
        "mixed.ab", {{folder + "good.png", png},
                     {folder + "tri.gltf", triangle},
                     {folder + "tri.bin", TrianglePositions()},
                     {folder + "good.scene", ToBytes(scene)},
                     {folder + "cut.png", Cut(png, png.size() / 2)},
                     {folder + "flipped.png", Flipped(png, png.size() - 20)},
                     {folder + "magic.png", ToBytes("GIF89a, which is no image that is read here")},
                     {folder + "huge.png", PngHeader(100000, 100000)},
                     {folder + "cut.gltf", Cut(triangle, triangle.size() / 2)},
                     {folder + "short.gltf", ToBytes(text::Replace(std::string(kTriangle), "tri.bin", "short.bin"))},
                     {folder + "short.bin", Cut(TrianglePositions(), 20)},
                     {folder + "cut.scene", ToBytes(scene.substr(0, scene.size() / 2))},
                     {folder + "field.scene", ToBytes(text::Replace(scene, "\"Root\"", "true"))}});
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(path, 0, kOffset);
    ASSERT_TRUE(bundle);

    // The sound files load, so that what fails below fails for its damage alone.
    EXPECT_TRUE(bundle->LoadAsset(folder + "good.png", TypeOf<Texture2D>()));
    EXPECT_TRUE(bundle->LoadAsset(folder + "tri.gltf", TypeOf<Mesh>()));
    const Ref<Scene> good = bundle->LoadScene("good", LoadSceneMode::Additive);
    ASSERT_TRUE(good);
    EXPECT_TRUE(SceneObject::Find("Root"));

    const std::pair<const char*, Type> files[] = {
        {"cut.png", TypeOf<Texture2D>()},  {"flipped.png", TypeOf<Texture2D>()}, {"magic.png", TypeOf<Texture2D>()},
        {"huge.png", TypeOf<Texture2D>()}, {"cut.gltf", TypeOf<SceneObject>()},  {"cut.gltf", TypeOf<Mesh>()},
        {"short.gltf", TypeOf<Mesh>()},
    };
    for (const auto& [name, type] : files) {
        const test::LogCapture log;
        EXPECT_FALSE(bundle->LoadAsset(folder + name, type)) << name;
        EXPECT_THAT(log.text, testing::HasSubstr(folder + name)) << name;
    }
    // Scenes are asked for by their bare name, yet the log has to give the whole path.
    for (const char* name : {"cut", "field"}) {
        const test::LogCapture log;
        EXPECT_FALSE(bundle->LoadScene(name, LoadSceneMode::Additive)) << name;
        EXPECT_THAT(log.text, testing::HasSubstr(folder + name + ".scene")) << name;
    }
    bundle->Unload(true);
}

// 100000 x 1 has few pixels and fails on its side alone; 10000 x 10000 has 100 million, or 400 MB
// at 4 bytes each. The data holds headers and no pixels, so a RangeError shows that the size was
// judged before pixel data was missed.
TEST(Images, ASizeBeyondTheLimitsIsRefusedBeforeItsPixelsAreAllocated) {
    // 100000 x 100000 would be 40 GB of pixels; 10000 x 10000 is within a side but beyond the pixels allowed.
    const std::pair<const char*, Bytes> cases[] = {
        {"PNG 100000x100000", PngHeader(100000, 100000)}, {"PNG 100000x1", PngHeader(100000, 1)},
        {"PNG 10000x10000", PngHeader(10000, 10000)},     {"JPEG 65000x65000", JpegHeader(65000, 65000)},
        {"JPEG 10000x10000", JpegHeader(10000, 10000)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(image::Decode(bytes), RangeError) << name;
    // An empty side makes a malformed image, not one that is too large, so the error differs.
    EXPECT_THROW(image::Decode(PngHeader(0, 5)), FormatError);
    const Ref<Texture2D> texture = New<Texture2D>(1, 1);
    const test::LogCapture log;
    // LoadImage reports the refusal by returning false where Decode throws, and the texture keeps
    // its width.
    EXPECT_FALSE(texture->LoadImage(PngHeader(100000, 100000)));
    EXPECT_EQ(texture->width(), 1);
}

} // namespace
