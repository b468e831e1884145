/*
 * Derives world placement from local values and edits the parent and child links. The local
 * position, rotation and scale are what is stored; the world matrix and rotation are caches that
 * `UpdateWorld` renews on reading. Setters of world values convert into the parent's space and end
 * in the local setters. A transform is listed either in its parent's child vector or in its
 * scene's chain of roots, and `Unlink` takes it out of whichever holds it.
 */
#include "engine/scene/Transform.h"

#include "core/Format.h"
#include "engine/scene/NameLookups.h"
#include "engine/scene/Scene.h"

namespace {

// An axis scaled to zero has no inverse; 0 keeps infinity and NaN out of the results.
float DivideOrZero(float value, float divisor) {
    return divisor == 0.0f ? 0.0f : value / divisor;
}

Vector3 Unscale(Vector3 value, Vector3 scale) {
    if (scale.Equals(Vector3::one))
        return value;
    return {DivideOrZero(value.x, scale.x), DivideOrZero(value.y, scale.y), DivideOrZero(value.z, scale.z)};
}

Vector4 Extend(Vector3 vector, float w) {
    return {vector.x, vector.y, vector.z, w};
}

/// `parent * local` for two affine matrices, whose bottom rows are 0 0 0 1: the full product's sums in its order,
/// without the terms that are zero, so that the answer is the same.
Matrix4x4 AffineProduct(const Matrix4x4& parent, const Matrix4x4& local) {
    // The three axis columns pass through as vectors, with w 0, and so ignore the parent's
    // translation; the position passes as a point, with w 1.
    return {Extend(parent.MultiplyVector({local.m00, local.m10, local.m20}), 0.0f),
            Extend(parent.MultiplyVector({local.m01, local.m11, local.m21}), 0.0f),
            Extend(parent.MultiplyVector({local.m02, local.m12, local.m22}), 0.0f),
            Extend(parent.MultiplyPoint3x4(local.GetPosition()), 1.0f)};
}

} // namespace

void Transform::set_localRotation(Quaternion value) {
    // A rotation that is already of unit length reads back exactly.
    m_localRotation = std::abs(Quaternion::Dot(value, value) - 1.0f) < 1e-6f ? value : value.normalized();
    Touch();
}

void Transform::set_localScale(Vector3 value) {
    m_localScale = value;
    Touch();
}

Vector3 Transform::localEulerAngles() const {
    return m_localRotation.eulerAngles();
}

void Transform::set_localEulerAngles(Vector3 value) {
    set_localRotation(Quaternion::Euler(value));
}

// Two checks avoid work. An unchanged `s_clock` ends the call at once. Otherwise the version is
// the later of this transform's change and its parent's version, and the matrices are rebuilt only
// if it differs from the stored one: with an own change at 5 and a parent version of 8, a stored 8
// is still current.
void Transform::UpdateWorld() const {
    if (m_checkedAt == s_clock)
        return;
    m_checkedAt = s_clock;
    // The parent goes first, because its version, matrix and rotation are read below.
    if (m_parent)
        m_parent->UpdateWorld();
    const uint64_t version = m_parent ? std::max(m_changedAt, m_parent->m_worldVersion) : m_changedAt;
    if (std::exchange(m_worldVersion, version) == version)
        return;
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    m_localToWorld = m_parent ? AffineProduct(m_parent->m_localToWorld, local) : local;
    m_worldRotation = m_parent ? m_parent->m_worldRotation * m_localRotation : m_localRotation;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::position() const {
    // Depends on the parent's matrix alone, so this transform's own cache need not be renewed.
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::set_position(Vector3 value) {
    set_localPosition(m_parent ? m_parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    if (!m_parent)
        return m_localRotation;
    m_parent->UpdateWorld();
    return m_parent->m_worldRotation * m_localRotation;
}

void Transform::set_rotation(Quaternion value) {
    set_localRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * value.normalized() : value);
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}

void Transform::set_eulerAngles(Vector3 value) {
    set_rotation(Quaternion::Euler(value));
}

// Measures how far the world matrix stretches each unit axis along the direction that the rotation
// gives it. A scale of 3 under an unrotated parent of 2 gives 6. Rotations leave scale out, so a
// mirrored axis comes out negative.
Vector3 Transform::lossyScale() const {
    if (!m_parent)
        return m_localScale;
    return {Vector3::Dot(TransformVector(Vector3::right), right()), Vector3::Dot(TransformVector(Vector3::up), up()),
            Vector3::Dot(TransformVector(Vector3::forward), forward())};
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward;
}

void Transform::set_forward(Vector3 value) {
    // A vector this short has no usable direction, so the rotation stays as it is.
    if (value.magnitude() >= 1e-5f)
        set_rotation(Quaternion::LookRotation(value));
}

Vector3 Transform::right() const {
    return rotation() * Vector3::right;
}

void Transform::set_right(Vector3 value) {
    set_rotation(Quaternion::FromToRotation(Vector3::right, value));
}

Vector3 Transform::up() const {
    return rotation() * Vector3::up;
}

void Transform::set_up(Vector3 value) {
    set_rotation(Quaternion::FromToRotation(Vector3::up, value));
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    set_position(position);
    set_rotation(rotation);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // `TransformDirection` rotates without scaling, so the distance moved is in world units in
    // both cases.
    set_position(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

// A turn multiplied on the left acts about the world's axes, one on the right about the object's
// own.
void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    if (relativeTo == Space::World)
        set_rotation(Quaternion::Euler(eulers) * rotation());
    else
        set_localRotation(m_localRotation * Quaternion::Euler(eulers));
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::World)
        set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
    else
        set_localRotation(m_localRotation * Quaternion::AngleAxis(angle, axis));
}

// Moves the position along a circle, then turns the object by the same angle, so it keeps the same
// side towards the point. Half a turn about the up axis through (1, 0, 0) takes (3, 0, 0) to (-1,
// 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    set_position(point + Quaternion::AngleAxis(angle, axis) * (position() - point));
    Rotate(axis, angle, Space::World);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - position();
    if (direction.magnitude() >= 1e-5f)
        set_rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) {
    LookAt(target.position(), worldUp);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    return rotation() * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

// Undoes the levels from the root downwards, each in the order translation, rotation, scale,
// instead of inverting the matrix. An axis scaled to zero thus yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(point) : point;
    return Unscale(Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition), m_localScale);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    const Vector3 inParent = m_parent ? m_parent->InverseTransformVector(vector) : vector;
    return Unscale(Quaternion::Inverse(m_localRotation) * inParent, m_localScale);
}

