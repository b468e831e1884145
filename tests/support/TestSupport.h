#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Log.h"

// Each test runs in a process of its own, without graphics, after the `Startup` systems. The application's
// package and data folders are empty scratch folders.
namespace test {

/// A folder that is removed when the test ends.
const std::string& ScratchFolder();

void RunFrames(int count, double seconds = 0.02);

/// Runs frames until `condition` holds; false when that takes more than a minute of real time, stretched under an
/// emulator by the same factor as the scripts' deadlines.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 0.02);

/// Collects what is logged while it exists, a line an entry.
class LogCapture {
public:
    std::string text;

private:
    logging::Listener m_listener{[this](logging::Severity, std::string_view entry) { text.append(entry) += '\n'; }};
};

} // namespace test
