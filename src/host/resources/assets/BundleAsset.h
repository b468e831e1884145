#pragma once

#include "host/resources/assets/Asset.h"
#include "host/resources/assets/Bundle.h"

namespace Tessik {

/// An asset that is loaded from its bundle at once.
class BundleAsset : public Asset {
public:
    BundleAsset(const std::string& path, Type type, bool additive = false);

    /// The bundle that holds the asset.
    READONLY Ref<Bundle> request;

protected:
    void OnLoad() override;
    void OnUnload() override;
};

/// An asset that is loaded from its bundle in the background.
class BundleAssetAsync final : public BundleAsset {
public:
    BundleAssetAsync(const std::string& path, Type type, bool additive = false);

    /// 0 while waiting for the bundle, 1 while the asset's request runs, 2 afterwards.
    READONLY int loadState = 0;

    /// Asking also moves the load on.
    PROPERTY bool isDone() override;
    PROPERTY float progress() override;
    void FinishLoading() override;

protected:
    void OnLoad() override;
    void OnUnload() override;
    /// A failed fetch ends the wait, but the load goes on when the fetch is resumed.
    bool IsFinal() const override;

private:
    Ref<LoadOperation> m_assetRequest;
};

} // namespace Tessik
