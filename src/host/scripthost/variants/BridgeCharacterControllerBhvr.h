#pragma once

#include "engine/physics/CharacterController.h"
#include "host/scripthost/bridge/BridgeBhvrTemplate.h"

/// Also forwards what its object's character controller runs into.
class CALL_ORDER(-90) BridgeCharacterControllerBhvr : public BridgeBhvrTemplate<BridgeCharacterControllerBhvr>,
                                                      public ControllerHitListener {
public:
    void OnControllerColliderHit(ControllerColliderHit& hit) override;

protected:
    void OnBind() override;
    void OnUnbind() override;

private:
    Ref<LuaFunction> onControllerColliderHit;
};
