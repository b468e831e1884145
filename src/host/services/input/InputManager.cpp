#include "host/services/input/InputManager.h"

#include "core/Log.h"
#include "engine/graphics/Shader.h"
#include "engine/input/Input.h"

namespace {

using Listener = Delegate<void(float)>;
using Listeners = Map<std::string, Listener>;
using Snapshot = std::vector<std::pair<std::string, Listener>>;

void Add(const Listeners& listeners, const std::string& key, const Listener& callback) {
    if (callback)
        listeners.Set(key, listeners.GetOr(key, nullptr) += callback);
}

/// False when the axis had no listener.
bool Remove(const Listeners& listeners, const std::string& key, const Listener& callback) {
    Listener* listener = listeners.Find(key);
    if (!listener)
        return false;
    if (!(*listener -= callback))
        listeners.Remove(key);
    return true;
}

Snapshot Copy(const Listeners& listeners) {
    Snapshot snapshot;
    for (const auto& entry : listeners)
        snapshot.push_back(entry);
    return snapshot;
}

/// An unknown axis or a failing listener is logged, and the other axes are still reported.
void Report(const Snapshot& listeners, const Map<std::string, float> values, float (*read)(std::string_view)) {
    for (const auto& entry : listeners)
        logging::Guarded([&] { values.Set(entry.first, read(entry.first)); });
    for (const auto& entry : listeners) {
        const float value = values.GetOr(entry.first, 0.0f);
        if (Mathf::Abs(value) > InputManager::Epsilon)
            logging::Guarded([&] { entry.second(value); });
    }
}

template <class Result>
Result ReadNamed(const std::string* name, Result (*read)(std::string_view)) {
    return name ? read(*name) : Result();
}

} // namespace

void InputManager::AddAxisListener(const std::string& key, const Listener& callback) {
    Add(axisCallbackMap, key, callback);
    CheckActive();
}

void InputManager::RemoveAxisListener(const std::string& key, const Listener& callback) {
    if (Remove(axisCallbackMap, key, callback))
        CheckActive();
}

void InputManager::ClearAxisListener(const std::string& key) {
    axisCallbackMap.Remove(key);
}

void InputManager::AddAxisRawListener(const std::string& key, const Listener& callback) {
    Add(axisRawCallbackMap, key, callback);
    CheckActive();
}

void InputManager::RemoveAxisRawListener(const std::string& key, const Listener& callback) {
    if (Remove(axisRawCallbackMap, key, callback))
        CheckActive();
}

void InputManager::ClearRawAxisListener(const std::string& key) {
    axisRawCallbackMap.Remove(key);
}

void InputManager::CheckActive() {
    gameObject().SetActive(!axisCallbackMap.IsEmpty() || !axisRawCallbackMap.IsEmpty());
}

void InputManager::Update() {
    const Snapshot smoothed = Copy(axisCallbackMap);
    const Snapshot raw = Copy(axisRawCallbackMap);
    Report(smoothed, axisValueMap, &Input::GetAxis);
    Report(raw, axisRawValueMap, &Input::GetAxisRaw);
}

void InputManager::OnDestroy() {
    axisCallbackMap.Clear();
    axisRawCallbackMap.Clear();
    axisValueMap.Clear();
    axisRawValueMap.Clear();
}

int InputManager::KeyToID(const std::string& key) {
    const int id = Shader::PropertyToID(key);
    _inputKeyMap.TryAdd(id, key);
    return id;
}

float InputManager::GetAxis(int id) {
    return ReadNamed(_inputKeyMap.Find(id), &Input::GetAxis);
}

float InputManager::GetAxisRaw(int id) {
    return ReadNamed(_inputKeyMap.Find(id), &Input::GetAxisRaw);
}

bool InputManager::GetButton(int id) {
    return ReadNamed(_inputKeyMap.Find(id), &Input::GetButton);
}

bool InputManager::GetButtonDown(int id) {
    return ReadNamed(_inputKeyMap.Find(id), &Input::GetButtonDown);
}

bool InputManager::GetButtonUp(int id) {
    return ReadNamed(_inputKeyMap.Find(id), &Input::GetButtonUp);
}

bool InputManager::GetKey(KeyCode id) {
    return Input::GetKey(id);
}

bool InputManager::GetKeyDown(KeyCode id) {
    return Input::GetKeyDown(id);
}

bool InputManager::GetKeyUp(KeyCode id) {
    return Input::GetKeyUp(id);
}

bool InputManager::GetMouseButtonDown(int id) {
    return Input::GetMouseButtonDown(id);
}

bool InputManager::GetMouseButtonUp(int id) {
    return Input::GetMouseButtonUp(id);
}
