#include "host/scripthost/variants/BridgeBhvrColliderTrigger.h"

#include "engine/physics/Collider.h"

void BridgeBhvrColliderTrigger::OnBind() {
    BridgeBhvrBase::OnBind();
    onTriggerEnter = FindFunction("OnTriggerEnter");
    onTriggerStay = FindFunction("OnTriggerStay");
    onTriggerExit = FindFunction("OnTriggerExit");
}

void BridgeBhvrColliderTrigger::OnUnbind() {
    BridgeBhvrBase::OnUnbind();
    onTriggerEnter = onTriggerStay = onTriggerExit = nullptr;
}

void BridgeBhvrColliderTrigger::OnTriggerEnter(Collider& other) {
    Forward(onTriggerEnter, other);
}

void BridgeBhvrColliderTrigger::OnTriggerStay(Collider& other) {
    Forward(onTriggerStay, other);
}

void BridgeBhvrColliderTrigger::OnTriggerExit(Collider& other) {
    Forward(onTriggerExit, other);
}
