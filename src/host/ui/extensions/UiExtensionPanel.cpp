/*
 * Ties panels to Lua tables and offers child lookups and scroll helpers. Bind links a table and a
 * panel in both directions and forwards the panel's lifecycle events to functions of the table.
 * The typed child getters share one lookup by name and cast, while GetChildInGroup searches the
 * siblings of a group. The search for the topmost shown panel walks the stage's children and
 * relies on GetOwnerPanel to get from a display object to its panel.
 */
#include "host/ui/extensions/UiExtension.h"

#include "core/Log.h"
#include "engine/toolkit/ComboBox.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScenePanel.h"
#include "engine/toolkit/ScrollPane.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/TreeView.h"
#include "lua/LuaReference.h"

using namespace Toolkit;

namespace {

template <class T>
Ref<T> ChildAs(Panel& com, const std::string& childName) {
    return Cast<T>(com.GetChild(childName));
}

} // namespace

// Returns null only for a null self. A second bind logs a warning and returns the table it was
// given, leaving the first binding as it was.
Ref<LuaTable> UiExtension::Bind(Panel& com, const Ref<LuaTable>& self) {
    if (!self)
        return nullptr;
    if (!com.peerTable.IsNil()) {
        logging::Warning("the UI component is bound twice: " + com.name());
        return self;
    }
    // This hook runs before peerTable and view are set, so it receives the panel as an argument.
    if (const Ref<LuaFunction> preBind = self->GetFunction(Variant("OnPreBind")))
        preBind->Call<void>(Variant(self), Variant(Ref<Panel>(&com)));
    com.peerTable = Variant(self);
    self->Set(Variant("view"), Variant(Ref<Panel>(&com)));
    // The four hooks are looked up once, so a function put into the table after binding is not
    // picked up.
    const Ref<LuaFunction> onCreate = self->GetFunction(Variant("_onCreate"));
    const Ref<LuaFunction> onDispose = self->GetFunction(Variant("_onDispose"));
    const Ref<LuaFunction> onShown = self->GetFunction(Variant("_onShown"));
    const Ref<LuaFunction> onHide = self->GetFunction(Variant("_onHide"));
    // The lambdas hold strong references to the function and the table, which keeps both alive for
    // as long as the listener holds the handler.
    if (onDispose)
        com.onDispose().AddAction([onDispose, self] { onDispose->Call<void>(Variant(self)); });
    if (onShown)
        com.onAddedToStage().AddAction([onShown, self] { onShown->Call<void>(Variant(self)); });
    if (onHide)
        com.onRemovedFromStage().AddAction([onHide, self] { onHide->Call<void>(Variant(self)); });
    // Creation runs last, so the script already finds view set and its other hooks registered.
    if (onCreate)
        onCreate->Call<void>(Variant(self));
    return self;
}

Ref<TextField> UiExtension::GetTextFieldChild(Panel& com, const std::string& childName) {
    return ChildAs<TextField>(com, childName);
}

Ref<RichTextField> UiExtension::GetRichTextFieldChild(Panel& com, const std::string& childName) {
    return ChildAs<RichTextField>(com, childName);
}

Ref<Button> UiExtension::GetButtonChild(Panel& com, const std::string& childName) {
    return ChildAs<Button>(com, childName);
}

Ref<Panel> UiExtension::GetComponentChild(Panel& com, const std::string& childName) {
    return ChildAs<Panel>(com, childName);
}

Ref<Shape> UiExtension::GetGraphChild(Panel& com, const std::string& childName) {
    return ChildAs<Shape>(com, childName);
}

Ref<Image> UiExtension::GetImageChild(Panel& com, const std::string& childName) {
    return ChildAs<Image>(com, childName);
}

Ref<Label> UiExtension::GetLabelChild(Panel& com, const std::string& childName) {
    return ChildAs<Label>(com, childName);
}

Ref<Loader> UiExtension::GetLoaderChild(Panel& com, const std::string& childName) {
    return ChildAs<Loader>(com, childName);
}

Ref<ProgressBar> UiExtension::GetProgressBarChild(Panel& com, const std::string& childName) {
    return ChildAs<ProgressBar>(com, childName);
}

Ref<Slider> UiExtension::GetSliderChild(Panel& com, const std::string& childName) {
    return ChildAs<Slider>(com, childName);
}

Ref<MovieClip> UiExtension::GetMovieClipChild(Panel& com, const std::string& childName) {
    return ChildAs<MovieClip>(com, childName);
}

Ref<ListView> UiExtension::GetListChild(Panel& com, const std::string& childName) {
    return ChildAs<ListView>(com, childName);
}

Ref<TreeView> UiExtension::GetTreeChild(Panel& com, const std::string& childName) {
    return ChildAs<TreeView>(com, childName);
}

Ref<ComboBox> UiExtension::GetComboBoxChild(Panel& com, const std::string& childName) {
    return ChildAs<ComboBox>(com, childName);
}

