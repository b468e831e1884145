/*
 * Keeps a keyed lookup beside the stored list; enabling rebuilds it, and adding or removing a
 * record changes both.
 */
#include "host/worldmap/behaviours/SerializedBhvr.h"

namespace EditableMap {

void SerializedBhvr::OnEnable() {
    RefreshData();
}

void SerializedBhvr::OnDisable() {}

void SerializedBhvr::RefreshData() {
    _dataMap.Clear();
    for (const Ref<BridgeBhvrObj>& data : dataList)
        _dataMap.Set(data->key(), data);
}

Ref<BridgeBhvrObj> SerializedBhvr::GetData(const std::string& key) const {
    return _dataMap.GetOr(key, nullptr);
}

void SerializedBhvr::AddData(BridgeBhvrObj& data, int index) {
    // The lookup decides first: a refused key leaves the list untouched too, so neither gains a
    // duplicate.
    if (_dataMap.TryAdd(data.key(), &data))
        dataList.Insert(index >= 0 && index < dataList.Count() ? index : dataList.Count(), &data);
}

void SerializedBhvr::RemoveData(BridgeBhvrObj& data) {
    _dataMap.Remove(data.key());
    dataList.Remove(&data);
}

} // namespace EditableMap
