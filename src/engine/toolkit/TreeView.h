#pragma once

#include "core/Collections.h"
#include "engine/toolkit/Panel.h"

namespace Toolkit {

class TreeView;

/// An entry of a tree view. A folder's children show below it, indented, while it is expanded.
class TreeNode : public RefCounted {
public:
    TreeNode() = default;
    TreeNode(const std::string& text, bool isFolder) : text(text), isFolder(isFolder) {}

    std::string text;
    /// Free for the node's user.
    Variant data;
    bool isFolder = false;

    PROPERTY bool expanded() const { return m_expanded; }
    /// Shows or hides the children in the tree at once.
    PROPERTY void set_expanded(bool value);
    PROPERTY Ref<TreeNode> parent() const { return m_parent.Lock(); }
    PROPERTY List<Ref<TreeNode>> children() const { return m_children; }
    PROPERTY int numChildren() const { return m_children.Count(); }
    /// Moves the node here from any other parent. A node cannot go below itself.
    void AddChild(const Ref<TreeNode>& node);
    void RemoveChild(const Ref<TreeNode>& node);

private:
    friend class TreeView;
    void Changed();

    bool m_expanded = false;
    Weak<TreeNode> m_parent;
    /// Set on a tree's root node alone, for the tree's lifetime.
    TreeView* m_tree = nullptr;
    List<Ref<TreeNode>> m_children;
};

/// Shows the nodes below `rootNode` as rows, depth first, each indented by its depth. A click on a row raises
/// `onClickNode` with the node as data, and a click on a folder's row also expands or collapses it.
class TreeView : public Panel {
public:
    TreeView();
    ~TreeView() override;

    /// Never shown itself, and always expanded.
    READONLY Ref<TreeNode> rootNode;
    float indent = 15.0f;
    float rowHeight = 30.0f;

    PROPERTY EventListener& onClickNode() { return Listener("onClickNode"); }
    /// The row that shows a node, while it shows.
    Ref<Widget> GetNodeRow(const Ref<TreeNode>& node) const;
    /// Builds the rows again; changes of nodes and their expansion do it themselves.
    void Refresh();

private:
    void AddRows(const TreeNode& node, int depth, float& y);

    std::vector<std::pair<Weak<TreeNode>, Weak<Widget>>> m_rows;
};

} // namespace Toolkit
