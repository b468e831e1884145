#include <btBulletCollisionCommon.h>

#include "bench/Bench.h"
#include "engine/math/RandomStream.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace {

/// Counts the overlaps reported to it.
class Tally : public Behaviour, public TriggerListener {
public:
    static inline long reports = 0;

    void OnTriggerEnter(Collider&) override { ++reports; }
    void OnTriggerStay(Collider&) override { ++reports; }
};

/// Objects that drift about a cube and bounce off its walls. Half are spheres of radius 0.5, half boxes of side 1,
/// packed so that each overlaps about one other.
struct Swarm {
    std::vector<Vector3> positions;
    std::vector<Vector3> velocities;
    float side;

    explicit Swarm(int count) : side(std::cbrt(4.0f * static_cast<float>(count))) {
        math::RandomStream random(7);
        for (int index = 0; index < count; ++index) {
            positions.push_back({random.Range(0.0f, side), random.Range(0.0f, side), random.Range(0.0f, side)});
            velocities.push_back(random.InsideUnitSphere() * 3.0f);
        }
    }

    static bool IsSphere(size_t index) { return index % 2 == 0; }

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

    explicit EngineScene(int count) : swarm(count) {
        for (size_t index = 0; index < swarm.positions.size(); ++index) {
            const Ref<SceneObject> object = New<SceneObject>("mote");
            object->transform().set_position(swarm.positions[index]);
            const Ref<Collider> collider = Swarm::IsSphere(index)
                                               ? Ref<Collider>(object->AddComponent<SphereCollider>())
                                               : Ref<Collider>(object->AddComponent<BoxCollider>());
            collider->set_isTrigger(true);
            object->AddComponent<Tally>();
            transforms.push_back(&object->transform());
        }
    }

    ~EngineScene() {
        for (const Ref<Transform>& transform : transforms)
            Object::DestroyImmediate(&transform->gameObject());
    }

    long Step() {
        swarm.Drift(Time::fixedDeltaTime());
        for (size_t index = 0; index < transforms.size(); ++index)
            transforms[index]->set_position(swarm.positions[index]);
        Tally::reports = 0;
        frame::RunSystems(frame::Phase::Physics);
        return Tally::reports / 2;
    }
};

/// The floor: the same shapes as collision objects that take no part in contacts, and one collision pass.
struct BulletScene {
    Swarm swarm;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btSphereShape sphere{0.5};
    btBoxShape box{{0.5, 0.5, 0.5}};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit BulletScene(int count) : swarm(count) {
        box.setMargin(0);
        for (size_t index = 0; index < swarm.positions.size(); ++index) {
            auto& object = *objects.emplace_back(std::make_unique<btCollisionObject>());
            object.setCollisionShape(Swarm::IsSphere(index) ? static_cast<btCollisionShape*>(&sphere) : &box);
            object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object.setWorldTransform(At(swarm.positions[index]));
            world.addCollisionObject(&object);
        }
    }

    static btTransform At(Vector3 position) {
        return btTransform(btMatrix3x3::getIdentity(), {position.x, position.y, position.z});
    }

    long Step() {
        swarm.Drift(Time::fixedDeltaTime());
        for (size_t index = 0; index < objects.size(); ++index)
            objects[index]->setWorldTransform(At(swarm.positions[index]));
        world.performDiscreteCollisionDetection();
        long overlaps = 0;
        for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
            bool touching = false;
            for (int contact = 0; contact < manifold.getNumContacts(); ++contact)
                touching |= manifold.getContactPoint(contact).getDistance() <= 0;
            overlaps += touching;
        }
        return overlaps;
    }
};

} // namespace

BENCH(TriggerStep) {
    constexpr int kSteps = 20;
    for (const int count : {300, 3000}) {
        EngineScene engine(count);
        BulletScene bullet(count);
        std::vector<long> engineOverlaps, bulletOverlaps;
        engine.Step();
        bullet.Step();
        bench::Compare(
            std::to_string(count) + " moving triggers, a physics step", 1.5,
            [&] {
                for (int step = 0; step < kSteps; ++step)
                    engineOverlaps.push_back(engine.Step());
            },
            [&] {
                for (int step = 0; step < kSteps; ++step)
                    bulletOverlaps.push_back(bullet.Step());
            });

        // Both drift the same way, so they see the same overlaps, but for pairs that only graze.
        long differences = 0, total = 0;
        for (size_t step = 0; step < engineOverlaps.size(); ++step) {
            differences += std::labs(engineOverlaps[step] - bulletOverlaps[step]);
            total += bulletOverlaps[step];
        }
        bench::Check(total > static_cast<long>(engineOverlaps.size()) * count / 4, "the triggers overlap");
        bench::Check(differences * 100 <= total, "the engine finds the overlaps that Bullet finds");
    }
}
