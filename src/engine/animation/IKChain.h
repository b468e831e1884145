#pragma once

#include "engine/scene/Behaviour.h"

enum class IKSolver { Auto = 0, TwoBone = 1, Fabrik = 2 };

/// Bends a chain of bones so that its tip reaches `goal`. The tip is `tip`, or the chain's own transform when that is
/// not set, and the chain is the tip with `chainLength` of its ancestors above it.
///
/// In every frame, before animation, the chain's bones get back the rotations that they had before its last solve;
/// after animation the goal is put where `origin` then is (when there is an origin), and after the behaviours'
/// `LateUpdate` the chain is solved. So an animated pose, what late steps do to the goal, and the solve start afresh
/// every frame, with or without an animator. The tip keeps its world rotation.
class IKChain : public Behaviour {
public:
    Ref<Transform> tip;
    Ref<Transform> goal;
    /// Carries the goal's animated rest position.
    Ref<Transform> origin;
    /// The bones above the tip that turn: 2 for a leg or an arm.
    int chainLength = 2;
    /// 0 leaves the pose, 1 reaches the goal.
    float weight = 1.0f;
    /// `Auto` takes the exact two-bone answer for two bones, and forward-and-backward reaching for more.
    IKSolver solver = IKSolver::Auto;
    /// The passes of forward-and-backward reaching at most, from 1 to 100.
    int iterations = 10;
    /// Metres from the goal at which reaching stops.
    float tolerance = 0.001f;

    /// Whether the chain was found and measured.
    PROPERTY bool initialized() const { return !m_bones.empty(); }
    /// The bones from the top of the chain to its tip.
    PROPERTY std::vector<Ref<Transform>> chainBones() const { return m_bones; }

    /// Finds the chain again and measures its bones as they stand now. False, with a warning, when the tip has fewer
    /// ancestors than `chainLength`.
    bool Reinitialise();
    /// Solves now.
    void Solve();

    /// For the frame's steps.
    NATIVE_ONLY void RestoreBones();
    NATIVE_ONLY void FollowOrigin();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SolveTwoBone(Vector3 target);
    void SolveFabrik(Vector3 target);

    std::vector<Ref<Transform>> m_bones;
    std::vector<float> m_lengths;
    /// The local rotations of the bones before the last solve; empty when it is undone.
    std::vector<Quaternion> m_beforeSolve;
};
