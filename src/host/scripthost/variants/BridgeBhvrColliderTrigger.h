#pragma once

#include "engine/physics/TriggerListener.h"
#include "host/scripthost/bridge/BridgeBhvrTemplate.h"

/// Also forwards the trigger reports of its object, with the other collider.
class CALL_ORDER(-90) BridgeBhvrColliderTrigger : public BridgeBhvrTemplate<BridgeBhvrColliderTrigger>,
                                                  public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnBind() override;
    void OnUnbind() override;

private:
    Ref<LuaFunction> onTriggerEnter;
    Ref<LuaFunction> onTriggerStay;
    Ref<LuaFunction> onTriggerExit;
};
