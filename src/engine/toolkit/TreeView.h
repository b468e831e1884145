#pragma once

#include "engine/toolkit/ListView.h"

namespace Toolkit {

class TreeNode : public RefCounted {
public:
    std::string text;
    Variant data;
    bool expanded = false;
    READONLY int level = 0;

    PROPERTY std::vector<Ref<TreeNode>> children() const { return m_children; }
    /// Appends a new node. A tree has at most 128 levels.
    Ref<TreeNode> Add(const std::string& childText);
    void Remove(TreeNode& child);

private:
    std::vector<Ref<TreeNode>> m_children;
};

/// A list with an indented item for each node whose ancestors are all expanded. An item shows the node's text as its
/// title and `expanded` as page 1 of its controller "expanded", and has the node as its `data`. A click folds it.
class TreeView : public ListView {
public:
    /// Units a level.
    float indent = 24.0f;

    /// It is not shown itself.
    PROPERTY TreeNode& rootNode() const { return *m_root; }
    /// Shows the nodes as they are now.
    void Refresh();

protected:
    NATIVE_ONLY void OnItemClicked(Widget& item) override;

private:
    void AddItems(const TreeNode& parentNode);

    Ref<TreeNode> m_root = New<TreeNode>();
};

} // namespace Toolkit
