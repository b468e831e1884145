#pragma once

#include "engine/grass/DetailCell.h"

/// The heights and densities of one cell on the device, while its instances are generated. One serves many cells.
class GrassCellBuffers final : public RefCounted {
public:
    READONLY Ref<DetailCell> cell;
    READONLY Ref<ComputeBuffer> heights;
    READONLY Ref<ComputeBuffer> densities;

    /// Uploads the prototype's densities, and the heights unless they are that cell's already.
    void Load(DetailCell& source, int prototype);
};
