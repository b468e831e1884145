#pragma once

#include <vector>

#include "engine/graphics/Light.h"
#include "engine/math/Vector4.h"

/// Gives the shaders the main light, up to eight additional lights, the ambient colours and the fog, as globals.
class NATIVE_ONLY ForwardLights {
public:
    /// Sets the globals for a camera and gives its main light: the sun when it is an enabled directional light,
    /// else the brightest directional light; null without one.
    Light* Setup();

private:
    static void SetupFog();

    /// Kept from camera to camera, so that lighting a steady frame allocates nothing.
    std::vector<Vector4> m_positions;
    std::vector<Vector4> m_colors;
    std::vector<Vector4> m_fades;
    std::vector<Vector4> m_directions;
};
