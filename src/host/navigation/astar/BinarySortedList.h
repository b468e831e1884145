#pragma once

#include "core/Collections.h"
#include "core/Patch.h"
#include "host/navigation/astar/SortedItems.h"

/// Objects in ascending order of their `CompareTo`; a new one goes after those that compare equal.
template <class T>
class BinarySortedList final : public RefCounted {
public:
    /// `equalityComparer` finds an item again; by default the items' own `Equals` does.
    explicit BinarySortedList(int capacity = 0, const Delegate<bool(Ref<T>, Ref<T>)>& equalityComparer = nullptr)
        : m_equalityComparer(equalityComparer) {
        m_items.reserve(IndexedCollection::CheckSize(capacity));
    }

    PROPERTY int Count() const {
        PATCH_HOOK(BinarySortedList, "get_Count", int, this);
        return static_cast<int>(m_items.size());
    }
    PROPERTY Ref<T> FirstItem() const {
        PATCH_HOOK(BinarySortedList, "get_FirstItem", Ref<T>, this);
        return NonEmpty().front();
    }
    PROPERTY Ref<T> LastItem() const {
        PATCH_HOOK(BinarySortedList, "get_LastItem", Ref<T>, this);
        return NonEmpty().back();
    }
    Ref<T> Get(int index) const {
        PATCH_HOOK(BinarySortedList, "Get", Ref<T>, this, index);
        return m_items[IndexedCollection::CheckIndex(index, m_items.size())];
    }

    void AddItem(T& t) {
        PATCH_HOOK(BinarySortedList, "AddItem", void, this, t);
        const Comparing comparing(*this);
        navigation::sorted::Add(m_items, Ref<T>(&t), &Compare);
    }
    /// Call it after the key of the item at `index` has changed.
    void UpdateItem(int index) {
        PATCH_HOOK(BinarySortedList, "UpdateItem", void, this, index);
        IndexedCollection::CheckIndex(index, m_items.size());
        const Comparing comparing(*this);
        navigation::sorted::Update(m_items, index, &Compare);
    }
    /// -1 when there is no equal item at or before the place of `t`.
    int GetItemIndex(T& t) {
        PATCH_HOOK(BinarySortedList, "GetItemIndex", int, this, t);
        const Comparing comparing(*this);
        return navigation::sorted::IndexOf(m_items, Ref<T>(&t), &Compare, [&](const Ref<T>& a, const Ref<T>& b) {
            return m_equalityComparer ? m_equalityComparer(a, b) : a->Equals(b);
        });
    }

    void RemoveLast() {
        PATCH_HOOK(BinarySortedList, "RemoveLast", void, this);
        RequireIdle();
        if (!m_items.empty())
            m_items.pop_back();
    }
    void Clear() {
        PATCH_HOOK(BinarySortedList, "Clear", void, this);
        RequireIdle();
        m_items.clear();
    }

private:
    /// A comparison can run a script, which must not change the list under the search.
    struct NATIVE_ONLY Comparing {
        explicit Comparing(BinarySortedList& owner) : list(owner) {
            list.RequireIdle();
            list.m_comparing = true;
        }
        ~Comparing() { list.m_comparing = false; }

        BinarySortedList& list;
    };

    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    static int Compare(const Ref<T>& a, const Ref<T>& b) { return a->CompareTo(*b); }

    NO_PATCH("the check that each patchable operation of the list makes first") void RequireIdle() const {
        if (m_comparing)
            throw StateError("the sorted list was used from one of its own comparisons");
    }

    NATIVE_ONLY const std::vector<Ref<T>>& NonEmpty() const {
        if (m_items.empty())
            throw RangeError("Count is 0");
        return m_items;
    }

    std::vector<Ref<T>> m_items;
    Delegate<bool(Ref<T>, Ref<T>)> m_equalityComparer;
    bool m_comparing = false;
};
