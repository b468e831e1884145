/*
 * Bends bone chains towards their goals in three steps of each frame, run over the roster of
 * enabled chains. The first puts back the rotations saved by the last solve, the second moves the
 * goal to its origin, and the third saves the rotations anew and solves. Undoing first keeps one
 * frame's solve from piling onto the next. The solvers work out joint positions in world space
 * from the lengths measured by `Reinitialise`, and `Aim` then turns the bones to them from the top
 * down.
 */
#include "engine/animation/IKChain.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

namespace {

using Chains = frame::Roster<IKChain>;

/// Passes of forward-and-backward reaching a solve at most, whatever `iterations` asks for, so that a frame ends.
constexpr int kMaxIterations = 100;

const frame::System kUndo(
    frame::Phase::Animation, "IK chains", [] { Chains::ForEach([](IKChain& chain) { chain.RestoreBones(); }); }, -10);
const frame::System kFollow(
    frame::Phase::Animation, "IK goals", [] { Chains::ForEach([](IKChain& chain) { chain.FollowOrigin(); }); }, 10);
const frame::System kSolve(frame::Phase::LateUpdate, "IK chains",
                           [] { Chains::ForEach([](IKChain& chain) { chain.Solve(); }); });

/// Turns `bone` so that the direction from it to `from` points to `to`.
void Aim(Transform& bone, Vector3 from, Vector3 to) {
    const Vector3 origin = bone.position();
    const Vector3 a = from - origin;
    const Vector3 b = to - origin;
    // A direction of no length has no angle to turn by, so the bone stays as it is.
    if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f)
        return;
    bone.set_rotation(Quaternion::FromToRotation(a, b) * bone.rotation());
}

} // namespace

// The old chain is dropped before the search, so a failure leaves `m_bones` empty and the next
// `Solve` searches again. The saved rotations go too, as they belong to the old bones.
bool IKChain::Reinitialise() {
    m_bones.clear();
    m_lengths.clear();
    m_beforeSolve.clear();
    Ref<Transform> bone = tip ? tip : Ref<Transform>(&transform());
    std::vector<Ref<Transform>> bones{bone};
    for (int above = 0; above < chainLength && bone; ++above) {
        bone = bone->parent();
        if (bone)
            bones.push_back(bone);
    }
    // A length of 2 needs three bones: the tip, its parent and its grandparent. A length of 0
    // would match its single bone, so it is refused separately.
    if (chainLength < 1 || std::ssize(bones) != chainLength + 1) {
        logging::Warning(
            text::Format("the IK chain \"{0}\" needs a tip with {1} bones above it", name(), std::max(chainLength, 1)));
        return false;
    }
    std::reverse(bones.begin(), bones.end());
    // `m_lengths[i]` is the world distance from bone i to bone i + 1, so there is one length fewer
    // than bones. A later change of scale counts only after another `Reinitialise`.
    for (size_t index = 0; index + 1 < bones.size(); ++index)
        m_lengths.push_back(Vector3::Distance(bones[index]->position(), bones[index + 1]->position()));
    m_bones = std::move(bones);
    return true;
}

void IKChain::RestoreBones() {
    if (m_beforeSolve.empty() || m_beforeSolve.size() != m_bones.size())
        return;
    for (size_t index = 0; index < m_bones.size(); ++index) {
        if (m_bones[index])
            m_bones[index]->set_localRotation(m_beforeSolve[index]);
    }
    // Cleared so that a second call, such as the one from `OnDisable`, does not put old rotations
    // over a newer pose.
    m_beforeSolve.clear();
}

void IKChain::FollowOrigin() {
    if (goal && origin)
        goal->SetPositionAndRotation(origin->position(), origin->rotation());
}

void IKChain::Solve() {
    // Written as a negation so that a weight of NaN also leaves the pose alone.
    if (!goal || !(weight > 0.0f))
        return;
    if (m_bones.empty() && !Reinitialise())
        return;
    if (std::any_of(m_bones.begin(), m_bones.end(), [](const Ref<Transform>& bone) { return !bone; }))
        return;
    m_beforeSolve.clear();
    for (const Ref<Transform>& bone : m_bones)
        m_beforeSolve.push_back(bone->localRotation());

    Transform& end = *m_bones.back();
    const Quaternion tipRotation = end.rotation();
    // The weight moves the target, not the finished rotations: with the goal 4 m from the tip, a
    // weight of 0.25 aims for a point 1 m away.
    const Vector3 target = Vector3::Lerp(end.position(), goal->position(), weight);
    // `TwoBone` on a chain of any other size falls back to reaching, while `Fabrik` is kept even
    // for three bones.
    const bool twoBone = solver == IKSolver::TwoBone || (solver != IKSolver::Fabrik && m_bones.size() == 3);
    if (twoBone && m_bones.size() == 3)
        SolveTwoBone(target);
    else
        SolveFabrik(target);
    // Turning the bones above has carried the tip round with them, so its world rotation is put
    // back last.
    end.set_rotation(tipRotation);
}

