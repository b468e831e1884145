/*
 * Stores the elements of JSON arrays and objects in order and keeps containers from ending up
 * inside themselves. Every token added here goes through Admit before the vectors change, so a
 * refused one leaves the container as it was. Objects keep keys and values in two parallel
 * vectors, and larger ones also have a hash index from key to position. Put and Remove must keep
 * all three in step.
 */
#include <unordered_set>

#include "core/Format.h"
#include "core/json/JToken.h"

namespace {

/// Up to this many members, comparing keys one by one beats hashing.
constexpr size_t kMembersWithoutIndex = 16;

// Null for a scalar. The comparison relies on arrays and objects being the last token types.
JContainer* AsContainer(const JToken& token) {
    return token.type() >= JTokenType::Array ? static_cast<JContainer*>(const_cast<JToken*>(&token)) : nullptr;
}

} // namespace

// A script can nest containers to any depth, so those that end with this one are emptied here, not by recursion.
JContainer::~JContainer() {
    while (!m_values.empty()) {
        const Ref<JToken> last = std::move(m_values.back());
        m_values.pop_back();
        // A count of one means that only this loop still holds the container, so its elements can
        // be taken over. One with other owners is just released.
        if (JContainer* inner = AsContainer(*last); inner && inner->ReferenceCount() == 1) {
            // Keeps the longer vector and moves the shorter: with 2 tokens here and 1000 inside,
            // only 2 are moved.
            if (inner->m_values.size() > m_values.size())
                m_values.swap(inner->m_values);
            std::ranges::move(inner->m_values, std::back_inserter(m_values));
            // Drops the moved-from references, which the inner destructor would otherwise
            // dereference.
            inner->m_values.clear();
        }
    }
}

// A value that already is a token is stored itself, not copied, so several containers can share
// it.
Ref<JToken> JContainer::Admit(const Variant& value) const {
    Ref<JToken> token = From(value);
    Admit(*token);
    return token;
}

void JContainer::Admit(const JToken& token) const {
    const JContainer* inner = AsContainer(token);
    if (!inner)
        return;
    // A cycle can only arise if this container already sits inside another, so the search is
    // skipped until it has been nested. After a is put into b, putting b into a searches b, finds
    // a and throws.
    if (inner == this || (m_nested && inner->Reaches(*this)))
        throw ArgumentError("a JSON container cannot be put inside itself");
    inner->m_nested = true;
}

// Walks with its own stack, as nesting can be too deep for recursion, and visits a shared
// container once. The starting container is not counted as reached, so the caller compares it
// first.
bool JContainer::Reaches(const JContainer& target) const {
    std::unordered_set<const JContainer*> seen;
    std::vector<const JContainer*> pending = {this};
    while (!pending.empty()) {
        const JContainer* container = pending.back();
        pending.pop_back();
        for (const Ref<JToken>& value : container->m_values) {
            if (const JContainer* inner = AsContainer(*value); inner && seen.insert(inner).second)
                pending.push_back(inner);
        }
    }
    return seen.contains(&target);
}

Ref<JArray> JArray::Of(std::initializer_list<Variant> values) {
    auto array = New<JArray>();
    array->Reserve(values.size());
    for (const Variant& value : values)
        array->Add(value);
    return array;
}

JToken& JArray::Get(int index) const {
    return *m_values[IndexedCollection::CheckIndex(index, m_values.size())];
}

void JArray::Set(int index, const Variant& value) {
    m_values[IndexedCollection::CheckIndex(index, m_values.size())] = Admit(value);
}

void JArray::Add(const Variant& value) {
    m_values.push_back(Admit(value));
}

void JArray::Insert(int index, const Variant& value) {
    // The bound is one higher than for access: with 3 elements, index 3 is accepted and appends.
    m_values.insert(m_values.begin() + IndexedCollection::CheckIndex(index, m_values.size() + 1), Admit(value));
}

void JArray::RemoveAt(int index) {
    m_values.erase(m_values.begin() + IndexedCollection::CheckIndex(index, m_values.size()));
}

void JArray::Append(Ref<JToken> token) {
    Admit(*token);
    m_values.push_back(std::move(token));
}

// The transparent hash allows lookups by string_view without building a string.
struct JObject::Index {
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::unordered_map<std::string, int, Hash, std::equal_to<>> positions;
};

JObject::JObject() : JContainer(JTokenType::Object) {}
// Defined here because destroying the index needs the complete Index type.
JObject::~JObject() = default;

int JObject::IndexOf(std::string_view key) const {
    if (m_index) {
        const auto found = m_index->positions.find(key);
        return found == m_index->positions.end() ? -1 : found->second;
    }
    const auto found = std::ranges::find(m_keys, key);
    return found == m_keys.end() ? -1 : static_cast<int>(found - m_keys.begin());
}

// Null means that the key is missing; a member that holds a JSON null gives a token.
Ref<JToken> JObject::Get(std::string_view key) const {
    const int index = IndexOf(key);
    return index < 0 ? nullptr : m_values[index];
}

JToken& JObject::At(std::string_view key) const {
    const int index = IndexOf(key);
    if (index < 0)
        throw CastError(text::Format("the member \"{0}\" is missing", key));
    return *m_values[index];
}

// Null both for a missing member and for one of another type.
Ref<JObject> JObject::GetObject(std::string_view key) const {
    const Ref<JToken> member = Get(key);
    return member ? member->AsObject() : nullptr;
}

Ref<JArray> JObject::GetArray(std::string_view key) const {
    const Ref<JToken> member = Get(key);
    return member ? member->AsArray() : nullptr;
}

List<std::string> JObject::Keys() const {
    return List<std::string>(m_keys);
}

void JObject::Set(std::string_view key, const Variant& value) {
    Put(key, From(value));
}

void JObject::Put(std::string_view key, Ref<JToken> token) {
    Admit(*token);
    if (const int index = IndexOf(key); index >= 0) {
        // A replaced member keeps its position, so the keys and the index stay as they are.
        m_values[index] = std::move(token);
        return;
    }
    m_keys.emplace_back(key);
    m_values.push_back(std::move(token));
    if (!m_index && m_keys.size() > kMembersWithoutIndex)
        m_index = std::make_unique<Index>();
    // The index covers the first positions.size() keys, so its size is the next position to add.
    // The 17th member creates it and adds all 17; later calls add one. This needs keys to be
    // unique.
    while (m_index && m_index->positions.size() < m_keys.size()) {
        const size_t position = m_index->positions.size();
        m_index->positions.emplace(m_keys[position], static_cast<int>(position));
    }
}

bool JObject::Remove(std::string_view key) {
    const int index = IndexOf(key);
    if (index < 0)
        return false;
    if (m_index) {
        // Must come before the key is erased from m_keys, where it is read.
        m_index->positions.erase(m_keys[index]);
        // Members behind the removed one move up: after removing position 2, positions 3 and 4
        // become 2 and 3.
        for (auto& [name, position] : m_index->positions)
            position -= position > index ? 1 : 0;
    }
    m_keys.erase(m_keys.begin() + index);
    m_values.erase(m_values.begin() + index);
    return true;
}

void JObject::Clear() {
    m_index.reset();
    m_keys.clear();
    m_values.clear();
}
