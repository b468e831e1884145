/*
 * Keeps two acceptance flags in memory in front of the preference store and uses them to decide
 * whether the boot must show the agreement panel. Reads fill the cache once; writes update the
 * cache and the store together.
 */
#include "host/platform/UserAgreementUtil.h"

#include "engine/preferences/PlayerPrefs.h"

namespace {

bool ReadFlag(int& cache, const std::string& key) {
    // A key that was never written reads as 0, which means not accepted.
    if (cache == -1)
        cache = PlayerPrefs::GetInt(key, 0);
    return cache == 1;
}

void WriteFlag(int& cache, const std::string& key, bool value) {
    const int stored = value ? 1 : 0;
    // An unread cache is -1 and never equals 0 or 1, so a first write is always stored.
    if (stored == cache)
        return;
    cache = stored;
    PlayerPrefs::SetInt(key, stored);
    PlayerPrefs::Save();
}

} // namespace

bool UserAgreementUtil::isUserAgreementRead() {
    return ReadFlag(_userAgreementState, UserAgreementStateKey);
}

void UserAgreementUtil::set_isUserAgreementRead(bool value) {
    WriteFlag(_userAgreementState, UserAgreementStateKey, value);
}

bool UserAgreementUtil::isPrivacyPolicyRead() {
    return ReadFlag(_privacyPolicyState, PrivacyPolicyStateKey);
}

void UserAgreementUtil::set_isPrivacyPolicyRead(bool value) {
    WriteFlag(_privacyPolicyState, PrivacyPolicyStateKey, value);
}

void UserAgreementUtil::CheckRead(const Action& callback) {
    if (isUserAgreementRead() && isPrivacyPolicyRead()) {
        if (callback)
            callback();
        return;
    }
    // The callback is handed over and not run here, so the caller must not expect it to have run
    // on return.
    links::AgreementPanel::Get().ShowInBootProcess(callback);
}
