#include "host/boot/BootManager.h"

#include "core/Format.h"
#include "core/Log.h"
#include "core/Setting.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/Panel.h"
#include "host/boot/BootPanels.h"
#include "host/boot/internal/BootText.h"
#include "host/platform/SdkManager.h"
#include "host/resources/files/CompressUtil.h"
#include "host/resources/files/CryptoUtils.h"
#include "host/resources/files/NetFiles.h"
#include "host/resources/files/Utility.h"
#include "host/scripthost/LuaManager.h"
#include "host/scripthost/singleton/CoroutineManager.h"
#include "host/services/config/ConfigManager.h"
#include "host/services/logging/Debugger.h"
#include "host/services/util/ScreenUtil.h"
#include "host/ui/dialogs/ModalPanel.h"
#include "host/ui/language/LanguageManager.h"
#include "host/ui/manager/UIManager.h"

namespace {

const Setting<bool> kAllowUntrustedBasePatch("allowUntrustedBasePatch", false);

constexpr const char* kBootTip = "Base_BootTip";
constexpr const char* kNetworkErrorTip = "Base_NetworkErrorTip";
constexpr int kBaseHotfixTimeout = 30;
constexpr int kNotFound = 404;
constexpr const char* kPreResetScript = "if OnPreResetBaseHotfix then OnPreResetBaseHotfix() end";

class BootLink : public links::Boot {
public:
    bool Exists() const override { return static_cast<bool>(BootManager::ins()); }
    void DoQuitApplication() override { BootManager::DoQuitApplication(); }
    void StartProcess() override { Instance().StartProcess(); }
    void StartCheckRemote(bool reInitNet) override { Instance().StartCheckRemote(reInitNet); }
    void ForceStartFix() override { Instance().ForceStartFix(); }
    void AddToBootUI(Toolkit::Widget& widget) override { Instance().AddToBootUI(&widget); }
    void SetUIInitText(const std::optional<std::string>& text) override { Instance().SetUIInitText(text); }
    void DestroyBootUI() override { Instance().DestroyBootUI(); }
    void StartCreateMain() override { Instance().StartCreateMain(); }

private:
    static BootManager& Instance() {
        const Ref<BootManager> boot = BootManager::ins();
        if (!boot)
            throw NullError("there is no boot manager");
        return *boot;
    }
};

const links::Installed<BootLink> kLink;

using boottext::Localized;
using boottext::Log;

/// The network error dialog: quit on the left, `retry` on the right.
Ref<ModalPanel> ShowNetworkError(const Action& retry) {
    return ModalPanel::Show(
        Localized(kNetworkErrorTip), "", "", [] { BootManager::DoQuitApplication(); }, retry, true);
}

/// Runs `action` once, however often the result is called.
Action Once(const Action& action) {
    auto done = std::make_shared<bool>(false);
    return [action, done] {
        if (std::exchange(*done, true))
            return;
        if (action)
            action();
    };
}

} // namespace

Ref<BootManager> BootManager::ins() {
    return s_ins ? s_ins.Lock() : nullptr;
}

bool BootManager::containsForceDownload() {
    return forceDownloadConfigPaths.Count() > 0;
}

void BootManager::DoQuitApplication() {
    Application::Quit();
}

std::string BootManager::GetLocalPath() {
    return Tessik::Utility::AssetBundlesPath();
}

void BootManager::Awake() {
    s_ins = this;
    netManager = gameObject().GetOrAddComponent<NetworkManager>();
    dlManager = gameObject().GetOrAddComponent<DownloadManager>();
    Object::DontDestroyOnLoad(gameObject());
    Screen::sleepTimeout = Screen::NeverSleep;
    Application::targetFrameRate = 30;
}

void BootManager::Start() {
    Log("Start");
    // Without its configuration the chain cannot begin. The player refuses such a package before the first frame.
    if (!logging::Guarded([] { ConfigManager::InitLocal(); }))
        return;
    Const::Init();
    InitReporter();
    CoroutineManager::GenerateObject("CoroutineManager");
    SdkManager::GenerateObject("SdkManager");
    SdkManager::Ins()->InitOwnSDK();
    ScreenUtil::Init();
    CreateUIManager();
    CreateBootUI();
    const Ref<BootManager> self = this;
    const Action next = [self] { self->BeginInitOwnSDK(); };
    if (links::BootPanels* panels = links::BootPanels::Find())
        panels->FadeInLogo(next);
    else
        next();
}

void BootManager::BeginInitOwnSDK() {
    Log("BeginInitOwnSDK");
    const Ref<BootManager> self = this;
    SdkManager::Ins()->AndroidInit([self] { self->BeginUserAgreement(); });
}

void BootManager::BeginUserAgreement() {
    Log("BeginUserAgreement");
    const Ref<BootManager> self = this;
    SdkManager::Ins()->CheckInitUserAgreement(Const::CurLocation, [self] { self->StartProcess(); });
}