Transform& Transform::root() {
    Transform* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return *node;
}

// Counts levels, this one included, so a transform without children has height 1.
int Transform::Height() const {
    int height = 0;
    for (const Transform* child : m_children)
        height = std::max(height, child->Height());
    return height + 1;
}

// Every check comes before the first change, so a refused move leaves the hierarchy untouched. A
// null parent makes the object a root of the scene it was in, or leaves it detached if it had
// none.
void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
    SceneObject& object = gameObject();
    Transform* const next = parent.get() ? &*parent : nullptr;
    if (next == m_parent)
        return;
    if (object.IsBeingDestroyed() || (next && next->gameObject().IsBeingDestroyed()))
        throw StateError("an object that is being destroyed cannot change its place in the hierarchy");
    int depth = 0;
    for (const Transform* node = next; node; node = node->m_parent, ++depth) {
        if (node == this)
            throw ArgumentError(text::Format("'{0}' cannot become a child of itself or of its descendant", name()));
    }
    // `depth` is by now the number of levels down to and including the new parent. A parent on
    // level 3 and a subtree of height 2 make 5 levels.
    if (next && depth + Height() > MaxDepth)
        throw RangeError(text::Format("a hierarchy cannot be more than {0} levels deep", MaxDepth));

    // World placement and scene are both found through the old parent, so they must be read before
    // `Unlink`.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = root().m_scene;
    Unlink();
    m_parent = next;
    if (next)
        next->m_children.push_back(this);
    else if (scene)
        scene->Link(*this);
    Touch();

    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        // With the local scale at one, `lossyScale` shows what the new ancestors contribute, and
        // dividing by it gives the local scale. A world scale of 6 under a parent of 2 becomes 3.
        set_localScale(Vector3::one);
        set_localScale(Unscale(worldScale, lossyScale()));
    }
    // Runs callbacks, so it waits until links and placement are final.
    object.RefreshActivity();
}

void Transform::Unlink() {
    if (m_scene)
        m_scene->Unlink(*this);
    if (Transform* parent = std::exchange(m_parent, nullptr)) {
        std::vector<Transform*>& siblings = parent->m_children;
        // Searches from the back, where destruction takes its children from. `base()` points one
        // past the element found, hence the step back. The parent's list must contain this
        // transform.
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
        Touch();
    }
}

Transform& Transform::GetChild(int index) const {
    return *m_children[IndexedCollection::CheckIndex(index, m_children.size())];
}

Ref<Transform> Transform::Find(std::string_view path) const {
    lookups::CountByName();
    // Also ends the recursion for a path with a trailing slash: "a/" gives the child "a".
    if (path.empty())
        return const_cast<Transform*>(this);
    const size_t slash = path.find('/');
    for (Transform* child : m_children) {
        if (child->name() != path.substr(0, slash))
            continue;
        // A child whose name matches but whose subtree lacks the rest does not end the search; the
        // next child of the same name is tried.
        if (Ref<Transform> found = slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // A transform counts as a child of itself.
    return this == &ancestor || (m_parent && m_parent->IsChildOf(ancestor));
}

// Returns a copy, so callers may edit it freely. A detached root is its own only sibling.
std::vector<Transform*> Transform::Siblings() const {
    if (m_parent)
        return m_parent->m_children;
    if (!m_scene)
        return {const_cast<Transform*>(this)};
    std::vector<Transform*> roots;
    for (Transform* root = m_scene->m_firstRoot; root; root = root->m_nextRoot)
        roots.push_back(root);
    return roots;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*> siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

// The index counts among the other siblings, since this one is taken out first: moving A to 1 in
// A, B, C gives B, A, C. A negative index turns into a huge `size_t` and so means the last place.
// A detached root is left alone.
void Transform::SetSiblingIndex(int index) {
    if (m_parent) {
        std::vector<Transform*>& siblings = m_parent->m_children;
        std::erase(siblings, this);
        siblings.insert(siblings.begin() + std::min(static_cast<size_t>(index), siblings.size()), this);
    } else if (Scene* scene = m_scene) {
        // The roots are listed before `Unlink`, while `m_scene` still leads to them.
        std::vector<Transform*> others = Siblings();
        std::erase(others, this);
        scene->Unlink(*this);
        scene->Link(*this, static_cast<size_t>(index) < others.size() ? others[index] : nullptr);
    }
}

void Transform::DetachChildren() {
    // `SetParent` edits `m_children` and runs callbacks, so the loop needs a copy, and each child
    // is tested again in case a callback has destroyed or moved it.
    for (const Ref<Transform>& child : std::vector<Ref<Transform>>(m_children.begin(), m_children.end())) {
        if (child && child->m_parent == this)
            child->SetParent(nullptr);
    }
}

void Transform::OnDestroying() {
    // Leaves the parent's or the scene's list, so that neither keeps a raw pointer to this
    // transform.
    Unlink();
    Component::OnDestroying();
}
