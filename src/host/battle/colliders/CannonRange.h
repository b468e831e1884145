#pragma once

#include <map>
#include <vector>

#include "engine/scene/Behaviour.h"

/// The hit points among an object's children, named "hit_" and a number, from which scripts pick targets in turn,
/// by number or at random. Every child is hidden. Each draw gives the component's own transform when it has no hit
/// point to give.
class CannonRange : public Behaviour {
public:
    /// The number of hit points, numbered or not.
    int count = 0;

    /// 2 starts the turns again; 0 refills the pool of `GetRadomHit(true)`.
    void Init(int tp);
    /// The next in turn with `getOnce` and `idx` 0, else the one numbered `idx`.
    Ref<Transform> GetHit(bool getOnce, int idx);
    /// Without `getOnce` the last listed hit point is never drawn. With it, each is drawn once before any again.
    Ref<Transform> GetRadomHit(bool getOnce);

protected:
    void Awake() override;

private:
    void Scan();

    std::map<int, Ref<Transform>> transDic;
    std::vector<Ref<Transform>> transList;
    std::vector<Ref<Transform>> transTemp;
    int m_curIdx = -1;
};
