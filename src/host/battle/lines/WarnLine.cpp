/*
 * Draws an arched line between two transforms and follows them as they move. `Init` accepts the
 * data and switches the line on, and `Exit` switches it off and empties it. In between,
 * `LateUpdate` reads both ends, has `ArchPoints` fill the reused list and passes it to the line
 * renderer.
 */
#include "host/battle/lines/WarnLine.h"

#include "engine/particles/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kShortest = 0.2f;
constexpr float kMostFree = 0.2f;

} // namespace

Ref<WarnLine> WarnLine::CheateWarn(SceneObject& go, const Ref<WarnLineData>& data) {
    Ref<WarnLine> line = go.GetComponent<WarnLine>();
    if (!line)
        line = go.AddComponent<WarnLine>();
    line->Init(data);
    return line;
}

void WarnLine::Init(const Ref<WarnLineData>& data) {
    // Cleared before the check, so refused data also stops a line that was running.
    m_isInit = false;
    if (!data || !data->m_sTrans || !data->m_eTrans)
        return;
    m_data = data;
    // A count of 40 becomes 22 steps and a count of 3 becomes 10.
    m_n = Mathf::Clamp(data->m_count, 10.0f, 22.0f);
    m_isInit = true;
}

void WarnLine::Exit() {
    m_isInit = false;
    if (m_line)
        m_line->set_positionCount(0);
}

void WarnLine::Awake() {
    m_line = GetComponent<LineRenderer>();
    if (m_line)
        m_line->startWidth = m_line->endWidth = 0.2f;
}

void WarnLine::ArchPoints(const WarnLineData& data, float steps, Vector3 start, Vector3 end,
                          std::vector<Vector3>& points) {
    points.clear();
    const float length = Vector3::Distance(start, end);
    // Written as a negation so that a NaN length is refused too. The list is then empty, and
    // `LateUpdate` leaves the renderer as it was.
    if (!(length > kShortest))
        return;
    // The free part is a share of the length: an offset of 1 on a line of 10 gives 0.1, while an
    // offset of 5 is cut to 0.2.
    const float s = data.m_sOffset > 0.0f ? Mathf::Min(kMostFree, data.m_sOffset / length) : 0.0f;
    const float e = data.m_eOffset > 0.0f ? 1.0f - Mathf::Min(kMostFree, data.m_eOffset / length) : 1.0f;
    const float height = data.m_hCoe * length;
    const auto dot = [&](float share) {
        const float t = Mathf::Clamp01(share);
        // The height follows half a sine wave, with its full value in the middle: a length of 8
        // and an `m_hCoe` of 0.25 rise to 2 there.
        points.push_back(Vector3::Lerp(start, end, t) + Vector3::up * (Mathf::Sin(PI * t) * height));
    };
    // Only the first and the last inner dots are tested against the free parts.
    dot(s);
    if (1.0f / steps > s)
        dot(1.0f / steps);
    int k = 2;
    // With 16 steps this draws the dots 2 to 14 and leaves `k` at 14, so the test after the loop
    // is for dot 15. The comparison allows for fractional counts: 10.5 steps stop at 9.
    for (;; ++k) {
        dot(static_cast<float>(k) / steps);
        if (static_cast<float>(k) >= steps - 2.0f)
            break;
    }
    if (static_cast<float>(k + 1) / steps < e)
        dot(static_cast<float>(k + 1) / steps);
    dot(e);
}

void WarnLine::LateUpdate() {
    // The ends are tested again in every frame, since either may have gone after `Init` accepted
    // the data.
    if (!m_isInit || Time::timeScale() == 0.0f || !m_data || !m_data->m_sTrans || !m_data->m_eTrans)
        return;
    sPos = m_data->m_sTrans->position();
    ePos = m_data->m_eTrans->position();
    m_dist = m_data->m_hCoe * Vector3::Distance(sPos, ePos);
    ArchPoints(*m_data, m_n, sPos, ePos, m_list);
    if (m_list.empty() || !m_line)
        return;
    m_line->SetPositions(std::span<const Vector3>(m_list));
}

void WarnLineTest::Start() {
    const Ref<WarnLineData> data = New<WarnLineData>();
    // Both ends must be set before the call below, because `Init` refuses data that lacks one.
    data->m_sTrans = strans;
    data->m_eTrans = etrans;
    m_line = WarnLine::CheateWarn(gameObject(), data);
}
