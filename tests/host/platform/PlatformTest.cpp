/*
 * Tests the platform layer against DesktopJavaHost, which records each Java call and whose replies
 * and failures a test can set. Calls go from SdkManager and the bridge to that host; its answers
 * come back as messages on later frames and are routed to the SDK adapter in use. That is why many
 * tests check a counter before and after RunFrames. Agreement flags, the device id, the platform
 * setting and the local configuration outlive a test, so the shared fixture resets them.
 */
#include "core/Setting.h"
#include "engine/android/DesktopJavaHost.h"
#include "engine/android/JavaHost.h"
#include "engine/android/PlatformServices.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "host/platform/AndroidHostBridge.h"
#include "host/platform/CS_SdkCn.h"
#include "host/platform/CS_SdkEn.h"
#include "host/platform/CS_SdkJp.h"
#include "host/platform/CS_SdkKr.h"
#include "host/platform/CS_SdkTw.h"
#include "host/platform/CS_SdkTw_XY.h"
#include "host/platform/SdkManager.h"
#include "host/platform/UserAgreementUtil.h"
#include "host/services/config/ConfigManager.h"
#include "support/TestSupport.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Slash-separated names, as JNI looks classes up. Recorded calls start with them, so the tests
// also use them to search the call list.
constexpr const char* kBridgeClass = "com/tarnel/hostinteraction/AndroidHostBridge";
constexpr const char* kCommonClass = "com/plorvat/common/CommonMethod";

::SdkManager& Manager() {
    ::SdkManager::GenerateObject("SdkManager");
    // Tests call this several times in one body and rely on reaching the same manager each time.
    return *::SdkManager::Ins();
}

::AndroidHostBridge& Bridge() {
    ::AndroidHostBridge::GenerateObject("AndroidHostBridge");
    return *::AndroidHostBridge::Ins();
}

// Both flags are needed to pass without a panel: with only the user agreement read, the English
// start waits for the panel, as EnglishTermsWaitForTheAgreementPanel shows.
void AcceptAgreements() {
    UserAgreementUtil::set_isUserAgreementRead(true);
    UserAgreementUtil::set_isPrivacyPolicyRead(true);
}

// Counts the entries that contain the part, not its occurrences. A whole log passed as a single
// entry therefore gives 1 however often the text appears in it.
int Count(const std::vector<std::string>& calls, const std::string& part) {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& call) { return call.find(part) != std::string::npos; }));
}

/// What the platform code keeps for the whole run, put back as at start: neither text accepted, no device id, and
/// the platform and local configuration that a test sets. Scene objects and the Java host the harness resets.
class PlatformState : public testing::Test {
protected:
    void SetUp() override {
        UserAgreementUtil::set_isUserAgreementRead(false);
        UserAgreementUtil::set_isPrivacyPolicyRead(false);
        // The tool keeps an id once it has one, so without this a test would see the id of an
        // earlier test and no Java call.
        DeviceUniqueIdTool::Forget();
    }

    void TearDown() override {
        settings::Set("platform", m_platform);
        ConfigManager::LocalInstance = m_localConfig;
        // Removes a client that a test installed. StoreReviewAnswersTrueWhateverTheOutcome relies
        // on the same call to make reviews succeed again.
        device::Install(std::unique_ptr<device::ReviewClient>());
    }

private:
    // Both members are read when the fixture is constructed, before SetUp and the test body, so
    // they hold the values that TearDown has to restore.
    const std::string m_platform = Application::platform();
    const Ref<ConfigManager::LocalConfig> m_localConfig = ConfigManager::LocalInstance;
};

// The suites are named after the classes they test, which the names below hide: those are spelled `::` here.
class AndroidHostBridge : public PlatformState {};
class SdkManager : public PlatformState {};
class SdkAdapters : public PlatformState {};
class SdkCommon : public PlatformState {};

