#include "host/resources/files/Utility.h"

#include <filesystem>

#include "core/Text.h"
#include "engine/scene/Application.h"

namespace Tessik {
namespace {

std::string LocalStoresRoot() {
    const std::string platform = Application::platform();
    if (platform == "Android" || platform == "iOS")
        return Application::persistentDataPath() + "/AssetBundles/";
    const std::filesystem::path besidePackage = Application::dataPath() + "/../AssetBundles/";
    return text::Replace(besidePackage.lexically_normal().string(), "\\", "/");
}

struct Roots {
    std::string platform = Application::platform();
    std::string local = LocalStoresRoot();
    std::string package = Application::streamingAssetsPath() + "/AssetBundles/";
};

const Roots& GetRoots() {
    static const Roots roots;
    return roots;
}

} // namespace

bool Utility::IsConfigsStreamingDecompress() {
    return GetRoots().platform == "Android";
}

std::string Utility::AssetBundlesPath() {
    return GetRoots().local;
}

std::string Utility::AssetBundlesPlatformPath() {
    return GetRoots().local + GetRoots().platform + "/";
}

std::string Utility::AssetBundlesStreamingAssetsPath() {
    return GetRoots().package + GetRoots().platform + "/";
}

std::string Utility::AssetBundlesStreamingPath() {
    return GetRoots().package;
}

std::string Utility::ConfigsPath() {
    return GetRoots().local + "NetFiles/";
}

std::string Utility::ConfigsStreamingAssetsPath() {
    return GetRoots().package + "NetFiles/";
}

bool Utility::ActiveBundleMode() {
    return true;
}

void Utility::set_ActiveBundleMode(bool /*value*/) {}

bool Utility::EditorStandaloneMode() {
    return false;
}

void Utility::set_EditorStandaloneMode(bool /*value*/) {}

std::string Utility::GetPlatformName() {
    return Application::platform();
}

} // namespace Tessik
