#pragma once

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "host/render/flares/FlareSource.h"

/// Draws the lens flares of its sources as one mesh, rebuilt in every late update: each visible source's elements
/// become quads in flare space (x across the screen from -aspect to aspect, y from -1 to 1) at depth 3 of the batch's
/// own space, each later element 0.01 nearer. So the batch belongs in the camera's frame, scaled to its view.
class FlareBatch : public Behaviour {
public:
    /// Reusable vertex, triangle, texture-coordinate and colour lists, written from the start each frame.
    class VertexContainer : public RefCounted {
    public:
        static constexpr int FlareVCount = 4;
        static constexpr int FlareTCount = 6;

        List<Vector3> vertices;
        List<int> triangles;
        List<Vector2> uvs;
        List<Color> colors;

        explicit VertexContainer(int capacity);

        PROPERTY int vertIndex() const;
        PROPERTY int uvIndex() const;
        PROPERTY int colorIndex() const;
        PROPERTY int triangleIndex() const;

        void ResetIndex();
        /// Each overwrites the entry at its cursor, or adds one, and moves the cursor on.
        void AppendVert(float x, float y, float z);
        void AppendUV(float x, float y);
        void AppendColor(Color color);
        void AppendColor(float r, float g, float b, float a);
        void AppendTriangle(int index);
        /// Shortens the lists to their cursors, keeping their capacity.
        void CastCount();
        void CastCount(int vCount, int tCount);
        /// Room for `capacity` elements, never less than there is.
        void SetCapacity(int capacity);
        void FillMesh(Mesh& mesh);

    private:
        int m_vertIndex = 0;
        int m_uvIndex = 0;
        int m_colorIndex = 0;
        int m_triangleIndex = 0;
    };

    List<Ref<FlareSource>> m_SourceList;
    Ref<Material> m_Materail;
    /// Fade in unscaled time.
    bool ignoreTimeScale = true;
    /// Multiplies every element's colour, all four channels, when it is not exactly 1.
    float totalStrength = 1.0f;

    /// The enabled batches, in no particular order; a destroyed one is never listed.
    NATIVE_ONLY static std::vector<FlareBatch*>& All();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void UpdateGeometry(FlareSource& source, VertexContainer& container);
    Vector3 ViewportToPerspFlareSpace(Vector3 viewportPosition, Camera& camera);
    void PopulateMesh();

    Ref<MeshRenderer> m_MeshRenderer;
    Ref<MeshFilter> m_MeshFilter;
    Ref<Mesh> m_Mesh;
    Ref<VertexContainer> vertexContainer = New<VertexContainer>(1);
};
