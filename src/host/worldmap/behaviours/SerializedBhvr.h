#pragma once

#include "engine/scene/Behaviour.h"
#include "host/scripthost/bridge/BridgeBhvrObj.h"

namespace EditableMap {

/// Typed values that a scene stores on an object, looked up by key.
class SerializedBhvr : public Behaviour {
public:
    List<Ref<BridgeBhvrObj>> dataList;

    /// Rebuilds the lookup from `dataList`; of two records with one key the later counts.
    virtual void RefreshData();
    Ref<BridgeBhvrObj> GetData(const std::string& key) const;
    /// Does nothing when the key is known. An index outside the list means its end.
    void AddData(BridgeBhvrObj& data, int index = -1);
    void RemoveData(BridgeBhvrObj& data);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Map<std::string, Ref<BridgeBhvrObj>> _dataMap;
};

class TerrainTool : public SerializedBhvr {};

} // namespace EditableMap
