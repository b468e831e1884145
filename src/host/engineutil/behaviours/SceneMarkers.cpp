/*
 * Defines the slider range's constructor, which stores both limits as given.
 */
#include "host/engineutil/behaviours/SceneMarkers.h"

MinMaxSliderAttribute::MinMaxSliderAttribute(float min, float max) : min(min), max(max) {}
