#pragma once

#include <initializer_list>
#include <optional>

#include "engine/scene/Object.h"

namespace assets {

/// One file on its way to becoming an asset.
class Import {
public:
    /// The file's project path, for example "Assets/NetRes/Units/Tank.gltf" or "Resources/UI/Base.png".
    std::string path;
    /// What followed "#" in the name that was asked for: a mesh, material or clip of a model. Usually empty.
    std::string part;
    /// The type that was asked for; absent when any will do.
    Type type;
    ByteView bytes;

    /// Another asset, by its project path or by a path relative to this file's folder, from whichever bundle or
    /// built-in resource holds it. Throws `Error` when there is none of that type.
    virtual Ref<Object> Load(std::string_view reference, Type wanted) = 0;
    /// The bytes of another file, found the same way; nothing when there is none.
    virtual std::optional<Bytes> Read(std::string_view reference) = 0;
    /// Makes `object` go when the asset does: for what an importer creates besides its result.
    virtual void Own(Object& object) = 0;

    /// The name that the asset gets: `part`, or the file's name without its extension.
    std::string name() const;

protected:
    ~Import() = default;
};

/// Turns files into assets. Define one at namespace scope, beside the class that it makes:
///
///     const assets::Importer kClips({".gltf", ".glb"}, typeInfoOf<AnimationClip>, &ImportClip);
///
/// Of the importers for a file's extension, the first by `order` whose type fits the wanted one runs. It throws for
/// a bad file, and the loader adds the file's name to the message. It gives nothing when the file has no such asset.
/// When it gives an object of another type than was wanted, the part is looked up by name among those it owns.
class Importer {
public:
    using Function = Ref<Object> (*)(Import& import);

    Importer(std::initializer_list<const char*> extensions, const TypeInfo& makes, Function function, int order = 10);

    /// Null when nothing turns such a file into that type. Any file can become a `TextAsset`.
    static Function For(std::string_view path, Type wanted);
};

} // namespace assets