/// The knee stays in the plane through the chain's top, its bend and the target: the law of cosines gives its angle.
void IKChain::SolveTwoBone(Vector3 target) {
    Transform& top = *m_bones[0];
    Transform& middle = *m_bones[1];
    Transform& end = *m_bones[2];
    const float upper = m_lengths[0];
    const float lower = m_lengths[1];
    const Vector3 a = top.position();
    const Vector3 toTarget = target - a;
    if (toTarget.sqrMagnitude() < 1e-12f || !(upper > 0.0f) || !(lower > 0.0f))
        return;
    // Bones of nearly no length would put the shortest reach above the longest.
    const float shortest = std::fabs(upper - lower) + 1e-4f;
    // Lengths of 0.5 and 0.4 allow a reach from 0.1001 to 0.8999, so a target 2 m away leaves the
    // limb just short of straight.
    const float reach = std::clamp(toTarget.magnitude(), shortest, std::max(upper + lower - 1e-4f, shortest));
    const Vector3 along = toTarget.normalized();
    // The middle joint bends to the side where it already is. A straight limb shows no side, so
    // the top bone's forward axis is tried, and then world up.
    Vector3 bend = Vector3::ProjectOnPlane(middle.position() - a, along);
    if (bend.sqrMagnitude() < 1e-10f)
        bend = Vector3::ProjectOnPlane(top.rotation() * Vector3::forward, along);
    if (bend.sqrMagnitude() < 1e-10f)
        bend = Vector3::ProjectOnPlane(Vector3::up, along);
    bend = bend.normalized();
    // With both lengths 0.5 and a reach of 0.6, the cosine is (0.25 + 0.36 - 0.25) / 0.6 = 0.6.
    // The knee then lies 0.3 along the line to the target and 0.4 to the side. The clamp keeps
    // rounding from putting a negative number under the root.
    const float cosine =
        std::clamp((upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach), -1.0f, 1.0f);
    const Vector3 knee = a + along * (upper * cosine) + bend * (upper * std::sqrt(1.0f - cosine * cosine));
    // The top turns first because it carries the other two. The second call reads their positions
    // again after that turn.
    Aim(top, middle.position(), knee);
    Aim(middle, end.position(), a + along * reach);
}

/// Forward and backward reaching (Aristidou and Lasenby, "FABRIK: A fast, iterative solver for the Inverse
/// Kinematics problem", Graphical Models 73(5), 2011): the joints move along lines, then the bones turn to them.
void IKChain::SolveFabrik(Vector3 target) {
    const size_t count = m_bones.size();
    std::vector<Vector3> joints(count);
    for (size_t index = 0; index < count; ++index)
        joints[index] = m_bones[index]->position();
    const Vector3 base = joints[0];
    float total = 0.0f;
    for (const float length : m_lengths)
        total += length;
    // A target out of reach needs no passes: the joints are laid in a straight line towards it.
    // Two bones of 1 m with a target 3 m away put the joints at 1 m and 2 m.
    if (Vector3::Distance(base, target) >= total) {
        const Vector3 along = (target - base).normalized();
        for (size_t index = 1; index < count; ++index)
            joints[index] = joints[index - 1] + along * m_lengths[index - 1];
    } else {
        // One pass sets the tip on the target and restores the lengths up to the top, then sets
        // the top back on its base and restores them down to the tip. The test before each pass
        // leaves joints that are already close enough unmoved.
        for (int pass = 0; pass < std::clamp(iterations, 1, kMaxIterations); ++pass) {
            if (Vector3::Distance(joints.back(), target) <= tolerance)
                break;
            joints.back() = target;
            for (size_t index = count - 1; index-- > 0;)
                joints[index] = joints[index + 1] + (joints[index] - joints[index + 1]).normalized() * m_lengths[index];
            joints[0] = base;
            for (size_t index = 1; index < count; ++index)
                joints[index] =
                    joints[index - 1] + (joints[index] - joints[index - 1]).normalized() * m_lengths[index - 1];
        }
    }
    // From the top down, since each turn moves all the bones below it; their positions are
    // therefore read anew for each bone. The tip has no bone to aim at and is not turned here.
    for (size_t index = 0; index + 1 < count; ++index)
        Aim(*m_bones[index], m_bones[index + 1]->position(), joints[index + 1]);
}

void IKChain::OnEnable() {
    Chains::Join(*this);
}

void IKChain::OnDisable() {
    // Once the chain has left the roster no frame step would undo its last solve, so it is undone
    // here.
    RestoreBones();
    Chains::Leave(*this);
}
