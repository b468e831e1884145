/*
 * Sets up the UI toolkit at start and then manages its packages, safe area and screen changes.
 * Awake fixes the branch, loaders, camera and scaling before anything is drawn from a package.
 * Packages are counted by name: the toolkit asks the loader given in AddPackage for each resource,
 * LoadResource works out the owning package from the resource name, and the asset handle stays
 * with that package until its last user is gone. Built-in packages are counted apart and unloaded
 * by the toolkit. LateUpdate polls the screen and tells the registered callbacks.
 */
#include "host/ui/manager/UIManager.h"

#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/android/AndroidJavaObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/preferences/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/Font.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/StageCamera.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/TextInput.h"
#include "host/engineutil/engine/EngineUtil.h"
#include "host/resources/assets/Asset.h"
#include "host/resources/assets/Assets.h"
#include "host/resources/assets/AssetsLoader.h"
#include "host/ui/images/CustomImageLoader.h"
#include "host/ui/language/LanguageManager.h"

using Toolkit::DestroyMethod;

void UIManager::UIAsset::AddRef() {
    ++referenceCount;
}

// True only when the last user has gone: after two AddRef calls the first Drop returns false and
// the second releases the assets.
bool UIManager::UIAsset::Drop() {
    --referenceCount;
    if (referenceCount > 0)
        return false;
    // The list is emptied before anything is released, so a call that comes back here during a
    // release finds no handle to release twice.
    const std::vector<Ref<Tessik::Asset>> held = lstAsset.items();
    lstAsset.Clear();
    for (const Ref<Tessik::Asset>& asset : held)
        if (asset)
            asset->Release();
    return true;
}

void UIManager::UIAsset::AddAsset(const Ref<Tessik::Asset>& asset) {
    lstAsset.Add(asset);
}

// Looks for an existing stage; with no stage or nothing focused the answer is false.
bool UIManager::isFocusInput() const {
    const Ref<Toolkit::Stage> stage = Toolkit::Stage::Find();
    const Ref<Toolkit::Widget> focus = stage ? stage->focus() : nullptr;
    return static_cast<bool>(Cast<Toolkit::TextInput>(focus));
}

// No value stands for the main branch, cn. A branch without a case of its own gives its number as
// text.
std::optional<std::string> UIManager::curBranchName() const {
    switch (curBranch) {
    case UIBranch::cn:
        return std::nullopt;
    case UIBranch::tc:
        return "tc";
    case UIBranch::en:
        return "en";
    case UIBranch::jp:
        return "jp";
    case UIBranch::kr:
        return "kr";
    case UIBranch::hx:
        return "hx";
    default:
        return std::to_string(static_cast<int>(curBranch));
    }
}

UIBranch UIManager::GetBranchByLanguage(LanguageType language) {
    return brancheMap.GetOr(language, UIBranch::cn);
}

void UIManager::InitBranch() {
    // The branch follows the language that LanguageManager settled, so that choice has to be made
    // first; Ins() is what asks for it.
    curBranch = GetBranchByLanguage(LanguageManager::Ins().curLanguage);
    Toolkit::Package::branch = curBranchName();
    // The system font holds each region's forms of the shared characters; the branch picks the reader's.
    switch (curBranch) {
    case UIBranch::jp:
        Toolkit::Font::PreferFace("JP");
        break;
    case UIBranch::tc:
        Toolkit::Font::PreferFace("TC");
        break;
    case UIBranch::kr:
        Toolkit::Font::PreferFace("KR");
        break;
    // Every branch not listed above, en and hx included, takes the SC face.
    default:
        Toolkit::Font::PreferFace("SC");
        break;
    }
}

void UIManager::InitSafeArea() {
    customSpecialAreaScale = PlayerPrefs::GetFloat(customSpecialAreaKey, 0.0f);
    RefreshSafeArea();
}

