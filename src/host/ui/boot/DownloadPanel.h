#pragma once

#include "engine/toolkit/Panel.h"

class DownloadManager;

namespace Toolkit {
class ProgressBar;
class TextField;
} // namespace Toolkit

/// The progress of the downloads, and of the copy out of the package, inside the boot panel.
class DownloadPanel : public Toolkit::Panel {
public:
    static inline Ref<DownloadPanel> downloadPanel;
    static inline float progressUILayoutDirTh = 0.0f;

    Ref<DownloadManager> downloadManager;
    Ref<Toolkit::ProgressBar> progressBar;
    Ref<Toolkit::TextField> textState;
    Ref<Toolkit::TextField> textProgress;
    Ref<Toolkit::Widget> imgProgress;

    static void Show(DownloadManager& manager);
    static void Hide();
    static void Remove();
    static void SetStateText(const std::string& text);
    static void UpdateCurDownloadInfo();

    void OnCreate();
    void OnShown();
    void UpdateDownloadInfo();
    void UpdateProgress(float p);
    ALLOW_DESTROYED void Dispose() override;
};
