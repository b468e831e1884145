#pragma once

#include "engine/toolkit/Panel.h"

namespace Toolkit {
class TextField;
}

/// The boot panel: a full-screen background with one state line. Dialogs and the download panel lie inside it.
class UIBoot : public Toolkit::Panel {
public:
    static inline Ref<UIBoot> g_panel;
    Ref<Toolkit::TextField> textState;

    static void Show();
    static void Close();
    /// Shows the line only for a text that is not empty; nothing while the panel is closed.
    static void SetTextState(const std::string& str);

    void OnCreate();
    ALLOW_DESTROYED void Dispose() override;
};
