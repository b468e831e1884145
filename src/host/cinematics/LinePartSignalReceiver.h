#pragma once

#include "host/cinematics/LinePartManager.h"

/// Hands the timeline's signals to a story line's manager.
class LinePartSignalReceiver : public Behaviour {
public:
    Ref<LinePartManager> theLinePartManager;
    /// Where to look for the manager when no active object is named "LinePartManager".
    std::string theFindPath;

    /// Forwards to the manager's `OnSignal` when there is one.
    void OnSignal(const std::string& signal);

protected:
    /// Without a manager, it looks for one.
    void OnEnable() override;
    /// Timeline signals arrive as "OnSignal".
    bool OnMessage(std::string_view message, const Variant& argument) override;
};
