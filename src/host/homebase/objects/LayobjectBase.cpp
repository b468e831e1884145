/*
 * Turns the pose of a scene object, with its template and the surface it stands on, into world
 * corners, covered cells and a placement record, and passes pointer events on to listeners. The
 * pose is not stored here: it is read from the transform at each call, so results change as soon
 * as the object moves. Template values go through get_LayobjectData, which makes a template on
 * first need. Occupying works on targetSurfaceData, which nothing here assigns, and on the cells
 * from CalculateOccupyNodes, which a derived class overrides to give a footprint.
 */
#include "host/homebase/objects/LayobjectBase.h"

#include "engine/math/Vector3Int.h"

namespace Morvane::Citadel {
namespace {

/// A pose that was built from whole cells and degrees reads back a hair off, and must not floor to the one before.
int SnappedFloor(float value) {
    // With this tolerance 2.9996 becomes 3 and -0.0004 becomes 0 instead of -1, while 2.99 is a
    // true fraction and still floors to 2.
    constexpr float kTolerance = 0.001f;
    const float nearest = Mathf::Round(value);
    return Mathf::FloorToInt(std::abs(value - nearest) <= kTolerance ? nearest : value);
}

/// One of the template's corners in the world. Only half of the centre offset applies to these.
Vector3 WorldCorner(LayobjectBase& object, Vector3 (LayobjectData::*corner)() const) {
    // An unrotated object at x 10 with a centre offset of 2 has its base at 9, so a corner at -3
    // lands at 6. HandlePostion takes off the whole offset and gives 8, so the two must not be
    // swapped.
    const Vector3 base = object.Centor() - object.WorldCentorOffset() * 0.5f;
    return base + object.Rotation() * std::invoke(corner, *object.get_LayobjectData());
}

// Throws instead of returning null, so callers can use the result without a test of their own.
Ref<CitadelData> RequireSurface(const LayobjectBase& object) {
    if (!object.targetSurfaceData)
        throw NullError("the object has no targetSurfaceData");
    return object.targetSurfaceData;
}

} // namespace

// A null template is accepted, since get_LayobjectData supplies one later. A given template has to
// be bound here, because that method binds only the one it creates itself.
LayobjectBase::LayobjectBase(int instanceId, SceneObject& displayObj, const Ref<LayobjectData>& layobjectData) {
    this->instanceId = instanceId;
    this->displayObj = &displayObj;
    _layobjectData = layobjectData;
    if (layobjectData)
        layobjectData->BindRoot(&displayObj.transform());
}

Transform& LayobjectBase::displayTrans() const {
    return displayObj->transform();
}

bool LayobjectBase::isDragingMove() const {
    return _isDragingMove;
}

void LayobjectBase::set_isDragingMove(bool value) {
    _isDragingMove = value;
}

bool LayobjectBase::IsOccuply() const {
    return _isOccuply;
}

Ref<LayobjectData> LayobjectBase::get_LayobjectData() {
    // The new template is kept, so later changes of size or offset made through this object reach
    // the same one.
    if (!_layobjectData) {
        _layobjectData = New<LayobjectData>("temp");
        _layobjectData->BindRoot(&displayTrans());
    }
    return _layobjectData;
}

void LayobjectBase::SetActice(bool active) {
    displayObj->SetActive(active);
}

void LayobjectBase::UpdateWorldPostion(Vector3 position) {
    displayTrans().set_position(position);
}

void LayobjectBase::UpdateRotation(Quaternion rotation) {
    displayTrans().set_rotation(rotation);
}

// The base class ignores the node and leaves the pose alone.
void LayobjectBase::UpdateWorldPostionByNode(CtNode /*node*/) {}

void LayobjectBase::UpdateLayobjSize(float width, float height, float boxHeight) {
    get_LayobjectData()->UpdateSize(width, height, boxHeight);
}

// The offset is in the object's own axes, before rotation. Its height part is set to zero,
// whatever it was.
void LayobjectBase::UpdateCentorOffset(float offsetx, float offsetz) {
    get_LayobjectData()->set_CentorOffset({offsetx, 0.0f, offsetz});
}

void LayobjectBase::EnableTrigger(bool /*isEnable*/) {}

float LayobjectBase::sizeXmin() {
    return get_LayobjectData()->sizeXmin;
}

float LayobjectBase::sizeXMax() {
    return get_LayobjectData()->sizeXmax;
}

float LayobjectBase::sizeZMin() {
    return get_LayobjectData()->sizeZmin;
}

float LayobjectBase::sizeZMax() {
    return get_LayobjectData()->sizeZmax;
}

float LayobjectBase::GridSizeWidth() {
    return get_LayobjectData()->gridWidth();
}

float LayobjectBase::GridSizeHeight() {
    return get_LayobjectData()->gridHeight();
}

// The extents are added before flooring, so halves count together: 1.5 and 1.5 give 3, where
// flooring each first would give 2.
int LayobjectBase::Width() {
    return Mathf::FloorToInt(sizeXmin() + sizeXMax());
}

int LayobjectBase::Height() {
    return Mathf::FloorToInt(sizeZMin() + sizeZMax());
}

int LayobjectBase::ExtendWidth() {
    return Mathf::FloorToInt(sizeXmin() + sizeXMax() + 2.0f);
}

int LayobjectBase::ExtendHeight() {
    return Mathf::FloorToInt(sizeZMin() + sizeZMax() + 2.0f);
}

Vector3 LayobjectBase::Centor() {
    return displayTrans().position();
}

Quaternion LayobjectBase::Rotation() {
    return displayTrans().rotation();
}

float LayobjectBase::Rotate() {
    return Rotation().eulerAngles().y;
}

// The template stores the offset unrotated, so it has to turn with the object: after half a turn
// about y, (2, 0, 0) becomes (-2, 0, 0).
Vector3 LayobjectBase::WorldCentorOffset() {
    return Rotation() * get_LayobjectData()->CentorOffset();
}

// GenerateByPlaceData adds the same offset back, so a change to one of the two needs the same
// change in the other.
Vector3 LayobjectBase::HandlePostion() {
    return Centor() - WorldCentorOffset();
}

Vector3 LayobjectBase::Min() {
    return WorldCorner(*this, &LayobjectData::StartDetla);
}

Vector3 LayobjectBase::ExtendMin() {
    return WorldCorner(*this, &LayobjectData::ExtendStartDetla);
}

Vector3 LayobjectBase::MiddleLeft() {
    return WorldCorner(*this, &LayobjectData::MidLeftDetla);
}

Vector3 LayobjectBase::MiddleRight() {
    return WorldCorner(*this, &LayobjectData::MidRightDetla);
}

Vector3 LayobjectBase::Max() {
    return WorldCorner(*this, &LayobjectData::EndDetla);
}

Vector3 LayobjectBase::LeftTop() {
    return WorldCorner(*this, &LayobjectData::LeftTopDelta);
}

Vector3 LayobjectBase::RightBottom() {
    return WorldCorner(*this, &LayobjectData::RightBottomDelta);
}

// The template's answer is relative to its start corner and unrotated, so it is turned first and
// then added to Min, which already includes the rotation. The height y is turned along with it.
Vector3 LayobjectBase::GetWorldPositionByPoint(int px, int py, float y) {
    return Min() + Rotation() * get_LayobjectData()->GetWorldPositionByPoint(px, py, y);
}

Vector3 LayobjectBase::GetWorldPositionByPoint(CtNode point, float y) {
    return GetWorldPositionByPoint(point.x, point.y, y);
}

Vector3 LayobjectBase::GetExtendWorldPositionByPoint(CtNode point, float y) {
    return ExtendMin() + Rotation() * get_LayobjectData()->GetWorldPositionByPoint(point, y);
}

Vector3 LayobjectBase::GetWorldPositionByGrid(int gx, int gy, float y) {
    return Min() + Rotation() * get_LayobjectData()->GetWorldPositionByGrid(gx, gy, y);
}

Vector3 LayobjectBase::GetWorldPositionByGrid(CtNode grid, float y) {
    return GetWorldPositionByGrid(grid.x, grid.y, y);
}

Vector3 LayobjectBase::GetExtendWorldPositionByGrid(CtNode grid, float y) {
    return ExtendMin() + Rotation() * get_LayobjectData()->GetWorldPositionByGrid(grid, y);
}

CtNode LayobjectBase::GetPointByWorldPosition(Vector3 worldPosition) {
    return get_LayobjectData()->GetPointByWorldPosition(worldPosition - Min());
}

CtNode LayobjectBase::GetGridByWorldPosition(Vector3 worldPosition) {
    return get_LayobjectData()->GetGridByWorldPosition(worldPosition - Min());
}

CtNode LayobjectBase::GetExtendGridByWorldPosition(Vector3 worldPosition) {
    return get_LayobjectData()->GetGridByWorldPosition(worldPosition - ExtendMin());
}

// The null list means that there is no footprint. As _occplyNodes is not set either, OccplyNodes
// asks again at each call.
List<CtNode> LayobjectBase::CalculateOccupyNodes() {
    return nullptr;
}

// A stored footprint wins even if the object has moved since; call CalculateOccupyNodes for the
// cells under the present pose.
List<CtNode> LayobjectBase::OccplyNodes() {
    return _occplyNodes ? _occplyNodes : CalculateOccupyNodes();
}

Map<std::string, uint8_t> LayobjectBase::AreaIdValues() {
    // Called for the members that an override can fill, so the returned list is dropped.
    if (!_areaIdValues)
        CalculateOccupyNodes();
    // The map is filled once per footprint. An override that changes _occplyNodes or
    // m_occupyValues has to clear m_areaIdValuesFilled, or the map keeps the entries of the former
    // cells.
    if (_areaIdValues && !m_areaIdValuesFilled && _occplyNodes) {
        _areaIdValues.Clear();
        const std::vector<CtNode>& nodes = _occplyNodes.items();
        // Stops at the shorter of the two lists: three nodes with two values give two entries.
        for (size_t index = 0; index < nodes.size() && index < m_occupyValues.size(); ++index)
            _areaIdValues.TryAdd(nodes[index].GetStringKey(), m_occupyValues[index]);
        m_areaIdValuesFilled = true;
    }
    return _areaIdValues;
}

// Works out the footprint afresh, so the answer fits the pose at this moment, and leaves
// _isOccuply as it was.
bool LayobjectBase::IsVaildedOccupy() {
    const Ref<CitadelData> surface = targetSurfaceData;
    return surface && surface->TryOccupyGridByList(CalculateOccupyNodes());
}

bool LayobjectBase::DoOccupy() {
    const Ref<CitadelData> surface = targetSurfaceData;
    if (!surface)
        return false;
    const List<CtNode> footprint = CalculateOccupyNodes();
    // The whole footprint is tested before the loop below takes its first cell, so a refusal
    // leaves none of them taken by that loop. _isOccuply then keeps its former value.
    if (!surface->TryOccupyGridByList(footprint))
        return false;
    // Has to follow CalculateOccupyNodes, because the map is built from the footprint that was
    // worked out last.
    const Map<std::string, uint8_t> values = AreaIdValues();
    for (const CtNode node : footprint)
        surface->DoOccupyGrid(node.x, node.y, values.At(node.GetStringKey()));
    _isOccuply = true;
    return true;
}

// True means only that there was a surface; whether the object held any cells is not checked.
bool LayobjectBase::UnOccupy() {
    const Ref<CitadelData> surface = targetSurfaceData;
    if (!surface)
        return false;
    surface->UnOccupyGridByList(CalculateOccupyNodes());
    _isOccuply = false;
    return true;
}

Ref<PlaceData> LayobjectBase::GeneratePlaceData() {
    const Ref<CitadelData> surface = RequireSurface(*this);
    // Measured from the surface's origin, so that dividing by the cell size gives a grid corner.
    // With cells 2 wide, 6 gives 3, and so does 5.9999, as its quotient 2.99995 is snapped.
    const Vector3 anchor = HandlePostion() - surface->origionPoint;
    const Vector3 angles = Rotation().eulerAngles();
    auto record = New<PlaceData>();
    record->layobjectId = get_LayobjectData()->layobjectId;
    record->postion = Centor();
    record->nodex = SnappedFloor(anchor.x / surface->gridWidth());
    record->nodey = SnappedFloor(anchor.z / surface->gridHeight());
    // The remainder is taken after snapping, because 359.9996 snaps to 360 and has to be stored as
    // 0.
    record->eulerx = SnappedFloor(angles.x) % 360;
    record->eulery = SnappedFloor(angles.y) % 360;
    record->eulerz = SnappedFloor(angles.z) % 360;
    return record;
}

void LayobjectBase::GenerateByPlaceData(const PlaceData& placeData) {
    const Ref<CitadelData> surface = RequireSurface(*this);
    // The rotation comes first: WorldCentorOffset reads it back from the transform, and would
    // otherwise place the object with the offset of its old rotation.
    UpdateRotation(Quaternion::Euler(Vector3Int(placeData.eulerx, placeData.eulery, placeData.eulerz)));
    // The position is rebuilt from the grid corner; the record's own postion is not used.
    UpdateWorldPostion(surface->GetWorldPositionByPointXY(placeData.nodex, placeData.nodey, 0.0f) +
                       WorldCentorOffset());
}

// Integer division drops the last four digits: "130007" gives 13. Numbers from 0 to 9999 give 0,
// and so does one too large for 32 bits, as it fails to parse.
int LayobjectBase::GetLayObjectTypeById(std::string_view layobjectId) {
    return number::TryParse<int32_t>(layobjectId).value_or(0) / 10000;
}

int LayobjectBase::GetLayobjectType() {
    return GetLayObjectTypeById(get_LayobjectData()->layobjectId.value_or(""));
}

// The object passes itself along, so one listener can serve many objects. The other five events
// work in the same way.
void LayobjectBase::OnDragObjCollider(const Ref<BaseEventData>& eventData) {
    OnDragObjectEvent(eventData, this);
}

// A listener that was added twice has to be removed twice.
void LayobjectBase::AddDragObjectListener(const Listener& listener) {
    OnDragObjectEvent += listener;
}

void LayobjectBase::RemoveDragObjectListener(const Listener& listener) {
    OnDragObjectEvent -= listener;
}

void LayobjectBase::OnScrollObjCollider(const Ref<BaseEventData>& eventData) {
    OnScrollObjectEvent(eventData, this);
}

void LayobjectBase::AddScrollListener(const Listener& listener) {
    OnScrollObjectEvent += listener;
}

void LayobjectBase::RemoveScrollListener(const Listener& listener) {
    OnScrollObjectEvent -= listener;
}

void LayobjectBase::OnBeginDragObjCollider(const Ref<BaseEventData>& eventData) {
    OnBeginDragObjectEvent(eventData, this);
}

void LayobjectBase::AddBeginDragListener(const Listener& listener) {
    OnBeginDragObjectEvent += listener;
}

void LayobjectBase::RemoveBeginDragListener(const Listener& listener) {
    OnBeginDragObjectEvent -= listener;
}

// Only tells the listeners. The dragging flag changes through set_isDragingMove alone, so whoever
// sets it has to clear it too.
void LayobjectBase::OnEndDragObjCollider(const Ref<BaseEventData>& eventData) {
    OnEndDragObjectEvent(eventData, this);
}

void LayobjectBase::AddEndDragListener(const Listener& listener) {
    OnEndDragObjectEvent += listener;
}

void LayobjectBase::RemoveEndDragListener(const Listener& listener) {
    OnEndDragObjectEvent -= listener;
}

void LayobjectBase::OnClickObjCollider(const Ref<BaseEventData>& eventData) {
    OnClickObjectEvent(eventData, this);
}

void LayobjectBase::AddClickListener(const Listener& listener) {
    OnClickObjectEvent += listener;
}

void LayobjectBase::RemoveClickListener(const Listener& listener) {
    OnClickObjectEvent -= listener;
}

void LayobjectBase::OnHoverCollider(const Ref<BaseEventData>& eventData) {
    OnHoverObjectEvent(eventData, this);
}

void LayobjectBase::AddHoverObjectListener(const Listener& listener) {
    OnHoverObjectEvent += listener;
}

void LayobjectBase::RemoveHoverObjectListener(const Listener& listener) {
    OnHoverObjectEvent -= listener;
}

} // namespace Morvane::Citadel
