#include "core/Text.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Frame.h"
#include "lua/LuaEnv.h"

namespace {

/// The module "a.b" is the built-in resource "a/b.lua", which may have one more extension such as ".txt".
std::optional<Bytes> FindModule(const std::string& name) {
    const Ref<TextAsset> source = Resources::Load<TextAsset>(text::Replace(name, ".", "/") + ".lua");
    return source ? std::optional(ToBytes(source->text())) : std::nullopt;
}

const frame::System kInstall(frame::Phase::Startup, "resource modules", [] { LuaEnv::resourceLoader = &FindModule; });

} // namespace
