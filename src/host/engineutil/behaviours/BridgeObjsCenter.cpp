/*
 * Keeps an object at the mean of a group of transforms and removes it by two timers. Each frame
 * first moves it and then ages it. Adding and removing references only steers the short timer; if
 * no reference was ever added, just the long one runs.
 */
#include "host/engineutil/behaviours/BridgeObjsCenter.h"

#include "core/Format.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kMaxStepSeconds = 0.1f;
constexpr float kUnkeptSeconds = 3.0f;
constexpr float kLifeSeconds = 20.0f;

} // namespace

Ref<BridgeObjsCenter> BridgeObjsCenter::CreateCenter(const std::string& tag, int eid, int aid, float up) {
    const auto object = New<SceneObject>(text::Format("Center_{0}_{1}{2}", tag, eid, aid));
    const auto ball = New<SceneObject>("ball_1");
    ball->transform().SetParent(&object->transform(), false);
    const auto center = object->AddComponent<BridgeObjsCenter>();
    center->m_ball = ball;
    center->upOffset = up;
    return center;
}

void BridgeObjsCenter::AddOnce(const Ref<Transform>& trans) {
    transList.Add(trans);
}

void BridgeObjsCenter::AddRefrence(const Ref<SceneObject>& go) {
    refrenceList.Add(go);
    m_noTar = false;
}

void BridgeObjsCenter::RemoveRefrence(const Ref<SceneObject>& go) {
    // Only a removal that empties the list starts the countdown; a new reference calls it off.
    if (refrenceList.Remove(go) && refrenceList.IsEmpty()) {
        m_noTar = true;
        m_time = 0.0f;
    }
}

void BridgeObjsCenter::Release() {
    Destroy(&gameObject());
}

void BridgeObjsCenter::Update() {
    Follow();
    Age();
}

void BridgeObjsCenter::Follow() {
    if (!transList || transList.IsEmpty())
        return;
    Vector3 sum;
    int live = 0;
    for (const Ref<Transform>& trans : transList.items()) {
        if (trans) {
            sum += trans->position();
            ++live;
        }
    }
    // Absent entries are not counted: three transforms with one gone are averaged over two.
    if (live > 0)
        pos = sum / static_cast<float>(live);
    transform().set_position(pos + Vector3::up * upOffset);
}

void BridgeObjsCenter::Age() {
    // A hitch of 0.5 s counts as 0.1 s, so one stall cannot use up the lifetime.
    deltaTime = Mathf::Min(Time::deltaTime(), kMaxStepSeconds);
    if (m_noTar) {
        m_time += deltaTime;
        if (m_time > kUnkeptSeconds)
            return Release();
    }
    liveTime += deltaTime;
    if (liveTime > kLifeSeconds)
        Release();
}
