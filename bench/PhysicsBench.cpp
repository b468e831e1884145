/*
 * Times one physics step over moving trigger colliders against Bullet's broadphase followed by
 * bare overlap tests. Both scenes build a Swarm from the same seed and drift it by the same time
 * step, so step n holds the same positions on both sides. EngineScene gathers its pairs from the
 * static list that the Tally components fill during the physics phase, BulletScene from the pairs
 * its broadphase offers. The bench compares the lists by step number, so the two scenes have to be
 * stepped equally often.
 */
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <unordered_map>

#include "bench/Bench.h"
#include "engine/math/RandomStream.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace {

/// An overlapping pair of a step, by the objects' numbers, the lower first.
using Pair = std::pair<int, int>;

/// Notes the overlaps reported to it, each pair from both sides.
class Tally : public Behaviour, public TriggerListener {
public:
    static inline std::vector<std::pair<const Collider*, const Collider*>> reports;
    const Collider* own = nullptr;

    // Enter covers a pair's first step and Stay the later ones; noting both makes the list hold
    // the overlaps of the whole step, not just the new ones.
    void OnTriggerEnter(Collider& other) override { reports.emplace_back(own, &other); }
    void OnTriggerStay(Collider& other) override { reports.emplace_back(own, &other); }
};

/// Objects that drift about a cube and bounce off its walls. Half are spheres of radius 0.5, half boxes of side 1,
/// packed so that each overlaps about one other.
struct Swarm {
    std::vector<Vector3> positions;
    std::vector<Vector3> velocities;
    float side;

    // The cube has a volume of 4 per object: 300 objects give a side of about 10.6 and 3,000 one
    // of about 22.9, so the density is the same for both sizes. The fixed seed makes swarms of one
    // size equal.
    explicit Swarm(int count) : side(std::cbrt(4.0f * static_cast<float>(count))) {
        math::RandomStream random(7);
        for (int index = 0; index < count; ++index) {
            positions.push_back({random.Range(0.0f, side), random.Range(0.0f, side), random.Range(0.0f, side)});
            velocities.push_back(random.InsideUnitSphere() * 3.0f);
        }
    }

    static bool IsSphere(size_t index) { return index % 2 == 0; }

    // Turns the velocity round but leaves the position outside the wall until the next call. With
    // side 10.6, a velocity of 3 and steps of 0.02 s, 10.58 goes to 10.64, flips, and comes back
    // to 10.58. A shorter second step could leave it outside and flip it outward again, so seconds
    // has to stay the same.
    void Drift(float seconds) {
        for (size_t index = 0; index < positions.size(); ++index) {
            Vector3& position = positions[index];
            position += velocities[index] * seconds;
            for (int axis = 0; axis < 3; ++axis) {
                if (position[axis] < 0.0f || position[axis] > side)
                    velocities[index][axis] = -velocities[index][axis];
            }
        }
    }
};

/// The engine's side: trigger colliders moved by their transforms, and one physics step.
struct EngineScene {
    Swarm swarm;
    std::vector<Ref<Transform>> transforms;
    std::vector<std::vector<std::pair<const Collider*, const Collider*>>> steps;
    std::unordered_map<const Collider*, int> numbers;

    explicit EngineScene(int count) : swarm(count) {
        for (size_t index = 0; index < swarm.positions.size(); ++index) {
            const Ref<SceneObject> object = New<SceneObject>("mote");
            object->transform().set_position(swarm.positions[index]);
            const Ref<Collider> collider = Swarm::IsSphere(index)
                                               ? Ref<Collider>(object->AddComponent<SphereCollider>())
                                               : Ref<Collider>(object->AddComponent<BoxCollider>());
            collider->set_isTrigger(true);
            object->AddComponent<Tally>()->own = collider.get();
            numbers[collider.get()] = static_cast<int>(index);
            transforms.push_back(&object->transform());
        }
    }

    // Takes the objects out before the next size builds its scene, so that they do not add to its
    // steps.
    ~EngineScene() {
        for (const Ref<Transform>& transform : transforms)
            Object::DestroyImmediate(&transform->gameObject());
    }

    void Step() {
        swarm.Drift(Time::fixedDeltaTime());
        for (size_t index = 0; index < transforms.size(); ++index)
            transforms[index]->set_position(swarm.positions[index]);
        // The list is static and still holds the last step's reports, so it is emptied before the
        // physics phase fills it again.
        Tally::reports.clear();
        frame::RunSystems(frame::Phase::Physics);
        steps.push_back(Tally::reports);
    }

    /// The pairs of each step, each once.
    std::vector<std::vector<Pair>> Pairs() const {
        std::vector<std::vector<Pair>> pairs;
        for (const auto& reports : steps) {
            std::vector<Pair>& step = pairs.emplace_back();
            for (const auto& [own, other] : reports) {
                const int first = numbers.at(own), second = numbers.at(other);
                // Both sides of a pair report it, so (4, 9) and (9, 4) arrive and just the first
                // is kept.
                if (first < second)
                    step.emplace_back(first, second);
            }
            std::ranges::sort(step);
        }
        return pairs;
    }
};

/// The floor: the same shapes in Bullet's own broadphase, and for each pair that it finds the same exact test
/// that the engine makes. Nothing else: no contact points, no collision algorithms, no manifolds.
struct BulletScene {
    Swarm swarm;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSphereShape sphere{0.5};
    btBoxShape box{{0.5, 0.5, 0.5}};
    std::vector<btBroadphaseProxy*> proxies;
    std::vector<std::vector<Pair>> steps;

