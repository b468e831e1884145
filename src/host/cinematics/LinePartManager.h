#pragma once

#include "host/cinematics/LinePart.h"

/// Plays a story line part by part: each "NextPart" signal ends the part that plays and starts the next non-empty one.
/// Scripts follow it through the four callback lists.
class LinePartManager : public Behaviour {
public:
    using PartCallback = Delegate<void(Ref<LinePart>)>;

    /// The parts in playing order; entries may be empty.
    List<Ref<LinePart>> theLinePartList;
    /// The last signal received.
    std::string signalName;
    /// Index of the part that plays; the list's count once the line has ended.
    int theLineIndex = -1;
    /// The part that ended last, and the one that plays.
    Ref<LinePart> preLinePart;
    Ref<LinePart> curLinePart;
    PartCallback theOnPlayFunc;
    PartCallback theOnPauseFunc;
    PartCallback theOnActiveFalseFunc;
    Delegate<void()> theOnEndFunc;
    /// A delayed deactivation of `preLinePart` is pending: its delay in seconds, and the seconds since it was set.
    bool isDelaySet = false;
    float theDelayTime = 0.0f;
    float theDelayUpdateTime = 0.0f;

    /// Starts from the first part.
    void LineStart();
    /// Stores the signal; "NextPart" moves on to the next part.
    void OnSignal(const std::string& signal);
    /// A missing function is ignored.
    void AddOnPlay(const PartCallback& f);
    void AddOnPause(const PartCallback& f);
    void AddOnActiveFalse(const PartCallback& f);
    void AddOnEnd(const Delegate<void()>& f);
    /// Empties all four lists.
    void ClearActions();
    /// Ends the part that plays, as its settings say, and plays the next one; past the last, calls the end callbacks.
    void DoNextPart();

protected:
    void Update() override;
    /// Timeline signals arrive as "OnSignal".
    bool OnMessage(std::string_view message, const Variant& argument) override;

private:
    void SetActiveFalse(const Ref<LinePart>& part);
};
