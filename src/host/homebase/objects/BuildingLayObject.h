#pragma once

#include "host/homebase/objects/LayobjectBase.h"
#include "host/homebase/objects/internal/CellSet.h"

class BoxCollider;

namespace Morvane::Citadel {

/// A placed object with a footprint, and a pick box whose pointer events it relays.
class BuildingLayObject : public LayobjectBase {
public:
    BuildingLayObject(int instanceId, SceneObject& displayObj, const Ref<LayobjectData>& layobjectData);

    /// The display object's child "triggerArea", if it has one.
    Ref<Transform> triggerArea;

    /// Anchors it to a corner of the surface's grid; nothing without a surface.
    void UpdateWorldPostionByNode(CtNode node) override;
    void UpdateLayobjSize(float width, float height, float boxheight) override;
    /// Switches the pick box and `triggerArea`.
    void EnableTrigger(bool isEnable) override;
    /// Samples the surface once for each cell of the template. A sample off the grid, or in a cell that an earlier
    /// one hit, is dropped. The list is the same one each time.
    List<CtNode> CalculateOccupyNodes() override;

private:
    Ref<BoxCollider> _boxCollider;
    CellSet m_sampledCells;
};

} // namespace Morvane::Citadel
