/*
 * Steps through a list of parts, with one current part and one that has just ended. `DoNextPart`
 * does the work: it settles a pending deactivation, picks the next part, pauses and deactivates
 * the old one, then activates and plays the new one. `Update` only counts down a delayed
 * deactivation. Script callbacks run between these steps and may destroy parts or change the list,
 * which is why references are tested again after them.
 */
#include "host/cinematics/LinePartManager.h"

#include "core/Log.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

// The index goes to -1 so that the step lands on 0. A part that is still playing is ended on the
// way, as with any other step.
void LinePartManager::LineStart() {
    theLineIndex = -1;
    DoNextPart();
}

void LinePartManager::OnSignal(const std::string& signal) {
    signalName = signal;
    if (signal == "NextPart")
        DoNextPart();
}

void LinePartManager::AddOnPlay(const PartCallback& f) {
    if (f)
        theOnPlayFunc += f;
}

void LinePartManager::AddOnPause(const PartCallback& f) {
    if (f)
        theOnPauseFunc += f;
}

void LinePartManager::AddOnActiveFalse(const PartCallback& f) {
    if (f)
        theOnActiveFalseFunc += f;
}

void LinePartManager::AddOnEnd(const Delegate<void()>& f) {
    if (f)
        theOnEndFunc += f;
}

void LinePartManager::ClearActions() {
    theOnPlayFunc = nullptr;
    theOnPauseFunc = nullptr;
    theOnActiveFalseFunc = nullptr;
    theOnEndFunc = nullptr;
}

void LinePartManager::DoNextPart() {
    // Holds a reference to the manager for the whole step, as the callbacks below may drop others.
    const Ref<LinePartManager> self(this);
    const std::vector<Ref<LinePart>> parts = timeline::ItemsOf(theLinePartList);
    const int count = static_cast<int>(parts.size());
    // Past the end the index stays at the count, so that it cannot overflow.
    theLineIndex = theLineIndex < count ? theLineIndex + 1 : count;
    // A delay still running is cut short here: `preLinePart` is about to be replaced, and the part
    // it names would otherwise never be deactivated.
    if (isDelaySet && preLinePart)
        SetActiveFalse(preLinePart);
    isDelaySet = false;

    preLinePart = curLinePart;
    curLinePart = nullptr;
    // Empty entries are skipped: with parts A, empty, B and A playing, the index goes from 0 to 1
    // and the search moves it to 2. If only empty entries remain, it ends at the count.
    int index = theLineIndex > 0 ? theLineIndex : 0;
    for (; index < count; ++index) {
        if (Ref<LinePart> part = parts[static_cast<size_t>(index)]) {
            curLinePart = part;
            break;
        }
    }
    theLineIndex = index < count ? index : count;

    if (const Ref<LinePart> ended = preLinePart) {
        if (ended->isSetPause) {
            logging::Guarded([&] { theOnPauseFunc(ended); });
            // The director's and the animator's own events run inside; one that raises does not stop the line.
            if (ended)
                logging::Guarded([&] { ended->Pause(); });
        }
        if (ended && ended->isSetActiveFalse) {
            if (ended->theSetActiveFalseDelayTime <= 0.0f) {
                SetActiveFalse(ended);
            } else {
                // The part stays active alongside the next one until `Update` has counted the
                // delay down, or until the next step.
                isDelaySet = true;
                theDelayUpdateTime = 0.0f;
                theDelayTime = ended->theSetActiveFalseDelayTime;
            }
        }
    }
    if (const Ref<LinePart> next = curLinePart) {
        // Activated before the callbacks and `Play`, so both meet an active object.
        next->gameObject().SetActive(true);
        logging::Guarded([&] { theOnPlayFunc(next); });
        if (next)
            logging::Guarded([&] { next->Play(); });
    }
    // The list is read again, since the callbacks above may have changed its length.
    if (theLineIndex >= static_cast<int>(timeline::ItemsOf(theLinePartList).size()))
        logging::Guarded([&] { theOnEndFunc(); });
}

void LinePartManager::Update() {
    if (!isDelaySet)
        return;
    theDelayUpdateTime += Time::deltaTime();
    if (theDelayTime > theDelayUpdateTime)
        return;
    // Cleared first, so that a callback which moves the line on does not deactivate the same part
    // a second time.
    isDelaySet = false;
    if (preLinePart)
        SetActiveFalse(preLinePart);
}

bool LinePartManager::OnMessage(std::string_view message, const Variant& argument) {
    if (message != "OnSignal")
        return false;
    OnSignal(argument.ToString());
    return true;
}

// The callbacks run while the object is still active; the part is tested afterwards because one of
// them may have destroyed it.
void LinePartManager::SetActiveFalse(const Ref<LinePart>& part) {
    logging::Guarded([&] { theOnActiveFalseFunc(part); });
    if (!part)
        return;
    SceneObject& object = part->gameObject();
    object.SetActive(false);
    if (part->isDestroyOnActiveFalse) {
        Object::Destroy(&object);
        Resources::UnloadUnusedAssets();
    }
}
