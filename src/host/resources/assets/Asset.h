#pragma once

#include "engine/scene/Coroutine.h"
#include "engine/scene/Object.h"

namespace Tessik {

/// A counted handle to what the loader has under one path. Balance each load with one `Release`. A routine can
/// yield it to wait for the end of the load.
class Asset : public AsyncOperation {
public:
    Asset(const std::string& path, Type type, bool additive = false);

    READONLY int references = 0;
    /// Cleared when the handle is unloaded.
    READONLY std::optional<std::string> assetPath;
    READONLY Type assetType;
    /// For a scene: it joins the loaded ones instead of replacing them.
    READONLY bool isAdditive = false;
    READONLY bool isAsyncMode = false;
    /// Absent until the load is done, after a failed one, and for a scene.
    READONLY Ref<Object> asset;

    /// True while the handle is not done.
    virtual bool MoveNext();
    PROPERTY virtual Variant Current();
    virtual void Reset();

    PROPERTY bool isDone() override;
    PROPERTY float progress() override;

    /// Listeners run once, at the first sweep or `Retain` that finds the handle done.
    void AddCompletedListener(const Delegate<void(Ref<Asset>)>& callback);
    void RemoveCompletedListener(const Delegate<void(Ref<Asset>)>& callback);

    void Retain();
    void Release();
    void Load();
    void Unload();
    /// The completion step: true while loading; afterwards it runs the listeners and gives false.
    bool Update();

    /// Blocks until a load that needs no network has ended.
    virtual void FinishLoading();
    /// Held, done and without listeners: the sweep has nothing to do for it.
    bool IsIdle() const;

protected:
    virtual void OnLoad();
    virtual void OnUnload();
    /// Whether a handle that is done will stay so.
    virtual bool IsFinal() const;

private:
    /// Its sweep reads `IsIdle`'s answer in place while no script has patched it.
    friend class Assets;

    Delegate<void(Ref<Asset>)> completed;
    /// The completion step has found the handle done, and no listener has come since.
    bool m_settled = false;
};

} // namespace Tessik
