#include "core/Routine.h"

namespace {

class NativeSteps final : public Enumerator {
public:
    explicit NativeSteps(std::coroutine_handle<Routine::promise_type> frame) : m_frame(frame) {}

    ~NativeSteps() override {
        // The frame's locals may refer to both.
        const Ref<RefCounted> owner = promise().owner;
        const std::shared_ptr<void> closure = promise().closure;
        m_frame.destroy();
    }

    Routine::promise_type& promise() const { return m_frame.promise(); }

    bool MoveNext() override {
        if (m_running)
            throw StateError("a routine cannot resume itself");
        if (m_frame.done())
            return false;
        const Ref<Enumerator> keep = this;
        m_running = true;
        m_frame.resume();
        m_running = false;
        current = std::exchange(promise().yielded, {});
        if (!m_frame.done())
            return true;
        promise().owner = nullptr;
        promise().closure = nullptr;
        if (promise().error)
            std::rethrow_exception(std::exchange(promise().error, nullptr));
        return false;
    }

private:
    std::coroutine_handle<Routine::promise_type> m_frame;
    bool m_running = false;
};

} // namespace

const TypeInfo& Enumerator::GetType() const {
    static constexpr TypeInfo kType = {.name = "routine"};
    return kType;
}

Routine Routine::promise_type::get_return_object() {
    return Routine(New<NativeSteps>(std::coroutine_handle<promise_type>::from_promise(*this)));
}

Routine Routine::FromVariant(const Variant& value) {
    auto* steps = dynamic_cast<Enumerator*>(value.object());
    if (!steps && !value.IsNil())
        value.ThrowNot("routine");
    return Routine(steps);
}

void Routine::Keep(std::shared_ptr<void> closure, const RefCounted* owner) const {
    if (const Ref<NativeSteps> steps = Cast<NativeSteps>(m_shared); steps && !steps->promise().closure) {
        steps->promise().closure = std::move(closure);
        if (owner)
            steps->promise().owner = const_cast<RefCounted*>(owner);
    }
}
