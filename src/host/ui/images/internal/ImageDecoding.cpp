#include "host/ui/images/internal/ImageDecoding.h"

#include "core/WorkerPool.h"

namespace imagedecoding {

void Post(std::function<void()> job) {
    // One thread: images arrive one at a time, and each decode is a long step of its own.
    static WorkerPool decoder(1);
    decoder.Post(std::move(job));
}

std::shared_ptr<Result> Decode(Bytes file, uint64_t maxPixels) {
    auto result = std::make_shared<Result>();
    Post([result, file = std::move(file), maxPixels] {
        try {
            result->pixels = image::Decode(file, maxPixels);
        } catch (const std::exception& error) {
            result->problem = error.what();
        }
        result->done.store(true, std::memory_order_release);
    });
    return result;
}

} // namespace imagedecoding
