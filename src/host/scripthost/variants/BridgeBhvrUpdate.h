#pragma once

#include "host/scripthost/bridge/BridgeBhvrTemplate.h"

/// Also forwards "Update", "LateUpdate" and "FixedUpdate".
template <class T>
class FrameBridge : public BridgeBhvrTemplate<T> {
protected:
    void OnBind() override {
        PATCH_HOOK(FrameBridge, "OnBind", void, this);
        BridgeBhvrBase::OnBind();
        m_Update = this->FindMethod("Update");
        m_LateUpdate = this->FindMethod("LateUpdate");
        m_FixedUpdate = this->FindMethod("FixedUpdate");
        this->IdleHooksChanged();
    }

    void OnUnbind() override {
        PATCH_HOOK(FrameBridge, "OnUnbind", void, this);
        m_Update = m_LateUpdate = m_FixedUpdate = {};
        this->IdleHooksChanged();
        BridgeBhvrBase::OnUnbind();
    }

    /// A table without the function leaves nothing to forward, though a patch of the step still runs.
    NATIVE_ONLY const PatchSlot* IdleHook(Behaviour::FrameStep step) const override {
        switch (step) {
        case Behaviour::FrameStep::FixedUpdate:
            return m_FixedUpdate ? nullptr : &patch::slot<FrameBridge, "FixedUpdate">;
        case Behaviour::FrameStep::Update:
            return m_Update ? nullptr : &patch::slot<FrameBridge, "Update">;
        case Behaviour::FrameStep::LateUpdate:
            return m_LateUpdate ? nullptr : &patch::slot<FrameBridge, "LateUpdate">;
        }
        return nullptr;
    }

    void Update() override {
        PATCH_HOOK(FrameBridge, "Update", void, this);
        this->Forward(m_Update);
    }

    void LateUpdate() override {
        PATCH_HOOK(FrameBridge, "LateUpdate", void, this);
        this->Forward(m_LateUpdate);
    }

    void FixedUpdate() override {
        PATCH_HOOK(FrameBridge, "FixedUpdate", void, this);
        this->Forward(m_FixedUpdate);
    }

private:
    LuaMethod m_Update;
    LuaMethod m_LateUpdate;
    LuaMethod m_FixedUpdate;
};

/// Gets the frame's callbacks before ordinary components.
class CALL_ORDER(-100) BridgeBhvrUpdate : public FrameBridge<BridgeBhvrUpdate> {};

/// Gets the frame's callbacks after ordinary components.
class CALL_ORDER(100) BridgeBhvrUpdateLater : public FrameBridge<BridgeBhvrUpdateLater> {};
