#include "core/Delegate.h"

#include <algorithm>

namespace delegates {
namespace {

class SelfCall final : public Callable {
public:
    SelfCall(Ref<Callable> callable, Variant self) : m_callable(std::move(callable)), m_self(std::move(self)) {}

    void Invoke(std::span<const Variant> arguments, std::span<CallResult> results) override {
        const Ref<Callable> callable = m_callable;
        if (!callable)
            return;
        constexpr size_t kUsualCount = 4;
        std::array<Variant, kUsualCount> few;
        std::vector<Variant> many(arguments.size() < kUsualCount ? 0 : arguments.size() + 1);
        const std::span<Variant> all = many.empty() ? std::span(few).first(arguments.size() + 1) : std::span(many);
        all[0] = m_self;
        std::ranges::copy(arguments, all.begin() + 1);
        callable->Invoke(all, results);
    }

    bool SameAs(const RefCounted& other) const override {
        const auto* call = dynamic_cast<const SelfCall*>(&other);
        return call && Equal(m_callable, call->m_callable) && m_self == call->m_self;
    }

private:
    Ref<Callable> m_callable;
    Variant m_self;
};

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

Ref<Callable> FromVariant(const Variant& value) {
    auto* callable = dynamic_cast<Callable*>(value.object());
    if (!callable && !value.IsNil())
        value.ThrowNot("function");
    return callable;
}

Ref<Callable> WithSelf(const Ref<Callable>& callable, const Variant& self) {
    return New<SelfCall>(callable, self);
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
