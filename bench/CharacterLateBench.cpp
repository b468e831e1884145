/*
 * Times the late frame of twenty engine characters against the same work on plain arrays, then
 * checks that both end in the same pose. Skeleton lists the bones, Build turns the list into an
 * engine character, and BareOf copies a settled character into arrays that BareFrame advances.
 * BareOf must run after the warm-up frames, because it takes over the pose and the gaze state that
 * they left. Ground is shared by both sides, and g_characters holds the engine's characters until
 * the benchmark clears it.
 */
#include <cmath>
#include <functional>

#include "bench/Bench.h"
#include "engine/animation/Animator.h"
#include "engine/animation/IKChain.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "host/characters/RoleAnimationRotationSync.h"
#include "host/characters/RoleGazeController.h"
#include "host/characters/RoleHandler.h"

// The late frame of characters: the character handler's six bones turned by script input about the world's up axis
// and its two floor chains, whose goals follow the ground before they are solved, the head's gaze, and forearm twist
// fixing.

namespace {

constexpr int kCharacters = 20;
constexpr int kBones = 150;
constexpr float kStep = 0.02f;
constexpr int kFrames = 10;
constexpr const char* kRotated[] = {"Bip001 Spine", "Bip001 Spine1", "Bip001 Neck",
                                    "R Clavicle",   "L Clavicle",    "Bip001 Pelvis"};

// A wave along x and a gentle slope along z, so two feet of one character meet different heights.
// At x = 3, z = 0, where the second character stands, it gives about 0.129.
float Ground(float x, float z) {
    return 0.15f * std::sin(x * 0.7f) + 0.05f * z;
}

/// The handler's turn input, and the degrees that it turns each bone at full input.
constexpr float kTurnInput = 0.5f;
constexpr float kTurnDegrees = 24.0f;

/// One bone as the skeleton is built: its name, its parent's place, and its place under that parent.
struct BoneSpec {
    std::string name;
    // Index of the parent in the same list, or -1 for the topmost bone. A parent must come before
    // its children: Build looks it up among the bones already made, and BareOf climbs by falling
    // indices.
    int parent;
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
};

/// The skeleton in depth-first order, so that every bone's descendants follow it.
std::vector<BoneSpec> Skeleton() {
    std::vector<BoneSpec> bones;
    // Appends a bone and returns its index, which the calls below pass on as the parent of the
    // next one.
    const auto add = [&](const std::string& name, int parent, Vector3 position,
                         Quaternion rotation = Quaternion::identity) {
        bones.push_back({name, parent, position, rotation});
        return static_cast<int>(bones.size()) - 1;
    };
    const int hips = add("Bip001", -1, {0, 0.92f, 0});
    const int pelvis = add("Bip001 Pelvis", hips, {0, 0, 0});
    const int spine = add("Bip001 Spine", pelvis, {0, 0.1f, 0});
    const int chest = add("Bip001 Spine1", spine, {0, 0.2f, 0});
    const int neck = add("Bip001 Neck", chest, {0, 0.22f, 0});
    // The quarter turn about x makes the head's local up axis point forward. BareFrame relies on
    // it when it takes the head's rotation times up as the direction of the face.
    const int head = add("Role_dorvheadBip001 Head", neck, {0, 0.08f, 0}, Quaternion::Euler(90, 0, 0));
    for (int strand = 0; strand < 5; ++strand) {
        int at = head;
        for (int link = 0; link < 10; ++link)
            at = add("hair" + std::to_string(strand) + "_" + std::to_string(link), at,
                     link == 0 ? Vector3(-0.1f + 0.05f * static_cast<float>(strand), 0, -0.1f) : Vector3(0, 0, -0.04f));
    }
    for (const char* side : {"R", "L"}) {
        const float sign = side[0] == 'R' ? 1.0f : -1.0f;
        const std::string s(side);
        const int clavicle = add(s + " Clavicle", chest, {sign * 0.08f, 0.18f, 0});
        const int upper = add(s + " UpperArm", clavicle, {sign * 0.12f, 0, 0});
        const int forearm = add(s + " Forearm", upper, {0, -0.28f, 0});
        // Sits exactly on the forearm's origin; the twist fix puts it back there in each frame.
        const int twist = add(s + " ForeTwist", forearm, {0, 0, 0});
        add(s + " ForeTwist1", twist, {0, -0.13f, 0});
        const int hand = add(s + " Hand", forearm, {0, -0.25f, 0});
        for (int finger = 0; finger < 5; ++finger) {
            int at = hand;
            for (int joint = 0; joint < 3; ++joint)
                at = add(s + " Finger" + std::to_string(finger) + std::to_string(joint), at,
                         joint == 0 ? Vector3(sign * 0.02f * static_cast<float>(finger - 2), -0.08f, 0)
                                    : Vector3(0, -0.03f, 0));
        }
    }
    for (const char* side : {"R", "L"}) {
        const float sign = side[0] == 'R' ? 1.0f : -1.0f;
        const std::string s(side);
        // The three turns, -15, 30 and -15 degrees, cancel out, so the foot is level while the
        // knee is bent. The two-bone solve needs that bend: a straight leg would give it no
        // direction to push the knee in.
        const int thigh = add(s + " Thigh", pelvis, {sign * 0.1f, -0.04f, 0}, Quaternion::Euler(-15, 0, 0));
        const int calf = add(s + " Calf", thigh, {0, -0.42f, 0}, Quaternion::Euler(30, 0, 0));
        const int foot = add(s + " Foot", calf, {0, -0.4f, 0}, Quaternion::Euler(-15, 0, 0));
        add(s + " Toe", foot, {0, -0.05f, 0.1f});
    }
    // The body above makes 106 bones, so 44 are left for the skirt: four panels of nine links and
    // a fifth of eight. Both loops test the total, so a change to the body alters the skirt and
    // not the count.
    for (int panel = 0; static_cast<int>(bones.size()) < kBones; ++panel) {
        int at = pelvis;
        for (int link = 0; link < 9 && static_cast<int>(bones.size()) < kBones; ++link)
            at =
                add("skirt" + std::to_string(panel) + "_" + std::to_string(link), at,
                    link == 0 ? Vector3(0.15f * std::sin(static_cast<float>(panel)), 0, 0.15f) : Vector3(0, -0.05f, 0));
    }
    return bones;
}

// Returns the first match, or -1 when no bone has the name. Callers use the result as an index
// straight away, so a name passed here must exist in Skeleton.
int Find(const std::vector<BoneSpec>& bones, std::string_view name) {
    for (size_t index = 0; index < bones.size(); ++index) {
        if (bones[index].name == name)
            return static_cast<int>(index);
    }
    return -1;
}

// ---- The engine's characters.

struct Character {
    Ref<SceneObject> root;
    std::vector<Ref<Transform>> bones;
    Ref<RoleGazeController> gaze;
    std::vector<Ref<IKChain>> chains;
    Ref<RoleHandler> handler;
};

// Outlives the benchmark's own scope, so the benchmark empties it at its end.
std::vector<Character> g_characters;

float GroundOf(float x, float z) {
    return Ground(x, z);
}

// Builds one character from the top down: the root, the skin object with its bones and face, the
// floor goals and chains, then the handler, the twist sync and the gaze. The handler is given its
// chains' ground only after the chains exist.
Character Build(int index, const std::vector<BoneSpec>& specs, const Ref<AnimatorController>& controller) {
    Character character;
    character.root = New<SceneObject>("Role");
    const float x = static_cast<float>(index) * 3.0f;
    // Characters stand 3 units apart, with their roots on the ground. The root is moved but not
    // turned, which lets Bare::World treat the topmost bone's parent as unrotated.
    character.root->transform().set_position({x, Ground(x, 0), 0});
    const Ref<SceneObject> skin = New<SceneObject>("Role_skin");
    skin->transform().SetParent(&character.root->transform(), false);
    for (const BoneSpec& spec : specs) {
        const Ref<SceneObject> bone = New<SceneObject>(spec.name);
        // Parents precede children in the list, so character.bones already holds the parent here.
        // The local placement is set afterwards, in the parent's frame.
        bone->transform().SetParent(spec.parent < 0 ? Ref<Transform>(&skin->transform()) : character.bones[spec.parent],
                                    false);
        bone->transform().set_localPosition(spec.position);
        bone->transform().set_localRotation(spec.rotation);
        character.bones.push_back(&bone->transform());
    }
    const Ref<SkinnedMeshRenderer> body = skin->AddComponent<SkinnedMeshRenderer>();
    body->set_bones(character.bones);
    const Ref<SceneObject> faceObject = New<SceneObject>("Role_face");
    faceObject->transform().SetParent(&skin->transform(), false);
    const Ref<SkinnedMeshRenderer> face = faceObject->AddComponent<SkinnedMeshRenderer>();
    const Ref<Mesh> mesh = New<Mesh>();
    // One vertex with zero offsets is enough: the gaze gets four shapes to set weights on, while
    // the mesh itself deforms nothing.
    mesh->set_vertices({Vector3::zero});
    for (const char* shape : {"眼球左转", "眼球右转", "眼球上提", "眼球下拉"})
        mesh->AddBlendShapeFrame(shape, 100, {Vector3::zero}, {}, {});
    face->sharedMesh = mesh;
    skin->AddComponent<Animator>()->set_runtimeAnimatorController(controller);

    // The handler moves goals along their parent's z axis, which points up here.
    const Ref<Transform> goals = &New<SceneObject>("FloorGoals")->transform();
    goals->SetParent(&character.root->transform(), false);
    goals->set_localEulerAngles({-90, 0, 0});
    for (const char* side : {"R", "L"}) {
        const std::string s(side);
        // The chain's tip is the foot, and its goal hangs under the turned holder above, apart
        // from the bones, so a goal does not move with the leg that it steers.
        const Ref<Transform> foot = character.bones[Find(specs, s + " Foot")];
        const Ref<SceneObject> origin = New<SceneObject>(s + " Leg_Floor_Target");
        origin->transform().SetParent(foot, false);
        const Ref<SceneObject> goal = New<SceneObject>(s + " Leg_Floor_Goal");
        goal->transform().SetParent(goals, false);
        const Ref<SceneObject> holder = New<SceneObject>(s + " Leg_Floor");
        holder->transform().SetParent(&skin->transform(), false);
        const Ref<IKChain> chain = holder->AddComponent<IKChain>();
        chain->tip = foot;
        chain->origin = &origin->transform();
        chain->goal = &goal->transform();
        character.chains.push_back(chain);
    }
    character.handler = character.root->AddComponent<RoleHandler>();
    character.handler->enableAutoRotateControl = true;
    for (const char* name : kRotated) {
        character.handler->rotateNodeList.Add(character.bones[Find(specs, name)]);
        // The two lists run in parallel: the value is the up axis in its first three numbers and
        // the degrees at full input in the fourth. At input 0.5 the bone turns 12 degrees.
        character.handler->rotateValueList.Add({0, 1, 0, kTurnDegrees});
    }
    character.handler->set_curDirectionX(kTurnInput);
    character.handler->SetFloorIKEnable(true, Delegate<float(float, float)>(&GroundOf));
    character.root->AddComponent<RoleAnimationRotationSync>();
    const Ref<SceneObject> spot = New<SceneObject>("spot");
    // Ahead of the character, about 31 degrees to its right and a little above the head, so the
    // gaze has both a sideways and an upward part to work out.
    spot->transform().set_position(character.root->transform().position() + Vector3(1.2f, 1.7f, 2.0f));
    character.gaze = RoleGazeController::BindGazeController("bench", &character.root->transform(), &spot->transform());
    return character;
}

// ---- The same work on plain arrays.

/// A skeleton as arrays, with world placements worked out when asked for and forgotten below a changed bone.
struct Bare {
    std::vector<int> parent;
    // One past a bone's last descendant. With bones in depth-first order, a bone and all below it
    // are the range from its own index up to this one.
    std::vector<int> end;
    std::vector<Vector3> localPosition;
    std::vector<Quaternion> localRotation;
    std::vector<Vector3> restPosition;
    std::vector<Quaternion> restRotation;
    std::vector<Vector3> worldPosition;
    std::vector<Quaternion> worldRotation;
    // Marks world placements that must be worked out again. A bone with a current placement has
    // current ancestors, because Touch marks the whole range below a change; writing a local value
    // without Touch would break that.
    std::vector<char> stale;
    Vector3 rootPosition;

