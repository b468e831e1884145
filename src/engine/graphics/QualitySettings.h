#pragma once

/// Detail settings that drawing code may lower for a while, such as a reflection. The engine's meshes have no levels of
/// detail yet, so nothing else reads them.
class QualitySettings {
public:
    /// The finest level of detail used.
    static inline int maximumLODLevel = 0;
    /// Above 1 keeps finer levels for longer.
    static inline float lodBias = 1.0f;
};
