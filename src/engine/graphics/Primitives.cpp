/*
 * Builds simple meshes from formulas and keeps one of each for the rest of the program. The shape
 * functions feed positions, normals and texture coordinates to a local builder, which takes the
 * winding of triangles from the normals and turns its lists into a mesh with tangents. A mesh is
 * made on first request, stored in a static slot and handed to later callers, so a change to it
 * shows in all objects that share it.
 */
#include "engine/graphics/Primitives.h"

#include <cmath>
#include <numbers>

#include "core/Error.h"
#include "engine/graphics/MeshRenderer.h"

namespace {

// `Add` extends the three vertex lists together, so one index names the same vertex in each.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(Vector3 position, Vector3 normal, Vector2 texture) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return static_cast<int>(vertices.size()) - 1;
    }

    /// Adds a triangle that faces the side its vertices' normals point to.
    void Triangle(int a, int b, int c) {
        const Vector3 face = Vector3::Cross(vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)],
                                            vertices[static_cast<size_t>(c)] - vertices[static_cast<size_t>(a)]);
        const Vector3 wanted =
            normals[static_cast<size_t>(a)] + normals[static_cast<size_t>(b)] + normals[static_cast<size_t>(c)];
        // Only the sign counts, so nothing is normalised. For the first triangle of `Quad()` the
        // face is (0, 0, 1) and the normals sum to (0, 0, -3): the product is -3, and b and c
        // change places.
        if (Vector3::Dot(face, wanted) < 0.0f)
            std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    // The corners must follow each other round the edge, in either direction, because the cut runs
    // from a to c.
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    /// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)`.
    template <class At>
    void Grid(int columns, int rows, At at) {
        const int first = static_cast<int>(vertices.size());
        // Both ends are included: on a closed shape the last column repeats the first one's
        // positions with u = 1, so the texture does not run backwards across the seam.
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                const float u = static_cast<float>(column) / columns;
                const float v = static_cast<float>(row) / rows;
                const auto [position, normal] = at(u, v);
                Add(position, normal, {u, v});
            }
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // With 24 columns a row has 25 vertices: from first = 0, row 1 and column 2 give a
                // = 27, b = 28, c = 53 and d = 52.
                const int a = first + row * (columns + 1) + column;
                const int b = a + 1;
                const int c = a + columns + 2;
                const int d = a + columns + 1;
                // The lengths are compared squared and with a small tolerance, because rounding
                // keeps cos(phi) from being exactly 0 at a pole, so a and b can differ slightly
                // there.
                const Vector3 ab = vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)];
                const Vector3 ad = vertices[static_cast<size_t>(d)] - vertices[static_cast<size_t>(a)];
                // Skip the triangles that collapse at a pole.
                if (ab.sqrMagnitude() > 1e-12f)
                    Triangle(a, b, c);
                if (ad.sqrMagnitude() > 1e-12f || ab.sqrMagnitude() <= 1e-12f)
                    Triangle(a, c, d);
            }
        }
    }

    void Disc(float y, float radius, Vector3 normal, int segments) {
        const int center = Add({0, y, 0}, normal, {0.5f, 0.5f});
        const int first = static_cast<int>(vertices.size());
        // The rim is closed by repeating its first point: 24 segments take 25 rim vertices. They
        // are the disc's own, so its flat normal does not mix with a side's.
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * i / segments;
            const float x = std::cos(angle);
            const float z = std::sin(angle);
            Add({x * radius, y, z * radius}, normal, {x * 0.5f + 0.5f, z * 0.5f + 0.5f});
        }
        for (int i = 0; i < segments; ++i)
            Triangle(center, first + i, first + i + 1);
    }

    Ref<Mesh> Build(const char* name) {
        Ref<Mesh> mesh = New<Mesh>();
        mesh->set_name(name);
        // The vertices go first because the other channels must match their count; the tangents
        // come last because they are derived from the normals and `uv`.
        mesh->set_vertices(vertices);
        mesh->set_normals(normals);
        mesh->set_uv(uv);
        mesh->set_triangles(triangles);
        mesh->RecalculateTangents();
        return mesh;
    }
};

constexpr float Pi = std::numbers::pi_v<float>;

Ref<Mesh> Cube() {
    Builder builder;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& normal : axes) {
        // The side must not be parallel to the normal, or the cross product would be zero. The top
        // face takes (1, 0, 0), which makes `other` (0, 0, -1).
        const Vector3 side = std::abs(normal.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 other = Vector3::Cross(normal, side);
        const Vector3 center = normal * 0.5f;
        const int a = builder.Add(center - side * 0.5f - other * 0.5f, normal, {0, 0});
        const int b = builder.Add(center + side * 0.5f - other * 0.5f, normal, {1, 0});
        const int c = builder.Add(center + side * 0.5f + other * 0.5f, normal, {1, 1});
        const int d = builder.Add(center - side * 0.5f + other * 0.5f, normal, {0, 1});
        builder.Quad(a, b, c, d);
    }
    return builder.Build("Cube");
}

