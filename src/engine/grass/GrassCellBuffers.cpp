/*
 * Copies a cell's data to the device, keeping a buffer whose length still fits and making a new
 * one otherwise.
 */
#include "engine/grass/GrassCellBuffers.h"

namespace {

template <class T>
void Upload(Ref<ComputeBuffer>& buffer, const std::vector<T>& values) {
    if (!buffer || buffer->count() != std::ssize(values))
        buffer = New<ComputeBuffer>(static_cast<int>(values.size()), static_cast<int>(sizeof(T)));
    buffer->Write<T>(values);
}

} // namespace

void GrassCellBuffers::Load(DetailCell& source, int prototype) {
    Upload(densities, source.GetDensities(prototype));
    // `cell` holds a reference, so its address cannot come to mean another cell.
    if (cell != &source)
        Upload(heights, source.heights());
    cell = &source;
}
