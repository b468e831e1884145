/*
 * Compares each pair's source with its threshold every frame, skipping pairs with an end missing.
 */
#include "host/cinematics/PathTriggerManager.h"

void PathTriggerManager::Start() {}

void PathTriggerManager::Update() {
    for (const TriggerTest& entry : list) {
        if (entry.from && entry.to && entry.from->percentage() > entry.percentage)
            entry.to->Play();
    }
}