void UIManager::RefreshSafeArea() {
    // Starts again from zero, so insets of an earlier orientation do not linger. The values are
    // fractions of the screen, x and z for the sides, y and w for the bottom and top.
    m_safeAreaDelta = Vector4();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    isWideScreen = height < width;
    // A screen without a size keeps zero insets and avoids the divisions below.
    if (width <= 0 || height <= 0)
        return;
    const Rect safe = Screen::safeArea();
    if (safe.x != 0 || safe.width != width) {
        // The side insets are always equal, so that a notch on one side centres the picture.
        const float side = Mathf::Max(safe.x / width, (width - safe.x - safe.width) / width);
        // For a width of 2000 and a safe area from 100 to the right edge, the fractions are 0.05
        // and 0; both sides get 0.05.
        m_safeAreaDelta.x = side;
        m_safeAreaDelta.z = side;
    }
    if (!(safe.y == 0 && safe.height == height) && !(ignoreHeightSafeArea && isWideScreen)) {
        // Unlike the sides, these two stay separate: a height of 1000 with the safe area from 20
        // to 950 gives 0.02 and 0.05.
        m_safeAreaDelta.y = safe.y / height;
        m_safeAreaDelta.w = (height - safe.y - safe.height) / height;
    }
}

// Takes effect the next time the insets are asked for. The value is only held in memory here, not
// written to the preferences.
void UIManager::SetCustomSpecialAreaScale(float scale) {
    customSpecialAreaScale = scale;
}

Vector4 UIManager::GetSafeAreaDeltaSize() const {
    const Toolkit::Root& root = Toolkit::Root::inst();
    const float rootWidth = root.width();
    const float rootHeight = root.height();
    // Turns the screen fractions into root units at each call, so a resized root needs no refresh
    // of its own.
    Vector4 delta(rootWidth * m_safeAreaDelta.x, rootHeight * m_safeAreaDelta.y, rootWidth * m_safeAreaDelta.z,
                  rootHeight * m_safeAreaDelta.w);
    if (customSpecialAreaScale > 0) {
        if (isWideScreen) {
            // The player's scale is a share of the allowed maximum. With a root 1000 wide, a
            // maximum of 0.1 and a scale of 0.5, each side gains 50. An upright screen gets the
            // extra on y alone.
            const float extra = rootWidth * customMaxSpecialAreaScale * customSpecialAreaScale;
            delta.x += extra;
            delta.z += extra;
        } else {
            delta.y += rootHeight * customMaxSpecialAreaScale * customSpecialAreaScale;
        }
    }
    return delta;
}

namespace {

float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

/// `sign` 1 shrinks the rectangle by the insets, -1 grows it.
Vector4 AreaRect(Vector4 oldRect, Vector2 pivot, float s, bool onlyFitPos, Vector4 insets, float sign) {
    const float l = insets.x * sign;
    const float b = insets.y * sign;
    const float r = insets.z * sign;
    const float t = insets.w * sign;
    // With `onlyFitPos` the old size is not scaled, while the position and the insets still are.
    const float k = onlyFitPos ? 1.0f : s;
    // The pivot decides how far the position moves. For width 1000, insets 50 and 30 and scale 1,
    // pivot 0 moves x from 0 to 50, and pivot 0.5 moves it from 500 to 510. The width becomes 920
    // both times, so the right edge lies at 970.
    return {RoundHalfEven((oldRect.x + (1 - pivot.x) * l - pivot.x * r) * s),
            RoundHalfEven((oldRect.y + (1 - pivot.y) * t - pivot.y * b) * s),
            RoundHalfEven(oldRect.z * k - (l + r) * s), RoundHalfEven(oldRect.w * k - (t + b) * s)};
}

// The position is set last, so it holds even if the resize shifted the widget.
void ApplyRect(Toolkit::Widget& widget, Vector4 rect) {
    widget.SetSize(rect.z, rect.w);
    widget.SetXY(rect.x, rect.y);
}

Vector4 RectOf(const Toolkit::Widget& widget) {
    return {widget.x(), widget.y(), widget.width(), widget.height()};
}

} // namespace

Vector4 UIManager::GetSafeAreaRect(Vector4 oldRect, Vector2 pivot, float customFitScale, bool onlyFitPos) const {
    return AreaRect(oldRect, pivot, customFitScale, onlyFitPos, GetSafeAreaDeltaSize(), 1.0f);
}

// At scale 1 this undoes GetSafeAreaRect for the same insets, apart from rounding: 920 wide at 510
// becomes 1000 at 500 again.
Vector4 UIManager::GetFullAreaRect(Vector4 oldRect, Vector2 pivot, float customFitScale, bool onlyFitPos) const {
    return AreaRect(oldRect, pivot, customFitScale, onlyFitPos, GetSafeAreaDeltaSize(), -1.0f);
}

