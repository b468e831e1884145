/*
 * Reads the JSON and the binary data of a glTF model. The File constructor finds the JSON, and for
 * a ".glb" also the binary chunk, and checks the version and the required extensions. From then on
 * Field walks the JSON and carries its path along for error messages. Numbers come through
 * ReadAccessor, which goes from accessor to buffer view to buffer and converts each component.
 * Views point into the import's bytes or into m_buffers, so they must not outlive the import or
 * the File.
 */
#include "engine/assets/GltfFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

#include "core/Format.h"
#include "core/Text.h"
#include "engine/io/Gzip.h"

namespace assets::gltf {
namespace {

enum ComponentType { kInt8 = 5120, kUint8 = 5121, kInt16 = 5122, kUint16 = 5123, kUint32 = 5125, kFloat = 5126 };

/// Both targets are little-endian, as the format is.
template <class T>
T LoadRaw(const uint8_t* address) {
    T value;
    // Copying works at any address; a cast pointer would need an aligned one.
    std::memcpy(&value, address, sizeof value);
    return value;
}

template <class T>
double LoadComponent(const uint8_t* address, bool normalized) {
    // A double holds every 32-bit integer and every float exactly, so one path serves all
    // component types.
    const double value = LoadRaw<T>(address);
    // Signed types have one value more below zero than above: an int8_t of -128 gives -128 / 127,
    // about -1.008, and is raised to -1. A uint8_t of 255 gives 1.
    return normalized && std::is_integral_v<T> ? std::max(value / std::numeric_limits<T>::max(), -1.0) : value;
}

struct Component {
    int64_t size;
    double (*load)(const uint8_t* address, bool normalized);
};

Component ComponentOf(const Field& type) {
    switch (type.Index()) {
    case kInt8:
        return {1, &LoadComponent<int8_t>};
    case kUint8:
        return {1, &LoadComponent<uint8_t>};
    case kInt16:
        return {2, &LoadComponent<int16_t>};
    case kUint16:
        return {2, &LoadComponent<uint16_t>};
    case kUint32:
        return {4, &LoadComponent<uint32_t>};
    case kFloat:
        return {4, &LoadComponent<float>};
    default:
        type.Fail("unknown component type");
    }
}

/// Takes a length, a type and the content off the front of a ".glb" file's chunks.
ByteView TakeChunk(ByteView& chunks, std::string_view type) {
    constexpr size_t kHeader = 8;
    // The length is compared with what follows the header, as adding to it could wrap around. With
    // 20 bytes left, it may be at most 12.
    if (chunks.size() < kHeader || LoadRaw<uint32_t>(chunks.data()) > chunks.size() - kHeader)
        throw FormatError("the file is truncated");
    const ByteView content = chunks.subspan(kHeader, LoadRaw<uint32_t>(chunks.data()));
    // Comparing only the beginning lets "BIN" match although the type field has four bytes. This
    // must be read before `chunks` moves on.
    const bool wanted = AsText(chunks.subspan(4)).starts_with(type);
    chunks = chunks.subspan(kHeader + content.size());
    return wanted ? content : ByteView();
}

/// The file name that a relative address stands for.
std::string DecodeUri(const std::string& uri) {
    std::string name;
    for (size_t at = 0; at < uri.size(); ++at) {
        const char* digits = uri.data() + at + 1;
        uint8_t byte = 0;
        // "a%20b" becomes "a b". A "%" without two hexadecimal digits after it stays as it is, so
        // "100%" is unchanged.
        const bool escaped =
            uri[at] == '%' && at + 2 < uri.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
        name += escaped ? static_cast<char>(byte) : uri[at];
        at += escaped ? 2 : 0;
    }
    return name;
}

} // namespace

Field Field::operator[](std::string_view key) const {
    // A member of an absent field is absent too, so lookups can be chained without checks. A
    // present value that is not an object throws.
    const Ref<JToken> member =
        *this ? Expect(m_token->type() == JTokenType::Object, "object").ToObject().Get(key) : nullptr;
    // The path is kept even for an absent member, so that an error can still name it, as in
    // "asset.version".
    return {member, m_path.empty() ? std::string(key) : m_path + "." + std::string(key)};
}

int Field::Count() const {
    return *this ? Expect(m_token->type() == JTokenType::Array, "array").ToArray().Count() : 0;
}

Field Field::At(int index) const {
    return {index < Count() ? m_token->ToArray().values()[index] : nullptr, m_path + "[" + std::to_string(index) + "]"};
}

std::vector<Field> Field::Elements() const {
    std::vector<Field> elements;
    for (int index = 0; index < Count(); ++index)
        elements.push_back(At(index));
    return elements;
}

int Field::Index(int64_t end) const {
    // The test for presence comes first, since Expect dereferences the token once the check has
    // passed.
    const int64_t value = Expect(*this && m_token->type() == JTokenType::Integer, "integer").ToLong();
    if (value < 0 || value >= end)
        Fail(std::to_string(value) + " is out of range");
    return static_cast<int>(value);
}

float Field::NumberOr(float fallback) const {
    return *this ? Expect(m_token->isNumber(), "number").ToFloat() : fallback;
}

std::vector<float> Field::NumbersOr(std::vector<float> fallback) const {
    // `fallback` gives both the required length and the storage for the result. An absent field
    // has a count of 0, so the loop below leaves the fallback untouched.
    if (*this && Count() != std::ssize(fallback))
        Fail(std::to_string(fallback.size()) + " numbers expected");
    for (int index = 0; index < Count(); ++index)
        fallback[index] = At(index).NumberOr(0.0f);
    return fallback;
}

bool Field::IsTrue() const {
    return *this && Expect(m_token->type() == JTokenType::Boolean, "boolean").ToBool();
}

std::string Field::TextOr(const std::string& fallback) const {
    return *this ? Expect(m_token->type() == JTokenType::String, "text").ToString() : fallback;
}

void Field::Fail(const std::string& problem) const {
    throw FormatError(m_path + ": " + problem);
}

const JToken& Field::Expect(bool fits, const char* kind) const {
    if (!fits)
        Fail(std::string(kind) + " expected");
    return *m_token;
}

File::File(Import& import)
    : m_import(import), m_numbersLeft(static_cast<int64_t>(gzip::InflateLimit() / sizeof(float))) {
    constexpr size_t kBinaryHeader = 12;
    ByteView json = import.bytes;
    if (AsText(json).starts_with("glTF")) {
        // A file shorter than its header leaves no chunks, which TakeChunk then reports as
        // truncated.
        ByteView chunks = json.subspan(std::min(kBinaryHeader, json.size()));
        json = TakeChunk(chunks, "JSON");
        // The binary chunk is optional, and a second chunk of another type leaves m_binaryChunk
        // empty.
        if (!chunks.empty())
            m_binaryChunk = TakeChunk(chunks, "BIN");
    }
    m_root = Field(JObject::Parse(AsText(json)), "");

    if (const Field version = m_root["asset"]["version"]; !version.TextOr("").starts_with("2."))
        version.Fail("version 2 expected");
    for (const Field& extension : m_root["extensionsRequired"].Elements()) {
        if (extension.TextOr("") != "KHR_materials_unlit")
            extension.Fail(extension.TextOr("") + " is not supported");
    }
}

Field File::Lookup(std::string_view list, const Field& index) const {
    const Field elements = m_root[list];
    // The array's length is the exclusive bound: with 3 elements, 0 to 2 pass. When the list is
    // absent, every index fails.
    return elements.At(index.Index(elements.Count()));
}

Bytes File::ReadUri(const Field& uri) {
    const std::string address = uri.TextOr("");
    if (!address.starts_with("data:")) {
        std::optional<Bytes> content = m_import.Read(DecodeUri(address));
        if (!content)
            uri.Fail("there is no file \"" + address + "\"");
        return std::move(*content);
    }
    constexpr std::string_view kMark = ";base64,";
    const size_t mark = address.find(kMark);
    if (mark == text::npos)
        uri.Fail("Base64 data expected");
    return text::FromBase64(std::string_view(address).substr(mark + kMark.size()));
}

ByteView File::ReadBuffer(const Field& bufferIndex) {
    const Field uri = Lookup("buffers", bufferIndex)["uri"];
    // Without an address the buffer is the binary chunk. In a ".gltf" that is empty, so ReadView
    // refuses any range in it but an empty one.
    if (!uri)
        return m_binaryChunk;
    auto found = m_buffers.find(bufferIndex.Index());
    // Each buffer is read or decoded once, however many views use it. A map does not move its
    // elements when it grows, so views handed out earlier stay valid.
    if (found == m_buffers.end())
        found = m_buffers.emplace(bufferIndex.Index(), ReadUri(uri)).first;
    return found->second;
}

ByteView File::ReadView(const Field& viewIndex) {
    const Field view = Lookup("bufferViews", viewIndex);
    const ByteView buffer = ReadBuffer(view["buffer"]);
    const size_t offset = view["byteOffset"].IndexOr(0);
    const size_t length = view["byteLength"].Index();
    // Index keeps both values below 2^31, so the sum cannot wrap around.
    if (offset + length > buffer.size())
        view.Fail("reaches beyond its buffer");
    return buffer.subspan(offset, length);
}

int File::WidthOf(const Field& accessorIndex) const {
    const std::string type = Lookup("accessors", accessorIndex)["type"].TextOr("");
    // Other types give 0, which ReadAccessor refuses for any positive width.
    return type == "SCALAR" ? 1
           : type == "VEC2" ? 2
           : type == "VEC3" ? 3
           : type == "VEC4" ? 4
           : type == "MAT4" ? 16
                            : 0;
}

template <class Number>
std::vector<Number> File::ReadAccessor(const Field& accessorIndex, int width) {
    const Field accessor = Lookup("accessors", accessorIndex);
    if (WidthOf(accessorIndex) != width)
        accessor["type"].Fail(text::Format("elements of {0} numbers expected", width));
    if (accessor["sparse"])
        accessor["sparse"].Fail("not supported");

    const Component component = ComponentOf(accessor["componentType"]);
    const int64_t elementSize = component.size * width;
    const int64_t count = accessor["count"].Index();
    const int64_t offset = accessor["byteOffset"].IndexOr(0);
    const int64_t stride = Lookup("bufferViews", accessor["bufferView"])["byteStride"].IndexOr(elementSize);
    const ByteView view = ReadView(accessor["bufferView"]);
    // The last element needs its own bytes, not a whole stride: 3 elements of 12 bytes with a
    // stride of 16 and an offset of 4 need 4 + 2 * 16 + 12 = 48 bytes. All terms are 64-bit, so
    // the product does not overflow.
    if (count == 0 || stride < elementSize || offset + (count - 1) * stride + elementSize > std::ssize(view))
        accessor.Fail("does not fit its buffer view");
    // Charged before the allocation below, so a huge count fails without taking memory.
    if ((m_numbersLeft -= count * width) < 0)
        accessor.Fail("the model is larger than the maxInflatedBytes setting allows");

    const bool normalized = accessor["normalized"].IsTrue();
    std::vector<Number> numbers(static_cast<size_t>(count * width));
    for (int64_t index = 0; index < count * width; ++index) {
        // With a width of 3, floats and a stride of 16, number 4 is the second of element 1, at
        // offset + 16 + 4.
        const uint8_t* address = view.data() + offset + index / width * stride + index % width * component.size;
        const double value = component.load(address, normalized);
        // Written as a negation so that NaN, which fails every comparison, is refused too. For
        // indices this also refuses values above 2147483647.
        if (!(std::abs(value) <= std::numeric_limits<Number>::max()))
            accessor.Fail("holds a number that is out of range");
        numbers[index] = static_cast<Number>(value);
    }
    return numbers;
}

std::vector<float> File::ReadFloats(const Field& accessorIndex, int width) {
    return ReadAccessor<float>(accessorIndex, width);
}

std::vector<int> File::ReadIndices(const Field& accessorIndex) {
    return ReadAccessor<int>(accessorIndex, 1);
}

std::vector<File::Node> File::Hierarchy() const {
    std::vector<Node> nodes;
    std::set<int> placed;
    const auto addChildren = [&](const Field& indices, int parent) {
        std::set<std::string> names;
        for (const Field& index : indices.Elements()) {
            const Field node = Lookup("nodes", index);
            // Placing a node only once also makes the walk end when the file has a cycle.
            if (!placed.insert(index.Index()).second)
                index.Fail("the node has two parents or lies below itself");
            const std::string number = std::to_string(index.Index());
            std::string name = text::Replace(node["name"].TextOr("node" + number), "/", "_");
            // Of two siblings named "Wheel" with indices 4 and 7, the second becomes "Wheel_7".
            // Each round makes the name longer, so a free one is found.
            while (name.empty() || !names.insert(name).second)
                name += "_" + number;
            nodes.push_back({node, index.Index(), parent, name});
        }
    };
    // Without a default scene the first one is taken, and without any scene the result is empty.
    addChildren((m_root["scene"] ? Lookup("scenes", m_root["scene"]) : m_root["scenes"].At(0))["nodes"], -1);
    // `nodes` grows while it is walked, level by level, hence the index and the size read anew
    // each time.
    for (int next = 0; next < std::ssize(nodes); ++next)
        addChildren(nodes[next].field["children"], next);
    return nodes;
}

} // namespace assets::gltf
