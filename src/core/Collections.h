#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/Variant.h"

// List, Array, Map, HashSet and Array2D are handles to a collection that native code and scripts share: copying
// a handle does not copy the elements. A default-constructed handle owns a new empty collection; `nullptr` is the
// absent one, and using it throws `NullError`. Every index is checked. A range-for yields copies and stays safe
// while its body changes the collection.

/// The most elements that a size given by a script or a file may ask for.
inline constexpr int kMaxCollectionSize = 1 << 26;

/// A collection whose element type is known only at run time: how scripts, scenes and copies see one.
class Collection : public RefCounted {
public:
    virtual const ValueType& valueType() const = 0;
    virtual int Count() const = 0;
    virtual void Clear() = 0;

    const TypeInfo& GetType() const override;
    std::string ToString() const override;

    /// A new collection of type `target` with this one's elements. Throws `CastError` when they do not fit.
    Ref<Collection> CopyAs(const ValueType& target) const;
    /// A new empty collection of type `type`.
    static Ref<Collection> Create(const ValueType& type);
    /// The collection in `value`, or a copy of it when its type is not `type`; null for nil, as a field set to nil
    /// holds no collection.
    static Ref<Collection> From(const Variant& value, const ValueType& type);
};

/// A list, an array, or the cells of a 2-D array row by row.
class IndexedCollection : public Collection {
public:
    virtual Variant Load(int index) const = 0;
    virtual void Store(int index, const Variant& value) = 0;
    virtual void Insert(int index, const Variant& value) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Resize(int count) = 0;

    /// For a 2-D array: sets both dimensions.
    void Reshape(int lengthX, int lengthY);
    int GetLength(int dimension) const;
    int CellIndex(int x, int y) const {
        if (x < 0 || x >= m_lengthX || y < 0 || y >= m_lengthY) [[unlikely]]
            ThrowBadCell(x, y);
        return x * m_lengthY + y;
    }

    static size_t CheckIndex(int index, size_t count) {
        if (static_cast<size_t>(index) >= count) [[unlikely]]
            ThrowBadIndex(index, count);
        return static_cast<size_t>(index);
    }
    static size_t CheckSize(int64_t count);

private:
    [[noreturn]] static void ThrowBadIndex(int index, size_t count);
    [[noreturn]] void ThrowBadCell(int x, int y) const;

    int m_lengthX = 0;
    int m_lengthY = 0;
};

/// A map, or a set as a map to `true`.
class KeyedCollection : public Collection {
public:
    /// Reads the first entry at or after `position`, in insertion order, and moves past it. False at the end.
    virtual bool Next(size_t& position, Variant& key, Variant& value) const = 0;
    virtual std::optional<Variant> Load(const Variant& key) const = 0;
    virtual void Store(const Variant& key, const Variant& value) = 0;
    virtual bool Remove(const Variant& key) = 0;
};

namespace collections {

[[noreturn]] void ThrowMissingKey(const Variant& key);
[[noreturn]] void ThrowDuplicateKey(const Variant& key);

template <class T, class Handle>
class Elements final : public IndexedCollection {
public:
    std::vector<T> items;

    const ValueType& valueType() const override { return valueTypeOf<Handle>; }
    int Count() const override { return static_cast<int>(items.size()); }
    void Clear() override { items.clear(); }
    Variant Load(int index) const override { return static_cast<const T&>(items[CheckIndex(index, items.size())]); }
    void Store(int index, const Variant& value) override { items[CheckIndex(index, items.size())] = value.As<T>(); }
    void Insert(int index, const Variant& value) override {
        items.insert(items.begin() + CheckIndex(index, items.size() + 1), value.As<T>());
    }
    void RemoveAt(int index) override { items.erase(items.begin() + CheckIndex(index, items.size())); }
    void Resize(int count) override { items.resize(CheckSize(count)); }
};

template <class K, class V, class Hash, class Equal, class Handle>
class Entries final : public KeyedCollection {
public:
    /// In insertion order; a removed entry leaves a gap until the gaps outnumber the entries.
    std::vector<std::optional<std::pair<K, V>>> slots;

    V* Find(const K& key) {
        const size_t bucket = BucketOf(key, Mix(Hash{}(key)));
        return bucket == kMissing ? nullptr : &slots[m_buckets[bucket].position]->second;
    }

    /// False, and nothing changes, when the key is present.
    bool TryAdd(const K& key, const V& value) {
        const size_t hash = Mix(Hash{}(key));
        if (BucketOf(key, hash) != kMissing)
            return false;
        Append(key, value, hash);
        return true;
    }

    void Set(const K& key, const V& value) {
        const size_t hash = Mix(Hash{}(key));
        if (const size_t bucket = BucketOf(key, hash); bucket != kMissing)
            slots[m_buckets[bucket].position]->second = value;
        else
            Append(key, value, hash);
    }

