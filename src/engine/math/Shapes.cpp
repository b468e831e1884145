// The out-of-line operations of Rect, Ray, Plane and Bounds.

#include "engine/math/Bounds.h"
#include "engine/math/Components.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

namespace {

// Every component must pass, and a NaN in either vector makes the answer false.
bool AtMost(Vector3 a, Vector3 b) {
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}

Vector3 Abs(Vector3 vector) {
    return Vector3::Max(vector, -vector);
}

} // namespace

std::string Rect::ToString() const {
    return math::ComponentsToText({x, y, width, height}, "F2");
}

std::string Ray::ToString() const {
    return "origin " + origin.ToString() + ", direction " + direction.ToString();
}

bool Plane::Raycast(Ray ray, Out<float> enter) const {
    const float approach = Vector3::Dot(ray.direction, normal);
    // `approach` is the change in signed distance per unit along the ray: from 5 above the plane,
    // heading straight at it, -5 / -1 = 5. A ray that starts on the plane gets 0 and so returns
    // false.
    enter = approach != 0.0f ? -GetDistanceToPoint(ray.origin) / approach : 0.0f;
    return enter > 0.0f;
}

std::string Plane::ToString() const {
    return "normal " + normal.ToString() + ", distance " + number::Format(distance, "F2");
}

void Bounds::SetMinMax(Vector3 lowest, Vector3 highest) {
    // The centre is computed from the new extents, so they must be set first: 2 and 6 give extents
    // of 2 and a centre of 4.
    extents = (highest - lowest) * 0.5f;
    center = lowest + extents;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(Bounds other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Contains(Vector3 point) const {
    return AtMost(min(), point) && AtMost(point, max());
}

bool Bounds::Intersects(Bounds other) const {
    // Boxes that only touch do intersect, unlike `Rect::Overlaps`.
    return AtMost(min(), other.max()) && AtMost(other.min(), max());
}

bool Bounds::IntersectRay(Ray ray, Out<float> distance) const {
    distance = 0.0f;
    if (ray.direction.Equals(Vector3::zero))
        return Contains(ray.origin);
    // The stretch of the ray inside the box so far; each axis narrows it.
    float enter = Mathf::NegativeInfinity;
    float leave = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = center[axis] - ray.origin[axis];
        const float step = ray.direction[axis];
        // A ray parallel to these two faces never crosses them, so its origin must lie between
        // them.
        if (step == 0.0f) {
            if (!(Mathf::Abs(offset) <= extents[axis]))
                return false;
            continue;
        }
        // Taking the sign of `step` makes the first quotient the entry in either direction: an
        // offset of -5, an extent of 1 and a step of -1 give 4 and 6.
        const float reach = extents[axis] * Mathf::Sign(step);
        enter = Mathf::Max(enter, (offset - reach) / step);
        leave = Mathf::Min(leave, (offset + reach) / step);
        // Either the stretch is empty or the box lies wholly behind the origin.
        if (!(enter <= leave) || leave < 0.0f)
            return false;
    }
    // Negative when the ray starts inside the box, as the entry is then behind it.
    distance = enter;
    return true;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Bounds result;
    result.center = matrix.MultiplyPoint3x4(center);
    // Adds up how far each turned half-axis reaches, so the result encloses the turned box:
    // extents (1, 1, 0) turned 45 degrees about z reach 0.707 + 0.707 = 1.414 along x and y.
    result.extents = Abs(matrix.MultiplyVector({extents.x, 0, 0})) + Abs(matrix.MultiplyVector({0, extents.y, 0})) +
                     Abs(matrix.MultiplyVector({0, 0, extents.z}));
    return result;
}

std::string Bounds::ToString() const {
    return "center " + center.ToString() + ", extents " + extents.ToString();
}
