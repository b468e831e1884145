#pragma once

#include "engine/graphics/Texture.h"

/// Names something to draw into or to read: the camera's own target (the default), a temporary by its property id, or
/// a texture.
struct RenderTargetId {
    static constexpr int CameraTargetId = -1;

    /// Counts only without a texture.
    int nameID = CameraTargetId;
    Ref<Texture> texture;

    RenderTargetId() = default;
    RenderTargetId(int temporaryId) : nameID(temporaryId) {}
    RenderTargetId(Texture& target) : texture(&target) {}

    PROPERTY bool isCameraTarget() const { return nameID == CameraTargetId && !texture.counted(); }

    bool operator==(const RenderTargetId& other) const = default;
};
