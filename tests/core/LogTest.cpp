/*
 * Compares what reaches stderr with what a listener hears for the same messages.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

TEST(Log, PrintsWithoutColourTagsAndGivesListenersTheOriginal) {
    const std::string tagged = "<color=#F00>a <color=cyan>b</color></color> <b> 1 < 2";
    std::vector<std::string> heard;
    testing::internal::CaptureStderr();
    {
        const logging::Listener listener([&](logging::Severity, std::string_view message) {
            heard.emplace_back(message);
            // Logging inside a listener prints but does not call it again, and "later" comes after
            // its scope, so it hears one message.
            logging::Info("echo");
        });
        logging::Warning(tagged);
    }
    logging::Error("later");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] a b <b> 1 < 2\n[info] echo\n[error] later\n");
    EXPECT_EQ(heard, std::vector{tagged});
}
