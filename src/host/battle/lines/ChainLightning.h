#pragma once

#include "engine/scene/Behaviour.h"

class LineRenderer;

/// A jagged bolt between two transforms, made anew on every third frame by halving its pieces and moving each middle
/// at random, on the line renderer of its object. It stands still while the time scale is 0.
class ChainLightning : public Behaviour {
public:
    /// The displacement below which a piece is drawn straight; it must be positive. At most 16 halvings are made.
    float detail = 1.0f;
    /// The random displacement of the first middle, in metres.
    float displacement = 1.0f;
    Ref<Transform> EndPostion;
    Ref<Transform> StartPosition;
    /// Added to the two ends.
    Vector3 ystartOffset;
    Vector3 yendOffset;

    /// The one on `go`, added when it has none, between the two transforms raised by the two heights.
    static Ref<ChainLightning> CreateChainBetween(SceneObject& go, const Ref<Transform>& startTrans,
                                                  const Ref<Transform>& endTrans, float startHigh, float endHigh);
    void SetBothSideTrans(const Ref<Transform>& startTrans, const Ref<Transform>& endTrans, float startHigh,
                          float endHigh);

    /// The bolt's points from `start` to `end`. A `detail` that is not positive, or a value that is not finite, gives
    /// the straight bolt of two points.
    NATIVE_ONLY static void BoltPoints(Vector3 start, Vector3 end, float displacement, float detail,
                                       std::vector<Vector3>& points);

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<LineRenderer> _lineRender;
    std::vector<Vector3> _linePosList;
    bool m_warned = false;
};
