#pragma once

#include "host/services/links/Links.h"
#include "lua/LuaReference.h"

namespace links {

/// `LuaManager`, which makes the instances that bridges bind.
class ScriptHost : public Link<ScriptHost> {
public:
    static constexpr const char* kName = "script host";

    virtual Ref<LuaTable> GenLuaScriptIns(const std::string& scriptName) = 0;
};

} // namespace links
