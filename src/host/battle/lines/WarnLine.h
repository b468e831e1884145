#pragma once

#include "engine/scene/Behaviour.h"

class LineRenderer;

/// What a warning line runs between, as scripts fill it. Lengths in metres.
class WarnLineData : public RefCounted {
public:
    Ref<Transform> m_sTrans;
    /// The part of the line kept free at the start; 0 for none. At most a fifth of the line is kept free.
    float m_sOffset = 0.0f;
    Ref<Transform> m_eTrans;
    float m_eOffset = 0.0f;
    /// The arch's height as a share of the line's length.
    float m_hCoe = 0.25f;
    /// The arch's steps, taken as 10 to 22; it may be fractional.
    float m_count = 16.0f;
};

/// An arched warning line from one transform to another, drawn after each frame's updates as a sine arch on the line
/// renderer of its object. It stands still while the time scale is 0.
class WarnLine : public Behaviour {
public:
    /// The one on `go`, added when it has none, showing `data`.
    static Ref<WarnLine> CheateWarn(SceneObject& go, const Ref<WarnLineData>& data);

    /// Shows `data` when it has both ends; otherwise the line stays inactive and keeps what it showed.
    void Init(const Ref<WarnLineData>& data);
    /// Stops and empties the line.
    void Exit();

    READONLY bool m_isInit = false;
    /// The steps in use, and this frame's ends and arch height.
    READONLY float m_n = 1.0f;
    READONLY Vector3 sPos;
    READONLY Vector3 ePos;
    READONLY float m_dist = 1.0f;
    static constexpr float PI = 3.1415927f;

    /// The arch's points for `data` between two places, as the line draws them. Fewer than two for ends 0.2 m apart
    /// or closer.
    NATIVE_ONLY static void ArchPoints(const WarnLineData& data, float steps, Vector3 start, Vector3 end,
                                       std::vector<Vector3>& points);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<WarnLineData> m_data;
    Ref<LineRenderer> m_line;
    std::vector<Vector3> m_list;
};

/// Shows a warning line between its two transforms on its own object, from its first frame.
class WarnLineTest : public Behaviour {
public:
    Ref<Transform> strans;
    Ref<Transform> etrans;
    Ref<WarnLine> m_line;

protected:
    void Start() override;
};
