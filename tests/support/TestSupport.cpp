#include "support/TestSupport.h"

#include <chrono>
#include <thread>

#include "engine/scene/Frame.h"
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        frame::Run(seconds);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace test

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const ScratchRun run(LaunchOptions::Device::None);
    return RUN_ALL_TESTS();
}
