/*
 * Simulates chains of bones as particles and writes the result back to the bones. Rebuild records
 * the rest pose depth first, so a parent stands before its children in m_particles, and Pose,
 * Solve and Write rely on that order. Step computes the pose from the root, moves the particles by
 * their last displacement, gravity and the pull to the pose, then lets Solve restore lengths and
 * push particles out of colliders. LateUpdate and Simulate both run steps first and call Write
 * once afterwards.
 */
#include "engine/cloth/Cloth.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
/// Steps a frame at most, so that a long frame cannot make the next one longer.
constexpr int kMaxSteps = 4;
constexpr float kMaxSimulated = 60.0f;

} // namespace

Vector3 Cloth::GetParticlePosition(int index) const {
    if (index < 0 || index >= particleCount())
        throw RangeError("a cloth particle's index is out of range");
    return m_particles[static_cast<size_t>(index)].position;
}

Transform& Cloth::Root() const {
    return rootBone ? *rootBone : transform();
}

Vector3 Cloth::InfluencePosition() const {
    return worldInfluenceTarget ? worldInfluenceTarget->position() : Root().position();
}

void Cloth::ResetCloth(ClothTeleportMode mode, float settleTime) {
    // An endless settling would divide infinity by itself, and take every particle off into NaN.
    if (!std::isfinite(settleTime))
        throw ArgumentError("Cloth.ResetCloth: the settling time is not finite");
    if (m_particles.empty()) {
        Rebuild();
    } else {
        // Carries a world position from where the root was at the last step or reset to where it
        // is now, which keeps the cloth's shape relative to the root.
        const Matrix4x4 moved = Root().localToWorldMatrix() * m_lastRoot.inverse();
        Pose();
        for (Particle& particle : m_particles) {
            particle.position = mode == ClothTeleportMode::KeepShape ? moved.MultiplyPoint3x4(particle.position)
                                                                     : particle.posePosition;
            // Velocity is the difference between the two positions, so making them equal puts the
            // particle at rest.
            particle.previous = particle.position;
        }
        Write();
    }
    m_lastRoot = Root().localToWorldMatrix();
    m_lastInfluence = InfluencePosition();
    m_pending = 0.0f;
    m_settleTime = m_settleLeft = std::max(settleTime, 0.0f);
}

void Cloth::Rebuild() {
    // Back to the authored pose first, so that the rest lengths are the authored ones.
    for (const Particle& particle : m_particles) {
        if (particle.bone) {
            particle.bone->set_localPosition(particle.restLocalPosition);
            particle.bone->set_localRotation(particle.restLocalRotation);
        }
    }
    m_particles.clear();
    m_links.clear();
    std::vector<std::vector<int>> byDepth;
    Transform& root = Root();
    for (Transform* chain : std::vector(root.children()))
        AddChain(*chain, -1, 0, byDepth);
    if (connectChains) {
        // Links join neighbours in the order the chains were visited. The last chain is not joined
        // to the first, so the sheet stays open.
        for (const std::vector<int>& row : byDepth) {
            for (size_t at = 1; at < row.size(); ++at) {
                const Particle& a = m_particles[static_cast<size_t>(row[at - 1])];
                const Particle& b = m_particles[static_cast<size_t>(row[at])];
                m_links.push_back({row[at - 1], row[at], Vector3::Distance(a.position, b.position)});
            }
        }
    }
    m_lastRoot = root.localToWorldMatrix();
    m_lastInfluence = InfluencePosition();
}

void Cloth::AddChain(Transform& bone, int parent, int depth, std::vector<std::vector<int>>& byDepth) {
    const int index = static_cast<int>(m_particles.size());
    Particle& particle = m_particles.emplace_back();
    particle.bone = &bone;
    particle.parent = parent;
    particle.restLocalPosition = bone.localPosition();
    particle.restLocalRotation = bone.localRotation();
    const Transform& hangsFrom = parent < 0 ? Root() : *m_particles[static_cast<size_t>(parent)].bone;
    // Stored in the parent's frame, so Pose can rebuild the world position from the parent's
    // rotation alone.
    particle.restOffset = Quaternion::Inverse(hangsFrom.rotation()) * (bone.position() - hangsFrom.position());
    particle.restLength = particle.restOffset.magnitude();
    particle.position = particle.previous = particle.posePosition = bone.position();
    particle.poseRotation = bone.rotation();
    if (parent >= 0 && m_particles[static_cast<size_t>(parent)].firstChild < 0)
        m_particles[static_cast<size_t>(parent)].firstChild = index;
    if (byDepth.size() <= static_cast<size_t>(depth))
        byDepth.resize(static_cast<size_t>(depth) + 1);
    byDepth[static_cast<size_t>(depth)].push_back(index);
    // The recursion comes last because it grows m_particles, which may move the storage and leave
    // the particle reference dangling.
    for (Transform* child : std::vector(bone.children()))
        AddChain(*child, index, depth + 1, byDepth);
}

void Cloth::Simulate(float seconds) {
    if (seconds > kMaxSimulated)
        throw RangeError("a cloth simulates at most 60 seconds at once");
    if (m_particles.empty())
        Rebuild();
    // The last step takes the remainder: 0.04 s becomes two steps of 1/60 s and one of about
    // 0.0067 s.
    for (float left = std::max(seconds, 0.0f); left > 0.0f; left -= kStep)
        Step(std::min(left, kStep));
    Write();
}

void Cloth::OnEnable() {
    ResetCloth(ClothTeleportMode::Reset, 0.0f);
}