// Works from the widget's present rectangle, so a second call shrinks it again: 1000, 920, 840
// with insets of 80 in all. Restore the rectangle before fitting anew.
void UIManager::SetChildSafeArea(Toolkit::Widget& obj, float customFitScale, bool onlyFitPos) const {
    ApplyRect(obj, GetSafeAreaRect(RectOf(obj), obj.pivot(), customFitScale, onlyFitPos));
}

void UIManager::SetChildFullArea(Toolkit::Widget& obj, float customFitScale, bool onlyFitPos) const {
    ApplyRect(obj, GetFullAreaRect(RectOf(obj), obj.pivot(), customFitScale, onlyFitPos));
}

void UIManager::AddScreenChangedCallback(const Delegate<void(int, int)>& callback) {
    onScreenSizeChanged += callback;
}

void UIManager::RemoveScreenChangedCallback(const Delegate<void(int, int)>& callback) {
    onScreenSizeChanged -= callback;
}

void UIManager::AddScreenRefreshRateChangedCallback(const Delegate<void(int)>& callback) {
    onScreenRefreshRateChanged += callback;
}

void UIManager::RemoveScreenRefreshRateChangedCallback(const Delegate<void(int)>& callback) {
    onScreenRefreshRateChanged -= callback;
}

Ref<Toolkit::Package> UIManager::AddPackage(const std::string& name) {
    // The entry has to exist before the toolkit gets the loader, because LoadResource refuses a
    // package it cannot find in `assets`. An entry dropped to zero stays in the map and is used
    // again.
    if (!assets.ContainsKey(name))
        assets.Set(name, New<UIAsset>());
    assets.At(name)->AddRef();
    // The loader is handed to the toolkit, so it holds the manager weakly; a call after the
    // manager is gone yields no resource.
    const Weak<UIManager> self(this);
    return Toolkit::Package::AddWithLoader(
        name, [self](const std::string& resName, const std::string& extension, Type type, DestroyMethod& method) {
            const Ref<UIManager> manager = self.Lock();
            if (!manager) {
                method = DestroyMethod::None;
                return Ref<Object>();
            }
            return manager->LoadResource(resName, extension, type, method);
        });
}

// True only if this call removed the package from the toolkit; false means that others still use
// it or that it was never added.
bool UIManager::RemovePackage(const std::string& name) {
    if (const Ref<UIAsset> asset = assets.GetOr(name, nullptr)) {
        if (asset->Drop()) {
            Toolkit::Package::Remove(name);
            return true;
        }
        return false;
    }
    // While the application quits, packages may already have been cleared, so a missing one is not
    // reported.
    if (!m_isBeingQuit)
        logging::Error("no package:" + name);
    return false;
}

// Releases every handle whatever the counts say, then forgets the counts. A later RemovePackage
// for one of these names finds no entry.
void UIManager::RemoveAllPackages() {
    for (const auto& [name, asset] : assets) {
        const std::vector<Ref<Tessik::Asset>> held = asset->lstAsset.items();
        asset->lstAsset.Clear();
        for (const Ref<Tessik::Asset>& handle : held)
            if (handle)
                handle->Release();
    }
    assets.Clear();
    buildInPackageRef.Clear();
}

namespace {

/// `name` up to the last `marker`, compared ignoring case; empty when it has none.
std::string BeforeLast(const std::string& name, std::string_view marker) {
    // The search runs on a lower-case copy and the cut on the original, so "Main_Atlas0" gives
    // "Main" with its capital. The marker itself must be passed in lower case.
    std::string lower = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can have.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = lower.rfind(marker);
    return at == std::string::npos ? std::string() : name.substr(0, at);
}

} // namespace

// Reads the package from the resource name by type: a texture "My_Bag_atlas0" gives "My_Bag", and
// a text "My_Bag_desc" gives the same.
std::string UIManager::GetResourcePackageName(const std::string& resName, const std::string& /*extension*/, Type type) {
    if (type && type->IsA(typeInfoOf<Texture>))
        return BeforeLast(resName, "_atlas");
    if (type && type->IsA(typeInfoOf<TextAsset>))
        return BeforeLast(resName, "_desc");
    // Other types end at the first underscore, so "Bag_x1" gives "Bag" but "My_Bag_x1" gives "My".
    // Packages holding such resources need a name without underscores.
    const size_t underscore = resName.find('_');
    return underscore == std::string::npos ? std::string() : resName.substr(0, underscore);
}

