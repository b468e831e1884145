/*
 * Creates shaders from source text, finds them by name and keeps the global values and keywords.
 * Each `Shader` wraps a shared parsed definition and enters itself in a registry, which `Find`
 * searches before it turns to the embedded files. Names become small integers in one table, and
 * those integers are the keys of the single global sheet that the static setters write and
 * `gpu::GlobalProperties` exposes for reading. A setter clears the entry of its id and then fills
 * the one field that belongs to its kind.
 */
#include "engine/graphics/Shader.h"

#include <charconv>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "core/Embedded.h"
#include "core/Error.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/internal/Device.h"
#include "engine/graphics/internal/Gpu.h"
#include "engine/graphics/internal/ShaderParser.h"
#include "engine/scene/NameLookups.h"

namespace {

// Both directions of the name table: `ids` maps a name to its number, and `names` holds the name
// of number n at index n - 1. `names` is a deque because appending to it leaves references to
// older elements valid, and `IDToName` hands out such references after the lock is gone. Entries
// are never removed.
struct IdTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;
};

// Built on the first call, so static initialisers elsewhere can use it whatever order they run in.
IdTable& Ids() {
    static IdTable table;
    return table;
}

/// The live shaders, oldest first. Never destroyed: a shader that a static material holds dies after it at exit.
std::vector<Shader*>& Registry() {
    static std::vector<Shader*>& shaders = *new std::vector<Shader*>();
    return shaders;
}

gpu::PropertySheet& Globals() {
    static gpu::PropertySheet sheet;
    return sheet;
}

// Returns the entry for `id`, created if absent, emptied and marked with `kind`, for the caller to
// fill at once.
gpu::PropertyValue& Global(int id, gpu::PropertyValue::Kind kind) {
    gpu::PropertyValue& value = Globals().values[id];
    // The arrays keep their storage, so that a global set every frame allocates nothing.
    std::vector<float> floats = std::move(value.floats);
    std::vector<Vector4> vectors = std::move(value.vectors);
    std::vector<Matrix4x4> matrices = std::move(value.matrices);
    // Resetting the whole value drops what an earlier kind left, such as a texture reference when
    // the same id now gets a float.
    value = {};
    floats.clear();
    vectors.clear();
    matrices.clear();
    value.floats = std::move(floats);
    value.vectors = std::move(vectors);
    value.matrices = std::move(matrices);
    value.kind = kind;
    return value;
}

const gpu::PropertyValue* FindGlobal(int id) {
    return Globals().Find(id);
}

} // namespace

namespace gpu {

const PropertySheet& GlobalProperties() {
    return Globals();
}

} // namespace gpu

// Appending keeps the registry in order of creation, which `Find` relies on to meet the newest
// shader first.
Shader::Shader(std::shared_ptr<gpu::ShaderDefinition> definition) : m_definition(std::move(definition)) {
    m_name = m_definition->name;
    Registry().push_back(this);
}

// Erasing finds nothing if `OnDestroying` has already removed the pointer; it matters for a shader
// freed without that call, which would otherwise leave a dangling entry.
Shader::~Shader() {
    std::erase(Registry(), this);
}

void Shader::OnDestroying() {
    std::erase(Registry(), this);
    gpu::device::ForgetShader(*m_definition);
}

// The clone shares the parsed definition and so its name. As the newer registry entry it is the
// one `Find` then returns.
Ref<Object> Shader::CloneAsset() const {
    return Ref<Shader>::Adopt(new Shader(m_definition));
}

Ref<Shader> Shader::FromSource(std::string_view source, const std::string& fileName) {
    return FromSourceWithIncludes(source, fileName, nullptr);
}

Ref<Shader> Shader::FromSourceWithIncludes(std::string_view source, const std::string& fileName,
                                           const ShaderIncludeResolver& resolver) {
    // Kernels are checked before passes, so a compute shader gets the message that explains it and
    // not the one about a missing #pass.
    auto definition = std::make_shared<gpu::ShaderDefinition>(gpu::ParseShader(source, fileName, resolver));
    if (!definition->kernels.empty())
        throw FormatError(fileName + ": a shader has no kernels; this is a compute shader");
    if (definition->passes.empty())
        throw FormatError(fileName + ": the shader has no #pass");
    return Ref<Shader>::Adopt(new Shader(std::move(definition)));
}

Ref<Shader> Shader::Find(std::string_view name) {
    lookups::CountByName();
    const std::vector<Shader*>& shaders = Registry();
    // Walks from the newest back, and compares the name in the definition, not `m_name`.
    for (auto it = shaders.rbegin(); it != shaders.rend(); ++it)
        if ((*it)->IsAlive() && (*it)->m_definition->name == name)
            return *it;
    // "Morvane/Blit" looks up "shaders/Blit.shader", while "Hidden/X" keeps its full path. The
    // bare prefix leaves an empty path, which skips the lookup and gives null.
    constexpr std::string_view prefix = "Morvane/";
    const bool ours = name.starts_with(prefix);
    const std::string_view path = ours ? name.substr(prefix.size()) : name;
    const std::optional<std::string_view> text =
        path.empty() ? std::nullopt : embedded::Find("shaders/" + std::string(path) + ".shader");
    if (!text)
        return nullptr;
    const std::string file = "shaders/" + std::string(path) + ".shader";
    // The constructor registers the new shader, so a later `Find` of the same name gets it from
    // the registry while it lives, without parsing again.
    Ref<Shader> shader = FromSource(*text, file);
    if (shader->m_definition->name == name)
        return shader;
    // "Blit" is not the name of the shader "Morvane/Blit" in "shaders/Blit.shader".
    if (!ours)
        return nullptr;
    throw FormatError(file + ": names itself \"" + shader->m_definition->name + "\"");
}

