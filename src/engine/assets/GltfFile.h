#pragma once

#include <map>

#include "core/json/JToken.h"
#include "engine/assets/Importer.h"

namespace assets::gltf {

/// A place in the JSON of a model, which may be absent. Reading it as something that it is not throws a
/// `FormatError` that begins with its path.
class Field {
public:
    Field(Ref<JToken> token, std::string path) : m_token(std::move(token)), m_path(std::move(path)) {}

    explicit operator bool() const { return static_cast<bool>(m_token); }
    Field operator[](std::string_view key) const;
    Field At(int index) const;
    /// None when absent.
    std::vector<Field> Elements() const;
    int Count() const;

    /// From 0 to below `end`.
    int Index(int64_t end = INT32_MAX) const;
    int IndexOr(int fallback) const { return *this ? Index() : fallback; }
    float NumberOr(float fallback) const;
    /// As many numbers as `fallback` has.
    std::vector<float> NumbersOr(std::vector<float> fallback) const;
    bool IsTrue() const;
    std::string TextOr(const std::string& fallback) const;
    std::string Json() const { return *this ? m_token->ToJson() : ""; }

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    const JToken& Expect(bool fits, const char* kind) const;

    Ref<JToken> m_token;
    std::string m_path;
};

/// A ".gltf" or ".glb" file. Every index and range in it is checked where it is used.
class File {
public:
    explicit File(Import& import);

    Field operator[](std::string_view key) const { return m_root[key]; }
    /// The element of the top-level array `list` that `index` names.
    Field Lookup(std::string_view list, const Field& index) const;

    /// The content of an accessor whose elements must have `width` numbers.
    std::vector<float> ReadFloats(const Field& accessorIndex, int width);
    std::vector<int> ReadIndices(const Field& accessorIndex);
    /// How many numbers an element of the accessor has.
    int WidthOf(const Field& accessorIndex) const;
    ByteView ReadView(const Field& viewIndex);
    /// The bytes of a "data:" address or of a file beside the model.
    Bytes ReadUri(const Field& uri);

    /// A node of the default scene.
    struct Node {
        Field field;
        int index;
        /// A position in `Hierarchy()`, or -1 for a child of the model's root.
        int parent;
        /// Unique among its siblings, and without "/".
        std::string name;
    };

    /// Parents come before their children.
    std::vector<Node> Hierarchy() const;

private:
    template <class Number>
    std::vector<Number> ReadAccessor(const Field& accessorIndex, int width);
    ByteView ReadBuffer(const Field& bufferIndex);

    Import& m_import;
    ByteView m_binaryChunk;
    Field m_root{nullptr, ""};
    std::map<int, Bytes> m_buffers;
    /// What the accessors may still give. Many may share one range, so the file's size alone does not bound it.
    int64_t m_numbersLeft;
};

} // namespace assets::gltf
