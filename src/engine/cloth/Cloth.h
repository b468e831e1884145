#pragma once

#include "engine/cloth/ClothCollider.h"

/// How `ResetCloth` places the particles.
enum class ClothTeleportMode {
    /// On the pose, at rest.
    Reset = 0,
    /// Where they were relative to the root, at rest.
    KeepShape = 1,
};

/// Cloth over the transforms below `rootBone`: each child of the root begins a chain, and every transform below it is
/// a particle that hangs from its parent. A small position-based solver moves them at 60 steps a second, after the
/// animation: gravity, damping, a pull back toward the authored pose, the lengths along each chain and between
/// neighbouring chains at the same depth, and the colliders. The root follows its own animation. Disabling stops the
/// cloth; enabling places it on the pose again.
class Cloth : public Behaviour {
public:
    /// The transform whose descendants are the particles; none means the object's own.
    Ref<Transform> rootBone;
    List<Ref<ClothCollider>> colliders;
    /// Metres a second squared.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// The share of the velocity lost each step, 0 to 1.
    float damping = 0.08f;
    /// The share of the way back to the pose taken each step, 0 to 1.
    float stiffness = 0.02f;
    /// Links neighbouring chains, so that they move as a sheet.
    bool connectChains = true;
    /// Metres that particles keep from the colliders.
    float particleRadius = 0.02f;
    /// Solver passes a step, 1 to 16.
    int iterations = 4;
    /// A paused cloth keeps its particles where they are and does not step.
    bool paused = false;
    /// The transform whose movement through the world the cloth feels; none means the root.
    Ref<Transform> worldInfluenceTarget;
    /// How much of that movement the particles resist, 0 (they move along rigidly) to 1 (they stay where they were).
    float worldInfluence = 1.0f;

    /// Seconds of calming left after the last reset.
    PROPERTY float settleTimeLeft() const { return m_settleLeft; }
    PROPERTY int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Positions in the world.
    Vector3 GetParticlePosition(int index) const;

    /// Puts the particles at rest as `mode` says; for `settleTime` seconds after it the cloth is drawn to its pose,
    /// less each step, so that it calms down. Throws `ArgumentError` for a settling time that is not finite.
    void ResetCloth(ClothTeleportMode mode = ClothTeleportMode::Reset, float settleTime = 0.0f);
    /// Takes in transforms added below the root or removed from it, and places the cloth on the pose.
    void Rebuild();
    /// Moves the cloth on by `seconds` at once, in steps of at most 1/60 s; at most 60 s.
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Particle {
        Ref<Transform> bone;
        /// -1 for one that hangs from the root.
        int parent = -1;
        int firstChild = -1;
        Vector3 restLocalPosition;
        Quaternion restLocalRotation;
        /// From the parent, in the parent's rotation, in world units.
        Vector3 restOffset;
        float restLength = 0.0f;
        Vector3 position;
        Vector3 previous;
        Vector3 posePosition;
        Quaternion poseRotation;
    };
    struct Link {
        int a = 0;
        int b = 0;
        float length = 0.0f;
    };

    Transform& Root() const;
    Vector3 InfluencePosition() const;
    void AddChain(Transform& bone, int parent, int depth, std::vector<std::vector<int>>& byDepth);
    void Pose();
    void Step(float seconds);
    void Solve();
    void Write();

    std::vector<Particle> m_particles;
    std::vector<Link> m_links;
    Matrix4x4 m_lastRoot;
    Vector3 m_lastInfluence;
    float m_pending = 0.0f;
    float m_settleTime = 0.0f;
    float m_settleLeft = 0.0f;
};
