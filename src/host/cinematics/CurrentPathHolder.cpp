/*
 * Both methods are empty: the component only carries its two references.
 */
#include "host/cinematics/CurrentPathHolder.h"

void CurrentPathHolder::Start() {}

void CurrentPathHolder::Update() {}
