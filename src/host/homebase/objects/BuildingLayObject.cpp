/*
 * Ties a display object to its pick box and to the surface cells it covers. The constructor routes
 * pointer events to the base class's handlers and fits the box, and a later size change refits
 * that same box. CalculateOccupyNodes carries each template cell through the object's position and
 * rotation to a cell of the target surface, keeping the cells and their values in step.
 */
#include "host/homebase/objects/BuildingLayObject.h"

#include "engine/physics/Colliders.h"
#include "host/engineutil/engine/EngineUtil.h"
#include "host/grids/Grids.h"
#include "host/homebase/objects/CitadelConstData.h"
#include "host/ui/triggers/MEventTrigger.h"

namespace Morvane::Citadel {
namespace {

// The centre is raised by half the height so that the box stands on the object's origin: a height
// of 2 spans 0 to 2.
void FitPickBox(BoxCollider& box, const LayobjectData& data) {
    box.set_center({0.0f, data.BoxHeight() * 0.5f, 0.0f});
    box.set_size({data.worldWidth(), data.BoxHeight(), data.worldHeight()});
}

void RelayPointerEvents(MEventTrigger& trigger, LayobjectBase* object) {
    trigger.Add(EventTriggerType::Drag, {object, &LayobjectBase::OnDragObjCollider});
    trigger.Add(EventTriggerType::Scroll, {object, &LayobjectBase::OnScrollObjCollider});
    trigger.Add(EventTriggerType::BeginDrag, {object, &LayobjectBase::OnBeginDragObjCollider});
    trigger.Add(EventTriggerType::EndDrag, {object, &LayobjectBase::OnEndDragObjCollider});
    trigger.Add(EventTriggerType::PointerClick, {object, &LayobjectBase::OnClickObjCollider});
    trigger.AddHover({object, &LayobjectBase::OnHoverCollider});
}

} // namespace

BuildingLayObject::BuildingLayObject(int instanceId, SceneObject& displayObj, const Ref<LayobjectData>& layobjectData)
    : LayobjectBase(instanceId, displayObj, layobjectData) {
    RelayPointerEvents(*MEventTrigger::Get(displayObj), this);
    _boxCollider = displayObj.AddComponent<BoxCollider>();
    FitPickBox(*_boxCollider, *get_LayobjectData());
    triggerArea = displayObj.transform().Find("triggerArea");
    // A package that does not name the layer leaves the object on its own.
    if (const int layer = CitadelConstData::LayerTypeMask()[1]; layer >= 0)
        EngineUtil::SetAllLayer(displayObj, layer);
}

void BuildingLayObject::UpdateWorldPostionByNode(CtNode node) {
    if (const Ref<CitadelData> surface = targetSurfaceData)
        UpdateWorldPostion(surface->GetWorldPositionByPoint(node, 0.0f) + WorldCentorOffset());
}

void BuildingLayObject::UpdateLayobjSize(float width, float height, float boxheight) {
    // The base goes first, because the box is then measured from the layobject data.
    LayobjectBase::UpdateLayobjSize(width, height, boxheight);
    FitPickBox(*_boxCollider, *get_LayobjectData());
}

void BuildingLayObject::EnableTrigger(bool isEnable) {
    _boxCollider->set_enabled(isEnable);
    if (triggerArea)
        EngineUtil::SetActive(*triggerArea, isEnable);
}

// Without a surface the result is null, while a footprint that misses the grid gives an empty
// list. The next call refills the returned list, so a caller that needs the old cells must copy
// them.
List<CtNode> BuildingLayObject::CalculateOccupyNodes() {
    const Ref<CitadelData> surface = targetSurfaceData;
    if (!surface)
        return nullptr;
    const Ref<LayobjectData> data = get_LayobjectData();
    const Vector3 position = Centor();
    const Quaternion rotation = Rotation();
    // A negative size counts as 0 and leaves the loops nothing to do.
    const CtNode size{std::max(Width(), 0), std::max(Height(), 0)};
    grids::CheckedCellCount(size.x, size.y, "the footprint");
    if (!_occplyNodes) {
        _occplyNodes = List<CtNode>();
        _areaIdValues = Map<std::string, uint8_t>();
    }
    // The two lists are cleared together because entry n of one belongs to entry n of the other.
    _occplyNodes.Clear();
    m_occupyValues.clear();
    // Just the flag is reset; the entries of _areaIdValues stay as they are here.
    m_areaIdValuesFilled = false;
    m_sampledCells.Reset(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));

    const Vector2 step = surface->gridSize;
    const Vector3 halfCell = grids::CentreOffset(0, 0, 0.0f, step);
    const Vector3 start = data->StartDetla();
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            // This is the centre of template cell (i, j) relative to the object, before rotation.
            // With cells of 1 by 1 and a start of (-1, 0, -0.5), cell (1, 0) is sampled at (0.5,
            // 0, 0). Centres keep an unrotated sample half a cell away from the template's cell
            // edges.
            const Vector3 local = halfCell + (grids::CornerOffset(i, j, 0.0f, step) + start);
            const CtNode node = surface->GetGridByWorldPosition(position + rotation * local);
            // The grid test comes first, so cells off the grid never enter the set. When a turned
            // footprint hits one cell twice, the first sample's value stands.
            if (surface->IsVaildNode(node) && m_sampledCells.Insert(node)) {
                _occplyNodes.Add(node);
                m_occupyValues.push_back(data->GetAreaID(i, j));
            }
        }
    }
    return _occplyNodes;
}

} // namespace Morvane::Citadel
