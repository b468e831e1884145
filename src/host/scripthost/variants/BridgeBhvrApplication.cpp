#include "host/scripthost/variants/BridgeBhvrApplication.h"

void BridgeBhvrApplication::OnBind() {
    BridgeBhvrBase::OnBind();
    m_OnApplicationFocus = FindFunction("OnApplicationFocus");
    m_OnApplicationPause = FindFunction("OnApplicationPause");
    m_OnApplicationQuit = FindFunction("OnApplicationQuit");
}

void BridgeBhvrApplication::OnUnbind() {
    m_OnApplicationFocus = m_OnApplicationPause = m_OnApplicationQuit = nullptr;
    BridgeBhvrBase::OnUnbind();
}

void BridgeBhvrApplication::OnApplicationFocus(bool hasFocus) {
    Forward(m_OnApplicationFocus, hasFocus);
}

void BridgeBhvrApplication::OnApplicationPause(bool paused) {
    Forward(m_OnApplicationPause, paused);
}

void BridgeBhvrApplication::OnApplicationQuit() {
    Forward(m_OnApplicationQuit);
}
