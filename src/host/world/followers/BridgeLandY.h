#pragma once

#include "host/scripthost/bridge/BridgeBhvrTemplate.h"
#include "host/world/followers/internal/SurfaceTilt.h"
#include "host/world/land/NativeLand.h"

/// A bridge whose object stands on the land that was current at its start and leans with its slope, also while the
/// engine's time scale is 0.
class BridgeLandY : public BridgeBhvrTemplate<BridgeLandY> {
public:
    float m_r = 0.8f;
    /// Metres of height gap that are closed at once; the tilt blends by the same share.
    float threshold = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<NativeLand> m_land;
    Vector3 m_pos;
    followers::TiltProbe m_probe;
};
