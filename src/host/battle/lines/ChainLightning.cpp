/*
 * Draws a jagged bolt between two moving transforms by splitting the line at randomly shifted
 * middles. `SetBothSideTrans` stores the ends and their heights, and `Update` reads their present
 * positions on the frames it draws. `BoltPoints` fills the reused point list, which then goes to
 * the line renderer found in `Awake`. Without both ends nothing is redrawn.
 */
#include "host/battle/lines/ChainLightning.h"

#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/math/Random.h"
#include "engine/particles/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {

constexpr int kMostHalvings = 16;

// Each piece adds its start and leaves its end to the piece after it, so joints are not doubled;
// `BoltPoints` adds the final end. A displacement of 1 with a detail of 0.3 halves to 0.5 and
// 0.25, which gives four pieces and five points.
void Collect(Vector3 a, Vector3 b, float d, float detail, int depth, std::vector<Vector3>& points) {
    // The depth limit bounds the work for a tiny detail: 16 halvings make at most 65536 pieces.
    if (d < detail || depth >= kMostHalvings) {
        points.push_back(a);
        return;
    }
    // The middle shifts by up to half of `d` on each axis, either way, and `d` halves with the
    // piece, so small pieces stay less ragged.
    const float x = (Random::value() - 0.5f) * d;
    const float y = (Random::value() - 0.5f) * d;
    const float z = (Random::value() - 0.5f) * d;
    const Vector3 middle = (a + b) * 0.5f + Vector3(x, y, z);
    Collect(a, middle, d * 0.5f, detail, depth + 1, points);
    Collect(middle, b, d * 0.5f, detail, depth + 1, points);
}

// A NaN displacement would fail the `d < detail` test at every level and split down to the depth
// limit.
bool Usable(float displacement, float detail) {
    return std::isfinite(displacement) && std::isfinite(detail) && detail > 0.0f;
}

} // namespace

Ref<ChainLightning> ChainLightning::CreateChainBetween(SceneObject& go, const Ref<Transform>& startTrans,
                                                       const Ref<Transform>& endTrans, float startHigh, float endHigh) {
    Ref<ChainLightning> bolt = go.GetComponent<ChainLightning>();
    if (!bolt)
        bolt = go.AddComponent<ChainLightning>();
    bolt->SetBothSideTrans(startTrans, endTrans, startHigh, endHigh);
    return bolt;
}

void ChainLightning::SetBothSideTrans(const Ref<Transform>& startTrans, const Ref<Transform>& endTrans, float startHigh,
                                      float endHigh) {
    StartPosition = startTrans;
    EndPostion = endTrans;
    // The heights run along the world's up axis, so they do not tilt with the transforms.
    ystartOffset = Vector3::up * startHigh;
    yendOffset = Vector3::up * endHigh;
}

void ChainLightning::BoltPoints(Vector3 start, Vector3 end, float displacement, float detail,
                                std::vector<Vector3>& points) {
    points.clear();
    if (Usable(displacement, detail))
        Collect(start, end, displacement, detail, 0, points);
    else
        points.push_back(start);
    points.push_back(end);
}

void ChainLightning::Awake() {
    _lineRender = GetComponent<LineRenderer>();
}

void ChainLightning::Update() {
    if (Time::timeScale() == 0.0f || Time::frameCount() % 3 != 0 || !EndPostion || !StartPosition)
        return;
    // `std::exchange` is reached only with unusable values, so the flag is spent on the first bad
    // drawing and the warning comes once for each component.
    if (!Usable(displacement, detail) && !std::exchange(m_warned, true))
        logging::Warning(text::Format("the lightning \"{0}\" needs a positive detail and a finite displacement, "
                                      "and is drawn straight",
                                      name()));
    BoltPoints(StartPosition->position() + ystartOffset, EndPostion->position() + yendOffset, displacement, detail,
               _linePosList);
    if (_lineRender)
        _lineRender->SetPositions(std::span<const Vector3>(_linePosList));
}