TEST_F(AndroidHostBridge, WithoutTheHostClassAnswersAtOnce) {
    DesktopJavaHost::RemoveClass(kBridgeClass);
    ::AndroidHostBridge& bridge = Bridge();
    EXPECT_FALSE(bridge.androidJavaObject);
    int permissions = 0;
    // No host is there to send "Permission" later, so the action has to run inside this call, or
    // the start would wait for good.
    EXPECT_EQ(bridge.AndroidInit([&] { ++permissions; }), -1);
    EXPECT_EQ(permissions, 1);
    EXPECT_EQ(bridge.CallAndroid("Init", "{}"), -1);
    EXPECT_EQ(bridge.GetSdkInfoFromAndroid("GetChannelId", ""), "");
}

TEST_F(AndroidHostBridge, RunsThePermissionActionWhenTheHostSendsIt) {
    ::AndroidHostBridge& bridge = Bridge();
    ASSERT_TRUE(bridge.androidJavaObject);
    int permissions = 0;
    bridge.AndroidInit([&] { ++permissions; });
    EXPECT_EQ(permissions, 0);
    // Java messages are addressed by scene object name, so the host must have been given the name
    // under which Bridge() generates the object.
    EXPECT_EQ(DesktopJavaHost::messageTarget(), "AndroidHostBridge");
    test::RunFrames(2);
    EXPECT_EQ(permissions, 1);
    // Each "Permission" runs it again: the action stays set.
    DesktopJavaHost::SendToBridge("Permission", "");
    test::RunFrames(1);
    EXPECT_EQ(permissions, 2);
}

TEST_F(AndroidHostBridge, LogsCallsWithoutTheAppKey) {
    const test::LogCapture log;
    Bridge().CallAndroid("Init", R"({"merchant_id":"1","app_id":"6500","server_id":"5656","app_key":"feedface"})");
    // The expected text stops right after server_id, which shows that the fields before the key
    // are logged as they are.
    EXPECT_THAT(log.text, HasSubstr(R"(CallAndroid: [Init]{"merchant_id":"1","app_id":"6500","server_id":"5656")"));
    EXPECT_THAT(log.text, Not(HasSubstr("feedface")));
    // What is sent is unchanged.
    EXPECT_EQ(Count(DesktopJavaHost::Calls(), "feedface"), 1);
}

