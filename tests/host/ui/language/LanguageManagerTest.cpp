/*
 * Checks which language a newly made manager picks, from the stored preference or else from the
 * current location, and what its look-ups then answer. A test sets the location or preference
 * first and calls Fresh after it, because the choice is made at construction. Both settings are
 * global, so the fixture clears the one and restores the other.
 */
#include "host/ui/language/LanguageManager.h"

#include "engine/preferences/PlayerPrefs.h"
#include "host/services/logging/PlayerPrefsCache.h"
#include "host/ui/language/BaseLanguage.h"
#include "support/TestSupport.h"

namespace {

/// Each test asks a manager of its own, which decides its language when it is made, with no stored preference.
class LanguageManagerTest : public testing::Test {
protected:
    LanguageManagerTest() { PlayerPrefsCache::DeleteKey(kPreference); }
    ~LanguageManagerTest() override {
        PlayerPrefsCache::DeleteKey(kPreference);
        Const::CurLocation = m_location;
    }

    /// Reads the preference as stored now.
    static Ref<LanguageManager> Fresh() {
        // The tests write through PlayerPrefs, past this cache, so a value it still held could
        // hide the new one.
        PlayerPrefsCache::ResetCache();
        return New<LanguageManager>();
    }

    static constexpr const char* kPreference = "playerCurLanguageType";

private:
    // Initialised before the test body runs, so it holds the location from before the test changed
    // it.
    Location m_location = Const::CurLocation;
};

} // namespace

TEST_F(LanguageManagerTest, TheLocationChoosesTheLanguageWithoutAPreference) {
    Const::CurLocation = Location::TW;
    const Ref<LanguageManager> manager = Fresh();
    EXPECT_EQ(manager->curLanguage, LanguageType::TC);
    EXPECT_EQ(manager->GetString("Base_ButtonCancel"), "取消");
    EXPECT_EQ(manager->GetString("Base_NoSuchKey"), "");
    // The table is shared, so a text added later is answered at once.
    BaseLanguage::AddLanguage("Late_Key", {"cn", "jp", "tc", "kr", "en"});
    // The values stand in the order of the stored numbers: 1 is CN, 2 Japanese and 5 EN, which
    // leaves the third for TC.
    EXPECT_EQ(manager->GetString("Late_Key"), "tc");
}

TEST_F(LanguageManagerTest, FormatsFillThePlaceholders) {
    PlayerPrefs::SetInt(kPreference, 1);
    const Ref<LanguageManager> manager = Fresh();
    EXPECT_EQ(manager->GetStringFormat("Base_DownloadSpeedTip", {"1MB", "2MB", "30MB"}), "速度:1MB/s(2MB/30MB)");
}

TEST_F(LanguageManagerTest, EnglishWithoutThePublisherTextsIsEmpty) {
    PlayerPrefs::SetInt(kPreference, 5);
    const Ref<LanguageManager> manager = Fresh();
    EXPECT_EQ(manager->curLanguage, LanguageType::EN);
    EXPECT_EQ(manager->GetString("Base_NetworkErrorTip"), "");
    // An empty format stays empty; the arguments are not joined on to it.
    EXPECT_EQ(manager->GetStringFormat("Base_DownloadSpeedTip", {"1", "2", "3"}), "");
}

TEST_F(LanguageManagerTest, AStoredValueOutsideTheLanguagesIsChinese) {
    PlayerPrefs::SetInt(kPreference, 9);
    const Ref<LanguageManager> manager = Fresh();
    EXPECT_EQ(manager->curLanguage, LanguageType::CN);
    EXPECT_EQ(manager->GetString("Base_DialogTitle"), "提示");
}

TEST_F(LanguageManagerTest, TheAgreementsHaveOneColumn) {
    PlayerPrefs::SetInt(kPreference, 2);
    const Ref<LanguageManager> manager = Fresh();
    // Stored 2 asks for the second column. Where a text has just one, the answer is empty and
    // neither an error nor the first column.
    EXPECT_EQ(manager->GetString("UserAgreement_UserAgreementContent"), "");
    EXPECT_EQ(manager->GetString("Base_ButtonCancel"), "キャンセル");
}
