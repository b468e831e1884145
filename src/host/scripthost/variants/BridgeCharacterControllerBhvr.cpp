#include "host/scripthost/variants/BridgeCharacterControllerBhvr.h"

void BridgeCharacterControllerBhvr::OnBind() {
    BridgeBhvrBase::OnBind();
    onControllerColliderHit = FindFunction("OnControllerColliderHit");
}

void BridgeCharacterControllerBhvr::OnUnbind() {
    BridgeBhvrBase::OnUnbind();
    onControllerColliderHit = nullptr;
}

void BridgeCharacterControllerBhvr::OnControllerColliderHit(ControllerColliderHit& hit) {
    Forward(onControllerColliderHit, hit);
}
