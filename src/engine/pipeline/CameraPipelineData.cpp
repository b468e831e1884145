/*
 * Finds a camera's pipeline settings on its own object, adding them if absent, and answers each
 * texture question from the value set on the camera, else from the pipeline asset that is current
 * at the call.
 */
#include "engine/pipeline/CameraPipelineData.h"

#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/SceneObject.h"

CameraPipelineData& CameraPipelineData::GetPipelineData(Camera& camera) {
    Ref<CameraPipelineData> data = camera.gameObject().GetComponent<CameraPipelineData>();
    if (!data)
        data = camera.gameObject().AddComponent<CameraPipelineData>();
    return *data;
}

bool CameraPipelineData::requiresDepthTexture() const {
    return m_requiresDepthTexture.value_or(RenderPipeline::asset()->requiresDepthTexture);
}

bool CameraPipelineData::requiresColorTexture() const {
    return m_requiresColorTexture.value_or(RenderPipeline::asset()->requiresColorTexture);
}
