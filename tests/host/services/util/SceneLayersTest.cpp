/*
 * Checks that looking up a scene layer by name gives its index, or -1 and a log line when the
 * layer is not declared.
 */
#include "host/services/util/SceneLayers.h"

#include "support/TestSupport.h"

namespace {

TEST(SceneLayers, AMissingLayerIsReportedOnceAName) {
    const test::LogCapture log;
    EXPECT_EQ(scenelayers::Required("Default"), 0);
    EXPECT_EQ(log.text, "");
    // The second round must return -1 again for both names but add nothing to the log.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(scenelayers::Required("Nowhere"), -1);
        EXPECT_EQ(scenelayers::Required("Elsewhere"), -1);
    }
    EXPECT_EQ(log.text, "the layer \"Nowhere\" is not declared in the setting \"layers\"; objects meant for it stay on "
                        "their own layer\nthe layer \"Elsewhere\" is not declared in the setting \"layers\"; objects "
                        "meant for it stay on their own layer\n");
}

} // namespace
