#pragma once

#include "engine/scene/Object.h"

/// Base of assets that are nothing but serialized fields, such as the settings of an ocean or a renderer.
class DataAsset : public Object {
public:
    static Ref<DataAsset> CreateInstance(Type type);
};