Ref<Object> UIManager::LoadResource(const std::string& resName, const std::string& extension, Type type,
                                    Out<Toolkit::DestroyMethod> destroyMethod) {
    // The asset loader releases what it loaded; the toolkit leaves it alone.
    destroyMethod = DestroyMethod::None;
    const std::string packageName = GetResourcePackageName(resName, extension, type);
    // A name that did not fit the pattern arrives empty and normally ends here with the error.
    const Ref<UIAsset> package = assets.GetOr(packageName, nullptr);
    if (!package) {
        logging::Error("LoadResource No Package:" + packageName);
        return nullptr;
    }
    // Only paths of audio packages include the package name; the others are built from the
    // resource name alone.
    const std::string path = audioPackageSet.Contains(packageName)
                                 ? text::Format(audioPathFormat, packageName, resName, extension)
                                 : text::Format(uiPathFormat, resName, extension);
    // An asset that does not exist gives null without a log line, unlike an unknown package.
    if (!Tessik::Assets::ContainsAsset(path))
        return nullptr;
    const Ref<Tessik::Asset> handle = Tessik::Assets::Load(path, type, false);
    if (!handle)
        return nullptr;
    package->AddAsset(handle);
    // The caller gets the bare asset. The handle that keeps it loaded stays in the package's list
    // until Drop or RemoveAllPackages.
    return handle->asset;
}

Ref<Toolkit::Package> UIManager::AddBuildInPackage(const std::string& name) {
    // The first use counts from 0 to 1. Each call needs a matching RemoveBuildInPackage.
    buildInPackageRef.Set(name, buildInPackageRef.GetOr(name, 0) + 1);
    return Toolkit::Package::AddWithLoader(
        name, [](const std::string& resName, const std::string& /*extension*/, Type type, DestroyMethod& method) {
            // Built-in resources are the toolkit's to unload.
            method = DestroyMethod::Unload;
            return Resources::Load(buildInUIPath + resName, type);
        });
}

void UIManager::RemoveBuildInPackage(const std::string& name) {
    if (!buildInPackageRef.ContainsKey(name))
        return;
    const int count = buildInPackageRef.At(name) - 1;
    buildInPackageRef.Set(name, count);
    // With two users the count goes from 2 to 1, which keeps the package, and then to 0, which
    // removes it.
    if (count <= 0)
        Toolkit::Package::Remove(name);
}

// Every widget made here holds one use of its package and gives it back when it is disposed of.
Ref<Toolkit::Widget> UIManager::CreateBuildInUI(const std::string& packageName, const std::string& resName, Type type) {
    AddBuildInPackage(packageName);
    const Ref<Toolkit::Widget> widget = Toolkit::Package::CreateObject(packageName, resName, type);
    if (!widget) {
        // No widget means no dispose event, so the use taken above is returned at once.
        RemoveBuildInPackage(packageName);
        return nullptr;
    }
    const Weak<UIManager> self(this);
    widget->onDispose().AddAction([self, packageName] {
        // If the manager went first, its counts are gone too, and the package is removed directly.
        if (const Ref<UIManager> manager = self.Lock())
            manager->RemoveBuildInPackage(packageName);
        else
            Toolkit::Package::Remove(packageName);
    });
    return widget;
}

std::string UIManager::GetUIShaderPath(const std::string& name) {
    return "Assets/NetRes/" + name;
}

// A shader the engine already knows wins; otherwise it is loaded by path. The result is null when
// neither way finds it.
Ref<Shader> UIManager::GetUIShader(const std::string& name) {
    if (Ref<Shader> shader = Shader::Find(name))
        return shader;
    const Ref<Tessik::Asset> handle = Tessik::AssetsLoader::Load(GetUIShaderPath(name), TypeOf<Shader>(), false);
    return handle ? Cast<Shader>(handle->asset) : nullptr;
}

namespace {

constexpr const char* kScreenUtilClass = "com.plorvat.common.ScreenUtil";

} // namespace

Ref<AndroidJavaObject> UIManager::ScreenUtil() {
    // A failed lookup leaves the field null, so the next call tries again.
    if (!screenUtil)
        screenUtil = AndroidJavaObject::FindClass(kScreenUtilClass);
    return screenUtil;
}

