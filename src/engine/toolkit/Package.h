#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/toolkit/Widget.h"

namespace Toolkit {

class PackageContents;
class TextureRegion;

/// What the toolkit does with an asset when its package is removed.
enum class DestroyMethod { None, Unload, Destroy };

/// A set of images and widget descriptions; docs/formats/ui-packages.md gives the format. What is wrong with a
/// package is logged as an error that names the item and the field, and the operation gives nothing.
class Package : public RefCounted {
public:
    using ResourceLoader = std::function<Ref<Object>(const std::string& resName, const std::string& extension,
                                                     Type type, DestroyMethod& destroyMethod)>;

    /// Items that a package has for this branch replace the plain ones.
    static inline std::optional<std::string> branch;

    READONLY std::string name;

    ~Package() override;

    /// Reads the description "<name>_desc"; textures and sounds are loaded when first needed. A package that is there
    /// already is returned as it is.
    NATIVE_ONLY static Ref<Package> AddWithLoader(const std::string& packageName, ResourceLoader loader);
    /// The same, with a loader of name, extension and type whose assets the toolkit leaves alone.
    static Ref<Package> Add(const std::string& packageName,
                            const Delegate<Ref<Object>(std::string, std::string, Type)>& loader);
    /// Does nothing for an unknown name. Widgets that were made from the package stay.
    static void Remove(const std::string& packageName);
    static Ref<Package> GetByName(const std::string& packageName);

    /// `userClass` is a subclass of the item's own kind, to be created in its place.
    static Ref<Widget> CreateObject(const std::string& packageName, const std::string& itemName,
                                    Type userClass = nullptr);
    /// By "ui://package/item".
    static Ref<Widget> CreateObjectFromUrl(const std::string& url);
    /// Absent, without a message, when the URL names no image.
    static Ref<TextureRegion> GetImageByUrl(const std::string& url);

    bool HasItem(const std::string& itemName) const;
    /// The asset of a sound item.
    Ref<Object> GetItemAsset(const std::string& itemName);

    NATIVE_ONLY PackageContents& contents() const { return *m_contents; }

private:
    Package();

    std::unique_ptr<PackageContents> m_contents;
};

} // namespace Toolkit
