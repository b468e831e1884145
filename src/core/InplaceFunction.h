/*
 * Pairs a raw byte buffer with a pointer to a static table of operations made for the type of the
 * callable inside. The converting constructor builds the callable in the buffer and picks its
 * table; copying, moving, calling and destroying then go through that table, because the type
 * itself is no longer known. A null table pointer means empty, and then there is nothing in the
 * buffer to copy, move or destroy.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

/// A callable kept in storage of its own, like `std::function` but never on the heap: a callable larger than
/// `Capacity` bytes does not compile. Lists of them keep their storage when cleared, so refilling one allocates
/// nothing.
template <typename Signature, std::size_t Capacity = 160>
class InplaceFunction;

template <typename Result, typename... Args, std::size_t Capacity>
class InplaceFunction<Result(Args...), Capacity> {
public:
    InplaceFunction() = default;

    // Without the condition this template would be a better match than the copy constructor for a
    // non-const InplaceFunction and would try to store one inside another.
    template <typename Callable, typename = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, InplaceFunction>>>
    InplaceFunction(Callable&& callable) { // NOLINT(google-explicit-constructor): a callable is a function
        using Kept = std::decay_t<Callable>;
        static_assert(sizeof(Kept) <= Capacity, "the callable does not fit its storage");
        static_assert(alignof(Kept) <= alignof(std::max_align_t), "the callable needs a stricter alignment");
        new (m_storage) Kept(std::forward<Callable>(callable));
        m_ops = &OpsOf<Kept>;
    }

    InplaceFunction(const InplaceFunction& other) : m_ops(other.m_ops) {
        if (m_ops)
            m_ops->copy(m_storage, other.m_storage);
    }

    InplaceFunction(InplaceFunction&& other) noexcept : m_ops(other.m_ops) {
        if (m_ops)
            m_ops->move(m_storage, other.m_storage);
        // The move entry has already destroyed the source's callable, so the source must become
        // empty or its destructor would destroy it again.
        other.m_ops = nullptr;
    }

    InplaceFunction& operator=(const InplaceFunction& other) {
        if (this != &other) {
            // If copying the callable throws, it does so here, while this object still holds its
            // old one.
            InplaceFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            m_ops = other.m_ops;
            if (m_ops)
                m_ops->move(m_storage, other.m_storage);
            other.m_ops = nullptr;
        }
        return *this;
    }

    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return m_ops != nullptr; }

    // Precondition: not empty, as the table is used unchecked. The callable runs as non-const, so
    // a mutable lambda can change its captures even through a const InplaceFunction.
    Result operator()(Args... args) const {
        return m_ops->call(const_cast<unsigned char*>(m_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        Result (*call)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        /// Moves and destroys the source.
        void (*move)(void* to, void* from);
        void (*destroy)(void* storage);
    };

    // Static, so the pointers kept in m_ops stay valid for as long as the program runs.
    template <typename Kept>
    static constexpr Ops OpsOf{
        [](void* storage, Args&&... args) -> Result {
            return (*static_cast<Kept*>(storage))(std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { new (to) Kept(*static_cast<const Kept*>(from)); },
        [](void* to, void* from) {
            new (to) Kept(std::move(*static_cast<Kept*>(from)));
            static_cast<Kept*>(from)->~Kept();
        },
        [](void* storage) { static_cast<Kept*>(storage)->~Kept(); },
    };

    void Reset() {
        if (m_ops)
            m_ops->destroy(m_storage);
        m_ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char m_storage[Capacity];
    const Ops* m_ops = nullptr;
};
