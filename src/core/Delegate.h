#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/Variant.h"

/// One result of a call: the caller names its type and the callee fills in the value.
struct CallResult {
    const ValueType* type;
    Variant value{};
};

/// A flag, a number or an object: what most calls pass, which crosses without a `Variant`.
struct PlainValue {
    enum class Kind : uint8_t { Bool, Integer, Number, Object };

    static PlainValue Flag(bool value) { return {.kind = Kind::Bool, .flag = value}; }
    static PlainValue Integer(int64_t value) { return {.kind = Kind::Integer, .integer = value}; }
    static PlainValue Number(double value) { return {.kind = Kind::Number, .number = value}; }
    /// Null stands for nil.
    static PlainValue Object(const RefCounted* value) { return {.kind = Kind::Object, .object = value}; }

    Kind kind = Kind::Object;
    union {
        bool flag;
        int64_t integer;
        double number;
        const RefCounted* object = nullptr;
    };
};

/// One result of a plain call, whose type is a flag's, an integer's or enumeration's, or a number's. The callee
/// gives a value of the kind that the type has.
struct PlainResult {
    const ValueType* type = nullptr;
    PlainValue value{};
};

/// Something that can be called with values: a Lua function, native code, or a list of those.
class Callable : public RefCounted {
public:
    virtual void Invoke(std::span<const Variant> arguments, std::span<CallResult> results) = 0;
    /// The same call with plain values, which spares the conversions. False, having done nothing, where this
    /// callable has no such path for them; the caller then uses `Invoke`.
    virtual bool InvokePlain(std::span<const PlainValue> arguments, std::span<PlainResult> results) {
        (void)arguments;
        (void)results;
        return false;
    }
    /// What native code expects its arguments to be; empty where any values will do.
    virtual std::span<const ValueType* const> parameterTypes() const { return {}; }
    /// A hash that `SameAs` agrees with: callables that are the same have the same identity, for their whole life.
    virtual size_t Identity() const { return std::hash<const void*>()(this); }

    const TypeInfo& GetType() const override;

    /// Identifies the C++ signature of native code, which a `Delegate` then calls directly.
    const void* signature = nullptr;

protected:
    Callable() { FreeWithoutDelay(); }
};

namespace delegates {

/// Several handlers in call order. It never changes, which is what makes a dispatch a snapshot.
class Multicast final : public Callable {
public:
    static constexpr char kSignature = 0;

    explicit Multicast(std::vector<Ref<Callable>> list);

    void Invoke(std::span<const Variant> arguments, std::span<CallResult> results) override;
    std::span<const ValueType* const> parameterTypes() const override;
    bool SameAs(const RefCounted& other) const override;
    size_t Identity() const override;

    const std::vector<Ref<Callable>> handlers;
};

/// The single handlers that `callable` stands for.
inline std::span<const Ref<Callable>> Handlers(const Ref<Callable>& callable) {
    if (!callable.get())
        return {};
    if (callable.get()->signature == &Multicast::kSignature)
        return static_cast<const Multicast*>(callable.get())->handlers;
    return {&callable, 1};
}

Ref<Callable> Combine(const Ref<Callable>& first, const Ref<Callable>& second);
/// Without the last occurrence of `removed`.
Ref<Callable> Remove(const Ref<Callable>& source, const Ref<Callable>& removed);
bool Contains(const Ref<Callable>& source, const Ref<Callable>& wanted);
bool Equal(const Ref<Callable>& first, const Ref<Callable>& second);
/// A hash that `Equal` agrees with.
size_t Identity(const Ref<Callable>& callable);
Ref<Callable> FromVariant(const Variant& value);

/// The argument at `index`, or nil.
const Variant& ArgumentAt(std::span<const Variant> arguments, size_t index);

template <class R, class... Args>
class Native : public Callable {
public:
    static constexpr char kSignature = 0;

    Native() { signature = &kSignature; }
    virtual R Run(Args... arguments) = 0;

    void Invoke(std::span<const Variant> arguments, std::span<CallResult> results) override {
        const Ref<Callable> keep = this;
        [&]<size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_void_v<R>)
                Run(ArgumentAt(arguments, I).template As<Args>()...);
            else if (Variant result = Run(ArgumentAt(arguments, I).template As<Args>()...); !results.empty())
                results[0].value = std::move(result);
        }(std::index_sequence_for<Args...>());
    }

    std::span<const ValueType* const> parameterTypes() const override {
        static constexpr std::array<const ValueType*, sizeof...(Args)> kTypes = {
            &valueTypeOf<std::remove_cvref_t<Args>>...};
        return kTypes;
    }
};

template <class Function, class R, class... Args>
class Closure final : public Native<R, Args...> {
public:
    explicit Closure(Function function) : m_function(std::move(function)) {}

    R Run(Args... arguments) override { return static_cast<R>(m_function(std::forward<Args>(arguments)...)); }

