#include "support/TestSupport.h"

#include <chrono>
#include <thread>

#include "core/File.h"
#include "engine/android/DesktopJavaHost.h"
#include "engine/android/JavaHost.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "host/services/config/ConfigManager.h"
#include "support/Jvm.h"
#include "support/ScratchRun.h"

namespace test {

const std::string& ScratchFolder() {
    return ScratchRun::folder;
}

void RunFrames(int count, double seconds) {
    for (int frame = 0; frame < count; ++frame)
        frame::Run(seconds);
}

bool RunUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1) * MORVANE_TIME_SCALE;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        frame::Run(seconds);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace test

namespace {

/// Tests that run in one process share nothing: each ends with the objects and the clock settings it began with, with
/// no work posted for the next frame, no exit requested, no configuration loaded, empty package and data folders, and
/// the desktop Java host as it starts; the main thread leaves the Java virtual machine.
class Isolation : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        m_timeScale = Time::timeScale();
        m_fixedDeltaTime = Time::fixedDeltaTime();
        m_maximumDeltaTime = Time::maximumDeltaTime();
        m_roots.clear();
        for (const Ref<SceneObject>& root : SceneManager::AllRoots())
            m_roots.emplace_back(root);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // Destroy callbacks can create more objects, though not for ever.
        constexpr int kMaxRounds = 8;
        for (int round = 0; round < kMaxRounds; ++round) {
            for (const Ref<SceneObject>& root : SceneManager::AllRoots()) {
                if (std::ranges::find(m_roots, root) == m_roots.end())
                    Object::DestroyImmediate(root);
            }
        }
        Time::set_timeScale(m_timeScale);
        Time::set_fixedDeltaTime(m_fixedDeltaTime);
        Time::set_maximumDeltaTime(m_maximumDeltaTime);
        frame::DiscardPosted();
        Application::ForgetExitRequest();
        ConfigManager::LocalInstance = nullptr;
        ConfigManager::NetInstance = nullptr;
        for (const std::string& folder :
             {Application::launch.packagePath, Application::launch.dataPath, Application::temporaryCachePath()}) {
            file::RemoveAll(folder);
            file::CreateDirectories(folder);
        }
        java::Install(nullptr);
        DesktopJavaHost::Reset();
        test::LeaveJvm();
    }

private:
    std::vector<Ref<SceneObject>> m_roots;
    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = 0.0f;
    float m_maximumDeltaTime = 0.0f;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const ScratchRun run(LaunchOptions::Device::None);
    testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return RUN_ALL_TESTS();
}
