#pragma once

#include "core/Variant.h"
#include "engine/scene/Behaviour.h"

/// A stack of outline width multipliers: the newest entry sets the global "_GlobalOutlineMul" that the outline
/// shaders read, and removing it brings back the one below. An enabled setting is an entry.
class CartoonOutlineSetting final : public Behaviour {
public:
    /// An entry that a script keeps in place of a component.
    class CustomSetting final : public RefCounted {
    public:
        float outlineWidthMul = 1.0f;
    };

    float outlineWidthMul = 1.0f;

    /// The entries, oldest first.
    PROPERTY static std::vector<Variant> activeSettings();
    PROPERTY static int GlobalOutlineMulID();

    /// Moves the entry to the top, or puts it there.
    static void Append(const Variant& entry);
    static void Remove(const Variant& entry);
    /// Applies the top entry; 1 for an empty stack. An entry of another kind changes nothing.
    static void RefreshSetting();
    static void SetGlobalOutlineMul(float value);
    static void ResetGlobalOutlineMul();
    /// A new entry with that multiplier, on top; the handle takes it off again.
    static Ref<CustomSetting> AppendCustomMul(float mul);
    static void RemoveCustomMul(const Variant& handle);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
