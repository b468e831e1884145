#pragma once

#include <optional>
#include <string>

#include "core/Ref.h"

namespace Toolkit {
class Widget;
}

/// The host's calls up the layers. The lower side asks `links::Boot::Find()` or `links::Boot::Get()`. The upper side
/// implements the interface in a class local to its .cpp file, forwarding to its instance, and installs it there:
///
///     const links::Installed<BootLink> kLink;
namespace links {

template <class Interface>
class Link {
public:
    virtual ~Link() = default;

    /// Whether the object that answers the calls exists now.
    virtual bool Exists() const = 0;

    /// Null while there is nothing to answer.
    static Interface* Find() { return installed && installed->Exists() ? installed : nullptr; }

    /// Throws `NullError` while there is nothing to answer.
    static Interface& Get() {
        Interface* link = Find();
        if (!link)
            throw NullError(std::string("there is no ") + Interface::kName);
        return *link;
    }

    static constinit inline Interface* installed = nullptr;
};

/// Installs an implementation for as long as it exists; a test may put its own over the real one.
template <class Implementation>
class Installed : public Implementation {
public:
    Installed() : m_previous(std::exchange(Implementation::installed, this)) {}
    ~Installed() override { Implementation::installed = m_previous; }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    decltype(Implementation::installed) m_previous;
};

/// `BootManager`.
class Boot : public Link<Boot> {
public:
    static constexpr const char* kName = "boot manager";

    /// Needs no instance; call it through `QuitApplication`.
    virtual void DoQuitApplication() = 0;
    virtual void StartProcess() = 0;
    virtual void StartCheckRemote(bool reInitNet) = 0;
    virtual void ForceStartFix() = 0;
    virtual void AddToBootUI(Toolkit::Widget& widget) = 0;
    /// No text means the default tip; an empty one hides the line.
    virtual void SetUIInitText(const std::optional<std::string>& text) = 0;
    virtual void DestroyBootUI() = 0;
    virtual void StartCreateMain() = 0;
};

/// The quit action of dialogs and adapters.
void QuitApplication();

/// The static operations of `DownloadPanel`.
class DownloadProgress : public Link<DownloadProgress> {
public:
    static constexpr const char* kName = "download panel";

    /// `downloadManager` is a `DownloadManager`.
    virtual void Show(RefCounted& downloadManager) = 0;
    virtual void UpdateCurDownloadInfo() = 0;
    virtual void Remove() = 0;
};

/// `SdkManager`.
class Sdk : public Link<Sdk> {
public:
    static constexpr const char* kName = "SDK manager";

    virtual std::string GetSdkTag() = 0;
    virtual std::string GetSdkChannelId() = 0;
    /// False while the common platform component does not exist.
    virtual bool IsEmulator() = 0;
};

/// The crash-report SDK.
class CrashReport : public Link<CrashReport> {
public:
    static constexpr const char* kName = "crash reporter";

    /// Attaches an entry to later reports.
    virtual void SetCustomLog(const std::string& key, const std::string& value) = 0;
};

/// `NativeOcean.Instance`.
class Ocean : public Link<Ocean> {
public:
    static constexpr const char* kName = "ocean";

    /// The world height of the surface at world (x, z).
    virtual float GetSurfaceYOffset(float x, float z) = 0;
};

/// `NativeLand.Instance`.
class Land : public Link<Land> {
public:
    static constexpr const char* kName = "land";

    /// The world height of the surface at world (x, z).
    virtual float GetSurfaceYOffset(float x, float z) = 0;
};

} // namespace links
