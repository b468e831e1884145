/*
 * Checks that a terrain root swaps the global navigation data when it is activated or restored,
 * and removes its own when destroyed. Handles kept from before each step show which data is still
 * registered, and path queries show whether the mesh can be used.
 */
#include "host/terrain/DynamicTerrainRoot.h"
#include "support/NavMeshYard.h"
#include "support/TestSupport.h"

/// Each restored root's navigation data replaces all that was there, and goes again with its root.
TEST(DynamicTerrainRoot, TheLastRestoredNavigationDataIsTheOnlyOne) {
    const NavMeshDataInstance other = NavMesh::AddNavMeshData(*test::BakeYard());
    const Ref<SceneObject> holder = New<SceneObject>("terrain");
    // The holder is inactive while the component is added, so the navigation data can be assigned
    // before activation restores it.
    holder->SetActive(false);
    const Ref<DynamicTerrainRoot> root = holder->AddComponent<DynamicTerrainRoot>();
    root->navMeshData = test::BakeYard();
    holder->SetActive(true);
    EXPECT_FALSE(other.valid());
    // This copy of the handle outlives the next restore, which puts a new one into the root.
    const NavMeshDataInstance restored = root->navMeshDataInstance;
    EXPECT_TRUE(restored.valid());
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));

    root->ResumeData();
    EXPECT_FALSE(restored.valid()) << "restoring again replaces its own earlier copy";
    EXPECT_TRUE(root->navMeshDataInstance.valid());
    Object::DestroyImmediate(holder);
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));

    const Ref<SceneObject> bare = New<SceneObject>("no navigation");
    const NavMeshDataInstance kept = NavMesh::AddNavMeshData(*test::BakeYard());
    bare->AddComponent<DynamicTerrainRoot>();
    Object::DestroyImmediate(bare);
    EXPECT_TRUE(kept.valid()) << "a root without navigation data leaves the mesh alone";
    // Navigation data is global, so what this test added must go before another test runs.
    NavMesh::RemoveAllNavMeshData();
}
