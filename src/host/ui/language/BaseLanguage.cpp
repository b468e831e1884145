/*
 * Keeps one table of start-up texts, with a list of languages under each key. The first call of
 * languageMap fills it: the rows compiled in here go first, then an optional JSON resource
 * overwrites or extends single columns. AddLanguage writes to the same table, and so does the
 * filling itself, which therefore passes through languageMap a second time. Column numbers are the
 * `LanguageType` value less one, for writers here and for readers elsewhere.
 */
#include "host/ui/language/BaseLanguage.h"

#include "core/Format.h"
#include "core/Log.h"
#include "core/json/JsonMapper.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "host/services/config/Const.h"

namespace {

using Table = Map<std::string, List<std::string>>;

constexpr const char* kPublisherTexts = "Language/BaseLanguage";

// The order of the fields is the order of the first three columns in the table.
struct Row {
    const char* key;
    const char* simplifiedChinese;
    const char* japanese;
    const char* traditionalChinese;
};

// Slots such as {0} are stored as they are and filled when a text is formatted, as
// LanguageManager::GetStringFormat does. A new row must use the same slot numbers that its caller
// passes.
constexpr Row kRows[] = {
    {"Base_BootTip", "正在初始化，请稍候……", "初期化中……しばらくお待ちください", "正在初始化，請稍候..."},
    {"Base_DialogTitle", "提示", "TIPS", "提示"},
    {"Base_ButtonSure", "确定", "確定", "確定"},
    {"Base_ButtonCancel", "取消", "キャンセル", "取消"},
    {"Base_ButtonFix", "修复", "データ修復", "修復"},
    {"Base_FixConfirmTip", "是否重新校验客户端完整性？", "データの整合性をチェックしますか？",
     "是否再次確認客戶端的完整性？"},
    {"Base_NetworkErrorTip", "网络连接失败，是否重试？", "ネットワークへの接続に失敗しました。再試行しますか？",
     "網路連接失敗，是否重試？"},
    {"Base_UpdatePackageTip", "需要更新应用版本", "アップデートが必要です", "需要更新版本"},
    {"Base_DecompressTip", "解压配置文件中，此过程不会消耗数据流量……", "リソース解凍中……",
     "解壓設定檔中，此過程不會消耗數據流量…"},
    {"Base_DownloadSpeedTip", "速度:{0}/s({1}/{2})", "ダウンロード速度：{0}/s({1}/{2})", "速度:{0}/s({1}/{2})"},
    {"Base_DownloadTip", "请注意流量消耗", "データ通信量にご注意ください", "請注意流量消耗"},
    {"Base_DownloadAllSizeTip", "发现资源更新:{0}", "リソースのアップデートを検出：{0}", "發現資料更新:{0}"},
    {"Base_DownloadMulSizeTip", "发现资源更新:{0}\n其中必要资源:{1}",
     "リソースのアップデートを検出：{0}\nそのうちゲームプレイに必須なリソース：{1}",
     "發現資料更新:{0}\n其中必要資料:{1}"},
    {"Base_DownloadMulSizeOnlyNoRequiredTip", "发现资源更新:{0}\n其中无必要资源",
     "リソースのアップデートを検出：{0}\nそのうちゲームプレイに必須ではないリソース：{1}",
     "發現資料更新:{0}\n其中無必要資料"},
    {"Base_DownloadMulSizeIgnoreTip", "下次无必要资源更新时不再提示",
     "ゲームプレイに必須なアップデートではない場合、再表示しない", "下次無必要資料更新時不再提示"},
    {"Base_DownloadAllBtn", "下载", "ダウンロード", "下載"},
    {"Base_DownloadOnlyRequiredBtn", "仅下载必要资源", "ゲームプレイに必須なリソースのみダウンロードする",
     "僅下載必要資料"},
    {"Base_WaitingDownloadTip", "下载中", "ダウンロード中……", "下載中"},
    {"Base_RuntimeDlNoWifiConfirmTip", "我们检测到目前并未接入wifi，继续可能会产生流量，是否继续？",
     "Wi-Fiに接続されていません。モバイルデータ通信量が発生する可能性がありますが、ダウンロードを継続しますか？",
     "我們檢測到目前並未連上wifi，繼續可能會產生流量，是否繼續？"},
    {"Base_RuntimeDlIgnoreConfirmTip", "不再提示", "再表示しない", "不再提示"},
    {"Base_RuntimeDlUnknownError", "发生未知错误，是否重试？", "エラーが発生しました。再試行しますか？",
     "發生未知錯誤，是否重試？"},
    {"Base_RuntimeDlNetworkError", "网络连接失败，是否重试？", "ネットワークへの接続に失敗しました。再試行しますか？",
     "網路連接失敗，是否重試？"},
    {"Base_RuntimeDlSaveError", "写入文件失败，请检查是否授权及设备空间是否足够！",
     "リソースの更新が失敗しました。端末ストレージの空き容量をご確認ください。",
     "寫入檔失敗，請檢查是否授權及設備空間是否足夠！"},
    {"UserAgreement_UserAgreeTitle", "用户协议", "利用規約", "使用者協定"},
    {"UserAgreement_PrivacyPolicyTitle", "隐私政策", "プライバシーポリシー", "隱私政策"},
    {"UserAgreement_BtnAgree", "同意", "同意する", "同意"},
    {"UserAgreement_BtnRefuse", "拒绝", "同意しない", "拒絕"},
    {"UserAgreement_BtnSure", "确定", "確定", "確定"},
    {"UserAgreement_BtnBack", "返回", "戻る", "返回"},
    {"UserAgreement_ReadPrompt0", "请完整阅读用户协议", "利用規約をご確認ください", "請完整閱讀使用者協定"},
    {"UserAgreement_ReadPrompt1", "请完整阅读隐私政策", "プライバシーポリシーをご確認ください", "請完整閱讀隱私政策"},
    {"Base_SDK_Init_Error", "初始化失败，是否重试？", "初期化が失敗しました。再試行しますか？",
     "初始化失敗，是否重試？"},
    {"Base_SDK_Init_Quit_Tips", "退出", "終了", "退出"},
    {"Base_SDK_Init_Retry_Tips", "重试", "再試行", "重試"},
    {"Base_SDK_No_UserAgreement_Tips", "没有用户协议相关配置", "利用規約が読み込まれておりません",
     "沒有使用者協定相關配置"},
    {"Base_Sign_Failed_Tips", "文件校验失败，将启动修复游戏！", "", ""},
};

// Each row becomes a list of five columns, its own three texts first, so the order in the braces
// has to follow `LanguageType`.
void AddBuiltInTexts() {
    for (const Row& row : kRows)
        BaseLanguage::AddLanguage(row.key, {row.simplifiedChinese, row.japanese, row.traditionalChinese, "", ""});
    // The two agreement texts start with a single column; SetText widens the list when the
    // resource brings another language.
    BaseLanguage::AddLanguage("UserAgreement_UserAgreementContent", {""});
    BaseLanguage::AddLanguage("UserAgreement_PrivacyPolicyContent", {""});
}

void SetText(const Table& table, const std::string& key, LanguageType language, const std::string& value) {
    // An existing list is kept, so setting one language leaves the texts of the others alone.
    table.TryAdd(key, {});
    std::vector<std::string>& texts = table.At(key).items();
    const auto column = static_cast<size_t>(language) - 1;
    // Grows the list but never shortens it. A language of value 3 goes to column 2, so a list of
    // one column is resized to three, and column 1 is an empty string until something sets it.
    texts.resize(std::max(texts.size(), column + 1));
    texts[column] = value;
}

/// The resource is {"EN": {"key": "text"}}, with any of the languages.
void AddPublisherTexts(const Table& table, const TextAsset& resource) {
    // Languages are applied one after another, so when a later one throws, the texts of the
    // earlier ones stay in the table.
    const Ref<JObject> languages = JObject::Parse(resource.text());
    JsonMapper mapper(JsonMapper::Mode::Strict);
    for (const std::string& languageName : languages->keys()) {
        const JsonMapper::Step step(mapper, languageName);
        const auto language = mapper.Read<LanguageType>(*JToken::From(languageName));
        // Must come before SetText, which subtracts one to get an index: a value of 0 would wrap
        // round to a huge column.
        if (language < LanguageType::CN || language > LanguageType::EN)
            throw FormatError(text::Format("{0} is no language", languageName));
        for (const auto& [key, value] : mapper.Read<Map<std::string, std::string>>(languages->At(languageName)))
            SetText(table, key, language, value);
    }
}

void Fill(const Table& table) {
    // The built-in texts go first because AddLanguage replaces whole entries and would wipe out
    // what the resource had set.
    AddBuiltInTexts();
    try {
        // A package without the resource is normal and keeps the built-in texts.
        if (const Ref<TextAsset> resource = Resources::Load<TextAsset>(kPublisherTexts))
            AddPublisherTexts(table, *resource);
    } catch (const Error& error) {
        // A bad resource costs only its own texts: the error is logged and start-up goes on.
        logging::Error(text::Format("{0}: {1}", kPublisherTexts, error.what()));
    }
}

} // namespace

Map<std::string, List<std::string>> BaseLanguage::languageMap() {
    static const Table table;
    static bool filled = false;
    // The flag is set before Fill runs, because Fill calls AddLanguage, which comes back here.
    // Were it set afterwards, the two would call each other without end.
    if (!std::exchange(filled, true))
        Fill(table);
    // The copy shares its contents with the static table, which is how AddLanguage can write
    // through it.
    return table;
}

// Replaces the whole list, so languages missing from `values` are lost for that key. A first call
// from outside fills the table beforehand, so its entry is not overwritten by the built-in one.
void BaseLanguage::AddLanguage(const std::string& key, const std::vector<std::string>& values) {
    languageMap().Set(key, List<std::string>(values));
}