void Cloth::LateUpdate() {
    if (paused)
        return;
    // Time short of a full step carries over to the next frame: 0.02 s gives one step and leaves
    // about 0.0033 s. After a half-second frame the cap leaves four steps' worth and drops the
    // rest.
    m_pending = std::min(m_pending + Time::deltaTime(), kStep * kMaxSteps);
    bool stepped = false;
    for (; m_pending >= kStep; m_pending -= kStep, stepped = true)
        Step(kStep);
    if (stepped)
        Write();
}

// Reads only the root's transform and the stored rest values, not the bones, so what Write did to
// the bones in the last frame does not feed back into the pose.
void Cloth::Pose() {
    Transform& root = Root();
    const Vector3 rootPosition = root.position();
    const Quaternion rootRotation = root.rotation();
    for (Particle& particle : m_particles) {
        const bool top = particle.parent < 0;
        const Vector3 parentPosition =
            top ? rootPosition : m_particles[static_cast<size_t>(particle.parent)].posePosition;
        const Quaternion parentRotation =
            top ? rootRotation : m_particles[static_cast<size_t>(particle.parent)].poseRotation;
        particle.posePosition = parentPosition + parentRotation * particle.restOffset;
        particle.poseRotation = parentRotation * particle.restLocalRotation;
    }
}

void Cloth::Step(float seconds) {
    if (m_particles.empty())
        return;
    Pose();
    // What of the target's movement the cloth does not resist, it moves along with.
    const Vector3 influence = InfluencePosition();
    // With an influence of 0.25 and a target that moved 1 m, particles are carried 0.75 m. Both
    // positions shift by it below, so the carrying adds no velocity.
    const Vector3 carried = (influence - m_lastInfluence) * (1.0f - Mathf::Clamp01(worldInfluence));
    m_lastInfluence = influence;

    const float keep = 1.0f - Mathf::Clamp01(damping);
    const Vector3 fall = gravity * (seconds * seconds);
    // Falls from 1 to 0 over the settling time. At 1 the velocity is dropped and the pull is
    // complete, so the first step after a reset puts particles on the pose before Solve; with 0.5
    // of 2 seconds left it is 0.25.
    const float settling = m_settleTime > 0.0f ? m_settleLeft / m_settleTime : 0.0f;
    const float pull = std::max(Mathf::Clamp01(stiffness), settling);
    for (Particle& particle : m_particles) {
        particle.position += carried;
        particle.previous += carried;
        // A displacement for one step rather than metres a second, which is why gravity is
        // multiplied by the step squared.
        const Vector3 velocity = (particle.position - particle.previous) * keep * (1.0f - settling);
        particle.previous = particle.position;
        particle.position += velocity + fall;
        particle.position = Vector3::LerpUnclamped(particle.position, particle.posePosition, pull);
    }
    Solve();
    m_settleLeft = std::max(m_settleLeft - seconds, 0.0f);
    m_lastRoot = Root().localToWorldMatrix();
}

void Cloth::Solve() {
    const int passes = std::clamp(iterations, 1, 16);
    const std::vector<Ref<ClothCollider>> touching = colliders ? colliders.items() : std::vector<Ref<ClothCollider>>();
    for (int pass = 0; pass < passes; ++pass) {
        for (const Link& link : m_links) {
            Particle& a = m_particles[static_cast<size_t>(link.a)];
            Particle& b = m_particles[static_cast<size_t>(link.b)];
            const Vector3 between = b.position - a.position;
            const float distance = between.magnitude();
            if (distance < 1e-6f)
                continue;
            // Each end takes half of the error: a link of length 1 stretched to 1.2 moves both
            // particles 0.1 toward each other.
            const Vector3 half = between * (0.5f * (distance - link.length) / distance);
            a.position += half;
            b.position -= half;
        }
        // Each particle hangs from its parent at its rest length; parents come first, so a chain settles in one pass.
        for (Particle& particle : m_particles) {
            const Vector3 anchor = particle.parent < 0 ? particle.posePosition
                                                       : m_particles[static_cast<size_t>(particle.parent)].position;
            if (particle.parent < 0) {
                // Top particles are pinned to the pose, which undoes what the links did to them
                // and skips the colliders. The chains hang from these fixed points.
                particle.position = anchor;
                continue;
            }
            const Vector3 offset = particle.position - anchor;
            const float distance = offset.magnitude();
            if (distance > 1e-6f)
                particle.position = anchor + offset * (particle.restLength / distance);
            // Runs after the length is restored, so contact has the last word on this particle in
            // the pass, and its children then hang from the pushed position.
            for (const Ref<ClothCollider>& collider : touching) {
                if (collider && collider->isActiveAndEnabled())
                    collider->PushOut(particle.position, particleRadius);
            }
        }
    }
}

void Cloth::Write() {
    // Parents are written before their children. In the other order, moving a parent would drag
    // along bones that were already placed.
    for (Particle& particle : m_particles) {
        if (!particle.bone)
            continue;
        Quaternion rotation = particle.poseRotation;
        if (particle.firstChild >= 0) {
            const Particle& child = m_particles[static_cast<size_t>(particle.firstChild)];
            const Vector3 rest = particle.poseRotation * child.restOffset;
            // Turns the bone from the pose so that its first child's rest direction points to
            // where that child now is. Further children do not affect the rotation, and a bone
            // without children keeps the pose's.
            rotation = Quaternion::FromToRotation(rest, child.position - particle.position) * particle.poseRotation;
        }
        particle.bone->SetPositionAndRotation(particle.position, rotation);
    }
}
