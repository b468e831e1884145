#pragma once

#include "core/Ref.h"

class Camera;

namespace Toolkit {

/// The orthographic camera that draws the stage.
class StageCamera {
public:
    StageCamera() = delete;

    /// The layer "UI".
    static constexpr int Layer = 5;

    /// Absent until `Ensure`, and after its object was destroyed.
    PROPERTY static Ref<Camera> main();
    /// Creates the object "Stage Camera" when there is none.
    static Ref<Camera> Ensure();
    /// Scene units that a stage pixel covers.
    PROPERTY static float unitsPerPixel();
    /// The scene's main camera, which is looked up again only when it is gone or switched off.
    PROPERTY static Ref<Camera> cachedMainCamera();
};

} // namespace Toolkit
