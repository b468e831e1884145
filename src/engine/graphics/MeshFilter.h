#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/scene/Component.h"

/// Holds the mesh that the object's `MeshRenderer` draws.
class MeshFilter final : public Component {
public:
    Ref<Mesh> sharedMesh;

    /// Reading it first replaces a shared mesh by a copy, and a missing one by an empty mesh. A mesh that is set here
    /// counts as the filter's own.
    PROPERTY Ref<Mesh> mesh();
    PROPERTY void set_mesh(const Ref<Mesh>& value) { sharedMesh = m_ownMesh = value; }

private:
    Ref<Mesh> m_ownMesh;
};
