/*
 * Reads a source point, asks the ocean or land for the surface there, and places the object on it
 * with its locked angles. The base class does the shared work, and the two subclasses supply the
 * surface. References are taken in OnEnable, so a new parent, ocean or land is noticed after the
 * object is enabled again.
 */
#include "host/world/followers/SimpleFollowers.h"

Vector3 SimpleFollower::Source() const {
    const Ref<Transform>& source = userParent && _cachedParent ? _cachedParent : _cachedTrans;
    return source->position();
}

void SimpleFollower::Place(Vector3 surfacePoint) {
    _cachedTrans->set_position(surfacePoint + offsetPosition);
    if (!lockEulerX && !lockEulerY && !lockEulerZ)
        return;
    // The angles are read and written back in the same space, so that the axes without a lock keep
    // their values.
    Vector3 angles = lockEulerWorld ? _cachedTrans->eulerAngles() : _cachedTrans->localEulerAngles();
    if (lockEulerX)
        angles.x = lockEulerXValue;
    if (lockEulerY)
        angles.y = lockEulerYValue;
    if (lockEulerZ)
        angles.z = lockEulerZValue;
    if (lockEulerWorld)
        _cachedTrans->set_eulerAngles(angles);
    else
        _cachedTrans->set_localEulerAngles(angles);
}

void SimpleFollower::OnEnable() {
    if (!_cachedTrans)
        _cachedTrans = &transform();
    _cachedParent = transform().parent();
}

void ObjOnOceanSimple::OnEnable() {
    // The base call fills the transform that Source and Place dereference without a test.
    SimpleFollower::OnEnable();
    _nativeOcean = NativeOcean::Instance();
}

void ObjOnOceanSimple::LateUpdate() {
    if (!_nativeOcean)
        return;
    const Vector3 source = Source();
    Place({source.x, _nativeOcean->GetSurfaceYOffset(source.x, source.z), source.z});
}

void ObjOnLandSimple::OnEnable() {
    SimpleFollower::OnEnable();
    _nativeLand = NativeLand::Instance();
}

void ObjOnLandSimple::LateUpdate() {
    if (!_nativeLand)
        return;
    const Vector3 source = Source();
    Place(_nativeLand->GetLandPosOnXZ(source.x, source.z));
}