    explicit BulletScene(int count) : swarm(count) {
        // Bullet takes the margin out of a box's core; without this the core's half extents would
        // be less than 0.5 and the tests in Overlap would miss shallow contacts.
        box.setMargin(0);
        for (size_t index = 0; index < swarm.positions.size(); ++index) {
            const auto [low, high] = Box(index);
            // The object's number travels as the proxy's client pointer and is cast back in Step.
            // It is not the address of anything, so it must not be followed.
            proxies.push_back(
                broadphase.createProxy(low, high, Swarm::IsSphere(index) ? SPHERE_SHAPE_PROXYTYPE : BOX_SHAPE_PROXYTYPE,
                                       reinterpret_cast<void*>(index), 1, 1, &dispatcher));
        }
    }

    ~BulletScene() {
        for (btBroadphaseProxy* proxy : proxies)
            broadphase.destroyProxy(proxy, &dispatcher);
    }

    btVector3 At(size_t index) const {
        const Vector3 position = swarm.positions[index];
        return {position.x, position.y, position.z};
    }

    std::pair<btVector3, btVector3> Box(size_t index) const {
        const btVector3 half(0.5, 0.5, 0.5);
        return {At(index) - half, At(index) + half};
    }

    /// The engine's own tests: sphere and sphere by their distance, a sphere and a box by the nearest point of the
    /// box, and two boxes by the distance of their cores.
    bool Overlap(size_t first, size_t second) const {
        if (Swarm::IsSphere(first) && Swarm::IsSphere(second))
            return At(first).distance(At(second)) <= 1.0;
        if (Swarm::IsSphere(first) != Swarm::IsSphere(second)) {
            const size_t ball = Swarm::IsSphere(first) ? first : second;
            const size_t cube = ball == first ? second : first;
            // The boxes are not rotated, so the offset can be measured along the axes. A ball at
            // (0.9, 0.7, 0) from the cube gives (0.4, 0.2, -0.5), clamped to (0.4, 0.2, 0), length
            // 0.45, within the radius of 0.5. Without the clamp the -0.5 would add to the length.
            btVector3 outside = (At(ball) - At(cube)).absolute() - box.getHalfExtentsWithoutMargin();
            outside.setMax({0, 0, 0});
            // A sphere's margin is its radius in Bullet.
            return outside.length() <= sphere.getMargin();
        }
        const btTransform from(btMatrix3x3::getIdentity(), At(first));
        const btTransform to(btMatrix3x3::getIdentity(), At(second));
        btGjkEpaSolver2::sResults result;
        // Distance gives false when the cores meet, and result.distance counts just when it gives
        // true, hence the order of the two tests.
        return !btGjkEpaSolver2::Distance(&box, from, &box, to, (At(second) - At(first)), result) ||
               result.distance < 1e-6;
    }

    void Step() {
        swarm.Drift(Time::fixedDeltaTime());
        for (size_t index = 0; index < proxies.size(); ++index) {
            const auto [low, high] = Box(index);
            broadphase.setAabb(proxies[index], low, high, &dispatcher);
        }
        // Runs after the boxes have moved, as the pairs depend on them. The pairs are candidates:
        // the boxes of two spheres can meet at a corner while the spheres do not.
        broadphase.calculateOverlappingPairs(&dispatcher);
        std::vector<Pair>& step = steps.emplace_back();
        const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int index = 0; index < pairs.size(); ++index) {
            const auto first = reinterpret_cast<size_t>(pairs[index].m_pProxy0->m_clientObject);
            const auto second = reinterpret_cast<size_t>(pairs[index].m_pProxy1->m_clientObject);
            if (Overlap(first, second))
                step.emplace_back(static_cast<int>(std::min(first, second)), static_cast<int>(std::max(first, second)));
        }
    }

    std::vector<std::vector<Pair>> Pairs() const {
        std::vector<std::vector<Pair>> pairs = steps;
        for (std::vector<Pair>& step : pairs)
            std::ranges::sort(step);
        return pairs;
    }
};

} // namespace

BENCH(TriggerStep) {
    constexpr int kSteps = 20;
    for (const int count : {300, 3000}) {
        EngineScene engine(count);
        BulletScene bullet(count);
        // One step on each side outside the timing takes the cost of the first pass over a new
        // scene and keeps the step numbers level.
        engine.Step();
        bullet.Step();
        bench::Compare(
            std::to_string(count) + " moving triggers, a physics step", 1.5,
            [&] {
                for (int step = 0; step < kSteps; ++step)
                    engine.Step();
            },
            [&] {
                for (int step = 0; step < kSteps; ++step)
                    bullet.Step();
            });

        // Both drift the same way, so they report the same pairs, but for pairs that only graze.
        const std::vector<std::vector<Pair>> found = engine.Pairs();
        const std::vector<std::vector<Pair>> expected = bullet.Pairs();
        bench::Check(found.size() == expected.size(), "as many steps on both sides");
        size_t differences = 0, total = 0;
        for (size_t step = 0; step < found.size(); ++step) {
            std::vector<Pair> apart;
            // Gives the pairs that one side alone found, and needs both lists sorted, which Pairs
            // sees to.
            std::ranges::set_symmetric_difference(found[step], expected[step], std::back_inserter(apart));
            differences += apart.size();
            total += expected[step].size();
        }
        // With 300 objects this asks for more than 75 pairs a step on average, so that empty lists
        // cannot pass as agreement.
        bench::Check(total > found.size() * count / 4, "the triggers overlap");
        bench::Check(differences * 100 <= total, "the engine reports the pairs that the floor finds");
    }
}
