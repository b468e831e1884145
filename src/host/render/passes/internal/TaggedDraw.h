#pragma once

#include <string_view>

#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"

namespace tagged {

/// The drawing of every tagged pass: under a pooled command buffer of the pass's name, the camera's renderers that
/// have the tag and pass the filter, in the given order.
void Draw(RenderContext& context, RenderingData& renderingData, std::string_view bufferName,
          const std::vector<int>& tags, SortingCriteria sorting, const FilteringSettings& filter);

/// `event` moved by `delta`, held inside the events' range.
RenderPassEvent At(RenderPassEvent event, int delta);

/// Whether the renderer is the forward renderer, whose camera images are handles.
bool IsForwardRenderer(const CameraRenderer& renderer);

/// Where a pass finds the camera colour: through the handle of the forward renderer, read when the pass runs so that
/// it sees the resolved image once there is one, or the identifier that another renderer gave.
struct CameraSource {
    Ref<RenderTargetHandle> handle;
    RenderTargetId identifier;
    /// The depth that goes with the colour.
    Ref<RenderTargetHandle> depthHandle;
    RenderTargetId depthIdentifier;
    bool useHandle = false;

    void Take(CameraRenderer& renderer);
    RenderTargetId Color() const;
    RenderTargetId Depth() const;
};

} // namespace tagged
