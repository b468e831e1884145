#include "core/Delegate.h"

#include <algorithm>
#include <string_view>

namespace delegates {
namespace {

bool SameHandler(const Ref<Callable>& first, const Ref<Callable>& second) {
    return first.get()->SameAs(*second.get());
}

Ref<Callable> Join(std::span<const Ref<Callable>> first, std::span<const Ref<Callable>> second) {
    std::vector<Ref<Callable>> handlers(first.begin(), first.end());
    handlers.insert(handlers.end(), second.begin(), second.end());
    if (handlers.size() <= 1)
        return handlers.empty() ? nullptr : handlers[0];
    return New<Multicast>(std::move(handlers));
}

size_t IdentityOf(std::span<const Ref<Callable>> handlers) {
    size_t identity = 0;
    for (const Ref<Callable>& handler : handlers) {
        const size_t one = handler ? handler->Identity() : 0;
        // Combined as boost's hash_combine does.
        identity ^= one + 0x9e3779b97f4a7c15u + (identity << 6) + (identity >> 2);
    }
    return identity;
}

} // namespace

Multicast::Multicast(std::vector<Ref<Callable>> list) : handlers(std::move(list)) {
    signature = &kSignature;
}

void Multicast::Invoke(std::span<const Variant> arguments, std::span<CallResult> results) {
    const Ref<Callable> keep = this;
    for (const Ref<Callable>& handler : handlers) {
        if (handler)
            handler->Invoke(arguments, results);
    }
}

std::span<const ValueType* const> Multicast::parameterTypes() const {
    for (const Ref<Callable>& handler : handlers) {
        if (const auto types = handler.get()->parameterTypes(); !types.empty())
            return types;
    }
    return {};
}

bool Multicast::SameAs(const RefCounted& other) const {
    const auto* multicast = dynamic_cast<const Multicast*>(&other);
    return multicast && std::ranges::equal(handlers, multicast->handlers, SameHandler);
}

size_t Multicast::Identity() const {
    return IdentityOf(handlers);
}

Ref<Callable> Combine(const Ref<Callable>& first, const Ref<Callable>& second) {
    if (!first || !second)
        return first ? first : second;
    return Join(Handlers(first), Handlers(second));
}

Ref<Callable> Remove(const Ref<Callable>& source, const Ref<Callable>& removed) {
    const std::span<const Ref<Callable>> handlers = Handlers(source);
    const auto found = std::ranges::find_end(handlers, Handlers(removed), SameHandler);
    if (found.empty())
        return source;
    return Join({handlers.begin(), found.begin()}, {found.end(), handlers.end()});
}

bool Contains(const Ref<Callable>& source, const Ref<Callable>& wanted) {
    return !std::ranges::search(Handlers(source), Handlers(wanted), SameHandler).empty();
}

bool Equal(const Ref<Callable>& first, const Ref<Callable>& second) {
    return std::ranges::equal(Handlers(first), Handlers(second), SameHandler);
}

size_t Identity(const Ref<Callable>& callable) {
    return IdentityOf(Handlers(callable));
}

Ref<Callable> FromVariant(const Variant& value) {
    auto* callable = dynamic_cast<Callable*>(value.object());
    if (!callable && !value.IsNil())
        value.ThrowNot("function");
    return callable;
}

const Variant& ArgumentAt(std::span<const Variant> arguments, size_t index) {
    static const Variant kNil{};
    return index < arguments.size() ? arguments[index] : kNil;
}

} // namespace delegates

const TypeInfo& Callable::GetType() const {
    static constexpr TypeInfo kType = {.name = "delegate"};
    return kType;
}
