#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

/// Immediate drawing into the active target, with the pass that `Material.SetPass` chose; before any, with the
/// vertex colours alone. While a camera renders, and in its end event, the matrices start as that camera's.
class GL {
public:
    static constexpr int LINES = 1;
    static constexpr int LINE_STRIP = 2;
    static constexpr int TRIANGLES = 4;
    static constexpr int TRIANGLE_STRIP = 5;
    static constexpr int QUADS = 7;

    /// Swaps front and back faces in all drawing, as a mirrored view needs.
    static inline bool invertCulling = false;

    /// Throws `ArgumentError` for another mode than the five above.
    static void Begin(int mode);
    /// Draws the whole primitives given since `Begin`.
    static void End();
    /// Outside `Begin` and `End` a vertex is ignored.
    static void Vertex(Vector3 position);
    static void Vertex3(float x, float y, float z) { Vertex({x, y, z}); }
    /// These hold for the vertices that follow.
    static void Color(::Color color);
    static void TexCoord2(float u, float v);

    /// Saves and restores the model, view and projection matrices. A pop without a push does nothing.
    static void PushMatrix();
    static void PopMatrix();
    static void MultMatrix(const Matrix4x4& matrix);
    /// Resets the model and the view.
    static void LoadIdentity();
    static void LoadProjectionMatrix(const Matrix4x4& projection);
    /// Coordinates run from 0 to 1 across the viewport.
    static void LoadOrtho() { LoadPixelMatrix(0, 1, 0, 1); }
    /// Coordinates are the target's pixels.
    static void LoadPixelMatrix();
    static void LoadPixelMatrix(float left, float right, float bottom, float top);

    /// Clears the viewport. The colour is sRGB.
    static void Clear(bool clearDepth, bool clearColor, ::Color color, float depth = 1.0f);

    /// For the pipeline: while a camera renders, drawing goes to its target and the matrices start as its own.
    NATIVE_ONLY static void BeginCamera(const Matrix4x4& view, const Matrix4x4& projection);
    NATIVE_ONLY static void EndCamera();
};
