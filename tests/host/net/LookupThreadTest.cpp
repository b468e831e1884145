/*
 * Checks what a host name lookup hands to its callback. The fixture replaces dns::resolver with a
 * lambda that answers by host name and holds "slow" back until Release(). Request() and Client()
 * both write their outcomes to the shared results list, which the tests read after running frames,
 * because only address texts are answered within the call. Two tests without the fixture cover the
 * address text checks and the family pattern.
 */
#include <future>

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/sockets/Dns.h"
#include "host/net/NetworkManager.h"
#include "host/net/NetworkTool.h"
#include "support/TestSupport.h"

using testing::ElementsAre;
using testing::StartsWith;

namespace {

/// Name lookups against a resolver whose answer to "slow" comes when the test lets it.
class LookupThread : public testing::Test {
protected:
    LookupThread() {
        m_object->AddComponent<NetworkManager>();
        // A host without a branch of its own, and "slow" once released, ends in the last return
        // with the error "unknown"; "bare" gets neither an address nor an error.
        dns::resolver = [released = m_release.get_future().share()](const std::string& host) -> dns::Answer {
            if (host == "slow")
                released.wait();
            if (host == "four" || host == "six")
                return {{{host == "six" ? "2001:db8::1" : "10.0.0.1"}, {"10.0.0.2"}}, std::nullopt};
            return {{}, host == "bare" ? std::nullopt : std::optional<std::string>("unknown")};
        };
    }

    ~LookupThread() override { Release(); }

    // Assigning a new promise abandons the old one, which makes the shared future ready with a
    // broken-promise error that wait() does not throw. The new promise has no tie to the resolver,
    // so a second call changes nothing.
    void Release() { m_release = {}; }

    Ref<Coroutine> Request(const std::string& host, float timeout = 1e9f) {
        const auto record = [this](bool isIPv6, std::optional<std::string> ip, std::optional<std::string> error) {
            results.push_back(text::Format("{0} {1} {2}", isIPv6 ? 6 : 4, ip.value_or("-"), error.value_or("-")));
        };
        return NetworkTool::RequestIPByHost(host, record, timeout);
    }

    Ref<TcpClient> Client() {
        return New<TcpClient>("game", 4, 0, [this](const Ref<SocketMessage>& message) {
            results.emplace_back(AsText(message->data).substr(0, message->count));
        });
    }

    std::string NextResult() {
        EXPECT_TRUE(test::RunUntil([this] { return !results.empty(); }));
        // Takes the oldest result and drops the others; at(0) throws if the wait ended without
        // one.
        return std::exchange(results, {}).at(0);
    }

    std::vector<std::string> results;

private:
    Ref<SceneObject> m_object = New<SceneObject>("hub");
    std::promise<void> m_release;
};

TEST(NetworkTool, TellsAddressTextsApart) {
    for (const char* text : {"192.168.001.010", "0.0.0.0"})
        EXPECT_TRUE(NetworkTool::IsIPV4(text) && !NetworkTool::IsIPV6(text)) << text;
    for (const char* text : {"::1", "fe80::1%wlan0", " 2001:db8::1 ", "::ffff:1.2.3.4", "1:2:3:4:5:6:7:8"})
        EXPECT_TRUE(NetworkTool::IsIPV6(text) && !NetworkTool::IsIPV4(text)) << text;
    for (const char* text : {"256.1.1.1", "1.2.3", "1::2::3", "example.org", ""})
        EXPECT_FALSE(NetworkTool::IsIPV4(text) || NetworkTool::IsIPV6(text)) << text;
}

TEST(NetworkTool, AMalformedPatternLeavesTheFamilyAlone) {
    const test::LogCapture log;
    const std::string pattern = NetworkTool::IPV4MatchStr();
    NetworkTool::set_IPV4MatchStr("(");
    AddressFamily family = AddressFamily::InterNetwork;
    // A parse that succeeded would turn the family to IPv6 for this text. The pattern is shared
    // state, so it goes back before the checks.
    NetworkTool::ParseAddressFamily("::1", family);
    NetworkTool::set_IPV4MatchStr(pattern);
    EXPECT_EQ(family, AddressFamily::InterNetwork);
    EXPECT_THAT(log.text, StartsWith("ParseAddressFamily error:"));
}

TEST_F(LookupThread, ReportsEachKindOfAnswer) {
    EXPECT_FALSE(Request("::1"));
    EXPECT_THAT(std::exchange(results, {}), ElementsAre("6 ::1 -"));
    for (const auto& [host, expected] : {std::pair{"four", "4 10.0.0.1 -"},
                                         {"six", "6 2001:db8::1 -"},
                                         {"bare", "4 - -"},
                                         {"other", "4 - end parse dns error\nunknown"},
                                         {"", "4 - parse dns error\nThe host is missing"}}) {
        Request(host);
        EXPECT_EQ(NextResult(), expected);
    }
    std::optional<std::string> ip;
    EXPECT_TRUE(NetworkTool::ParseIPByHost("four", ip) && ip == "10.0.0.1");
    EXPECT_FALSE(NetworkTool::ParseIPByHost("bare", ip) || ip);
}

TEST_F(LookupThread, ATimeOutOrAStopIsFinal) {
    Request("slow", 0.05f);
    NetworkTool::StopNetCoroutine(Request("four"));
    test::RunFrames(2);
    EXPECT_THAT(results, ElementsAre());
    test::RunFrames(1);
    // The held answer can arrive only now, after the time-out was reported, and must add no second
    // result.
    Release();
    test::RunFrames(50);
    EXPECT_THAT(results, ElementsAre("4 - parse dns timeout"));
}

TEST_F(LookupThread, OnlyTheLatestAttemptOfAClientReports) {
    const Ref<TcpClient> client = Client();
    client->BeginConnect("slow", 1);
    client->BeginConnect("bare", 1);
    EXPECT_EQ(NextResult(), "parse host failed:bare");
    // Frees the superseded "slow" attempt, whose answer must appear neither as the next result nor
    // in the final empty list.
    Release();
    client->BeginConnect("other", 1);
    EXPECT_EQ(NextResult(), "parse dns failed:other\nunknown");
    test::RunFrames(50);
    EXPECT_THAT(results, ElementsAre());
}

} // namespace
