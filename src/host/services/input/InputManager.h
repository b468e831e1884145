#pragma once

#include "engine/input/KeyCode.h"
#include "host/scripthost/singleton/ComponentSingleton.h"

/// Calls listeners, each frame, with the value of every axis that is not at rest, and answers input queries by id.
/// Its object is active only while somebody listens. Changes made by a listener count from the next frame.
class InputManager : public ComponentSingleton<InputManager> {
public:
    /// Values of this size or less are not reported.
    static inline float Epsilon = 1e-5f;

    NOT_SERIALIZED Map<std::string, Delegate<void(float)>> axisCallbackMap;
    NOT_SERIALIZED Map<std::string, Delegate<void(float)>> axisRawCallbackMap;
    /// What this frame read.
    NOT_SERIALIZED Map<std::string, float> axisValueMap;
    NOT_SERIALIZED Map<std::string, float> axisRawValueMap;

    void AddAxisListener(const std::string& key, const Delegate<void(float)>& callback);
    void RemoveAxisListener(const std::string& key, const Delegate<void(float)>& callback);
    void AddAxisRawListener(const std::string& key, const Delegate<void(float)>& callback);
    void RemoveAxisRawListener(const std::string& key, const Delegate<void(float)>& callback);
    /// These leave the object's activity as it is.
    void ClearAxisListener(const std::string& key);
    void ClearRawAxisListener(const std::string& key);

    /// The id of an axis or button name. An id that did not come from here reads as 0 or false.
    static int KeyToID(const std::string& key);
    static float GetAxis(int id);
    static float GetAxisRaw(int id);
    static bool GetButton(int id);
    static bool GetButtonDown(int id);
    static bool GetButtonUp(int id);

    static bool GetKey(KeyCode id);
    static bool GetKeyDown(KeyCode id);
    static bool GetKeyUp(KeyCode id);
    static bool GetMouseButtonDown(int id);
    static bool GetMouseButtonUp(int id);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void CheckActive();

    static inline Map<int, std::string> _inputKeyMap;
};
