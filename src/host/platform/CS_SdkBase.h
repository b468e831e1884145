#pragma once

#include "core/json/JToken.h"
#include "engine/scene/Behaviour.h"

/// The adapter of one region's publisher SDK; the SDK manager makes exactly one, on the object "Sdk", whose name
/// becomes the adapter's SDK name. Main thread only.
class CS_SdkBase : public Behaviour {
public:
    /// The continuation given to `InitSDK`, kept until the next one.
    Delegate<void(bool)> initBackAction;
    /// The continuation given to `ShowGameTerms`, where an adapter keeps it; never run from here.
    Delegate<void(bool)> showTermsBackAction;

    virtual std::string GetSDKName() = 0;
    /// The system never calls it.
    virtual void OnAwake();
    virtual void InitSDK(const Delegate<void(bool)>& icb);
    /// The host's reply to "Init".
    virtual void initCallBack(const std::string& msg);
    virtual void ShowGameTerms(const Delegate<void(bool)>& scb);
    /// The host's reply to the game terms.
    virtual void showGameTermsCallBack(const std::string& msg);
    virtual void Login();
    virtual void Pay(const std::string& json);
    virtual void Logout();
    virtual void Share(const std::string& json);
    virtual void FirebaseTrackEventKey(const std::string& key, const std::string& parameters);
    virtual void AdjustTrackEventKey(const std::string& key, const std::string& parameters);
    virtual void AppsflyerTrackEventKey(const std::string& key, const std::string& parameters);
    /// Empty text where the region has none.
    virtual std::string SdkChannelId();
    virtual std::string SdkTag();

    void QuitApplication();
    /// Compact JSON of an object from alternating keys and values; a null key is empty text, a later key replaces
    /// an earlier one, an odd last element is ignored, and no array gives "{}".
    static std::string GetJsonObjectString(const Ref<JArray>& keyValues);

protected:
    void Awake() override;

    /// Logs "json = " and the text, then parses an object from any text that is not empty.
    void LogAndParse(const std::string& json);
};
