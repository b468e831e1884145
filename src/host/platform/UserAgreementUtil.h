#pragma once

#include "core/Delegate.h"
#include "host/services/links/Links.h"

/// The two acceptance flags of the user agreement and the privacy policy, kept in the preference store: 1 is
/// accepted, anything else is not. Main thread only.
class UserAgreementUtil {
public:
    static inline std::string UserAgreementStateKey = "UserAgreementStateKey1.0";
    static inline std::string PrivacyPolicyStateKey = "PrivacyPolicyStateKey1.0";

    PROPERTY static bool isUserAgreementRead();
    /// Writes and saves the preference only when the value changes.
    PROPERTY static void set_isUserAgreementRead(bool value);
    PROPERTY static bool isPrivacyPolicyRead();
    PROPERTY static void set_isPrivacyPolicyRead(bool value);

    /// Runs the callback at once when both texts are accepted; otherwise opens the agreement panel, which runs it
    /// after the player accepted both.
    static void CheckRead(const Action& callback);

private:
    /// The cached preference; -1 until it is read.
    static inline int _userAgreementState = -1;
    static inline int _privacyPolicyState = -1;
};

namespace links {

/// `UIUserAgreementMain`.
class AgreementPanel : public Link<AgreementPanel> {
public:
    static constexpr const char* kName = "user agreement panel";

    virtual void ShowInBootProcess(const Action& callback) = 0;
};

} // namespace links