void BootManager::StartProcess() {
    Log("StartProcess");
    SetUIInitText("");
    const Ref<BootManager> self = this;
    RequestServerConfig([self] { self->BootProcess(); });
}

void BootManager::RequestServerConfig(const Action& onSuccess) {
    // The retry action of the chain's dialog is made once and kept for its later dialogs.
    auto retry = std::make_shared<Action>();
    const Ref<BootManager> self = this;
    *retry = [self, onSuccess] { self->RequestServerConfig(onSuccess); };
    RequestServerConfigFrom(0, onSuccess, *retry);
}

void BootManager::RequestServerConfigFrom(int gatewayIndex, const Action& onSuccess, const Action& retry) {
    ConfigManager::InitLocal();
    const Ref<ConfigManager::LocalConfig> local = ConfigManager::LocalInstance;
    const std::string url = local->GetLBApiUrl(ConfigManager::resourceApi(), gatewayIndex);
    logging::Info("InitRes:" + url);
    const Ref<BootManager> self = this;
    netManager->RequestHttp(
        url, "GET", "", "", nullptr,
        [self, local, gatewayIndex, onSuccess, retry](const Ref<HttpEventArgs>& reply) {
            bool accepted = false;
            if (reply && reply->Success()) {
                // A reply that is no JSON at all counts as not accepted, like one that is no configuration.
                accepted = logging::Guarded([&] { accepted = ConfigManager::InitNet(reply->Text()); }) && accepted;
            }
            if (accepted) {
                self->m_trustedNetConfig = reply->IsOriginTrusted ? ConfigManager::NetInstance : nullptr;
                self->InitReporter();
                if (onSuccess)
                    onSuccess();
                return;
            }
            const int next = gatewayIndex + 1;
            if (next < local->GatewayCount()) {
                self->RequestServerConfigFrom(next, onSuccess, retry);
                return;
            }
            ShowNetworkError(retry);
        },
        ConfigManager::ResourceRequestTimeout);
}

void BootManager::InitReporter() {
    const Ref<ConfigManager::LocalConfig> local = ConfigManager::LocalInstance;
    if (local && local->OpenReporter) {
        if (!goReporter) {
            if (const Ref<Object> prefab = Resources::Load("Prefabs/Reporter")) {
                goReporter = Cast<SceneObject>(Object::Instantiate(*prefab));
                if (goReporter)
                    goReporter->set_name("Reporter");
            } else {
                logging::Warning("Prefabs/Reporter.prefab not found!");
            }
        }
        if (goReporter)
            goReporter->SetActive(true);
        Debugger::SetLogLevel(0, 0);
    } else {
        if (goReporter)
            goReporter->SetActive(false);
        Debugger::SetLogLevel(0, -1);
    }
}

void BootManager::SetUIInitText(const std::optional<std::string>& text) {
    if (links::BootPanels* panels = links::BootPanels::Find())
        panels->SetBootText(text ? *text : Localized(kBootTip));
}

void BootManager::CreateUIManager() {
    if (UIManager::Ins)
        return;
    const auto object = New<SceneObject>("UIManager");
    Object::DontDestroyOnLoad(*object);
    object->AddComponent<UIManager>();
}

void BootManager::CreateBootUI() {
    if (links::BootPanels* panels = links::BootPanels::Find())
        panels->ShowBoot();
}

void BootManager::DestroyBootUI() {
    if (links::BootPanels* panels = links::BootPanels::Find())
        panels->CloseBoot();
}

void BootManager::CreateBaseResFix() {
    if (links::BootPanels* panels = links::BootPanels::Find())
        panels->ShowResFix();
}

void BootManager::DestroyBaseResFix() {
    if (links::BootPanels* panels = links::BootPanels::Find())
        panels->CloseResFix();
}

void BootManager::ForceStartFix() {
    SetUIInitText("");
    CreateBaseResFix();
    if (links::BootPanels* panels = links::BootPanels::Find())
        panels->BeginFix();
}

void BootManager::AddToBootUI(const Ref<Toolkit::Widget>& obj) {
    if (!obj)
        return;
    links::BootPanels* panels = links::BootPanels::Find();
    Toolkit::Panel* bootPanel = panels ? panels->BootPanel() : nullptr;
    if (!bootPanel) {
        logging::Error("Boot卸载后仍添加UI");
        return;
    }
    Toolkit::AddFullScreen(*bootPanel, *obj);
}

void BootManager::StartCreateMain() {
    Log("StartCreateMain");
    dlManager->CallPreDownloadComplete();
    SetUIInitText(std::nullopt);
    DestroyBaseResFix();
    ModalPanel::DisposeAllPanels();
    const Ref<BootManager> self = this;
    StartCoroutine(Routine::From(
        [self]() -> Routine {
            co_yield nullptr;
            co_yield nullptr;
            self->CreateMain();
        },
        this));
}

