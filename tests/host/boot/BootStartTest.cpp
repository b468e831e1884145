#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "host/boot/BootManager.h"
#include "support/TestSupport.h"

namespace {

TEST(BootStart, WithoutItsConfigurationTheChainDoesNotBegin) {
    // The package is an empty folder: there is no "Config.txt".
    const test::LogCapture log;
    New<SceneObject>("BootManager")->AddComponent<BootManager>();
    test::RunFrames(2);
    EXPECT_FALSE(Application::requestedExitCode());
    EXPECT_THAT(log.text, testing::HasSubstr("Config.txt"));
    EXPECT_THAT(log.text, testing::Not(testing::HasSubstr("BeginInitOwnSDK")));
}

} // namespace
