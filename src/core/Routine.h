#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "core/Variant.h"

/// Work that advances a step at a time: a C++ coroutine, or a Lua function run as a coroutine.
class Enumerator : public RefCounted {
public:
    /// Runs to the next yield. False at the end; an error of the body is thrown and ends it too.
    virtual bool MoveNext() = 0;

    const TypeInfo& GetType() const override;

    /// What the last step yielded.
    Variant current;
};

/// The result of an operation that spans frames. Nothing runs until `Behaviour::StartCoroutine` gets it.
///
/// In the body, `co_yield nullptr` waits a frame; a `YieldInstruction`, a running `Coroutine` or another `Routine`
/// is waited for. Take parameters by value: the caller's arguments are gone after the first step. A member routine
/// keeps its object.
class Routine {
public:
    using Shared = Enumerator;

    struct promise_type {
        promise_type() = default;
        template <class Self, class... Args>
            requires std::derived_from<std::remove_cvref_t<Self>, RefCounted>
        promise_type(Self& self, Args&...) : owner(const_cast<std::remove_cvref_t<Self>*>(&self)) {}

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Variant value) {
            yielded = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Ref<RefCounted> owner;
        std::shared_ptr<void> closure;
        Variant yielded;
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(std::nullptr_t) {}
    explicit Routine(Ref<Enumerator> steps) : m_shared(std::move(steps)) {}

    /// Runs a lambda that is a coroutine, keeping its captures, and `owner`, until the routine is gone.
    template <class Lambda>
    static Routine From(Lambda lambda, const RefCounted* owner = nullptr) {
        auto closure = std::make_shared<Lambda>(std::move(lambda));
        Routine routine = (*closure)();
        routine.Keep(std::move(closure), owner);
        return routine;
    }

    explicit operator bool() const { return static_cast<bool>(m_shared); }

    const Ref<Enumerator>& shared() const { return m_shared; }
    static Routine FromVariant(const Variant& value);
    static constexpr ValueType Describe() { return {.kind = ValueKind::Routine, .nullable = true}; }

private:
    void Keep(std::shared_ptr<void> closure, const RefCounted* owner) const;

    Ref<Enumerator> m_shared;
};
