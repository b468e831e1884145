#include "host/ui/language/LanguageManager.h"

#include "engine/preferences/PlayerPrefs.h"
#include "host/ui/language/BaseLanguage.h"
#include "support/TestSupport.h"

TEST(LanguageManager, TheLocationChoosesTheLanguageWithoutAPreference) {
    Const::CurLocation = Location::TW;
    EXPECT_EQ(LanguageManager::Ins().curLanguage, LanguageType::TC);
    EXPECT_EQ(LanguageManager::Ins().GetString("Base_ButtonCancel"), "取消");
    EXPECT_EQ(LanguageManager::Ins().GetString("Base_NoSuchKey"), "");
    // The table is shared, so a text added later is answered at once.
    BaseLanguage::AddLanguage("Late_Key", {"cn", "jp", "tc", "kr", "en"});
    EXPECT_EQ(LanguageManager::Ins().GetString("Late_Key"), "tc");
}

TEST(LanguageManager, FormatsFillThePlaceholders) {
    PlayerPrefs::SetInt("playerCurLanguageType", 1);
    EXPECT_EQ(LanguageManager::Ins().GetStringFormat("Base_DownloadSpeedTip", {"1MB", "2MB", "30MB"}),
              "速度:1MB/s(2MB/30MB)");
}

TEST(LanguageManager, EnglishWithoutThePublisherTextsIsEmpty) {
    PlayerPrefs::SetInt("playerCurLanguageType", 5);
    EXPECT_EQ(LanguageManager::Ins().curLanguage, LanguageType::EN);
    EXPECT_EQ(LanguageManager::Ins().GetString("Base_NetworkErrorTip"), "");
    EXPECT_EQ(LanguageManager::Ins().GetStringFormat("Base_DownloadSpeedTip", {"1", "2", "3"}), "");
}

TEST(LanguageManager, AStoredValueOutsideTheLanguagesIsChinese) {
    PlayerPrefs::SetInt("playerCurLanguageType", 9);
    EXPECT_EQ(LanguageManager::Ins().curLanguage, LanguageType::CN);
    EXPECT_EQ(LanguageManager::Ins().GetString("Base_DialogTitle"), "提示");
}

TEST(LanguageManager, TheAgreementsHaveOneColumn) {
    PlayerPrefs::SetInt("playerCurLanguageType", 2);
    EXPECT_EQ(LanguageManager::Ins().GetString("UserAgreement_UserAgreementContent"), "");
    EXPECT_EQ(LanguageManager::Ins().GetString("Base_ButtonCancel"), "キャンセル");
}
