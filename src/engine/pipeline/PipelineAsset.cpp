#include "engine/pipeline/PipelineAsset.h"

#include "engine/pipeline/ForwardRenderer.h"

PipelineAsset::PipelineAsset() {
    rendererDataList.Add(New<ForwardRendererData>());
}

Ref<CameraRendererData> PipelineAsset::RendererData(int index) const {
    const std::vector<Ref<CameraRendererData>>& list = rendererDataList.items();
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        index = defaultRendererIndex;
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)];
}
