/*
 * Forwards each draw to a stream owned by the calling thread, so no locking is needed.
 */
#include "engine/math/Random.h"

#include <random>

#include "engine/math/RandomStream.h"

namespace {

math::RandomStream& Stream() {
    // Created and seeded on the thread's first use.
    thread_local math::RandomStream stream(std::random_device{}());
    return stream;
}

} // namespace

void Random::InitState(int seed) {
    // Restarts the calling thread's stream only. A negative seed wraps: -1 becomes 4294967295.
    Stream() = math::RandomStream(static_cast<uint32_t>(seed));
}

float Random::value() {
    return Stream().Value();
}

Vector2 Random::insideUnitCircle() {
    return Stream().InsideUnitCircle();
}

Vector3 Random::insideUnitSphere() {
    return Stream().InsideUnitSphere();
}

Vector3 Random::onUnitSphere() {
    return Stream().OnUnitSphere();
}

int Random::Range(int min, int max) {
    return Stream().Range(min, max);
}

float Random::Range(float min, float max) {
    return Stream().Range(min, max);
}
