#include "host/render/grassbending/GrassBendingRTPreFeature.h"

#include "engine/graphics/Shader.h"

const int GrassBendingRTPreFeature::GrassBendingRTLocationID = Shader::PropertyToID("_GrassBendingRTLocation");