Ref<Mesh> Plane() {
    Builder builder;
    builder.Grid(10, 10, [](float u, float v) {
        return std::pair{Vector3(5.0f - u * 10.0f, 0.0f, 5.0f - v * 10.0f), Vector3(0, 1, 0)};
    });
    // The positions fall from 5 to -5 as u and v rise. Turning the coordinates round puts (0, 0)
    // at x = z = -5 and (1, 1) at x = z = 5.
    for (Vector2& uv : builder.uv)
        uv = {1.0f - uv.x, 1.0f - uv.y};
    return builder.Build("Plane");
}

Ref<Mesh> Quad() {
    Builder builder;
    const Vector3 normal(0, 0, -1);
    const int a = builder.Add({-0.5f, -0.5f, 0}, normal, {0, 0});
    const int b = builder.Add({0.5f, -0.5f, 0}, normal, {1, 0});
    const int c = builder.Add({0.5f, 0.5f, 0}, normal, {1, 1});
    const int d = builder.Add({-0.5f, 0.5f, 0}, normal, {0, 1});
    builder.Quad(a, b, c, d);
    return builder.Build("Quad");
}

Ref<Mesh> Sphere() {
    Builder builder;
    builder.Grid(24, 16, [](float u, float v) {
        const float theta = u * 2.0f * Pi;
        // From -90 degrees at the bottom pole to 90 at the top; v = 0.5 is the equator.
        const float phi = (v - 0.5f) * Pi;
        const Vector3 normal(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
        return std::pair{normal * 0.5f, normal};
    });
    return builder.Build("Sphere");
}

Ref<Mesh> Cylinder() {
    Builder builder;
    builder.Grid(24, 1, [](float u, float v) {
        const float theta = u * 2.0f * Pi;
        const Vector3 normal(std::cos(theta), 0.0f, std::sin(theta));
        return std::pair{Vector3(normal.x * 0.5f, v * 2.0f - 1.0f, normal.z * 0.5f), normal};
    });
    builder.Disc(1.0f, 0.5f, {0, 1, 0}, 24);
    builder.Disc(-1.0f, 0.5f, {0, -1, 0}, 24);
    return builder.Build("Cylinder");
}

Ref<Mesh> Capsule() {
    Builder builder;
    // Rows: a hemisphere from the bottom pole to the equator, the side, and a hemisphere up to the top pole.
    constexpr int Half = 8;
    builder.Grid(24, Half * 2 + 1, [](float u, float v) {
        const float theta = u * 2.0f * Pi;
        // v is row / 17 in floating point, so the product is rounded; cutting it off could land
        // one row too low. Rows 8 and 9 both have phi = 0 but lifts of -0.5 and 0.5, and the
        // straight side spans them.
        const int row = static_cast<int>(std::lround(v * (Half * 2 + 1)));
        float phi = 0.0f;
        float lift = 0.0f;
        if (row <= Half) {
            phi = (static_cast<float>(row) / Half - 1.0f) * Pi * 0.5f;
            lift = -0.5f;
        } else {
            phi = (static_cast<float>(row - Half - 1) / Half) * Pi * 0.5f;
            lift = 0.5f;
        }
        const Vector3 normal(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
        return std::pair{normal * 0.5f + Vector3(0, lift, 0), normal};
    });
    return builder.Build("Capsule");
}

Ref<Mesh>& Shared(PrimitiveType type) {
    static Ref<Mesh> meshes[6];
    const int index = static_cast<int>(type);
    // Runs before the array is indexed, and also means that `GetMesh` never reaches its switch
    // with an unknown type.
    if (index < 0 || index >= 6)
        throw ArgumentError("unknown primitive type " + std::to_string(index));
    return meshes[index];
}

} // namespace

Ref<Mesh> Primitives::GetMesh(PrimitiveType type) {
    Ref<Mesh>& mesh = Shared(type);
    if (mesh)
        return mesh;
    switch (type) {
    case PrimitiveType::Sphere:
        mesh = Sphere();
        break;
    case PrimitiveType::Capsule:
        mesh = Capsule();
        break;
    case PrimitiveType::Cylinder:
        mesh = Cylinder();
        break;
    case PrimitiveType::Cube:
        mesh = Cube();
        break;
    case PrimitiveType::Plane:
        mesh = Plane();
        break;
    case PrimitiveType::Quad:
    default:
        mesh = Quad();
        break;
    }
    return mesh;
}

Ref<SceneObject> Primitives::Create(PrimitiveType type) {
    const Ref<Mesh> mesh = GetMesh(type);
    Ref<SceneObject> object = New<SceneObject>(mesh->name());
    // Sets the shared mesh, so objects of one type use the same mesh until a filter's `mesh()` is
    // read, which makes a copy.
    object->AddComponent<MeshFilter>()->sharedMesh = mesh;
    object->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::defaultMaterial());
    return object;
}

Ref<Mesh> Primitives::fullscreenMesh() {
    static Ref<Mesh> mesh;
    if (!mesh) {
        mesh = New<Mesh>();
        mesh->set_name("Fullscreen Triangle");
        // The clip square from -1 to 1 lies inside this triangle. Its long edges are twice the
        // square's, so `uv` runs to 2 at the corners and is 1 at the square's far sides.
        mesh->set_vertices({{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
        mesh->set_uv({{0, 0}, {0, 2}, {2, 0}});
        mesh->set_triangles({0, 1, 2});
    }
    return mesh;
}