void UIManager::FitScreenScale(float wdh) {
    // A second call does nothing until ResetScreenScale. This keeps the remembered size the one
    // from before scaling.
    if (screenScaleSet)
        return;
    resetScreenWidth = Screen::width();
    resetScreenHeight = Screen::height();
    if (const Ref<AndroidJavaObject> util = ScreenUtil())
        util->CallStatic("SetFitScale", JavaType::Void, {Variant(wdh)});
    screenScaleSet = true;
}

void UIManager::ResetScreenScale() {
    if (!screenScaleSet)
        return;
    if (const Ref<AndroidJavaObject> util = ScreenUtil())
        util->CallStatic("ResetFitScale", JavaType::Void);
    screenScaleSet = false;
}

void UIManager::Awake() {
    // Set first, so that code reached by the steps below can already find the manager.
    Ins = Ref<UIManager>(this);
    InitBranch();
    // The creator and the shader lookup are in place before the camera and scaler are set up, so
    // whatever those steps create already uses them.
    Toolkit::Loader::creator = [] { return Ref<Toolkit::Loader>(New<CustomImageLoader>()); };
    Toolkit::Config::shaderLookup = [](std::string name) { return GetUIShader(name); };
    InitCamera();
    InitContentScaler();
    Toolkit::Config::defaultScrollBarDisplay = Toolkit::ScrollBarDisplay::Visible;
    Toolkit::Config::defaultFont = "DefaultFont";
    Toolkit::Font::Get("DefaultFont")->set_customBold(true);
    InitSafeArea();
    // The present size and rate are recorded here so that the first LateUpdate does not report
    // them as changes.
    ReadScreenSize();
    screenRefreshRate = Screen::refreshRate;
    // The stage keeps this listener, so it holds the manager weakly and does nothing once the
    // manager is gone.
    const Weak<UIManager> self(this);
    Toolkit::Stage::inst().onResized().Add([self](Toolkit::EventContext&) {
        if (const Ref<UIManager> manager = self.Lock())
            manager->RefreshSafeArea();
    });
}

void UIManager::InitCamera() {
    const Ref<Camera> camera = Toolkit::StageCamera::Ensure();
    if (!camera) {
        logging::Warning("No Stage Camera");
        return;
    }
    // It draws over what the cameras below it drew.
    camera->clearFlags = CameraClearFlags::Nothing;
    // With a main camera the stage camera is stacked on it; without one it has to act as the base
    // itself.
    if (const Ref<Camera> mainCamera = Camera::main())
        EngineUtil::AddCameraStack(*mainCamera, *camera);
    else
        EngineUtil::ChangeToBase(*camera);
}

void UIManager::InitContentScaler() {
    SceneObject& holder = gameObject();
    holder.SetActive(false);
    Toolkit::ContentScaler::scaleMode = Toolkit::ScaleMode::ScaleWithScreenSize;
    Toolkit::ContentScaler::screenMatchMode = Toolkit::ScreenMatchMode::WidthOrHeight;
    Toolkit::ContentScaler::designResolution = {static_cast<float>(Const::StandardScreenSize.x),
                                                static_cast<float>(Const::StandardScreenSize.y)};
    Toolkit::ContentScaler::ignoreOrientation = false;
    // Apply comes after all the settings above, and the root takes over the scale only once it has
    // been worked out.
    Toolkit::ContentScaler::Apply();
    Toolkit::Root::inst().ApplyContentScale();
    holder.SetActive(true);
}

void UIManager::ReadScreenSize() {
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    isWideScreen = screenHeight < screenWidth;
}

void UIManager::LateUpdate() {
    if (Screen::width() != screenWidth || Screen::height() != screenHeight) {
        // The new size is stored before the callbacks run, so they read current values and one
        // change is reported once, not in every frame.
        ReadScreenSize();
        if (onScreenSizeChanged)
            onScreenSizeChanged(screenWidth, screenHeight);
    }
    if (Screen::refreshRate != screenRefreshRate) {
        screenRefreshRate = Screen::refreshRate;
        if (onScreenRefreshRateChanged)
            onScreenRefreshRateChanged(screenRefreshRate);
    }
}

void UIManager::OnDestroy() {
    onScreenSizeChanged = nullptr;
}

void UIManager::OnApplicationQuit() {
    m_isBeingQuit = true;
}