    void Touch(int bone) { std::fill(stale.begin() + bone, stale.begin() + end[bone], 1); }

    // Works out the parent first and then this bone, climbing only as far as the nearest ancestor
    // that is still current.
    void World(int bone) {
        if (!stale[bone])
            return;
        if (parent[bone] < 0) {
            worldPosition[bone] = rootPosition + localPosition[bone];
            worldRotation[bone] = localRotation[bone];
        } else {
            const int up = parent[bone];
            World(up);
            worldPosition[bone] = worldPosition[up] + worldRotation[up] * localPosition[bone];
            worldRotation[bone] = worldRotation[up] * localRotation[bone];
        }
        stale[bone] = 0;
    }
    Vector3 Position(int bone) {
        World(bone);
        return worldPosition[bone];
    }
    Quaternion Rotation(int bone) {
        World(bone);
        return worldRotation[bone];
    }
    Quaternion ParentRotation(int bone) { return parent[bone] < 0 ? Quaternion::identity : Rotation(parent[bone]); }
    void SetRotation(int bone, Quaternion rotation) {
        // Turns a world rotation into a local one by taking the parent's world rotation off the
        // left. Normalising stops rounding errors from building up over repeated writes.
        localRotation[bone] = (Quaternion::Inverse(ParentRotation(bone)) * rotation).normalized();
        Touch(bone);
    }
    void SetPosition(int bone, Vector3 position) {
        // The topmost bone has no parent in the arrays, so its offset is taken from the
        // character's root. Descendants keep their local placements and move along.
        const Vector3 offset = position - (parent[bone] < 0 ? rootPosition : Position(parent[bone]));
        localPosition[bone] = Quaternion::Inverse(ParentRotation(bone)) * offset;
        Touch(bone);
    }
};

struct BareCharacter {
    Bare skeleton;
    int head, hips;
    struct Arm {
        // The twist bone and its child, then the forearm and hand whose rotations they follow.
        int source, sourceChild, target, targetChild;
        Quaternion assistLocal;
    };
    std::vector<Arm> arms;
    struct Leg {
        int top, middle, tip;
        // Lengths of the thigh and the calf, fixed when the arrays are made.
        float upper, lower;
        Vector3 goal;
    };
    std::vector<Leg> legs;
    std::vector<int> rotated;
    Vector3 spot;
    // Where the head was at the start of the frame, before the pose is reset. The test of whether
    // the spot can be gazed at measures from here, not from the head's current place.
    Vector3 headFramePosition;
    Quaternion frameRotation = Quaternion::identity;
    Quaternion goalsRotation = Quaternion::identity;
    // Gaze angles, ease and eye timer that carry over from one frame to the next; BareFrame moves
    // the angles towards their targets instead of setting them.
    float anglexz = 0, angleyz = 0, yzoffset = 0, slerpFactor = 0, eyeTick = 0;
    float weights[4] = {};
};

BareCharacter BareOf(const Character& character, const std::vector<BoneSpec>& specs) {
    BareCharacter bare;
    Bare& s = bare.skeleton;
    const size_t count = specs.size();
    s.parent.resize(count);
    s.end.resize(count);
    // The rest pose is the built one; the current one is where the engine's frames left the bones.
    for (size_t index = 0; index < count; ++index) {
        s.parent[index] = specs[index].parent;
        s.restPosition.push_back(specs[index].position);
        s.restRotation.push_back(specs[index].rotation.normalized());
        s.localPosition.push_back(character.bones[index]->localPosition());
        s.localRotation.push_back(character.bones[index]->localRotation());
    }
    // Finds each subtree's end by walking on until a bone's chain of parents misses `index`.
    // Parents have lower indices, so the climb stops at or below it. The neck is bone 4; the head
    // and 50 hair links follow as 5 to 55, and bone 56, a clavicle, climbs to the chest at 3, so
    // the neck's end is 56.
    for (size_t index = count; index-- > 0;) {
        size_t last = index + 1;
        while (last < count) {
            int up = s.parent[last];
            while (up > static_cast<int>(index))
                up = s.parent[up];
            if (up != static_cast<int>(index))
                break;
            ++last;
        }
        s.end[index] = static_cast<int>(last);
    }
    s.worldPosition.resize(count);
    s.worldRotation.resize(count);
    // Nothing has been worked out yet, so the first read of any bone computes its world placement.
    s.stale.assign(count, 1);
    s.rootPosition = character.root->transform().position();
    bare.head = Find(specs, "Role_dorvheadBip001 Head");
    bare.hips = Find(specs, "Bip001");
    for (const char* side : {"R", "L"}) {
        const std::string n(side);
        BareCharacter::Arm arm{Find(specs, n + " ForeTwist"), Find(specs, n + " ForeTwist1"),
                               Find(specs, n + " Forearm"), Find(specs, n + " Hand"), Quaternion::identity};
        // Build makes no child of this name itself. It must be under the hand by the time this
        // runs, which is after the warm-up frames.
        arm.assistLocal = character.bones[arm.targetChild]->Find("assist")->localRotation();
        bare.arms.push_back(arm);
        const int tip = Find(specs, n + " Foot");
        const int middle = s.parent[tip];
        const int top = s.parent[middle];
        // A bone's local offset spans the segment from its parent, so the middle bone's offset
        // gives the upper length, 0.42, and the tip's gives the lower, 0.4.
        bare.legs.push_back(
            {top, middle, tip, specs[middle].position.magnitude(), specs[tip].position.magnitude(), Vector3::zero});
    }
    for (const char* name : kRotated)
        bare.rotated.push_back(Find(specs, name));
    // From here on the engine's current gaze state is copied, so that the arrays carry on from
    // where the engine's head is and do not ease in again.
    bare.spot = character.gaze->eyeGazeSpot->position();
    bare.frameRotation = character.root->transform().rotation();
    bare.goalsRotation = character.chains.front()->goal->parent()->rotation();
    bare.anglexz = character.gaze->_anglexz;
    bare.angleyz = character.gaze->_angleyz;
    bare.slerpFactor = character.gaze->_slerpFactor;
    bare.eyeTick = character.gaze->eyeTickTime;
    bare.headFramePosition = character.gaze->supHeadBoneTrans->position();
    return bare;
}

// Turns a bone so that the direction to `from` swings onto the direction to `to`, both seen from
// the bone's origin. If either point lies on the origin there is no direction, and the bone stays
// as it is.
void Aim(Bare& s, int bone, Vector3 from, Vector3 to) {
    const Vector3 origin = s.Position(bone);
    const Vector3 a = from - origin;
    const Vector3 b = to - origin;
    if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f)
        return;
    s.SetRotation(bone, Quaternion::FromToRotation(a, b) * s.Rotation(bone));
}

