#pragma once

#include "engine/widgets/UIButton.h"
#include "engine/widgets/UIText.h"

/// One line of a clicked dialog. A non-zero role shows that portrait.
class DialogData : public RefCounted {
public:
    int role1 = 0;
    int role2 = 0;
    std::string text;
};

/// Shows lines of text with up to two portraits; each click on its panel shows the next line, and past the last the
/// panel hides and calls its finish callback once. Its children are "frame/Role1", "frame/Role2", "frame/panel" with
/// a button, and "frame/panel/Text" with a text.
class DialogPanel : public Behaviour {
public:
    Ref<SceneObject> role1;
    Ref<SceneObject> role2;
    Ref<UIText> content;
    /// The line shown.
    int currIdx = 0;
    Delegate<void()> finishCB;
    List<Ref<DialogData>> datas;

    /// Starts at the first line. The panel's button calls `Next` once a click, however often `Show` runs.
    void Show(const List<Ref<DialogData>>& data, const Delegate<void()>& finish);
    void Next();
    /// Shows the line at `currIdx`; past the last, hides the panel and calls the finish callback, which may `Show`.
    void Refresh();

private:
    Weak<UIButton> m_button;
};

/// One line of a timed dialog.
class AutoDialogData : public RefCounted {
public:
    /// Seconds on screen.
    float lifetime = 1.0f;
    int role1 = 0;
    int role2 = 0;
    std::string text;
};

/// Shows one line with up to two portraits for its lifetime, then clears the text and calls its finish callback;
/// the panel stays until `Hide`. Its children are named as a `DialogPanel`'s.
class AutoDialogPanel : public Behaviour {
public:
    Ref<SceneObject> role1;
    Ref<SceneObject> role2;
    Ref<UIText> content;
    Delegate<void()> finishCB;
    /// The line shown; none once it has ended.
    Ref<AutoDialogData> data;
    /// Seconds since the line was shown.
    float elapsedTime = 0.0f;

    void Show(const Ref<AutoDialogData>& data, const Delegate<void()>& finish);
    void Hide();
    /// Shows `data` from its start.
    void Refresh();

protected:
    void Update() override;
};