TEST_F(AndroidHostBridge, RoutesTermsAndInitRepliesToTheAdapter) {
    Manager().CheckInitUserAgreement(Location::JP, nullptr);
    const test::LogCapture log;
    for (const char* function : {"onGameTermsSuccess", "onGameTermsRefuse", "onGameTermsIgnore"})
        Bridge().Callback(std::string(R"({"function":")") + function + R"(","args":"x"})");
    // The text begins with a UTF-8 byte order mark, which the parser has to accept, and the
    // numeric args reach the adapter as the text 7.
    Bridge().Callback("\xEF\xBB\xBF{\"function\":\"initCallBack\",\"args\":7}");
    EXPECT_EQ(Count({log.text}, "showGameTermsCallBack msg = x"), 1);
    EXPECT_THAT(log.text, HasSubstr("initCallBack msg = 7"));
    EXPECT_THROW(Bridge().Callback("not json"), Error);
    // This is valid JSON, but an object cannot name a function, so it must fail just as malformed
    // text does.
    EXPECT_THROW(Bridge().Callback(R"({"function":{"nested":1}})"), Error);
}

TEST_F(AndroidHostBridge, DropsAnAdapterMessageThatComesFirst) {
    const test::LogCapture log;
    // No CheckInitUserAgreement has run, so no adapter exists yet. The message is logged and
    // dropped without an exception.
    Bridge().Callback(R"({"function":"initCallBack","args":"{\"status\":200}"})");
    EXPECT_THAT(log.text, HasSubstr("before there is an SDK adapter"));
}

TEST_F(SdkManager, ChoosesTheAdapterByLocationAndChannel) {
    // Channel and platform count only in some locations. CN with channel 10 gives CS_SdkCn_LY on
    // Android but plain CS_SdkCn on Linux, and channel 210 selects CS_SdkTw_XY for TW on Android
    // while CN ignores it.
    const struct {
        Location location;
        int channel;
        const char* platform;
        const char* adapter;
        const char* tag;
    } cases[] = {
        {Location::CN, 1, "Android", "CS_SdkCn", "vosacn"},
        {Location::CN, 5, "Android", "CS_SdkCn_CPS", "vosacncps"},
        {Location::CN, 10, "Android", "CS_SdkCn_LY", "vosacnuo"},
        {Location::CN, 10, "Linux", "CS_SdkCn", "vosacn"},
        {Location::CN, 210, "Android", "CS_SdkCn", "vosacn"},
        {Location::JP, 10, "Android", "CS_SdkJp", "vosajp"},
        {Location::TW, 210, "Android", "CS_SdkTw_XY", "vosatwb"},
        {Location::TW, 210, "Linux", "CS_SdkTw", "vosatwa"},
        {Location::KR, 0, "Android", "CS_SdkKr", "vdkr"},
        {Location::EN, 0, "Android", "CS_SdkEn", "vden"},
    };
    AcceptAgreements();
    for (const auto& c : cases) {
        settings::Set("platform", std::string(c.platform));
        ConfigManager::LocalInstance = New<ConfigManager::LocalConfig>();
        ConfigManager::LocalInstance->ChannelID = c.channel;
        // Each case needs its own manager, because a manager keeps the first adapter it creates.
        // The object is destroyed at the end of the pass so that the next case starts without it.
        const auto object = New<SceneObject>("SdkManager");
        const Ref<::SdkManager> manager = object->AddComponent<::SdkManager>();
        EXPECT_EQ(manager->GetSdkTag(), "");
        manager->CheckInitUserAgreement(c.location, nullptr);
        ASSERT_TRUE(manager->PlatformSDK()) << c.adapter;
        EXPECT_EQ(manager->PlatformSDK()->GetSDKName(), c.adapter);
        EXPECT_EQ(manager->PlatformSDK()->gameObject().name(), c.adapter);
        EXPECT_EQ(manager->GetSdkTag(), c.tag);
        // The channel id stays empty even where ChannelID is 10 or 210, so it is not taken from
        // the local configuration.
        EXPECT_EQ(manager->GetSdkChannelId(), "") << c.adapter;
        Object::DestroyImmediate(object);
    }
}

TEST_F(SdkManager, KeepsTheFirstAdapterAndTracksByTheLatestLocation) {
    AcceptAgreements();
    ::SdkManager& manager = Manager();
    int done = 0;
    {
        // The inner scope ends this capture before the second one starts, so the two location
        // calls are judged by separate logs.
        const test::LogCapture log;
        manager.CheckInitUserAgreement(Location::EN, [&] { ++done; });
        EXPECT_THAT(log.text, Not(HasSubstr("_open")));
    }
    EXPECT_EQ(done, 1);
    const test::LogCapture log;
    manager.CheckInitUserAgreement(Location::JP, [&] { ++done; });
    EXPECT_EQ(done, 2);
    // The adapter is still the English one although the location is now JP, and the open events
    // below follow the location, not the adapter.
    EXPECT_EQ(manager.PlatformSDK()->GetSDKName(), "CS_SdkEn");
    EXPECT_EQ(manager.CurLocation(), Location::JP);
    EXPECT_THAT(log.text, HasSubstr("G_open"));
    EXPECT_THAT(log.text, HasSubstr("af_open"));
}

TEST_F(SdkManager, EnglishTermsWaitForTheAgreementPanel) {
    struct Panel : links::AgreementPanel {
        bool Exists() const override { return true; }
        void ShowInBootProcess(const Action& callback) override { pending = callback; }
        Action pending;
    };
    const links::Installed<Panel> panel;
    // Only one of the two texts is accepted, which is enough to bring up the panel and hold the
    // continuation in pending.
    UserAgreementUtil::set_isUserAgreementRead(true);
    ::SdkManager& manager = Manager();
    int done = 0;
    manager.CheckInitUserAgreement(Location::EN, [&] { ++done; });
    EXPECT_EQ(done, 0);
    // Stops the test here if the panel was never shown, since the next line calls the stored
    // action.
    ASSERT_TRUE(panel.pending);
    panel.pending();
    EXPECT_EQ(done, 1);
    // Once agreed, later terms pass at once.
    manager.CheckGameTerms([&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST_F(SdkManager, WaitsForTheHostBeforeAMainlandInitSucceeds) {
    ::SdkManager& manager = Manager();
    manager.InitOwnSDK();
    manager.AndroidInit(nullptr);
    int done = 0;
    manager.CheckInitUserAgreement(Location::CN, [&] { ++done; });
    EXPECT_EQ(done, 0);
    // A snapshot taken before any frame runs: the Init request must already be out while done is
    // still 0. Each entry reads as class.method(arguments).
    const std::vector<std::string> calls = DesktopJavaHost::Calls();
    EXPECT_EQ(
        Count(calls, std::string(kBridgeClass) +
                         R"(.receive(Init, {"merchant_id":"1","app_id":"6500","server_id":"5656","app_key":""}))"),
        1);
    test::RunFrames(2);
    EXPECT_EQ(done, 1);
    // Calls() covers the whole test, so the 2 includes what the explicit InitOwnSDK call at the
    // top caused.
    EXPECT_EQ(Count(DesktopJavaHost::Calls(), std::string(kCommonClass) + ".init(OwnSDK)"), 2);
}

TEST_F(SdkManager, QuitsWhenTheHostAnswersStatusZero) {
    // Has to be set before the host answers Init. With status 0 the continuation must not run, and
    // the application is asked to exit instead.
    DesktopJavaHost::initStatus = 0;
    int done = 0;
    Manager().AndroidInit(nullptr);
    Manager().CheckInitUserAgreement(Location::CN, [&] { ++done; });
    test::RunFrames(2);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Application::requestedExitCode());
}

TEST_F(SdkManager, AnEmptyInitReplyKeepsTheBootWaiting) {
    DesktopJavaHost::SetReply(kBridgeClass, "receive", Variant(0));
    int done = 0;
    ::SdkManager& manager = Manager();
    manager.CheckInitUserAgreement(Location::CN, [&] { ++done; });
    // No frames run in this test; it hands each reply to the adapter itself, so done counts just
    // these calls. The empty reply neither throws nor continues the start.
    manager.PlatformSDK()->initCallBack("");
    EXPECT_EQ(done, 0);
    manager.PlatformSDK()->initCallBack(R"({"status":200})");
    manager.PlatformSDK()->initCallBack(R"({"status":200})");
    // The continuation stays set, so a later reply runs it again.
    EXPECT_EQ(done, 2);
    // An array is valid JSON but has no status field to read, so it must throw, unlike the empty
    // reply.
    EXPECT_THROW(manager.PlatformSDK()->initCallBack("[1]"), Error);
}

TEST_F(SdkManager, SdkMessagesOfTheJavaHostReachTheBridge) {
    New<SceneObject>("SdkBridge")->AddComponent<BridgeSdk>();
    const test::LogCapture log;
    // The first argument has to match the scene object's name. The message is queued, so nothing
    // may be logged until the next frame delivers it.
    java::SendMessage("SdkBridge", "Object2Engine", R"({"SdkCallAction":"OnPaid"})");
    EXPECT_THAT(log.text, Not(HasSubstr("OnPaid")));
    test::RunFrames(1);
    EXPECT_THAT(log.text, HasSubstr("No Function: OnPaid"));
}

TEST_F(SdkAdapters, BuildCompactJsonFromPairs) {
    EXPECT_EQ(CS_SdkBase::GetJsonObjectString(nullptr), "{}");
    // The array is read as key, value, key, value. The fifth item, "c", has no value after it and
    // is left out.
    EXPECT_EQ(CS_SdkBase::GetJsonObjectString(JArray::Of({"a", 1, "b", "x", "c"})), R"({"a":1,"b":"x"})");
    // A repeated key keeps its place and takes the later value, so "a" ends as true, and a null
    // key becomes the empty string.
    EXPECT_EQ(CS_SdkBase::GetJsonObjectString(JArray::Of({"a", 1, "a", true, nullptr, 2})), R"({"a":true,"":2})");
}

TEST_F(SdkAdapters, JapanKeepsTheFirstTermsContinuationAndRunsEach) {
    const auto object = New<SceneObject>("Sdk");
    const Ref<CS_SdkJp> adapter = object->AddComponent<CS_SdkJp>();
    int first = 0;
    int second = 0;
    // Kept in a named delegate so that it can be compared below with the one the adapter has
    // stored.
    const Delegate<void(bool)> one = [&](bool ok) { first += ok; };
    adapter->ShowGameTerms(one);
    adapter->ShowGameTerms([&](bool ok) { second += ok; });
    // Each lambda adds 1 only when it is called with true. The second continuation runs too,
    // although the adapter goes on storing the first.
    EXPECT_EQ(first + second, 2);
    EXPECT_TRUE(adapter->AgreedProtocol());
    EXPECT_TRUE(adapter->showTermsBackAction == one);
    EXPECT_THROW(adapter->Pay("{not json"), Error);
}

TEST_F(SdkAdapters, LogNoTokenKeyOrPassword) {
    // The secrets sit at two depths, the token at the top and the other two inside data. The
    // harmless msg field proves that a line was logged at all, so an adapter that logs nothing
    // fails too.
    const std::string secret = R"({"msg":"ok","token":"t0k3n","data":{"app_key":"k3y","password":"pa55"}})";
    const Ref<SceneObject> object = New<SceneObject>("adapters");
    const Ref<CS_SdkCn> cn = object->AddComponent<CS_SdkCn>();
    const Ref<CS_SdkJp> jp = object->AddComponent<CS_SdkJp>();
    const Ref<CS_SdkTw_XY> xy = object->AddComponent<CS_SdkTw_XY>();
    const Ref<CS_SdkEn> en = object->AddComponent<CS_SdkEn>();
    const std::vector<std::pair<const char*, std::function<void()>>> lines = {
        {"CN init reply", [&] { cn->initCallBack(secret); }},
        {"CN web container", [&] { cn->OpenWebContainer("", secret, false, false); }},
        {"CN customer service", [&] { cn->ShowCustomeServiceWithRoleId("", secret, false, false); }},
        {"JP init reply", [&] { jp->initCallBack(secret); }},
        {"JP terms reply", [&] { jp->showGameTermsCallBack(secret); }},
        {"JP request", [&] { jp->CreateRoleWithRoleName(secret); }},
        {"TW_XY init reply", [&] { xy->initCallBack(secret); }},
        {"TW_XY terms reply", [&] { xy->showGameTermsCallBack(secret); }},
        {"EN init reply", [&] { en->initCallBack(secret); }},
        {"EN payment", [&] { en->Pay(secret); }},
        {"EN share", [&] { en->Share(secret); }},
        {"EN login", [&] { en->LoginWithPlatform(secret); }},
        {"EN account binding", [&] { en->BindSocialAccount(secret); }},
        {"EN mail", [&] { en->SendRecipientsCustomeService(secret); }},
    };
    for (const auto& [what, log] : lines) {
        SCOPED_TRACE(what);
        // A fresh capture for each entry ties a leaked value to the one call named in the trace.
        const test::LogCapture capture;
        log();
        EXPECT_THAT(capture.text, HasSubstr("\"msg\":\"ok\""));
        for (const char* hidden : {"t0k3n", "k3y", "pa55"})
            EXPECT_THAT(capture.text, Not(HasSubstr(hidden)));
    }
    Object::DestroyImmediate(object);
}

TEST_F(SdkCommon, AsksForTheDeviceIdUntilThereIsOne) {
    DesktopJavaHost::SetReply(kCommonClass, "getUniqueId", Variant(""));
    EXPECT_EQ(DeviceUniqueIdTool::GetDeviceUniqueIdString(), "");
    EXPECT_EQ(DeviceUniqueIdTool::GetDeviceUniqueIdString(), "");
    // An empty answer is not kept, so both queries went to Java.
    EXPECT_EQ(Count(DesktopJavaHost::Calls(), "getUniqueId"), 2);
    DesktopJavaHost::SetReply(kCommonClass, "getUniqueId", Variant("id-7"));
    const test::LogCapture log;
    EXPECT_EQ(DeviceUniqueIdTool::GetDeviceUniqueIdString(), "id-7");
    EXPECT_EQ(DeviceUniqueIdTool::GetDeviceUniqueIdString(), "id-7");
    // The first query after the new reply makes the third call; the second is served from the
    // stored id, so the count stays at 3.
    EXPECT_EQ(Count(DesktopJavaHost::Calls(), "getUniqueId"), 3);
    EXPECT_EQ(Count({log.text}, "获取到设备ID:id-7"), 1);
}

TEST_F(SdkCommon, AFailedDeviceIdQueryReachesTheCaller) {
    DesktopJavaHost::SetFailure(kCommonClass, "getUniqueId", "java.lang.SecurityException: denied");
    EXPECT_THROW(DeviceUniqueIdTool::GetDeviceUniqueIdString(), JavaException);
    // Clears the set failure, so the next query reaches a working host. The failed one must have
    // stored nothing, or this query could not return a fresh id of 32 characters.
    DesktopJavaHost::Reset();
    EXPECT_EQ(DeviceUniqueIdTool::GetDeviceUniqueIdString().size(), 32u);
}

TEST_F(SdkCommon, CallsTheCommonClass) {
    ::SdkManager& manager = Manager();
    manager.InitOwnSDK();
    CS_SdkCommon& common = *manager.SdkCommon();
    EXPECT_EQ(common.gameObject().name(), "OwnSDK");
    // The emoji takes four bytes in UTF-8 and a surrogate pair in Java, so this checks the
    // conversion as well as the call.
    common.CopyText("\xF0\x9F\x98\x80 copied");
    EXPECT_EQ(DesktopJavaHost::clipboard(), "\xF0\x9F\x98\x80 copied");
    EXPECT_FALSE(common.checkEmulator());
    EXPECT_TRUE(common.CheckPushNotificationsPermitted());
    bool ran = false;
    common.CheckATDeeplinkAction([&](std::string) { ran = true; });
    EXPECT_FALSE(ran);
    DesktopJavaHost::RemoveClass(kCommonClass);
    // This component is created after the class was removed, and a call through it throws instead
    // of answering false.
    const auto other = New<SceneObject>("Other")->AddComponent<CS_SdkCommon>();
    EXPECT_THROW(other->checkEmulator(), NullError);
}

class FailingReviews final : public device::ReviewClient {
public:
    // Fails the first step within the call. The launch step would succeed, so the logged error can
    // only come from the request.
    void RequestReviewFlow(Done done) override { done({.error = "PLAY_STORE_NOT_FOUND"}); }
    void LaunchReviewFlow(const std::shared_ptr<void>&, Done done) override { done({}); }
};

TEST_F(SdkCommon, StoreReviewAnswersTrueWhateverTheOutcome) {
    device::Install(std::make_unique<FailingReviews>());
    ::SdkManager& manager = Manager();
    manager.InitOwnSDK();
    const test::LogCapture failed;
    // The result is true before the outcome is known; success or failure shows only in the log
    // once frames have run.
    EXPECT_TRUE(manager.SdkCommon()->RequestStoreReview());
    test::RunFrames(2);
    EXPECT_THAT(failed.text, HasSubstr("无法打开评论::ErrorCode:::PLAY_STORE_NOT_FOUND"));
    device::Install(std::unique_ptr<device::ReviewClient>());
    const test::LogCapture passed;
    EXPECT_TRUE(manager.SdkCommon()->RequestStoreReview());
    test::RunFrames(3);
    EXPECT_THAT(passed.text, HasSubstr("成功打开评论"));
}

} // namespace
