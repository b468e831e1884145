#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/scene/SceneObject.h"

/// The sphere and the cube are 1 across. The capsule and the cylinder are 1 across and 2 high. The plane is 10 by 10
/// and faces up; the quad is 1 by 1 and faces -z.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Simple shapes around the origin.
class Primitives {
public:
    /// Shared by all callers.
    static Ref<Mesh> GetMesh(PrimitiveType type);
    /// An object that shows the shape with the default material. It has no collider.
    static Ref<SceneObject> Create(PrimitiveType type);
    /// A triangle that covers the viewport without any matrix, with `uv` from 0 to 1 across it.
    PROPERTY static Ref<Mesh> fullscreenMesh();
};
