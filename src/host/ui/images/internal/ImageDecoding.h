#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Image.h"

/// Image files decoded off the main thread, so that no frame waits for one.
namespace imagedecoding {

/// What the decoding thread made of one file. Touch the rest only once `done` is set.
struct Result {
    std::atomic<bool> done = false;
    std::optional<image::Pixels> pixels;
    /// Why there are no pixels.
    std::string problem;
};

/// Decodes `file` on the decoding thread, refusing an image of more than `maxPixels` pixels.
std::shared_ptr<Result> Decode(Bytes file, uint64_t maxPixels);

/// Runs `job` on the decoding thread after the files posted before it.
void Post(std::function<void()> job);

} // namespace imagedecoding
