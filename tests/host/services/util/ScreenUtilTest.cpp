/*
 * Checks how the screen set-up derives a render size from the stored quality preferences, the
 * native size and whether the SDK reports an emulator. The table test installs a fake SDK for its
 * own scope. The last test runs without one and expects a log entry and an unchanged width.
 */
#include "host/services/util/ScreenUtil.h"

#include "engine/preferences/PlayerPrefs.h"
#include "engine/scene/Screen.h"
#include "host/services/links/Links.h"
#include "support/TestSupport.h"

namespace {

class FakeSdk : public links::Sdk {
public:
    bool emulator = false;

    bool Exists() const override { return true; }
    std::string GetSdkTag() override { return ""; }
    std::string GetSdkChannelId() override { return ""; }
    bool IsEmulator() override { return emulator; }
};

struct Case {
    int level;
    std::optional<int> customLevel;
    bool emulator;
    int width;
    int height;
};

TEST(ScreenUtil, TheQualityLevelScalesTheNativeSize) {
    // Level 2 scales 2400 x 1080 by 0.7 and level 3 by 0.8, except on an emulator, which keeps the
    // native size. Level 10 gives 0.8 both with the custom key at 3 and with that key unset.
    const Case cases[] = {
        {10, 3, false, 1920, 864}, {5, {}, false, 2400, 1080}, {3, {}, true, 2400, 1080},
        {3, {}, false, 1920, 864}, {2, {}, false, 1680, 756},  {10, {}, false, 1920, 864},
    };
    links::Installed<FakeSdk> sdk;
    for (const Case& each : cases) {
        // Stored preferences outlast a round, so the custom level of the first case would
        // otherwise reach the later ones.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(ScreenUtil::QualityLevelKey, each.level);
        if (each.customLevel)
            PlayerPrefs::SetInt(ScreenUtil::QualityRenderScaleKey, *each.customLevel);
        sdk.emulator = each.emulator;
        ScreenUtil::originWidth = 2400;
        ScreenUtil::originHeight = 1080;
        ScreenUtil::InitScreen();
        test::RunFrames(1);
        EXPECT_EQ(Screen::width(), each.width) << each.level;
        EXPECT_EQ(Screen::height(), each.height) << each.level;
    }
}

TEST(ScreenUtil, WithoutAnSdkManagerTheErrorIsLogged) {
    const int width = Screen::width();
    const test::LogCapture log;
    ScreenUtil::InitScreen();
    EXPECT_THAT(log.text, testing::HasSubstr("SDK manager"));
    EXPECT_EQ(Screen::width(), width);
}

} // namespace