    bool Erase(const K& key) {
        const size_t bucket = BucketOf(key, Mix(Hash{}(key)));
        if (bucket == kMissing)
            return false;
        slots[m_buckets[bucket].position].reset();
        m_buckets[bucket].position = kErased;
        --m_count;
        return true;
    }

    void Reserve(size_t count) {
        slots.reserve(count);
        if (2 * count > m_buckets.size())
            Rebuild(count);
    }

    size_t SkipGaps(size_t position) const {
        while (position < slots.size() && !slots[position])
            ++position;
        return position;
    }

    const ValueType& valueType() const override { return valueTypeOf<Handle>; }
    int Count() const override { return static_cast<int>(m_count); }
    void Clear() override {
        slots.clear();
        m_buckets.clear();
        m_count = m_used = 0;
    }
    bool Next(size_t& position, Variant& key, Variant& value) const override {
        position = SkipGaps(position);
        if (position >= slots.size())
            return false;
        key = slots[position]->first;
        value = slots[position++]->second;
        return true;
    }
    std::optional<Variant> Load(const Variant& key) const override {
        const K wanted = key.As<K>();
        const size_t bucket = BucketOf(wanted, Mix(Hash{}(wanted)));
        if (bucket == kMissing)
            return std::nullopt;
        return std::optional<Variant>(std::in_place, slots[m_buckets[bucket].position]->second);
    }
    void Store(const Variant& key, const Variant& value) override { Set(key.As<K>(), value.As<V>()); }
    bool Remove(const Variant& key) override { return Erase(key.As<K>()); }

private:
    // The index is open addressing with linear probing over a power-of-two table, at most half full counting the
    // buckets of removed entries. Each bucket holds an entry's place in `slots` and its hash, so that a probe
    // compares keys only when the hashes agree, and the keys themselves live in `slots` alone.
    static constexpr size_t kEmpty = SIZE_MAX;
    static constexpr size_t kErased = SIZE_MAX - 1;
    static constexpr size_t kMissing = SIZE_MAX;

    struct Bucket {
        size_t hash = 0;
        size_t position = kEmpty;
    };

    /// Spreads the bits of a hash, which may be the key itself, over the whole word (Knuth's multiplicative
    /// hashing, The Art of Computer Programming, vol. 3, 6.4), so that keys that differ only in high bits or share
    /// a stride do not fall into one run of buckets.
    static size_t Mix(size_t hash) {
        const uint64_t product = static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(product ^ (product >> 32));
    }

    /// The bucket that holds `key`, or `kMissing`.
    size_t BucketOf(const K& key, size_t hash) const {
        if (m_buckets.empty())
            return kMissing;
        const size_t mask = m_buckets.size() - 1;
        for (size_t bucket = hash & mask;; bucket = (bucket + 1) & mask) {
            const Bucket& candidate = m_buckets[bucket];
            if (candidate.position == kEmpty)
                return kMissing;
            if (candidate.position != kErased && candidate.hash == hash &&
                Equal{}(slots[candidate.position]->first, key))
                return bucket;
        }
    }

    /// Adds an entry whose key is not present. Nothing changes when it throws.
    void Append(const K& key, const V& value, size_t hash) {
        if (slots.size() > 2 * m_count + 16)
            CloseGaps();
        if (2 * (m_used + 1) > m_buckets.size())
            Rebuild(m_count + 1);
        slots.emplace_back(std::in_place, key, value);
        Place(hash, slots.size() - 1);
        ++m_count;
    }

    /// Puts an entry that is not in the index into its first free bucket; there is always one.
    void Place(size_t hash, size_t position) {
        const size_t mask = m_buckets.size() - 1;
        size_t bucket = hash & mask;
        while (m_buckets[bucket].position < kErased)
            bucket = (bucket + 1) & mask;
        if (m_buckets[bucket].position == kEmpty)
            ++m_used;
        m_buckets[bucket] = {hash, position};
    }

    /// A new index with room for `count` entries, without the buckets of removed ones.
    void Rebuild(size_t count) {
        std::vector<Bucket> buckets(std::max<size_t>(16, std::bit_ceil(2 * std::max(count, m_count) + 1)));
        const size_t mask = buckets.size() - 1;
        for (const Bucket& held : m_buckets) {
            if (held.position >= kErased)
                continue;
            size_t bucket = held.hash & mask;
            while (buckets[bucket].position != kEmpty)
                bucket = (bucket + 1) & mask;
            buckets[bucket] = held;
        }
        m_buckets = std::move(buckets);
        m_used = m_count;
    }

