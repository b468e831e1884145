#pragma once

#include "engine/scene/Behaviour.h"

/// Hovers above the mean position of some transforms. It lives for 20 s, and for at most 3 s after the last object
/// that kept it has left.
class BridgeObjsCenter : public Behaviour {
public:
    List<Ref<Transform>> transList;
    /// The objects that keep the centre.
    List<Ref<SceneObject>> refrenceList;
    Ref<SceneObject> m_ball;
    /// Whether the last keeping object has left, and for how many seconds.
    bool m_noTar = false;
    float m_time = 0.0f;
    float liveTime = 0.0f;
    /// The mean of the live transforms; it stays while there are none.
    Vector3 pos;
    float upOffset = 2.0f;
    /// The last frame's share of the timers.
    float deltaTime = 0.0f;

    static Ref<BridgeObjsCenter> CreateCenter(const std::string& tag, int eid, int aid, float up = 2.0f);

    void AddOnce(const Ref<Transform>& trans);
    void AddRefrence(const Ref<SceneObject>& go);
    void RemoveRefrence(const Ref<SceneObject>& go);
    void Release();

protected:
    void Update() override;

private:
    void Follow();
    void Age();
};
