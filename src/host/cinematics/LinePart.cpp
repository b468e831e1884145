/*
 * Starts or pauses a part's timeline and then its path animator; either may be missing.
 */
#include "host/cinematics/LinePart.h"

void LinePart::Play() {
    if (thePlayableDirector)
        thePlayableDirector->Play();
    if (thePathAnimator)
        thePathAnimator->Play();
}

void LinePart::Pause() {
    if (thePlayableDirector)
        thePlayableDirector->Pause();
    if (thePathAnimator)
        thePathAnimator->Pause();
}