/// The turned bones, the ground step, the gaze of the standing posture, the twist fix and the two-bone solve.
void BareFrame(BareCharacter& c, const GazeData& posture, const RoleGazeConfigData& config, float dt, float turn) {
    Bare& s = c.skeleton;
    // Before animation: the head frame at the head, then the animated (rest) pose.
    c.headFramePosition = s.Position(c.head);
    s.localPosition = s.restPosition;
    s.localRotation = s.restRotation;
    // The local arrays were replaced whole, without Touch, so every world placement is marked
    // stale by hand.
    std::fill(s.stale.begin(), s.stale.end(), 1);
    // Goals are taken from the feet in the rest pose, before the pelvis turn below carries the
    // legs round.
    for (BareCharacter::Leg& leg : c.legs)
        leg.goal = s.Position(leg.tip);

    // The turned bones, then the ground under each goal.
    for (const int bone : c.rotated)
        s.SetRotation(bone, Quaternion::AngleAxis(turn, Vector3::up) * s.Rotation(bone));
    const Quaternion frame = c.frameRotation;
    // In the frame of the goals' parent, the character's root: its placement is the frame's.
    const Quaternion toParent = Quaternion::Inverse(frame);
    for (BareCharacter::Leg& leg : c.legs) {
        const Vector3 ground =
            toParent * (Vector3(leg.goal.x, Ground(leg.goal.x, leg.goal.z), leg.goal.z) - s.rootPosition);
        Vector3 local = toParent * (leg.goal - s.rootPosition);
        // Adds the ground's height relative to the root, so a foot keeps above its own patch of
        // ground the height that it had above the root.
        local.y += ground.y;
        leg.goal = s.rootPosition + frame * local;
    }

    // Gaze: eyes every quarter second, then the head.
    const Vector3 forward = frame * Vector3::forward;
    const Vector3 right = frame * Vector3::right;
    const Vector3 headPosition = s.Position(c.head);
    const Vector3 toSpot = c.spot - headPosition;
    // Unit direction to the spot in the character's frame: x is right, y up and z ahead, so the
    // two angles below come straight from its components. With p.x = 0.5, acos gives 60 degrees
    // and `az` is 30.
    const Vector3 p = (Quaternion::Inverse(frame) * (c.spot - c.headFramePosition)).normalized();
    const Vector2 coneV = posture.verticalTurnData->gazeTurnMinMax;
    const Vector2 coneH = posture.horizontalTurnData->gazeTurnMinMax;
    const float alt = std::asin(std::clamp(p.y, -1.0f, 1.0f)) * 57.29578f;
    const float az = 90.0f - std::acos(std::clamp(p.x, -1.0f, 1.0f)) * 57.29578f;
    const bool gazing = Vector3::Distance(c.spot, s.rootPosition) < config.GazeRange && p.z > posture.zoffset &&
                        coneV.x < alt && alt < coneV.y && coneH.x < az && az < coneH.y;
    const float horizontal = Vector3::SignedAngle(forward, Vector3::ProjectOnPlane(toSpot, Vector3::up), Vector3::up);
    const Vector3 upright = Vector3::ProjectOnPlane(toSpot, right);
    // The timer grows in the frames between updates. At a step of 0.02 it needs 13 additions to
    // pass 0.25, at 0.26, so the eyes are set in one frame out of 14.
    if (c.eyeTick > 0.25f) {
        c.eyeTick = 0;
        const Vector2 eyeH = posture.horizontalTurnData->eyeTurnMinMax;
        const Vector2 eyeV = posture.verticalTurnData->eyeTurnMinMax;
        const float h = gazing ? std::clamp(horizontal, eyeH.x, eyeH.y) : 0.0f;
        const float v = gazing ? std::clamp(Vector3::SignedAngle(upright, forward, right), -eyeV.y, -eyeV.x) : 0.0f;
        const float wH = std::clamp(config.eyeHorizontalCurve->Evaluate(h), -100.0f, 100.0f);
        const float wV = std::clamp(config.eyeVerticalCurve->Evaluate(v), -100.0f, 100.0f);
        // Opposite shapes share one signed value: its size goes to one of the pair and the other
        // is cleared. A wH of -30 sets weight 0 to 30 and weight 1 to 0, so the two never pull
        // against each other.
        c.weights[wH > 0 ? 1 : 0] = std::fabs(wH);
        c.weights[wH > 0 ? 0 : 1] = 0;
        c.weights[wV > 0 ? 2 : 3] = std::fabs(wV);
        c.weights[wV > 0 ? 3 : 2] = 0;
    } else {
        c.eyeTick += dt;
    }
    const Vector2 headH = posture.horizontalTurnData->headTurnMinMax;
    const Vector2 headV = posture.verticalTurnData->headTurnMinMax;
    // Read after the bone turns above, so it already includes the turn that the head inherits from
    // the neck.
    const Quaternion h0 = s.Rotation(c.head);
    const Vector3 face = h0 * Vector3::up;
    // Closes a part of the remaining gap in each frame. A speed of 5 at a step of 0.02 would close
    // a tenth of it; the clamp to 1 keeps a long step from overshooting.
    c.anglexz += (std::clamp(horizontal, headH.x, headH.y) - c.anglexz) *
                 std::clamp(posture.horizontalGazeSpeed * dt, 0.0f, 1.0f);
    const Vector3 yawForward = Quaternion::AngleAxis(c.anglexz, Vector3::up) * forward;
    // A positive angle about the right axis points down, while the limits count up as positive, so
    // they are negated and swapped: limits of -20 and 30 become -30 and 20.
    const float pitch = std::clamp(Vector3::SignedAngle(forward, upright, right), -headV.y, -headV.x);
    c.angleyz += (pitch - c.angleyz) * std::clamp(posture.verticalGazeSpeed * dt, 0.0f, 1.0f);
    c.yzoffset += (posture.defaulTargetOffset - c.yzoffset) * std::clamp(posture.verticalGazeSpeed * dt, 0.0f, 1.0f);
    const Vector3 aim = Quaternion::AngleAxis(c.yzoffset + c.angleyz, right) * yawForward;
    // The shortest turn that brings the face onto the aim, applied on top of the head's present
    // rotation. The Slerp below then lets the ease-in curve decide how much of it shows.
    const Quaternion target = Quaternion::FromToRotation(face, aim) * h0;
    s.SetRotation(c.head, Quaternion::Slerp(h0, target, config.startCurve->Evaluate(c.slerpFactor)));

    // The twist fix.
    for (const BareCharacter::Arm& arm : c.arms) {
        const Quaternion q = s.Rotation(arm.target);
        // The twist bone takes the forearm's place and rotation first, and its child comes after
        // it. In the other order, turning the twist bone would carry the child off the blend,
        // which lies two thirds of the way from the forearm to the hand.
        s.SetPosition(arm.source, s.Position(arm.target));
        s.SetRotation(arm.source, q);
        s.SetRotation(arm.sourceChild, Quaternion::Lerp(q, s.Rotation(arm.targetChild) * arm.assistLocal, 2.0f / 3.0f));
    }

    // Two-bone solve, keeping the foot's world rotation.
    for (const BareCharacter::Leg& leg : c.legs) {
        // Kept before the solve, because turning the thigh and calf carries the foot along; it is
        // written back as the last step.
        const Quaternion tipRotation = s.Rotation(leg.tip);
        const Vector3 a = s.Position(leg.top);
        const Vector3 toTarget = leg.goal - a;
        // Keeps the distance within what two segments can span. With 0.42 and 0.4 that is 0.0201
        // to 0.8199, so the triangle does not fall flat and a goal out of reach gives an almost
        // straight leg.
        const float reach =
            std::clamp(toTarget.magnitude(), std::fabs(leg.upper - leg.lower) + 1e-4f, leg.upper + leg.lower - 1e-4f);
        const Vector3 along = toTarget.normalized();
        // The knee's present offset from the line to the goal, so it goes on bending to the side
        // where it already is.
        const Vector3 bend = Vector3::ProjectOnPlane(s.Position(leg.middle) - a, along).normalized();
        // Law of cosines for the angle at the hip. With a reach of 0.8 it gives 0.6564 / 0.672,
        // about 0.977, which puts the knee about 0.410 along the line and 0.090 out to the side.
        const float cosine = std::clamp(
            (leg.upper * leg.upper + reach * reach - leg.lower * leg.lower) / (2.0f * leg.upper * reach), -1.0f, 1.0f);
        const Vector3 knee = a + along * (leg.upper * cosine) + bend * (leg.upper * std::sqrt(1.0f - cosine * cosine));
        // The order matters: the first Aim moves the calf and foot too, and the second reads the
        // foot from where the first one left it.
        Aim(s, leg.top, s.Position(leg.middle), knee);
        Aim(s, leg.middle, s.Position(leg.tip), a + along * reach);
        s.SetRotation(leg.tip, tipRotation);
    }
}

} // namespace

