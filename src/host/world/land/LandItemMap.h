#pragma once

#include "engine/scene/Behaviour.h"

class NativeLand;

/// Repeats a group of decorations on 3 x 3 cells around the battle, and stands each of them on the ground.
/// It sits on the object of a `NativeLand`.
class LandItemMap : public Behaviour {
public:
    /// Cells along a side.
    static constexpr int blockCount = 3;

    /// Taken from the same object when the ring is enabled.
    Ref<NativeLand> land;
    /// Its children are the decorations. It becomes the first cell, and the template of the others.
    Ref<Transform> transRoot;
    /// A cell's edge in tiles.
    int loopSize = 1;
    /// Degrees of yaw from one cell to the next, and the most that chance adds or takes.
    float loopEulerDelta = 30.0f;
    float loopEulerRandom = 0.0f;

    /// The copies by slot [x, z]; absent until the ring has started.
    PROPERTY Array2D<Ref<Transform>> TransMap() const;

    void SetItemActive(bool active);

protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Gen();
    Vector3 GetCenterPosition(Vector3 position, Out<int> indexX, Out<int> indexZ) const;
    void RefreshLocation(bool force);
    void CopyTransArrayDelta(int deltaX, int deltaY);
    void RefreshOffset(Vector3 center, int offsetX, int offsetY);

    Array2D<Ref<Transform>> transMap = nullptr;
    Array2D<Vector3> offsets = nullptr;
    /// Yaw by a cell's absolute index modulo 3.
    Array2D<float> eulers = nullptr;
    Vector3 centerPos;
};
