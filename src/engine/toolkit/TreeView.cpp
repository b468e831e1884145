/*
 * Nodes and rows are kept in step by rebuilding. A change to a node climbs the parent links to the
 * root, whose back pointer leads to the tree, and the tree then drops its rows and lays out new
 * ones, depth first, from the expanded nodes. Rows refer to their nodes weakly, and a click
 * toggles a folder before the tree raises its event.
 */
#include "engine/toolkit/TreeView.h"

#include "core/Error.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/TextField.h"

namespace Toolkit {

void TreeNode::set_expanded(bool value) {
    if (m_expanded == value)
        return;
    m_expanded = value;
    Changed();
}

void TreeNode::AddChild(const Ref<TreeNode>& node) {
    if (!node)
        return;
    // The walk starts at this node and comes before any change, so a refused node keeps its old
    // parent. A loop would leave Changed() climbing without end.
    for (const TreeNode* above = this; above; above = above->m_parent.Lock().get())
        if (above == node.get())
            throw ArgumentError("a tree node cannot go below itself");
    // A node added again to the same parent leaves the list first and so moves to its end.
    if (const Ref<TreeNode> old = node->parent())
        old->RemoveChild(node);
    node->m_parent = Ref<TreeNode>(this);
    m_children.Add(node);
    Changed();
}

void TreeNode::RemoveChild(const Ref<TreeNode>& node) {
    if (!node || node->parent().get() != this)
        return;
    m_children.Remove(node);
    node->m_parent = nullptr;
    Changed();
}

void TreeNode::Changed() {
    for (const TreeNode* node = this; node; node = node->m_parent.Lock().get())
        if (node->m_tree) {
            const Ref<TreeView> tree(node->m_tree);
            if (tree->IsAlive())
                tree->Refresh();
            return;
        }
}

TreeView::TreeView() : rootNode(New<TreeNode>()) {
    set_name("TreeView");
    rootNode->m_expanded = true;
    rootNode->m_tree = this;
}

TreeView::~TreeView() {
    rootNode->m_tree = nullptr;
}

Ref<Widget> TreeView::GetNodeRow(const Ref<TreeNode>& node) const {
    for (const auto& [shown, row] : m_rows)
        if (shown.Lock() == node)
            return row.Lock();
    return nullptr;
}

void TreeView::Refresh() {
    RemoveChildren(true);
    m_rows.clear();
    float y = 0.0f;
    AddRows(*rootNode, 0, y);
    SetSize(width(), y);
}

void TreeView::AddRows(const TreeNode& node, int depth, float& y) {
    if (!node.m_expanded)
        return;
    const Weak<TreeView> weak(Ref<TreeView>(this));
    for (const Ref<TreeNode>& child : node.m_children) {
        const Ref<Button> row = New<Button>();
        row->set_name("node" + std::to_string(m_rows.size()));
        // With an indent of 15 and a width of 200, a row at depth 2 starts at x 30 and is 170
        // wide.
        row->SetXY(indent * static_cast<float>(depth), y);
        row->SetSize(Mathf::Max(0.0f, width() - indent * static_cast<float>(depth)), rowHeight);
        const Ref<TextField> text = New<TextField>();
        text->set_name("title");
        text->SetSize(row->width(), rowHeight);
        text->set_touchable(false);
        row->AddChild(*text);
        // `text` is a plain field, so a later change to it shows only after the next Refresh().
        row->set_title(child->text);
        const Weak<TreeNode> shown(child);
        row->onClick().AddAction([weak, shown] {
            const Ref<TreeView> tree = weak.Lock();
            const Ref<TreeNode> clicked = shown.Lock();
            if (!tree || !tree->IsAlive() || !clicked)
                return;
            // Toggling rebuilds the rows, the clicked one included, so the rest of the handler
            // uses its own strong references. Listeners see the folder's new state.
            if (clicked->isFolder)
                clicked->set_expanded(!clicked->expanded());
            if (tree->IsAlive())
                tree->Dispatch("onClickNode", Variant(clicked));
        });
        AddChild(*row);
        m_rows.emplace_back(shown, Weak<Widget>(row));
        y += rowHeight;
        AddRows(*child, depth + 1, y);
    }
}

} // namespace Toolkit