// Repeated calls with one name give one number. The size is taken after the name is appended, so
// the first name gets 1, the third distinct name gets 3, and 0 is never given.
int Shader::PropertyToID(std::string_view name) {
    lookups::CountByName();
    IdTable& table = Ids();
    const std::lock_guard lock(table.mutex);
    const std::string key(name);
    const auto found = table.ids.find(key);
    if (found != table.ids.end())
        return found->second;
    table.names.push_back(key);
    const int id = static_cast<int>(table.names.size());
    table.ids.emplace(key, id);
    return id;
}

const std::string& Shader::IDToName(int id) {
    IdTable& table = Ids();
    const std::lock_guard lock(table.mutex);
    if (id < 1 || static_cast<size_t>(id) > table.names.size())
        throw ArgumentError("no property has the id " + std::to_string(id));
    return table.names[static_cast<size_t>(id) - 1];
}

int Shader::passCount() const {
    return static_cast<int>(m_definition->passes.size());
}

int Shader::renderQueue() const {
    return m_definition->renderQueue;
}

bool Shader::isSupported() {
    return gpu::device::CompilesWithoutKeywords(*m_definition);
}

void Shader::SetGlobalFloat(int id, float value) {
    Global(id, gpu::PropertyValue::Kind::Float).vector.x = value;
}

// Kept as a float in `vector.x`, so whole numbers are exact up to 16,777,216 in magnitude.
void Shader::SetGlobalInt(int id, int value) {
    Global(id, gpu::PropertyValue::Kind::Int).vector.x = static_cast<float>(value);
}

void Shader::SetGlobalVector(int id, Vector4 value) {
    Global(id, gpu::PropertyValue::Kind::Vector).vector = value;
}

void Shader::SetGlobalColor(int id, Color value) {
    Global(id, gpu::PropertyValue::Kind::Color).vector = {value.r, value.g, value.b, value.a};
}

void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
    Global(id, gpu::PropertyValue::Kind::Matrix).matrix = value;
}

void Shader::SetGlobalTexture(int id, const Ref<Texture>& value) {
    Global(id, gpu::PropertyValue::Kind::Texture).texture = value;
}

void Shader::SetGlobalBuffer(int id, const Ref<ComputeBuffer>& value) {
    Global(id, gpu::PropertyValue::Kind::Buffer).buffer = value;
}

void Shader::SetGlobalFloatArray(int id, const std::vector<float>& values) {
    Global(id, gpu::PropertyValue::Kind::FloatArray).floats = values;
}

void Shader::SetGlobalVectorArray(int id, const std::vector<Vector4>& values) {
    Global(id, gpu::PropertyValue::Kind::VectorArray).vectors = values;
}

void Shader::SetGlobalMatrixArray(int id, const std::vector<Matrix4x4>& values) {
    Global(id, gpu::PropertyValue::Kind::MatrixArray).matrices = values;
}

// The kind is not checked: an id last set as a colour reads here as its red component.
float Shader::GetGlobalFloat(int id) {
    const gpu::PropertyValue* value = FindGlobal(id);
    return value ? value->vector.x : 0.0f;
}

// The cast cuts towards zero, so a global float of 2.7 reads as 2.
int Shader::GetGlobalInt(int id) {
    return static_cast<int>(GetGlobalFloat(id));
}

Vector4 Shader::GetGlobalVector(int id) {
    const gpu::PropertyValue* value = FindGlobal(id);
    return value ? value->vector : Vector4();
}

Color Shader::GetGlobalColor(int id) {
    const Vector4 vector = GetGlobalVector(id);
    return {vector.x, vector.y, vector.z, vector.w};
}

// Unlike the other getters this one checks the kind, and gives a default matrix for an id last set
// as something else.
Matrix4x4 Shader::GetGlobalMatrix(int id) {
    const gpu::PropertyValue* value = FindGlobal(id);
    return value && value->kind == gpu::PropertyValue::Kind::Matrix ? value->matrix : Matrix4x4();
}

// Null also when the id was last set as another kind, because `Global` clears the texture.
Ref<Texture> Shader::GetGlobalTexture(int id) {
    const gpu::PropertyValue* value = FindGlobal(id);
    return value ? value->texture : nullptr;
}

std::vector<float> Shader::GetGlobalFloatArray(int id) {
    const gpu::PropertyValue* value = FindGlobal(id);
    return value ? value->floats : std::vector<float>();
}

std::vector<Vector4> Shader::GetGlobalVectorArray(int id) {
    const gpu::PropertyValue* value = FindGlobal(id);
    return value ? value->vectors : std::vector<Vector4>();
}

void Shader::SetKeyword(int id, bool enabled) {
    // A keyword switched off keeps its entry, so that passes that switch it every frame allocate nothing.
    Globals().keywords[id] = enabled;
}

// An entry may exist and be off, so both its presence and its value count. Asking about a new name
// gives it an id but adds no keyword entry.
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto found = Globals().keywords.find(PropertyToID(keyword));
    return found != Globals().keywords.end() && found->second;
}
