#pragma once

#include <algorithm>
#include <array>
#include <atomic>

#include "core/Delegate.h"

/// Where the replacement of one operation, with all its overloads, is kept.
struct PatchSlot {
    /// One load, from any thread.
    bool IsPatched() const { return m_patched.load(std::memory_order_relaxed); }

    /// Replaces `owner`'s earlier patch. Among several owners the latest patch runs.
    void Install(const void* owner, Ref<Callable> replacement);
    void Uninstall(const void* owner);
    static void UninstallAll(const void* owner);

    /// What runs in place of the body now: nothing on a worker thread or when the built-in body was asked for.
    /// The replacement stays valid until the frame ends.
    Callable* Enter();

    /// Asks that the call which follows run the built-in body. That body's hook withdraws the request.
    void RequestBuiltin(bool requested);
    bool IsBuiltinRequested() const { return m_builtinRequested; }

    /// The body of the constructor whose patch is running.
    Callable* constructorBody = nullptr;

private:
    void Select();

    std::atomic<bool> m_patched = false;
    bool m_builtinRequested = false;
    Callable* m_replacement = nullptr;
};

namespace patch {

template <size_t N>
struct Name {
    constexpr Name(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

template <class Class, Name Operation>
constinit inline PatchSlot slot{};

/// Marks an `Out` or `InOut` argument of a hook.
template <class T, bool PassedIn>
struct Output {
    T& value;
};

template <class T>
Output<T, false> AsOut(T& value) {
    return {value};
}

template <class T>
Output<T, true> AsInOut(T& value) {
    return {value};
}

/// The object that a member routine keeps.
template <class T>
const RefCounted* OwnerOf(const T* self) {
    if constexpr (codec::Referred<T>)
        return dynamic_cast<const RefCounted*>(self);
    return nullptr;
}

/// Gathers the arguments and the expected results of one call to a replacement.
class Call {
public:
    Call();
    ~Call();

    template <class T>
    void Add(const T& argument) {
        m_arguments.emplace_back(argument);
    }
    void Add(const VarArgs& arguments);

    /// A struct's `this`: the replacement's changes to it are kept.
    template <class T>
        requires(!codec::Referred<T>)
    void Add(T* const& self) {
        Add(*self);
        static_cast<Box*>(m_arguments.back().object())->shared = true;
    }

    template <class T, bool PassedIn>
    void Add(const Output<T, PassedIn>& output) {
        if (PassedIn)
            Add(output.value);
        Expect(valueTypeOf<T>);
    }

    void Expect(const ValueType& type);
    void Run(Callable& replacement);
    const Variant& NextResult();

    template <class T>
    void Finish(const T&) {}

    template <class T>
        requires(!codec::Referred<T> && !std::is_const_v<T>)
    void Finish(T* const& self) {
        *self = m_arguments[0].As<T>();
    }

    template <class T, bool PassedIn>
    void Finish(const Output<T, PassedIn>& output) {
        output.value = NextResult().As<T>();
    }

private:
    std::vector<Variant> m_arguments;
    std::vector<CallResult> m_results;
    size_t m_nextResult = 0;
};

/// A result that is a reference or a view needs something to refer to, which lives until the frame ends.
template <class R>
R Result(const Variant& result) {
    using Value = std::remove_cvref_t<R>;
    if constexpr (std::is_reference_v<R> || std::same_as<R, std::string_view> || std::same_as<R, ByteView>) {
        const auto kept = New<Boxed<Variant>>(result);
        lifetime::KeepUntilFrameEnd(*kept);
        if constexpr (codec::Referred<Value> || !std::is_reference_v<R>) {
            return kept->value.As<Value>();
        } else {
            const auto value = New<Boxed<Value>>(result.As<Value>());
            lifetime::KeepUntilFrameEnd(*value);
            return value->value;
        }
    } else {
        return result.As<R>();
    }
}

template <class R, class... Args>
[[gnu::cold, gnu::noinline]] R Run(Callable& replacement, const Args&... arguments) {
    Call call;
    if constexpr (!std::is_void_v<R>)
        call.Expect(valueTypeOf<std::remove_cvref_t<R>>);
    (call.Add(arguments), ...);
    call.Run(replacement);
    if constexpr (std::is_void_v<R>) {
        (call.Finish(arguments), ...);
    } else {
        const Variant& result = call.NextResult();
        (call.Finish(arguments), ...);
        return Result<R>(result);
    }
}

/// Runs a constructor's replacement, during which its `builtin` runs `body`.
template <class Signature, class Body, class... Args>
[[gnu::cold, gnu::noinline]] void RunConstructor(PatchSlot& slot, Callable& replacement, const Body& body,
                                                 const Args&... arguments) {
    struct Restore {
        PatchSlot& slot;
        Callable* outer;
        ~Restore() { slot.constructorBody = outer; }
    };
    const Delegate<Signature> builtin = body;
    const Restore restore{slot, std::exchange(slot.constructorBody, builtin.shared().get())};
    Run<void>(replacement, arguments...);
}

} // namespace patch

/// The replacement to run in place of an operation, or null.
#define PATCH_REPLACEMENT(slot) (__builtin_expect((slot).IsPatched(), 0) ? (slot).Enter() : nullptr)

/// Lets a script replace the operation that begins with it. The build puts one into every host operation; write
/// it by hand only in a class template: `PATCH_HOOK(EventListener, "Invoke", void, this, value);`.
#define PATCH_HOOK(Class, name, Result, ...)                                                                           \
    if (Callable* const replacement_ = PATCH_REPLACEMENT((::patch::slot<Class, name>)))                                \
    return ::patch::Run<Result>(*replacement_ __VA_OPT__(, ) __VA_ARGS__)
