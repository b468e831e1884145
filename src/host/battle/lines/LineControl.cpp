/*
 * Copies a width into the object's line renderer on every update, provided `Awake` found one.
 */
#include "host/battle/lines/LineControl.h"

#include "core/Collections.h"
#include "engine/graphics/Mesh.h"
#include "engine/particles/LineRenderer.h"

void LineControl::Awake() {
    lineRender = GetComponent<LineRenderer>();
}

void LineControl::Update() {
    if (lineRender)
        lineRender->widthMultiplier = lineWidth;
}
