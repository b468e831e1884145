#pragma once

#include <atomic>
#include <mutex>

#include "core/Patch.h"

/// Base of a manager without a scene presence: `class Clock : public Singleton<Clock>`. The instance is made on
/// first use and lives until the process ends.
template <class T>
class Singleton : public RefCounted {
public:
    /// May be called from any thread. When the constructor throws, the next call tries again.
    PROPERTY static T& Ins() {
        PATCH_HOOK(Singleton, "get_Ins", T&);
        if (T* instance = s_published.load(std::memory_order_acquire))
            return *instance;
        const std::lock_guard lock(_lock);
        if (!_instance) {
            _instance = New<T>();
            s_published.store(_instance.get(), std::memory_order_release);
        }
        return *_instance;
    }

    /// The instance if it exists; never creates it.
    PROPERTY static Ref<T> PeekIns() {
        PATCH_HOOK(Singleton, "get_PeekIns", Ref<T>);
        return s_published.load(std::memory_order_acquire);
    }

private:
    static inline Ref<T> _instance;
    static inline std::atomic<T*> s_published = nullptr;
    /// Recursive, so that a patched constructor that asks for the instance cannot hang the game.
    static inline std::recursive_mutex _lock;
};
