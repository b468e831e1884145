/*
 * Gives a filter its own copy of a shared mesh on first request and returns that copy until
 * `sharedMesh` changes.
 */
#include "engine/graphics/MeshFilter.h"

Ref<Mesh> MeshFilter::mesh() {
    if (m_ownMesh && m_ownMesh.counted() == sharedMesh.counted())
        return m_ownMesh;
    Ref<Mesh> own;
    if (sharedMesh) {
        own = InstantiateAs<Mesh>(*sharedMesh);
        own->set_name(sharedMesh->name() + " Instance");
    } else {
        own = New<Mesh>();
    }
    sharedMesh = m_ownMesh = own;
    return own;
}