    void CloseGaps() {
        std::erase_if(slots, [](const auto& slot) { return !slot.has_value(); });
        std::ranges::fill(m_buckets, Bucket{});
        m_used = 0;
        for (size_t position = 0; position < slots.size(); ++position)
            Place(Mix(Hash{}(slots[position]->first)), position);
    }

    std::vector<Bucket> m_buckets;
    /// Entries present, and buckets that are not empty (present or removed).
    size_t m_count = 0;
    size_t m_used = 0;
};

/// What the handles have in common.
template <class Self, class Storage>
class HandleBase {
public:
    using Shared = Storage;

    HandleBase() : m_shared(New<Storage>()) {}
    HandleBase(std::nullptr_t) {}

    explicit operator bool() const { return m_shared.counted() != nullptr; }
    /// Whether both are the same collection.
    bool operator==(const HandleBase&) const = default;

    int Count() const { return m_shared->Count(); }
    bool IsEmpty() const { return Count() == 0; }

    const Ref<Storage>& shared() const { return m_shared; }

    static Self FromVariant(const Variant& value) {
        Self handle(nullptr);
        handle.m_shared = Ref<Storage>::Unchecked(Collection::From(value, valueTypeOf<Self>).counted());
        return handle;
    }

protected:
    static constexpr ValueType DescribeAs(ValueKind kind, const ValueType* element, const ValueType* key = nullptr) {
        return {
            .kind = kind, .nullable = true, .element = element, .key = key, .create = [] { return Variant(Self()); }};
    }

    Ref<Storage> m_shared;
};

/// Walks `Storage::slots` of a map, yielding pairs, or of a set, yielding keys.
template <class Storage, bool KeysOnly>
struct EntryIterator {
    Ref<Storage> storage;
    size_t position;

    auto operator*() const {
        if constexpr (KeysOnly)
            return storage->slots[position]->first;
        else
            return *storage->slots[position];
    }
    void operator++() { position = storage->SkipGaps(position + 1); }
    bool operator==(std::default_sentinel_t) const { return position >= storage->slots.size(); }
};

} // namespace collections

/// Use it as `List<T>` or `Array<T>`.
template <class T, ValueKind Kind>
class Sequence : public collections::HandleBase<Sequence<T, Kind>, collections::Elements<T, Sequence<T, Kind>>> {
    using Base = typename Sequence::HandleBase;

public:
    struct Iterator {
        Ref<typename Base::Shared> storage;
        size_t index;

        T operator*() const { return storage->items[index]; }
        void operator++() { ++index; }
        bool operator==(std::default_sentinel_t) const { return index >= storage->items.size(); }
    };

    Sequence() = default;
    Sequence(std::nullptr_t) : Base(nullptr) {}
    Sequence(std::initializer_list<T> values) { items() = values; }
    explicit Sequence(std::vector<T> values) { items() = std::move(values); }

    /// `count` default elements. Throws `RangeError` for a negative or excessive count.
    static Sequence OfLength(int64_t count) { return Sequence(std::vector<T>(IndexedCollection::CheckSize(count))); }

    /// The elements themselves, for algorithms and inner loops. Never hold them across a call to a script.
    std::vector<T>& items() const { return this->m_shared->items; }
    decltype(auto) operator[](int index) const { return items()[IndexedCollection::CheckIndex(index, items().size())]; }

    void Add(T value) const { items().push_back(std::move(value)); }
    void AddRange(const Sequence& other) const {
        const std::vector<T> values = other.items();
        items().insert(items().end(), values.begin(), values.end());
    }
    void Insert(int index, T value) const {
        items().insert(items().begin() + IndexedCollection::CheckIndex(index, items().size() + 1), std::move(value));
    }
    void RemoveAt(int index) const { this->m_shared->RemoveAt(index); }
    /// Removes the first equal element.
    bool Remove(const T& value) const {
        const int index = IndexOf(value);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }
    void Clear() const { items().clear(); }

    /// -1 when there is no equal element.
    int IndexOf(const T& value) const {
        const auto found = std::find(items().begin(), items().end(), value);
        return found == items().end() ? -1 : static_cast<int>(found - items().begin());
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }
    /// A new collection with the same elements.
    Sequence Copy() const { return Sequence(items()); }

    Iterator begin() const { return {this->m_shared, 0}; }
    std::default_sentinel_t end() const { return {}; }

    static constexpr ValueType Describe() { return Base::DescribeAs(Kind, &valueTypeOf<T>); }
};

template <class T>
using List = Sequence<T, ValueKind::List>;

/// A sequence whose length scripts cannot change.
template <class T>
using Array = Sequence<T, ValueKind::Array>;