BENCH(CharacterLateFrame) {
    const std::vector<BoneSpec> specs = Skeleton();
    const Ref<AnimatorController> controller = New<AnimatorController>();
    controller->AddState("idle", nullptr, 0, "gaze");
    for (int index = 0; index < kCharacters; ++index)
        g_characters.push_back(Build(index, specs, controller));
    // The head eases in and its angles settle before the timing.
    for (int frame = 0; frame < 150; ++frame)
        frame::Run(kStep);
    bench::Check(g_characters.front().gaze->_slerpFactor >= 1.0f, "the heads gaze");

    std::vector<BareCharacter> bare;
    for (const Character& character : g_characters)
        bare.push_back(BareOf(character, specs));
    // Read from the first character and used for all twenty, which are built alike.
    const Ref<GazeData> posture = g_characters.front().gaze->nowGazeData;
    const Ref<RoleGazeConfigData> config = g_characters.front().gaze->gazeConfigData();

    const auto frames = [&] {
        for (int frame = 0; frame < kFrames; ++frame)
            frame::Run(kStep);
    };
    // BareFrame is handed the full 12 degree turn as a constant, so the handler's own value must
    // have arrived exactly at the input for both sides to do the same turn.
    bench::Check(g_characters.front().handler->realDirectionX == kTurnInput, "the turn input has settled");
    const auto floor = [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (BareCharacter& character : bare)
                BareFrame(character, *posture, *config, kStep, kTurnInput * kTurnDegrees);
        }
    };
    bench::Compare("20 characters of 150 bones, late frame: 6 turned bones, 2 floor chains, twist, gaze", 2.0, frames,
                   floor);

    // Both answers, after the same frames from the same pose.
    float distance = 0.0f;
    float angle = 0.0f;
    // One bone for each part of the work: the gaze, the twist fix, both parts of the leg solve and
    // the turned bones. The foot check below picks entry 2, the left foot, so the order counts.
    const std::vector<int> checked = {Find(specs, "Role_dorvheadBip001 Head"), Find(specs, "R ForeTwist1"),
                                      Find(specs, "L Foot"), Find(specs, "R Calf"), Find(specs, "Bip001 Neck")};
    for (size_t index = 0; index < bare.size(); ++index) {
        for (const int bone : checked) {
            distance = std::max(distance, Vector3::Distance(g_characters[index].bones[bone]->position(),
                                                            bare[index].skeleton.Position(bone)));
            angle = std::max(angle, Quaternion::Angle(g_characters[index].bones[bone]->rotation(),
                                                      bare[index].skeleton.Rotation(bone)));
        }
    }
    bench::Check(distance < 1e-3f && angle < 0.1f, "the floor and the engine agree (" + std::to_string(distance) +
                                                       " m, " + std::to_string(angle) + " degrees at most)");
    const Character& first = g_characters.front();
    const Vector3 foot = first.bones[checked[2]]->position();
    // The foot bone rests 0.088 above the root: 0.92 - 0.04, less 0.82 * cos 15 degrees for the
    // bent leg. The root stands at Ground of its own x, so those terms cancel and what remains is
    // the foot's height above the ground beneath it, less 0.088.
    bench::Check(std::fabs(foot.y - first.root->transform().position().y - 0.088f - Ground(foot.x, foot.z) +
                           Ground(first.root->transform().position().x, 0)) < 0.01f,
                 "the feet stand on the ground");
    // A bone write leaves the world placements of the rest of the skeleton as they were.
    const Ref<Transform> finger = first.bones[Find(specs, "L Finger22")];
    // The finger hangs from an arm, not from the head, so turning the head must leave its version
    // alone. This comes after the pose comparison, since the extra turn would upset it.
    const uint64_t fingerVersion = finger->worldVersion();
    first.bones[Find(specs, "Role_dorvheadBip001 Head")]->Rotate(Vector3::up, 10.0f, Space::World);
    bench::Check(finger->worldVersion() == fingerVersion, "a bone write keeps the other bones' placements");
    bench::Show("allocations a frame of the 20 characters",
                static_cast<double>(bench::Allocations([] { frame::Run(kStep); })), "");
    // Lets go of the characters, which would otherwise still be held by the global after this
    // benchmark.
    g_characters.clear();
}
