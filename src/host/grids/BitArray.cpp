/*
 * Keeps the bits in a vector sized once at construction; reads and writes share one index check,
 * since the vector's own `operator[]` does no checking.
 */
#include "host/grids/BitArray.h"

BitArray::BitArray(int length) {
    m_values.resize(IndexedCollection::CheckSize(length));
}

BitArray::BitArray(const std::vector<bool>& values) {
    m_values = values;
}

int BitArray::Length() const {
    return static_cast<int>(m_values.size());
}

bool BitArray::Get(int index) const {
    return m_values[IndexedCollection::CheckIndex(index, m_values.size())];
}

void BitArray::Set(int index, bool value) {
    m_values[IndexedCollection::CheckIndex(index, m_values.size())] = value;
}

const std::vector<bool>& BitArray::values() const {
    return m_values;
}
