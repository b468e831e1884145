#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Error.h"
#include "core/Markers.h"

struct TypeInfo;
class RefCounted;

namespace lifetime {

/// What weak references to one object share.
class WeakAnchor;

WeakAnchor* RetainAnchor(const RefCounted* object);
WeakAnchor* RetainAnchor(WeakAnchor* anchor);
void ReleaseAnchor(WeakAnchor* anchor);
/// The anchored object with one more count, or null once it has been freed.
RefCounted* RetainTarget(WeakAnchor* anchor);

[[noreturn]] void ThrowUnusable(const RefCounted* object);

/// Brackets a call into a script. A script can drop the last reference to an object that the native
/// callers beneath it are still using, so objects older than the call are kept until `FreeDeferred`.
class ScriptCall {
public:
    ScriptCall() : m_outer(std::exchange(s_innermost, ++s_clock)) {}
    ~ScriptCall() { s_innermost = m_outer; }
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

    static bool InProgress() { return s_innermost != 0; }

private:
    friend class ::RefCounted;
    static constinit inline thread_local uint64_t s_clock = 0;
    static constinit inline thread_local uint64_t s_innermost = 0;
    uint64_t m_outer;
};

/// Holds a count on `object` until the next `FreeDeferred`. Main thread only.
void KeepUntilFrameEnd(const RefCounted& object);

/// Frees the objects that scripts let go of. The frame loop calls it; it does nothing inside a script call.
void FreeDeferred();

/// How many counted objects exist.
int64_t LiveCount();

/// Starts noting each counted object made from now on, forgetting those noted before, so that `Census` can say
/// what of them is still alive. For leak hunts: while it runs, making and freeing an object takes a lock.
void StartCensus();
/// The noted objects that are still alive, counted by C++ class, the most numerous first.
std::vector<std::pair<std::string, int64_t>> Census();

/// Called for an object that goes away while references remain, as when its constructor throws.
extern void (*onAbandoned)(const RefCounted* object);

} // namespace lifetime

/// Base of every object that is shared by reference. Create one with `New<T>()` and hold it by `Ref<T>`.
/// It must be the first base of a class. Counting is thread-safe; the object's members are not.
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    /// The most derived class that has type information.
    virtual const TypeInfo& GetType() const;
    virtual std::string ToString() const;
    /// Identity, unless a class stands for a value that two objects can share.
    virtual bool SameAs(const RefCounted& other) const { return this == &other; }
    /// Runs after a scene, the JSON mapper or a copy has filled the serialized fields.
    virtual void OnAfterDeserialize() {}

    /// False once only the husk of a destroyed object is left.
    bool IsAlive() const { return !m_destroyed; }

    void AddReference() const { m_count.fetch_add(1, std::memory_order_relaxed); }
    void RemoveReference() const {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Free();
    }
    int32_t ReferenceCount() const { return m_count.load(std::memory_order_relaxed); }

protected:
    RefCounted();

    /// Leaves a husk: references to it test false, and using one is an error.
    void MarkDestroyed() { m_destroyed = true; }
    /// Resets every field that holds references or callbacks, which is what breaks a husk's cycles.
    void DropReferences();
    /// Opts out of `lifetime::ScriptCall`, for a class that keeps itself alive while it calls a script.
    void FreeWithoutDelay() { m_birth = UINT64_MAX; }

private:
    friend lifetime::WeakAnchor* lifetime::RetainAnchor(const RefCounted*);
    friend RefCounted* lifetime::RetainTarget(lifetime::WeakAnchor*);

    void Free() const;

    mutable std::atomic<int32_t> m_count = 1;
    bool m_destroyed = false;
    uint64_t m_birth;
    mutable std::atomic<lifetime::WeakAnchor*> m_anchor = nullptr;
};

/// A counted reference. It tests false when empty or when its object was destroyed, and `->` and `*` then
/// throw `NullError`. `T` may be incomplete wherever the object is not used.
template <class T>
class Ref {
public:
    using Target = T;

    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object) { Retain(); }
    Ref(const Ref& other) : m_object(other.m_object) { Retain(); }
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    template <class U>
        requires(!std::same_as<U, T> && (std::same_as<T, RefCounted> || std::convertible_to<U*, T*>))
    Ref(const Ref<U>& other) : m_object(other.counted()) {
        Retain();
    }

    ~Ref() {
        if (m_object)
            m_object->RemoveReference();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a count that the caller owns. `object` must be a `T`.
    static Ref Adopt(RefCounted* object) {
        Ref ref;
        ref.m_object = object;
        return ref;
    }

    /// Shares an object that the caller knows to be a `T`.
    static Ref Unchecked(RefCounted* object) {
        Ref ref = Adopt(object);
        ref.Retain();
        return ref;
    }

    explicit operator bool() const { return m_object && m_object->IsAlive(); }
    T* operator->() const { return static_cast<T*>(Usable()); }
    T& operator*() const { return *static_cast<T*>(Usable()); }

    /// The object, even when destroyed; null when empty.
    T* get() const { return static_cast<T*>(m_object); }
    RefCounted* counted() const { return m_object; }

    /// Comparisons are by identity: a reference to a destroyed object does not equal `nullptr`.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_object == other.counted();
    }
    bool operator==(const RefCounted* other) const { return m_object == other; }

private:
    void Retain() const {
        if (m_object)
            m_object->AddReference();
    }

    RefCounted* Usable() const {
        if (!*this) [[unlikely]]
            lifetime::ThrowUnusable(m_object);
        return m_object;
    }

    RefCounted* m_object = nullptr;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

/// The same object as a `T`; empty when it is not one.
template <class T, class U>
Ref<T> Cast(const Ref<U>& ref) {
    return dynamic_cast<T*>(ref.counted());
}

/// A reference that does not keep its object. It tests and throws like `Ref`.
template <class T>
class Weak {
public:
    using Target = T;

    constexpr Weak() = default;
    constexpr Weak(std::nullptr_t) {}
    Weak(T* object) : m_anchor(lifetime::RetainAnchor(static_cast<const RefCounted*>(object))) {}
    template <class U>
        requires(std::same_as<U, T> || std::convertible_to<U*, T*>)
    Weak(const Ref<U>& ref) : m_anchor(lifetime::RetainAnchor(ref.counted())) {}
    Weak(const Weak& other) : m_anchor(lifetime::RetainAnchor(other.m_anchor)) {}
    Weak(Weak&& other) noexcept : m_anchor(std::exchange(other.m_anchor, nullptr)) {}
    ~Weak() { lifetime::ReleaseAnchor(m_anchor); }

    Weak& operator=(Weak other) noexcept {
        std::swap(m_anchor, other.m_anchor);
        return *this;
    }

    /// Empty once the object has been freed. May be called from any thread.
    Ref<T> Lock() const { return Ref<T>::Adopt(lifetime::RetainTarget(m_anchor)); }

    explicit operator bool() const { return static_cast<bool>(Lock()); }
    Ref<T> operator->() const { return Lock(); }

private:
    lifetime::WeakAnchor* m_anchor = nullptr;
};

template <class T>
struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.counted()); }
};
