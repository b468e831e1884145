/*
 * Keeps a list of active outline multipliers and writes the newest one to a global shader value.
 * Components enter the list when enabled and leave it when disabled, while scripts add and remove
 * plain settings through the custom functions. Each change ends in RefreshSetting, and an empty
 * list restores 1.
 */
#include "host/render/passes/CartoonOutlineSetting.h"

#include <algorithm>

#include "engine/graphics/Shader.h"

namespace {

std::vector<Variant>& Stack() {
    static std::vector<Variant> entries;
    return entries;
}

void Erase(const Variant& entry) {
    auto& stack = Stack();
    // An entry that is not listed is ignored, so removing twice does no harm.
    const auto found = std::find(stack.begin(), stack.end(), entry);
    if (found != stack.end())
        stack.erase(found);
}

} // namespace

std::vector<Variant> CartoonOutlineSetting::activeSettings() {
    return Stack();
}

int CartoonOutlineSetting::GlobalOutlineMulID() {
    static const int id = Shader::PropertyToID("_GlobalOutlineMul");
    return id;
}

void CartoonOutlineSetting::Append(const Variant& entry) {
    // Erasing first keeps an entry from being listed twice and moves a repeated one to the top.
    // With A at 2 and then B at 3 the value is 3; appending A again makes it 2.
    Erase(entry);
    Stack().push_back(entry);
    RefreshSetting();
}

void CartoonOutlineSetting::Remove(const Variant& entry) {
    Erase(entry);
    RefreshSetting();
}

void CartoonOutlineSetting::RefreshSetting() {
    const auto& stack = Stack();
    if (stack.empty()) {
        ResetGlobalOutlineMul();
        return;
    }
    RefCounted* top = stack.back().object();
    if (auto* component = dynamic_cast<CartoonOutlineSetting*>(top); component && component->IsAlive())
        SetGlobalOutlineMul(component->outlineWidthMul);
    else if (auto* custom = dynamic_cast<CustomSetting*>(top))
        SetGlobalOutlineMul(custom->outlineWidthMul);
}

void CartoonOutlineSetting::SetGlobalOutlineMul(float value) {
    Shader::SetGlobalFloat(GlobalOutlineMulID(), value);
}

void CartoonOutlineSetting::ResetGlobalOutlineMul() {
    SetGlobalOutlineMul(1.0f);
}

Ref<CartoonOutlineSetting::CustomSetting> CartoonOutlineSetting::AppendCustomMul(float mul) {
    Ref<CustomSetting> setting = New<CustomSetting>();
    setting->outlineWidthMul = mul;
    // The returned setting is also the handle that RemoveCustomMul expects.
    Append(Variant::FromObject(setting.get()));
    return setting;
}

void CartoonOutlineSetting::RemoveCustomMul(const Variant& handle) {
    Remove(handle);
}

void CartoonOutlineSetting::OnEnable() {
    Append(Variant::FromObject(this));
}

void CartoonOutlineSetting::OnDisable() {
    Remove(Variant::FromObject(this));
}
