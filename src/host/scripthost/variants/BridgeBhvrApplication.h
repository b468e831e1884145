#pragma once

#include "host/scripthost/bridge/BridgeBhvrTemplate.h"

/// Also forwards the application's focus, pause and quit events.
class CALL_ORDER(-200) BridgeBhvrApplication : public BridgeBhvrTemplate<BridgeBhvrApplication> {
protected:
    void OnBind() override;
    void OnUnbind() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Ref<LuaFunction> m_OnApplicationFocus;
    Ref<LuaFunction> m_OnApplicationPause;
    Ref<LuaFunction> m_OnApplicationQuit;
};
