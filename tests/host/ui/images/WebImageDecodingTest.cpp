/*
 * Checks that web images load from the cache without stalling frames and respect a pixel limit. A
 * helper writes a PNG where the loader looks for the test address, and a small struct starts a
 * load and records its reports. The tests run frames until a report arrives, because reading and
 * decoding finish later than the call that starts them.
 */
#include <future>
#include <thread>

#include "core/File.h"
#include "core/Setting.h"
#include "engine/scene/Application.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/scripthost/singleton/CoroutineManager.h"
#include "host/ui/images/CustomImageLoader.h"
#include "host/ui/images/internal/ImageDecoding.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kUrl = "http://127.0.0.1:9/icon.png";

/// Puts an image of that size in the cache file of `kUrl`, so that loading it reads the file and needs no server.
void CacheImage(int width, int height) {
    // The file name is the MD5 of the address, so writing again replaces the image for that
    // address. Casting before the multiplication computes the buffer size in size_t and not in
    // int.
    image::Pixels pixels{.width = width, .height = height};
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0x80);
    CustomImageLoader::CheckCacheImgDir();
    file::WriteAtomically(CustomImageLoader::cacheImgDirPath + "/" + MD5Util::GetMD5(kUrl, false),
                          image::EncodePng(pixels));
}

struct Load {
    Ref<CustomImageLoader> loader = New<CustomImageLoader>();
    std::vector<bool> reports;

    // The callback is registered before the address is set, since that starts the load. It
    // captures `this`, so a Load must stay where it was built for as long as reports can arrive.
    Load() {
        loader->set_httpCacheEnable(true);
        loader->OnHttpLoadComplete([this](bool ok) { reports.push_back(ok); });
        loader->set_url(kUrl);
    }
};

/// Frames over about a second of real time: far longer than reading a small file takes.
void RunFramesForASecond() {
    for (int frame = 0; frame < 100; ++frame) {
        test::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

TEST(WebImages, FramesGoOnWhileAnImageIsDecodedAndTheTextureArrivesAfter) {
    CoroutineManager::GenerateObject("CoroutineManager");
    CacheImage(4, 2);
    std::promise<void> release;
    // This job occupies the decoder until the promise is fulfilled, so the image posted after it
    // has to wait. Sharing the future makes the closure copyable.
    imagedecoding::Post([held = release.get_future().share()] { held.wait(); });
    Load load;
    RunFramesForASecond();
    // A second of frames has passed with the decoder still held, so reading the file cannot be
    // what delays the report.
    EXPECT_TRUE(load.reports.empty());
    EXPECT_FALSE(load.loader->texture());
    release.set_value();
    ASSERT_TRUE(test::RunUntil([&] { return !load.reports.empty(); }));
    EXPECT_EQ(load.reports, std::vector<bool>{true});
    ASSERT_TRUE(load.loader->texture());
    EXPECT_EQ(load.loader->texture()->width(), 4);
    load.loader->Dispose();
}

TEST(WebImages, AreBoundInPixelsOfTheirOwnAndCachedOutsideThePersistentData) {
    CoroutineManager::GenerateObject("CoroutineManager");
    settings::Set("maxWebImagePixels", Variant(int64_t{100}));
    // 10 x 11 = 110 pixels is over the limit of 100; the later 10 x 10 image meets it exactly and
    // is accepted.
    CacheImage(10, 11);
    const test::LogCapture log;
    Load load;
    // The cached file is refused, then fetched again from an address that refuses it.
    ASSERT_TRUE(test::RunUntil([&] { return !load.reports.empty(); }));
    EXPECT_EQ(load.reports, std::vector<bool>{false});
    EXPECT_THAT(log.text, testing::HasSubstr("加载loaderHttp成功但加载图失败:http://127.0.0.1:9/icon.png,"));
    load.loader->Dispose();
    // The trailing slash keeps a sibling directory whose name merely starts the same from
    // matching.
    const std::string persistent = Application::persistentDataPath() + "/";
    EXPECT_FALSE(CustomImageLoader::cacheImgDirPath.starts_with(persistent)) << CustomImageLoader::cacheImgDirPath;
    EXPECT_TRUE(CustomImageLoader::cacheImgDirPath.starts_with(Application::temporaryCachePath() + "/"));

    CacheImage(10, 10);
    Load fits;
    ASSERT_TRUE(test::RunUntil([&] { return !fits.reports.empty(); }));
    EXPECT_EQ(fits.reports, std::vector<bool>{true});
    fits.loader->Dispose();
}
