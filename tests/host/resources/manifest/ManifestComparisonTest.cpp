#include "host/resources/manifest/ManifestComparison.h"
#include "core/File.h"
#include "support/TestSupport.h"

using QxManifest = ManifestTool::QxManifest;
using ResInfo = ManifestTool::ResInfo;

namespace {

Ref<ResInfo> Entry(const std::string& url, const std::string& md5, int step = 0) {
    const auto entry = New<ResInfo>(true);
    entry->Name = entry->URL = url;
    entry->MD5 = md5;
    entry->Step = step;
    return entry;
}

// Sliced with no time to spare, the comparison still gives what the whole one gives, in the same order.
TEST(RemoteComparison, SlicedGivesTheWholeComparisonInOrder) {
    const std::string root = test::ScratchFolder() + "/store/";
    const auto local = New<QxManifest>();
    local->fullPath = root + "Manifest.txt";
    local->parentDirPath = root;
    local->CreateSimple();
    const auto package = New<QxManifest>();
    package->CreateSimple();
    const auto remote = New<QxManifest>();
    remote->CreateSimple();
    for (int index = 0; index < 500; ++index) {
        const std::string url = "f" + std::to_string(index);
        remote->AddResInfo(*Entry(url, "m"));
        switch (index % 5) {
        case 0: // stored, the same
            file::WriteAtomically(root + url, "x");
            local->AddResInfo(*Entry(url, "m"));
            break;
        case 1: // another step
            file::WriteAtomically(root + url, "x");
            local->AddResInfo(*Entry(url, "m", 1));
            break;
        case 2: // recorded, the file gone, the package holds it
            local->AddResInfo(*Entry(url, "m"));
            package->AddResInfo(*Entry(url, "m"));
            break;
        case 3: // recorded, the file gone
            local->AddResInfo(*Entry(url, "m"));
            break;
        default: // missing
            break;
        }
    }
    std::vector<std::string> whole;
    for (const Ref<ResInfo>& entry : local->CompareRemote(*remote, package))
        whole.push_back(entry->URL);
    ASSERT_EQ(whole.size(), 300u);

    manifest::RemoteComparison comparison(local, *remote, package);
    std::vector<std::string> sliced;
    int slices = 1;
    while (!comparison.Step(std::chrono::microseconds(0), [&](ResInfo& entry) { sliced.push_back(entry.URL); }))
        ++slices;
    EXPECT_EQ(sliced, whole);
    EXPECT_GT(slices, 1);
}

} // namespace
