/*
 * Gives a new asset one forward renderer, and turns a camera's renderer index into a renderer
 * asset.
 */
#include "engine/pipeline/PipelineAsset.h"

#include "engine/pipeline/ForwardRenderer.h"

PipelineAsset::PipelineAsset() {
    rendererDataList.Add(New<ForwardRendererData>());
}

Ref<CameraRendererData> PipelineAsset::RendererData(int index) const {
    // A destroyed asset that is still listed counts as absent.
    const std::vector<Ref<CameraRendererData>>& list = rendererDataList.items();
    const auto usable = [&](int at) { return at >= 0 && static_cast<size_t>(at) < list.size() && list[at]; };
    // With one entry and a default of 0, both -1 and 7 become 0.
    if (!usable(index))
        index = defaultRendererIndex;
    if (!usable(index))
        return nullptr;
    return list[static_cast<size_t>(index)];
}
