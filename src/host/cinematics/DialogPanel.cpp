/*
 * Runs two kinds of dialog over the same child layout: one that moves on by clicks, and one that
 * ends by a timer. Each `Show` activates the panel, stores the data and the callback, looks up the
 * children again and lets `Refresh` fill them. Clicks reach the first panel through `Next`, frames
 * reach the second through `Update`. Children that are not found are skipped, so a partial layout
 * still runs to its callback.
 */
#include "host/cinematics/DialogPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {

Ref<SceneObject> ChildObject(Transform& root, std::string_view path) {
    const Ref<Transform> found = root.Find(path);
    return found ? Ref<SceneObject>(&found->gameObject()) : nullptr;
}

void FindParts(Transform& root, Ref<SceneObject>& role1, Ref<SceneObject>& role2, Ref<UIText>& content) {
    role1 = ChildObject(root, "frame/Role1");
    role2 = ChildObject(root, "frame/Role2");
    const Ref<SceneObject> text = ChildObject(root, "frame/panel/Text");
    content = text ? text->GetComponent<UIText>() : nullptr;
}

void ShowRoles(const Ref<SceneObject>& role1, const Ref<SceneObject>& role2, int first, int second) {
    if (role1)
        role1->SetActive(first != 0);
    if (role2)
        role2->SetActive(second != 0);
}

} // namespace

void DialogPanel::Show(const List<Ref<DialogData>>& data, const Delegate<void()>& finish) {
    gameObject().SetActive(true);
    finishCB = finish;
    // A missing list becomes an empty one, so `Refresh` finds no line, hides the panel at once and
    // calls `finish`.
    datas = data ? data : List<Ref<DialogData>>();
    currIdx = 0;
    FindParts(transform(), role1, role2, content);

    const ButtonClickedEvent::Listener next(this, &DialogPanel::Next);
    // The listener comes off the button of the previous `Show` first, because the lookup below may
    // find a different one.
    if (const Ref<UIButton> old = m_button.Lock())
        old->onClick->RemoveListener(next);
    const Ref<SceneObject> panel = ChildObject(transform(), "frame/panel");
    const Ref<UIButton> button = panel ? panel->GetComponent<UIButton>() : nullptr;
    if (button) {
        // Removing before adding leaves one registration, even when this is the same button as
        // before; two would skip a line on each click.
        button->onClick->RemoveListener(next);
        button->onClick->AddListener(next);
    }
    m_button = button;
    Refresh();
}

void DialogPanel::Next() {
    currIdx += 1;
    Refresh();
}

// With two lines, indices 0 and 1 are shown and the click that makes the index 2 ends the dialog.
// A negative index changes nothing.
void DialogPanel::Refresh() {
    const int count = datas ? static_cast<int>(datas.items().size()) : 0;
    if (currIdx >= 0 && currIdx < count) {
        // An empty entry still counts as a line: it hides both portraits and blanks the text until
        // the next click.
        const Ref<DialogData> line = datas[currIdx];
        ShowRoles(role1, role2, line ? line->role1 : 0, line ? line->role2 : 0);
        if (content)
            content->set_text(line ? line->text : "");
        return;
    }
    if (currIdx < count)
        return;
    // Hidden before the callback runs, so that a `Show` inside it leaves the panel visible.
    gameObject().SetActive(false);
    // Taken before the call, so that a `Show` inside the callback keeps its own.
    const Delegate<void()> finish = finishCB;
    finishCB = nullptr;
    finish();
}

void AutoDialogPanel::Show(const Ref<AutoDialogData>& line, const Delegate<void()>& finish) {
    gameObject().SetActive(true);
    data = line;
    finishCB = finish;
    FindParts(transform(), role1, role2, content);
    Refresh();
}

// Only deactivates the object; the line, its elapsed time and its callback are kept.
void AutoDialogPanel::Hide() {
    gameObject().SetActive(false);
}

void AutoDialogPanel::Refresh() {
    elapsedTime = 0.0f;
    ShowRoles(role1, role2, data ? data->role1 : 0, data ? data->role2 : 0);
    if (content)
        content->set_text(data ? data->text : "");
}

void AutoDialogPanel::Update() {
    if (!data)
        return;
    elapsedTime += Time::deltaTime();
    // Reaching the lifetime exactly ends the line: at 0.5 s a frame, a lifetime of 1 ends on the
    // second update. A lifetime of zero or less ends on the first.
    if (elapsedTime < data->lifetime)
        return;
    if (content)
        content->set_text("");
    // Taken and cleared before the call, so that a `Show` inside the callback keeps its line and its callback.
    const Delegate<void()> finish = finishCB;
    finishCB = nullptr;
    data = nullptr;
    finish();
}
