/*
 * Times a recursive name search through TransformUtil::FindChild against a bare recursive walk
 * over the same tree, 200 searches a round. BuildTree makes the tree, and the name looked for is
 * the last one in pre-order, so the bare walk passes all the other nodes first. The check then
 * needs both searches to end on the same transform.
 */
#include "bench/Bench.h"
#include "engine/scene/SceneObject.h"
#include "host/engineutil/transform/TransformUtil.h"

namespace {

/// The same pre-order search, written bare over the children's names.
const Transform* BareFind(const Transform& root, std::string_view name) {
    for (const Transform* child : root.children()) {
        if (child->gameObject().name() == name)
            return child;
        if (const Transform* found = BareFind(*child, name))
            return found;
    }
    return nullptr;
}

/// 500 nodes: 20 branches of 24 nodes, each node the parent of the next, named "Node_<branch>_<depth>".
Ref<SceneObject> BuildTree() {
    const auto root = New<SceneObject>("Root");
    for (int branch = 0; branch < 20; ++branch) {
        Transform* parent = &root->transform();
        // The last branch gets 43 nodes: 19 * 24 + 43 = 499, and the root makes 500.
        for (int depth = 0; depth < 24 + (branch < 19 ? 0 : 19); ++depth) {
            const auto node = New<SceneObject>("Node_" + std::to_string(branch) + "_" + std::to_string(depth));
            node->transform().SetParent(parent, false);
            // The handle ends with each turn, so this pointer relies on the parent to keep the
            // node alive.
            parent = &node->transform();
        }
    }
    return root;
}

} // namespace

BENCH(HierarchySearch) {
    const Ref<SceneObject> root = BuildTree();
    Transform& top = root->transform();
    const std::string last = "Node_19_42";
    Ref<Transform> found;
    const Transform* bare = nullptr;
    bench::Compare(
        "a recursive name search in 500 nodes", 1.5,
        [&] {
            for (int round = 0; round < 200; ++round)
                found = TransformUtil::FindChild(top, last, true, false);
        },
        [&] {
            for (int round = 0; round < 200; ++round) {
                bare = BareFind(top, last);
                bench::Keep(bare);
            }
        });
    bench::Check(found && found.get() == bare && found->gameObject().name() == last, "the last node is found");
}
