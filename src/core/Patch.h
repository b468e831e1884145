#pragma once

#include <algorithm>
#include <array>
#include <atomic>

#include "core/Delegate.h"
#include "core/Thread.h"

/// Where the replacement of one operation, with all its overloads, is kept.
struct PatchSlot {
    /// One load, from any thread.
    bool IsPatched() const { return m_patched.load(std::memory_order_relaxed); }

    /// Replaces `owner`'s earlier patch. Among several owners the latest patch runs.
    void Install(const void* owner, Ref<Callable> replacement);
    void Uninstall(const void* owner);
    static void UninstallAll(const void* owner);

    /// What runs in place of the body now: nothing on a worker thread or when the built-in body was asked for.
    /// The replacement stays valid until the frame ends. Inline even where the hook's branch is cold, so that a
    /// patched call makes no call to find its replacement.
    [[gnu::always_inline]] Callable* Enter() {
        if (!thread::IsMain())
            return nullptr;
        if (!m_builtinRequested) [[likely]]
            return m_replacement;
        RequestBuiltin(false);
        return nullptr;
    }

    /// Asks that the call which follows run the built-in body. That body's hook withdraws the request.
    void RequestBuiltin(bool requested) {
        m_builtinRequested = requested;
        m_patched.store(requested || m_replacement, std::memory_order_relaxed);
    }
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
    static constexpr bool kPassedIn = PassedIn;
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

template <class T>
constexpr bool kIsOutput = false;

template <class T, bool PassedIn>
constexpr bool kIsOutput<Output<T, PassedIn>> = true;

template <class T>
concept PlainNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Whether an argument of a hook crosses as a `PlainValue`: a number, a flag, an object, or an output of a number.
template <class T>
constexpr bool IsPlain() {
    if constexpr (PlainNumber<T>)
        return true;
    else if constexpr (std::is_pointer_v<T>)
        return std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, RefCounted>;
    else if constexpr (kIsOutput<T>)
        return PlainNumber<std::remove_cvref_t<decltype(std::declval<T>().value)>>;
    else
        return std::derived_from<T, RefCounted>;
}

template <class T>
PlainValue ToPlain(const T& value) {
    if constexpr (std::same_as<T, bool>)
        return PlainValue::Flag(value);
    else if constexpr (std::floating_point<T>)
        return PlainValue::Number(value);
    else if constexpr (PlainNumber<T>)
        return PlainValue::Integer(static_cast<int64_t>(value));
    else if constexpr (std::is_pointer_v<T>)
        return PlainValue::Object(value);
    else
        return PlainValue::Object(&value);
}

template <class T>
T FromPlain(const PlainValue& value) {
    if constexpr (std::same_as<T, bool>)
        return value.flag;
    else if constexpr (std::floating_point<T>)
        return static_cast<T>(value.number);
    else
        return static_cast<T>(value.integer);
}

/// Runs a replacement with plain values where the callable can, as `Run` does with variants; false when not.
template <class R, class... Args>
bool RunPlain(Callable& replacement, std::remove_cv_t<R>* result, const Args&... arguments) {
    constexpr size_t kResults = !std::is_void_v<R> + (size_t{kIsOutput<Args>} + ... + 0);
    std::array<PlainValue, sizeof...(Args)> passed{};
    size_t count = 0;
    const auto pass = [&]<class T>(const T& argument) {
        if constexpr (!kIsOutput<T>)
            passed[count++] = ToPlain(argument);
        else if constexpr (T::kPassedIn)
            passed[count++] = ToPlain(argument.value);
    };
    (pass(arguments), ...);
    std::array<PlainResult, kResults> results{};
    size_t next = 0;
    if constexpr (!std::is_void_v<R>)
        results[next++].type = &valueTypeOf<std::remove_cv_t<R>>;
    const auto expect = [&]<class T>(const T& argument) {
        if constexpr (kIsOutput<T>)
            results[next++].type = &valueTypeOf<std::remove_cvref_t<decltype(argument.value)>>;
    };
    (expect(arguments), ...);
    if (!replacement.InvokePlain({passed.data(), count}, results))
        return false;
    next = 0;
    if constexpr (!std::is_void_v<R>)
        *result = FromPlain<std::remove_cv_t<R>>(results[next++].value);
    const auto finish = [&]<class T>(const T& argument) {
        if constexpr (kIsOutput<T>)
            argument.value = FromPlain<std::remove_cvref_t<decltype(argument.value)>>(results[next++].value);
    };
    (finish(arguments), ...);
    return true;
}

/// Runs a replacement with variants, which any callable and any values can use.
template <class R, class... Args>
[[gnu::cold, gnu::noinline]] R RunWithVariants(Callable& replacement, const Args&... arguments) {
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

/// What a hook runs in place of the body. Out of line, so that an unpatched call pays only for the test.
template <class R, class... Args>
[[gnu::noinline]] R Run(Callable& replacement, const Args&... arguments) {
    if constexpr ((IsPlain<Args>() && ...) && (std::is_void_v<R> || PlainNumber<R>)) {
        if constexpr (std::is_void_v<R>) {
            if (RunPlain<void>(replacement, nullptr, arguments...))
                return;
        } else {
            std::remove_cv_t<R> result{};
            if (RunPlain<R>(replacement, &result, arguments...))
                return result;
        }
    }
    return RunWithVariants<R>(replacement, arguments...);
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
