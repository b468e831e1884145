#pragma once

#include "engine/math/Vector3.h"

/// The shared source of random numbers, one a thread. A seed gives the same sequence on every platform; until it is
/// seeded, every run differs. Not for secrets.
class Random {
public:
    Random() = delete;

    static void InitState(int seed);

    /// In [0, 1].
    PROPERTY static float value();
    PROPERTY static Vector2 insideUnitCircle();
    PROPERTY static Vector3 insideUnitSphere();
    PROPERTY static Vector3 onUnitSphere();

    /// From `min`, included, toward `max`, excluded; `min` when they are equal.
    static int Range(int min, int max);
    /// Both ends are included.
    static float Range(float min, float max);
};
