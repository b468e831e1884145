#pragma once

#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/TriggerListener.h"
#include "host/scripthost/bridge/BridgeBhvrTemplate.h"

/// Tells its script when a collider of a chosen layer enters or leaves its trigger volume, so that the script can
/// switch clipping on and off.
class ColliderClipTrigger : public BridgeBhvrTemplate<ColliderClipTrigger>, public TriggerListener {
public:
    /// The layers whose colliders are reported: layer 29 alone by default.
    int cullingMask = 1 << 29;
    /// Authored references for the script.
    Ref<SkinnedMeshRenderer> _handleSkinnedMeshRenderer;
    Ref<Collider> _collider;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnBind() override;
    void OnUnbind() override;

private:
    bool IsReported(const Collider& other) const;

    Ref<LuaFunction> onTriggerEnter;
    Ref<LuaFunction> onTriggerExit;
};