void BootManager::CreateMain() {
    Log("CreateMain");
    NetFiles::Init();
    LuaManager::GenerateObject("LuaManager");
    const Ref<LuaManager> host = LuaManager::Ins();
    host->StartMain();
    const Action next = [host] { host->StartGame(); };
    if (links::BootPanels* panels = links::BootPanels::Find())
        panels->FadeOutLogo(next);
    else
        next();
}

void BootManager::OnDestroy() {
    if (s_ins.Lock() == Ref<BootManager>(this))
        s_ins = nullptr;
    ResetBaseHotfix();
    CompressUtil::UnloadAllZipCaches();
}

void BootManager::StartCheckBaseHotfix(const Action& callback) {
    if (!Tessik::Utility::ActiveBundleMode()) {
        if (callback)
            callback();
        return;
    }
    const std::string url = ConfigManager::GetNetCfgUrl() + "BaseHotfix/BaseHotfix.lua";
    if (_lastBaseHotfixUrl == url) {
        if (callback)
            callback();
        return;
    }
    const Ref<BootManager> self = this;
    netManager->RequestHttp(
        url, "GET", "", "", nullptr,
        [self, url, callback](const Ref<HttpEventArgs>& reply) { self->OnBaseHotfixReply(url, reply, callback); },
        kBaseHotfixTimeout);
}

void BootManager::OnBaseHotfixReply(const std::string& url, const Ref<HttpEventArgs>& reply, const Action& callback) {
    const Ref<BootManager> self = this;
    if (!reply || !reply->Success()) {
        if (reply && reply->StatusCode() == kNotFound) {
            _lastBaseHotfixUrl = std::nullopt;
            ResetBaseHotfix();
            if (callback)
                callback();
            return;
        }
        ShowNetworkError([self, callback] { self->StartCheckBaseHotfix(callback); });
        return;
    }
    // The script can replace any operation of the host, so it runs only when it, and the configuration that named
    // it, came from a server whose identity was checked.
    if (!kAllowUntrustedBasePatch.Get() &&
        !(reply->IsOriginTrusted && m_trustedNetConfig && m_trustedNetConfig == ConfigManager::NetInstance)) {
        logging::Warning("the base patch script did not come over verified TLS or from loopback and is not run; the "
                         "setting '" +
                         std::string(kAllowUntrustedBasePatch.name) + "' allows it");
        if (callback)
            callback();
        return;
    }
    _lastBaseHotfixUrl = url;
    Bytes bytes = reply->Data();
    if (bytes.empty()) {
        InitBaseHotfix("", callback);
        return;
    }
    std::optional<Bytes> plain;
    if (CryptoUtils::DecryptData(bytes)) {
        try {
            plain = CompressUtil::GZipDecompress(bytes);
        } catch (const Error&) {
            plain = std::nullopt;
        }
    }
    if (!plain) {
        logging::Error("DecryptBaseHotfixData Failed");
        if (callback)
            callback();
        return;
    }
    InitBaseHotfix(std::string(plain->begin(), plain->end()), callback);
}

void BootManager::InitBaseHotfix(const std::optional<std::string>& hotfixStr, const Action& callback) {
    const Action next = Once(callback);
    if (!hotfixStr || hotfixStr->empty()) {
        ResetBaseHotfix();
        next();
        return;
    }
    if (hotfixStr == _lastBaseHotfixStr) {
        next();
        return;
    }
    // A new text takes the place of the old script, which is ended first.
    if (m_baseHotfixEnv)
        ResetBaseHotfix();
    _lastBaseHotfixStr = hotfixStr;
    bool waits = false;
    const bool ran = logging::Guarded([&] {
        logging::Info(text::Format("<color=#4A78EF>Boot:</color>执行基础热更逻辑热修复:\n{0}", *hotfixStr));
        m_baseHotfixEnv = New<LuaEnv>();
        const Array<Variant> results = m_baseHotfixEnv->DoString(*hotfixStr, "BaseHotfix");
        const auto* table = results.Count() > 0 ? dynamic_cast<LuaTable*>(results[0].object()) : nullptr;
        if (table && table->ContainsKey("AsyncCallback")) {
            if (const Ref<LuaFunction> asyncCallback = table->GetFunction("AsyncCallback")) {
                logging::Info("<color=#4A78EF>Boot:</color>执行异步热更新修复,等待lua侧回调继续");
                waits = true;
                asyncCallback->Call(next);
            }
        }
    });
    // The continuation runs at most once: an error raised inside it, or after the script called it, must not start
    // the rest of the boot a second time.
    if (!ran || !waits)
        next();
}

void BootManager::ResetBaseHotfix() {
    _lastBaseHotfixStr = std::nullopt;
    const Ref<LuaEnv> env = std::exchange(m_baseHotfixEnv, nullptr);
    if (!env)
        return;
    logging::Guarded([&] { env->DoString(kPreResetScript, "BaseHotfix"); });
    logging::Guarded([&] { env->Dispose(); });
}
