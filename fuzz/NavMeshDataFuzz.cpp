#include "core/Error.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBake.h"

namespace {

/// A floor of 20 x 20 with a block on it.
const Bytes& Baked() {
    static const Bytes bytes = [] {
        navigation::BakeInput input;
        input.vertices = {-10, 0, -10, -10, 0, 10, 10, 0, 10, 10, 0, -10, -1, 0, -1, -1, 0, 1,
                          1,   0, 1,   1,   0, -1, -1, 3, -1, -1, 3, 1,   1,  3, 1,  1,  3, -1};
        input.triangles = {0, 1,  2, 0, 2,  3,  4, 8,  9, 4, 9,  5, 5, 9, 10,
                           5, 10, 6, 6, 10, 11, 6, 11, 7, 7, 11, 8, 7, 8, 4};
        input.areas = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        return navigation::Bake(input, NavMeshBuildSettings());
    }();
    return bytes;
}

} // namespace

/// Baked data with bytes overwritten, three input bytes a change (a 16-bit offset and a value): it is refused, or
/// it answers every query without reading outside itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes damaged = Baked();
    for (size_t at = 0; at + 3 <= size; at += 3)
        damaged[(size_t(data[at]) | size_t(data[at + 1]) << 8) % damaged.size()] = data[at + 2];
    if (size % 3 == 1)
        damaged.resize(damaged.size() * data[size - 1] / 256);
    try {
        const Ref<NavMeshData> asset = New<NavMeshData>(damaged);
        NavMesh::AddNavMeshData(*asset);
        NavMeshPath path;
        NavMesh::CalculatePath({-8, 0, -8}, {8, 0, 8}, NavMesh::AllAreas, path);
        NavMeshHit hit;
        NavMesh::SamplePosition({0, 1, 5}, hit, 5, NavMesh::AllAreas);
        NavMesh::Raycast({-8, 0, 0}, {8, 0, 0}, hit, NavMesh::AllAreas);
        NavMesh::FindClosestEdge({3, 0, 3}, hit, NavMesh::AllAreas);
    } catch (const Error&) {
    }
    NavMesh::RemoveAllNavMeshData();
    return 0;
}
