#pragma once

#include "engine/graphics/ShaderProperties.h"

/// Values that replace a material's for one renderer or one draw, which takes a copy of them.
class MaterialPropertyBlock final : public ShaderProperties {
public:
    MaterialPropertyBlock() = default;

    PROPERTY bool isEmpty() const;
    void Clear() { set_values(nullptr); }
};
