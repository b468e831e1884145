#pragma once

#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/toolkit/Package.h"
#include "host/services/config/Const.h"

class AndroidJavaObject;
class Shader;

namespace Tessik {
class Asset;
}

enum class UIBranch { cn = 0, tc = 1, en = 2, jp = 3, kr = 4, hx = 100 };

/// Sets the UI toolkit up, and then serves every screen with packages, the safe area and news of the display.
/// Rectangles are (x, y, width, height) in UI units.
class UIManager : public Behaviour {
public:
    /// What one package has loaded, and how many users it has.
    class UIAsset : public RefCounted {
    public:
        List<Ref<Tessik::Asset>> lstAsset;
        int referenceCount = 0;

        void AddRef();
        /// True when no user is left and the assets were released.
        bool Drop();
        void AddAsset(const Ref<Tessik::Asset>& asset);
    };

    READONLY static inline Ref<UIManager> Ins;

    static inline std::string uiPathFormat = "Assets/NetRes/UI/{0}{1}";
    static inline std::string audioPathFormat = "Assets/NetRes/Audios/{0}/{1}{2}";
    /// The packages whose resources are sounds.
    static inline HashSet<std::string> audioPackageSet = {"UISounds"};
    static inline std::string buildInUIPath = "UI/";
    static inline Map<std::string, Ref<UIAsset>> assets;
    static inline Map<std::string, int> buildInPackageRef;
    static inline std::string customSpecialAreaKey = "customSpecialAreaScale";
    /// The largest extra margin, as a share of the UI's width or height.
    static inline float customMaxSpecialAreaScale = 0.03f;
    /// In landscape the top and bottom insets do not count.
    static inline bool ignoreHeightSafeArea = true;
    static inline Map<LanguageType, UIBranch> brancheMap = {
        {LanguageType::CN, UIBranch::cn}, {LanguageType::JP, UIBranch::jp}, {LanguageType::TC, UIBranch::tc},
        {LanguageType::KR, UIBranch::kr}, {LanguageType::EN, UIBranch::en},
    };

    /// As last seen.
    READONLY int screenWidth = 0;
    READONLY int screenHeight = 0;
    READONLY int screenRefreshRate = 0;
    READONLY bool isWideScreen = false;
    Delegate<void(int, int)> onScreenSizeChanged;
    Delegate<void(int)> onScreenRefreshRateChanged;
    /// The player's extra side margin, from 0 to 1 of the largest.
    float customSpecialAreaScale = 0.0f;
    UIBranch curBranch = UIBranch::cn;

    PROPERTY bool isFocusInput() const;
    /// Absent for `cn`.
    PROPERTY std::optional<std::string> curBranchName() const;
    static UIBranch GetBranchByLanguage(LanguageType language);
    void InitBranch();

    void InitSafeArea();
    void RefreshSafeArea();
    /// Saving the value is the caller's business.
    void SetCustomSpecialAreaScale(float scale);
    /// The left, bottom, right and top insets.
    Vector4 GetSafeAreaDeltaSize() const;
    /// `oldRect` shrunk by the insets, or grown by them.
    Vector4 GetSafeAreaRect(Vector4 oldRect, Vector2 pivot, float customFitScale = 1.0f, bool onlyFitPos = false) const;
    Vector4 GetFullAreaRect(Vector4 oldRect, Vector2 pivot, float customFitScale = 1.0f, bool onlyFitPos = false) const;
    void SetChildSafeArea(Toolkit::Widget& obj, float customFitScale = 1.0f, bool onlyFitPos = false) const;
    void SetChildFullArea(Toolkit::Widget& obj, float customFitScale = 1.0f, bool onlyFitPos = false) const;

    void AddScreenChangedCallback(const Delegate<void(int, int)>& callback);
    void RemoveScreenChangedCallback(const Delegate<void(int, int)>& callback);
    void AddScreenRefreshRateChangedCallback(const Delegate<void(int)>& callback);
    void RemoveScreenRefreshRateChangedCallback(const Delegate<void(int)>& callback);

    /// Packages from the asset loader. Balance each add with a removal.
    Ref<Toolkit::Package> AddPackage(const std::string& name);
    /// True when that was the package's last user.
    bool RemovePackage(const std::string& name);
    /// Releases every asset and forgets every count; the toolkit keeps its packages.
    void RemoveAllPackages();
    /// Empty for a name without its marker.
    static std::string GetResourcePackageName(const std::string& resName, const std::string& extension, Type type);
    Ref<Object> LoadResource(const std::string& resName, const std::string& extension, Type type,
                             Out<Toolkit::DestroyMethod> destroyMethod);

    /// Packages from the built-in resources.
    Ref<Toolkit::Package> AddBuildInPackage(const std::string& name);
    void RemoveBuildInPackage(const std::string& name);
    /// The package stays for as long as the widget does. `type` is a subclass of the item's kind.
    Ref<Toolkit::Widget> CreateBuildInUI(const std::string& packageName, const std::string& resName,
                                         Type type = nullptr);

    template <class T>
    NATIVE_ONLY Ref<T> CreateBuildInUI(const std::string& packageName, const std::string& resName) {
        return Cast<T>(CreateBuildInUI(packageName, resName, TypeOf<T>()));
    }

    static std::string GetUIShaderPath(const std::string& name);
    static Ref<Shader> GetUIShader(const std::string& name);

    /// Has the Android host fit the picture to the ratio `wdh` of width to height, and undoes that.
    void FitScreenScale(float wdh);
    void ResetScreenScale();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void InitCamera();
    void InitContentScaler();
    void ReadScreenSize();
    Ref<AndroidJavaObject> ScreenUtil();

    bool m_isBeingQuit = false;
    /// The left, bottom, right and top insets as shares of the screen.
    Vector4 m_safeAreaDelta;
    int resetScreenWidth = 0;
    int resetScreenHeight = 0;
    bool screenScaleSet = false;
    /// Made on first use; absent off the phone.
    Ref<AndroidJavaObject> screenUtil;
};