Ref<Group> UiExtension::GetGroupChild(Panel& com, const std::string& childName) {
    return ChildAs<Group>(com, childName);
}

Ref<Widget> UiExtension::GetChildInGroup(Group& group, const std::string& childName) {
    // Members are not read from the group: they are children of the same parent that point back to
    // it. A group without a parent therefore yields null, and the first child matching both name
    // and group wins.
    const Ref<Panel> parent = group.parent();
    if (!parent)
        return nullptr;
    for (const Ref<Widget>& child : parent->childList())
        if (child->name() == childName && child->group().get() == &group)
            return child;
    return nullptr;
}

Ref<TextInput> UiExtension::GetTextInputChild(Panel& com, const std::string& childName) {
    return ChildAs<TextInput>(com, childName);
}

List<Ref<Widget>> UiExtension::GetChildrenList(Panel& com) {
    return com.children();
}

List<Ref<Transition>> UiExtension::GetTransitionsList(Panel& com) {
    return com.transitions();
}

int UiExtension::GetTransitionCount(const Ref<Panel>& com) {
    // A null panel and a null list both count as 0.
    return com && com->transitions() ? com->transitions().Count() : 0;
}

int UiExtension::GetControllerCount(const Ref<Panel>& component) {
    return component && component->controllers() ? component->controllers().Count() : 0;
}

bool UiExtension::ContainsScrollX(Panel& com, bool ensureBounds) {
    const Ref<ScrollPane> pane = com.scrollPane();
    if (!pane)
        return false;
    // Brings the bounds up to date before the widths are read; otherwise the comparison uses the
    // sizes the pane has at the moment.
    if (ensureBounds)
        com.EnsureBounds();
    // The test is strict, so content 300 wide in a view 300 wide does not count as scrollable.
    return pane->contentWidth() > pane->viewWidth();
}

bool UiExtension::ContainsScrollY(Panel& com, bool ensureBounds) {
    const Ref<ScrollPane> pane = com.scrollPane();
    if (!pane)
        return false;
    if (ensureBounds)
        com.EnsureBounds();
    return pane->contentHeight() > pane->viewHeight();
}

// The link runs one way and acts only on scroll events: the follower is not aligned at
// registration, and scrolling it does not move the leader.
void UiExtension::FollowGList(Panel& followList, Panel& followToList) {
    const Ref<ScrollPane> pane = followToList.scrollPane();
    if (!pane)
        return;
    // With weak references the handler keeps neither panel alive, and the copy is skipped once
    // either is gone.
    const Weak<Panel> follower(&followList);
    const Weak<Panel> leader(&followToList);
    pane->onScroll().AddAction([follower, leader] {
        const Ref<Panel> from = leader.Lock();
        const Ref<Panel> to = follower.Lock();
        if (from && to)
            to->set_contentPosition(from->contentPosition());
    });
}

void UiExtension::SetScrollPaneMaskMargin(Panel& gList, float left, float right, float top, float bottom) {
    // The values are positional, in the order left, right, top, bottom.
    gList.set_margin({left, right, top, bottom});
}

void UiExtension::GetScrollPaneMaskMargin(Panel& gList, Out<float> left, Out<float> right, Out<float> top,
                                          Out<float> bottom) {
    const Margin margin = gList.margin();
    left = margin.left;
    right = margin.right;
    top = margin.top;
    bottom = margin.bottom;
}

Ref<Toolkit::UIPanel> UiExtension::GetOwnerPanel(const Ref<Widget>& displayObject) {
    // The cast gives null for a null object as well as for another widget type, so the next check
    // covers both.
    const auto* container = dynamic_cast<const Toolkit::SceneContainer*>(displayObject.get());
    if (!container || !container->IsAlive() || !container->ownsSceneObject())
        return nullptr;
    const Ref<Toolkit::UIPanel> panel = container->panel();
    return panel && panel->IsAlive() ? panel : nullptr;
}

Ref<Toolkit::UIPanel> UiExtension::GetTopmostShownUIPanel() {
    const Ref<Stage> stage = Stage::Find();
    if (!stage)
        return nullptr;
    const std::vector<Ref<Widget>> children = stage->childList();
    // Goes from the last child down to index 0. Decrementing inside the test keeps the unsigned
    // index in range and lets an empty list end the loop at once.
    for (size_t i = children.size(); i-- > 0;) {
        const Ref<Widget>& child = children[i];
        if (child.get() == &Root::inst())
            continue;
        const Ref<Toolkit::UIPanel> panel = GetOwnerPanel(child);
        if (!panel || !panel->isActiveAndEnabled())
            continue;
        // An enabled panel is still passed over when its ui is dead or has no parent, and the
        // search goes on with the child below.
        if (const Ref<Panel> ui = panel->ui(); ui && ui->IsAlive() && ui->parent())
            return panel;
    }
    return nullptr;
}
