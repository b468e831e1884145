/*
 * Tells whether a block holds no values, as after Clear.
 */
#include "engine/graphics/MaterialPropertyBlock.h"

#include "engine/graphics/internal/Gpu.h"

bool MaterialPropertyBlock::isEmpty() const {
    return !values() || values()->values.empty();
}
