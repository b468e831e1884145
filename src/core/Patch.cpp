#include "core/Patch.h"

#include "core/Thread.h"

namespace {

struct Installed {
    PatchSlot* slot;
    const void* owner;
    Ref<Callable> replacement;
};

/// In the order installed.
std::vector<Installed>& Patches() {
    static auto* const patches = new std::vector<Installed>;
    return *patches;
}

} // namespace

void PatchSlot::Install(const void* owner, Ref<Callable> replacement) {
    Uninstall(owner);
    Patches().push_back({this, owner, std::move(replacement)});
    Select();
}

void PatchSlot::Uninstall(const void* owner) {
    const auto found = std::ranges::find_if(
        Patches(), [&](const Installed& patch) { return patch.slot == this && patch.owner == owner; });
    if (found == Patches().end())
        return;
    lifetime::KeepUntilFrameEnd(*found->replacement.get());
    Patches().erase(found);
    Select();
}

void PatchSlot::UninstallAll(const void* owner) {
    for (size_t index = Patches().size(); index-- > 0;) {
        if (Patches()[index].owner == owner)
            Patches()[index].slot->Uninstall(owner);
    }
}

void PatchSlot::Select() {
    m_replacement = nullptr;
    for (const Installed& patch : Patches()) {
        if (patch.slot == this)
            m_replacement = patch.replacement.get();
    }
    RequestBuiltin(false);
}

namespace patch {

Call::Call() = default;
Call::~Call() = default;

void Call::Add(const VarArgs& arguments) {
    m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
}

void Call::Expect(const ValueType& type) {
    m_results.push_back({&type});
}

void Call::Run(Callable& replacement) {
    replacement.Invoke(m_arguments, m_results);
}

const Variant& Call::NextResult() {
    return m_results[m_nextResult++].value;
}

} // namespace patch