/// Element (x, y) is stored at x * GetLength(1) + y.
template <class T>
class Array2D : public collections::HandleBase<Array2D<T>, collections::Elements<T, Array2D<T>>> {
    using Base = typename Array2D::HandleBase;

public:
    Array2D() = default;
    Array2D(std::nullptr_t) : Base(nullptr) {}
    /// Throws `RangeError` for a negative or excessive size.
    Array2D(int lengthX, int lengthY) { this->m_shared->Reshape(lengthX, lengthY); }

    int GetLength(int dimension) const { return this->m_shared->GetLength(dimension); }
    decltype(auto) operator()(int x, int y) const { return items()[this->m_shared->CellIndex(x, y)]; }
    /// The cells themselves. Do not change their number.
    std::vector<T>& items() const { return this->m_shared->items; }

    static constexpr ValueType Describe() { return Base::DescribeAs(ValueKind::Grid, &valueTypeOf<T>); }
};

/// Keeps insertion order.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class Map : public collections::HandleBase<Map<K, V, Hash, Equal>,
                                           collections::Entries<K, V, Hash, Equal, Map<K, V, Hash, Equal>>> {
    using Base = typename Map::HandleBase;

public:
    Map() = default;
    Map(std::nullptr_t) : Base(nullptr) {}
    Map(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& [key, value] : entries)
            Set(key, value);
    }

    /// Null when the key is missing. Valid until the map changes.
    V* Find(const K& key) const { return this->m_shared->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    /// Throws `RangeError` when the key is missing.
    V& At(const K& key) const {
        V* value = Find(key);
        if (!value)
            collections::ThrowMissingKey(key);
        return *value;
    }
    V GetOr(const K& key, V fallback) const {
        const V* value = Find(key);
        return value ? *value : fallback;
    }

    void Set(const K& key, const V& value) const { this->m_shared->Set(key, value); }
    bool TryAdd(const K& key, const V& value) const { return this->m_shared->TryAdd(key, value); }
    /// Throws `ArgumentError` when the key is present.
    void Add(const K& key, const V& value) const {
        if (!TryAdd(key, value))
            collections::ThrowDuplicateKey(key);
    }
    bool Remove(const K& key) const { return this->m_shared->Erase(key); }
    void Clear() const { this->m_shared->Clear(); }
    void Reserve(size_t count) const { this->m_shared->Reserve(count); }

    /// Copies of the entries whose value passes `test`, in order. Only what is picked is copied, so a walk that picks
    /// nothing allocates nothing. `test` may change the map and call scripts: an entry that it removes or replaces
    /// before its turn is not tested, and one whose value changed during its own test is not picked.
    template <class Test>
    std::vector<std::pair<K, V>> Pick(Test&& test) const {
        std::vector<std::pair<K, V>> picked;
        const Ref<typename Base::Shared> storage = this->m_shared;
        for (size_t index = 0; index < storage->slots.size(); ++index) {
            if (!storage->slots[index])
                continue;
            const V value = storage->slots[index]->second;
            if (test(value) && index < storage->slots.size() && storage->slots[index] &&
                storage->slots[index]->second == value)
                picked.push_back(*storage->slots[index]);
        }
        return picked;
    }

    /// Visits every key and value in place. `visit` must not change the map or call a script.
    template <class Visitor>
    void ForEach(Visitor&& visit) const {
        for (auto& slot : this->m_shared->slots) {
            if (slot)
                visit(std::as_const(slot->first), slot->second);
        }
    }

    collections::EntryIterator<typename Base::Shared, false> begin() const {
        return {this->m_shared, this->m_shared->SkipGaps(0)};
    }
    std::default_sentinel_t end() const { return {}; }

    static constexpr ValueType Describe() { return Base::DescribeAs(ValueKind::Map, &valueTypeOf<V>, &valueTypeOf<K>); }
};

/// Keeps insertion order.
template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
class HashSet : public collections::HandleBase<HashSet<T, Hash, Equal>,
                                               collections::Entries<T, bool, Hash, Equal, HashSet<T, Hash, Equal>>> {
    using Base = typename HashSet::HandleBase;

public:
    HashSet() = default;
    HashSet(std::nullptr_t) : Base(nullptr) {}
    HashSet(std::initializer_list<T> values) {
        for (const T& value : values)
            Add(value);
    }

    /// False when the value was there already.
    bool Add(const T& value) const { return this->m_shared->TryAdd(value, true); }
    bool Contains(const T& value) const { return this->m_shared->Find(value) != nullptr; }
    bool Remove(const T& value) const { return this->m_shared->Erase(value); }
    void Clear() const { this->m_shared->Clear(); }

    collections::EntryIterator<typename Base::Shared, true> begin() const {
        return {this->m_shared, this->m_shared->SkipGaps(0)};
    }
    std::default_sentinel_t end() const { return {}; }

    static constexpr ValueType Describe() {
        return Base::DescribeAs(ValueKind::Set, &valueTypeOf<bool>, &valueTypeOf<T>);
    }
};