    bool SameAs(const RefCounted& other) const override {
        if constexpr (std::is_pointer_v<Function>) {
            const auto* closure = dynamic_cast<const Closure*>(&other);
            return closure && closure->m_function == m_function;
        }
        return this == &other;
    }

    size_t Identity() const override {
        if constexpr (std::is_pointer_v<Function>)
            return std::hash<Function>()(m_function);
        return Callable::Identity();
    }

private:
    Function m_function;
};

template <class T, class Pointer, class R, class... Args>
class Method final : public Native<R, Args...> {
public:
    Method(T* object, Pointer method, bool keep)
        : m_object(object), m_kept(keep ? object : nullptr), m_method(method), m_address(object) {}

    R Run(Args... arguments) override {
        if (const Ref<T> object = m_object.Lock())
            return static_cast<R>((object.get()->*m_method)(std::forward<Args>(arguments)...));
        return R();
    }

    bool SameAs(const RefCounted& other) const override {
        const auto* method = dynamic_cast<const Method*>(&other);
        return method && method->m_method == m_method && method->m_object.Lock() == m_object.Lock();
    }

    /// By the object's address as it was made, which stays when the object goes away.
    size_t Identity() const override {
        return std::hash<std::string_view>()({reinterpret_cast<const char*>(&m_method), sizeof m_method}) ^
               std::hash<const void*>()(m_address);
    }

private:
    Weak<T> m_object;
    Ref<T> m_kept;
    Pointer m_method;
    const void* m_address;
};

} // namespace delegates

template <class Signature>
class Delegate;

/// A multicast callback that scripts and native code share. Handlers run in the order added; a dispatch calls
/// those present when it began, and an error ends it. Calling an empty delegate does nothing and gives `R()`.
///
/// For `-=`, a Lua function, a function pointer, and an object with a method equal themselves however often they
/// are wrapped; a lambda equals only the delegate made from it.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Shared = Callable;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <std::derived_from<Callable> T>
    Delegate(const Ref<T>& callable) : m_shared(callable) {}

    template <class Function>
        requires(!std::same_as<Function, Delegate> && std::is_invocable_r_v<R, Function&, Args...>)
    Delegate(Function function) : m_shared(New<delegates::Closure<Function, R, Args...>>(std::move(function))) {}

    /// `{this, &Panel::OnClick}`. It does not keep the object, and is skipped once that is destroyed or freed.
    template <class T, class Class, class Function>
    Delegate(T* object, Function Class::*method)
        : m_shared(New<delegates::Method<Class, Function Class::*, R, Args...>>(object, method, false)) {}

    /// The same, keeping the object.
    template <class T, class Class, class Function>
    Delegate(const Ref<T>& object, Function Class::*method)
        : m_shared(New<delegates::Method<Class, Function Class::*, R, Args...>>(&*object, method, true)) {}

    explicit operator bool() const { return static_cast<bool>(m_shared); }
    bool operator==(const Delegate& other) const { return delegates::Equal(m_shared, other.m_shared); }
    bool Contains(const Delegate& other) const { return delegates::Contains(m_shared, other.m_shared); }
    /// Equal for delegates that are `==`.
    size_t Identity() const { return delegates::Identity(m_shared); }

    Delegate& operator+=(const Delegate& other) {
        m_shared = delegates::Combine(m_shared, other.m_shared);
        return *this;
    }
    Delegate& operator-=(const Delegate& other) {
        m_shared = delegates::Remove(m_shared, other.m_shared);
        return *this;
    }

    /// Gives the last handler's result.
    R operator()(Args... arguments) const {
        const Ref<Callable> snapshot = m_shared;
        if constexpr (std::is_void_v<R>) {
            for (const Ref<Callable>& handler : delegates::Handlers(snapshot))
                Call(handler, arguments...);
        } else {
            R result{};
            for (const Ref<Callable>& handler : delegates::Handlers(snapshot))
                result = Call(handler, arguments...);
            return result;
        }
    }

    const Ref<Callable>& shared() const { return m_shared; }
    static Delegate FromVariant(const Variant& value) { return delegates::FromVariant(value); }
    static constexpr ValueType Describe() { return {.kind = ValueKind::Delegate, .nullable = true}; }

private:
    using Native = delegates::Native<R, Args...>;

    static R Call(const Ref<Callable>& handler, Args&... arguments) {
        if (!handler)
            return R();
        if (handler->signature == &Native::kSignature)
            return static_cast<Native&>(*handler).Run(arguments...);
        const std::array<Variant, sizeof...(Args)> values = {Variant(arguments)...};
        if constexpr (std::is_void_v<R>) {
            handler->Invoke(values, {});
        } else {
            CallResult result{&valueTypeOf<R>};
            handler->Invoke(values, {&result, 1});
            return result.value.As<R>();
        }
    }

    Ref<Callable> m_shared;
};

template <class Signature>
struct std::hash<Delegate<Signature>> {
    size_t operator()(const Delegate<Signature>& delegate) const noexcept { return delegate.Identity(); }
};

using Action = Delegate<void()>;
