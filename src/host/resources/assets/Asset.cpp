/*
 * Supplies the defaults of a handle that is done at once, and the counting and completion steps
 * that derived handles share. Releasing only lowers the count; unloading is a separate call.
 */
#include "host/resources/assets/Asset.h"

#include "core/Log.h"
#include "core/Number.h"

namespace Tessik {

Asset::Asset(const std::string& path, Type type, bool additive) {
    assetPath = path;
    assetType = type;
    isAdditive = additive;
}

bool Asset::MoveNext() {
    return !isDone();
}

Variant Asset::Current() {
    return {};
}

void Asset::Reset() {}

bool Asset::isDone() {
    return true;
}

float Asset::progress() {
    return 1.0f;
}

void Asset::AddCompletedListener(const Delegate<void(Ref<Asset>)>& callback) {
    completed += callback;
    m_settled = false;
}

void Asset::RemoveCompletedListener(const Delegate<void(Ref<Asset>)>& callback) {
    completed -= callback;
}

void Asset::Retain() {
    Update();
    references = number::WrappingAdd(references, 1);
}

void Asset::Release() {
    references = number::WrappingSubtract(references, 1);
    if (references < 0)
        logging::Error("refCount < 0:" + assetPath.value_or(""));
}

void Asset::Load() {
    m_settled = false;
    OnLoad();
}

void Asset::Unload() {
    asset = nullptr;
    OnUnload();
    // Cleared last, so that `OnUnload` can still read the path.
    assetPath.reset();
}

bool Asset::Update() {
    if (!isDone())
        return true;
    // The flag is set and the list emptied before the listeners run, so one that adds another
    // listener clears the flag again and the newcomer waits for the next `Update`.
    m_settled = IsFinal();
    logging::Guarded([this] { std::exchange(completed, nullptr)(this); });
    return false;
}

void Asset::FinishLoading() {}

bool Asset::IsIdle() const {
    return m_settled && references > 0;
}

bool Asset::IsFinal() const {
    return true;
}

void Asset::OnLoad() {}

void Asset::OnUnload() {}

} // namespace Tessik
