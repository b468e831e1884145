/*
 * Runs the Android bridge against a real Java virtual machine, so strings, nulls and exceptions
 * cross JNI for real. SetUp starts the machine before it generates the SdkManager object; the
 * tests then boot through AndroidInit and run frames to let the host's replies in.
 */
#include "host/platform/AndroidHostBridge.h"
#include "host/platform/SdkManager.h"
#include "support/Jvm.h"
#include "support/TestSupport.h"

namespace {

// The bridge against a Java class that keeps the phone host's contract, in a real virtual machine.
class JniBridge : public testing::Test {
protected:
    void SetUp() override {
        test::StartJvm();
        SdkManager::GenerateObject("SdkManager");
    }

    static SdkManager& Manager() { return *SdkManager::Ins(); }
};

TEST_F(JniBridge, BootsThroughPermissionAndTheHostsInitReply) {
    int permissions = 0;
    Manager().AndroidInit([&] { ++permissions; });
    ASSERT_TRUE(AndroidHostBridge::Ins()->androidJavaObject);
    EXPECT_EQ(permissions, 0);
    test::RunFrames(2);
    EXPECT_EQ(permissions, 1);

    int started = 0;
    Manager().CheckInitUserAgreement(Location::CN, [&] { ++started; });
    EXPECT_EQ(started, 0);
    test::RunFrames(2);
    EXPECT_EQ(started, 1);
    // The last four bytes are one character outside the basic plane, a surrogate pair in Java, so
    // this checks that it comes back as standard UTF-8.
    EXPECT_EQ(Manager().GetSdkChannelId(), "chan\xF0\x9D\x84\x9E");
}

TEST_F(JniBridge, PassesJavaFailuresAndNullAnswersOn) {
    Manager().AndroidInit(nullptr);
    AndroidHostBridge& bridge = *AndroidHostBridge::Ins();
    EXPECT_EQ(bridge.GetSdkInfoFromAndroid("Other", "{}"), "");
    EXPECT_THROW(bridge.GetSdkInfoFromAndroid("Fail", "x"), JavaException);
    EXPECT_EQ(bridge.CallAndroid("Echo", "{}"), 2);
    const Ref<AndroidJavaObject> hostClass = AndroidJavaObject::FindClass(AndroidHostBridge::androidClassName);
    EXPECT_EQ(AndroidHostBridge::GetStringStatic(*hostClass, "lastReceived"), "Echo {}");
    AndroidHostBridge::SetStringStatic(*hostClass, "lastReceived", std::nullopt);
    EXPECT_EQ(AndroidHostBridge::GetStringStatic(*hostClass, "lastReceived"), std::nullopt);
    // The field holds a string, so reading it as an int must surface as a JavaException, not as a
    // number.
    EXPECT_THROW(AndroidHostBridge::GetIntStatic(*hostClass, "lastReceived"), JavaException);
}

} // namespace
