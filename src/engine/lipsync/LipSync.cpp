/*
 * Keeps analyzers in a table under numeric ids and runs sample buffers through them. Every call
 * except CopyFrame takes the one library lock, so even calls on different contexts wait for each
 * other. Initialize has to succeed before CreateContext hands out an id; ProcessFrame then looks
 * the analyzer up by that id and lets it write into the caller's frame.
 */
#include "engine/lipsync/LipSync.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/lipsync/internal/Analyzer.h"

namespace lipsync {

namespace {

struct Library {
    std::mutex lock;
    Result initialized = Result::NotInitialized;
    uint32_t nextId = 1;
    std::map<uint32_t, std::unique_ptr<Analyzer>> contexts;
};

Library& library() {
    static Library* instance = new Library; // the audio thread may outlive static destruction
    return *instance;
}

// The lock is held for the whole analysis, so DestroyContext cannot free the analyzer while it
// runs. On either error the frame is left as it was.
template <class Sample>
Result Process(uint32_t context, std::span<const Sample> samples, Frame& frame, bool stereo, float scale) {
    Library& lib = library();
    std::lock_guard lock(lib.lock);
    if (lib.initialized != Result::Success)
        return Result::NotInitialized;
    const auto found = lib.contexts.find(context);
    if (found == lib.contexts.end())
        return Result::InvalidContext;
    found->second->Process(samples, stereo, scale, frame);
    return Result::Success;
}

} // namespace

// Both arguments are only checked against their ranges and not kept; each context takes its own
// rate in CreateContext. A rejected call leaves an earlier success in force.
Result Initialize(int sampleRate, int bufferSize) {
    if (sampleRate < 1000 || sampleRate > 192000 || bufferSize < 1)
        return Result::InvalidArgument;
    std::lock_guard lock(library().lock);
    library().initialized = Result::Success;
    return Result::Success;
}

Result InitializationResult() {
    std::lock_guard lock(library().lock);
    return library().initialized;
}

uint32_t CreateContext(int sampleRate) {
    Library& lib = library();
    std::lock_guard lock(lib.lock);
    if (lib.initialized != Result::Success || sampleRate < 1000 || sampleRate > 192000)
        return 0;
    const uint32_t id = lib.nextId++;
    // 0 means no context, so the counter skips it when it wraps around after 4294967295.
    if (lib.nextId == 0)
        lib.nextId = 1;
    lib.contexts[id] = std::make_unique<Analyzer>(sampleRate);
    return id;
}

void DestroyContext(uint32_t context) {
    std::lock_guard lock(library().lock);
    library().contexts.erase(context);
}

Result SetSmoothing(uint32_t context, int amount) {
    std::lock_guard lock(library().lock);
    const auto found = library().contexts.find(context);
    if (found == library().contexts.end())
        return Result::InvalidContext;
    found->second->smoothing = amount < 0 ? 0 : (amount > 100 ? 100 : amount);
    return Result::Success;
}

int GetSmoothing(uint32_t context) {
    std::lock_guard lock(library().lock);
    const auto found = library().contexts.find(context);
    return found == library().contexts.end() ? -1 : found->second->smoothing;
}

Result ProcessFrame(uint32_t context, std::span<const float> samples, Frame& frame, bool stereo) {
    return Process(context, samples, frame, stereo, 1.0f);
}

// The scale brings 16-bit samples to the range of the float ones: -32768 becomes -1 and 16384
// becomes 0.5.
Result ProcessFrame(uint32_t context, std::span<const int16_t> samples, Frame& frame, bool stereo) {
    return Process(context, samples, frame, stereo, 1.0f / 32768.0f);
}

void CopyFrame(const Frame& from, Frame& to) {
    to = from;
}

} // namespace lipsync
