#pragma once

#include "engine/graphics/CommandBuffer.h"

/// Names a stretch of a command buffer's work. It counts the scopes that were recorded under it.
class ProfilingSampler final : public RefCounted {
public:
    explicit ProfilingSampler(const std::string& samplerName) : name(samplerName) {}

    READONLY std::string name;
    READONLY int sampleCount = 0;
};

/// Marks the work that is recorded while it lives.
class NATIVE_ONLY ProfilingScope {
public:
    ProfilingScope(CommandBuffer& /*cmd*/, ProfilingSampler* sampler) {
        if (sampler)
            ++sampler->sampleCount;
    }
    ProfilingScope(const ProfilingScope&) = delete;
    ProfilingScope& operator=(const ProfilingScope&) = delete;
};
