/*
 * Keeps what a material adds to its shader, and builds materials from JSON. Property values and
 * keywords sit in a sheet that is read through values() and changed through OwnValues(); the
 * queue, the tags and the disabled passes are fields of the material. The constructor fills the
 * sheet with the shader's defaults, and the queue and tag getters fall back to the shader when the
 * material has no value of its own. FromJson resolves the shader first and then applies the other
 * fields through the public setters, turning errors into a FormatError that names the file and,
 * once parsed, the field.
 */
#include "engine/graphics/Material.h"

#include <algorithm>

#include "core/Error.h"
#include "core/json/JToken.h"
#include "engine/graphics/internal/Gpu.h"
#include "engine/graphics/internal/Immediate.h"

namespace {

// A texture's scale and offset share one vector property, named after it: _MainTex has
// _MainTex_ST, with the scale in x and y and the offset in z and w.
int StId(int id) {
    return Shader::PropertyToID(Shader::IDToName(id) + "_ST");
}

} // namespace

Material::Material(Shader& shader) : m_shader(&shader) {
    m_name = shader.name();
    gpu::PropertySheet& sheet = OwnValues();
    for (const gpu::ShaderProperty& property : shader.definition().properties) {
        // Copying the defaults makes HasProperty true for whatever the shader declares, which
        // set_shader and the main colour and texture lookups depend on.
        sheet.values[property.id] = property.value;
        if (property.value.kind == gpu::PropertyValue::Kind::Texture) {
            gpu::PropertyValue st;
            st.kind = gpu::PropertyValue::Kind::Vector;
            // Scale 1 and offset 0, which leaves texture coordinates as they are.
            st.vector = {1, 1, 0, 0};
            sheet.values[StId(property.id)] = st;
        }
    }
}

// Takes the source's values as they stand instead of the shader's defaults, so values that the
// shader does not declare come along too.
Material::Material(const Material& source)
    : m_shader(source.m_shader), m_renderQueue(source.m_renderQueue), m_disabledPasses(source.m_disabledPasses),
      m_tags(source.m_tags) {
    m_name = source.m_name;
    set_values(source.values());
}

Material::Material(const Ref<Material>& source) : Material(*source) {}

Ref<Object> Material::CloneAsset() const {
    return New<Material>(*this);
}

// Made on first use and then shared, so a change to it shows wherever it is used. If the shader is
// missing the static stays null, and the next call tries again.
Ref<Material> Material::defaultMaterial() {
    static Ref<Material> material;
    if (!material) {
        const Ref<Shader> shader = Shader::Find("Morvane/Lit");
        if (!shader)
            throw StateError("the built-in shader Morvane/Lit is missing");
        material = New<Material>(*shader);
        material->set_name("Default-Material");
    }
    return material;
}

// Adds the new shader's defaults only where the material has no value yet, and removes nothing.
// Going from a shader with _BaseColor to one with _BaseColor and _Cutoff keeps the colour and adds
// _Cutoff. A null shader leaves the values untouched.
void Material::set_shader(const Ref<Shader>& value) {
    m_shader = value;
    if (!value)
        return;
    for (const gpu::ShaderProperty& property : value->definition().properties) {
        if (HasProperty(property.id))
            continue;
        gpu::PropertySheet& sheet = OwnValues();
        sheet.values[property.id] = property.value;
        // Checked apart from the texture itself, so a scale and offset that were set earlier
        // survive.
        if (property.value.kind == gpu::PropertyValue::Kind::Texture && !HasProperty(StId(property.id))) {
            gpu::PropertyValue st;
            st.kind = gpu::PropertyValue::Kind::Vector;
            st.vector = {1, 1, 0, 0};
            sheet.values[StId(property.id)] = st;
        }
    }
}

// A negative queue means that the material has no choice of its own; the shader's then applies, or
// Geometry without a shader.
int Material::renderQueue() const {
    if (m_renderQueue >= 0)
        return m_renderQueue;
    return m_shader ? m_shader->renderQueue() : static_cast<int>(RenderQueue::Geometry);
}

// With 0 passes for a missing shader, SetPass refuses any index.
int Material::passCount() const {
    return m_shader ? m_shader->passCount() : 0;
}

// _BaseColor wins when the material has both. With neither, the result is still the id of _Color,
// so callers get an id in any case.
int Material::MainColorId() const {
    static const int base = Shader::PropertyToID("_BaseColor");
    static const int color = Shader::PropertyToID("_Color");
    return HasProperty(base) ? base : color;
}

// The same choice as for the colour: _BaseMap first, otherwise _MainTex, present or not.
int Material::MainTextureId() const {
    static const int base = Shader::PropertyToID("_BaseMap");
    static const int main = Shader::PropertyToID("_MainTex");
    return HasProperty(base) ? base : main;
}

Color Material::color() const {
    return GetColor(MainColorId());
}

void Material::set_color(Color value) {
    SetColor(MainColorId(), value);
}

Vector2 Material::GetTextureOffset(int id) const {
    const int st = StId(id);
    if (!HasProperty(st))
        return {0, 0};
    const Vector4 value = GetVector(st);
    return {value.z, value.w};
}

Vector2 Material::GetTextureScale(int id) const {
    const int st = StId(id);
    if (!HasProperty(st))
        return {1, 1};
    const Vector4 value = GetVector(st);
    return {value.x, value.y};
}

void Material::SetTextureOffset(int id, Vector2 value) {
    // The scale is read first because both are written back as one vector. Setting the offset
    // (0.5, 0) on a scale of (2, 2) stores (2, 2, 0.5, 0).
    const Vector2 scale = GetTextureScale(id);
    SetVector(StId(id), {scale.x, scale.y, value.x, value.y});
}

void Material::SetTextureScale(int id, Vector2 value) {
    const Vector2 offset = GetTextureOffset(id);
    SetVector(StId(id), {value.x, value.y, offset.x, offset.y});
}

// A keyword is off when it has no entry, so turning it off erases it instead of storing false;
// IsKeywordEnabled tests just for presence. The test before the erase avoids asking for an own
// sheet when there is nothing to remove.
void Material::SetKeyword(int id, bool enabled) {
    if (enabled)
        OwnValues().keywords[id] = true;
    else if (values() && values()->keywords.contains(id))
        OwnValues().keywords.erase(id);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return values() && values()->keywords.contains(Shader::PropertyToID(keyword));
}

std::vector<std::string> Material::shaderKeywords() const {
    std::vector<std::string> names;
    if (values())
        for (const auto& [id, on] : values()->keywords)
            if (on)
                names.push_back(Shader::IDToName(id));
    // The sheet is keyed by id, so sorting by name gives an order that does not depend on how ids
    // were handed out.
    std::sort(names.begin(), names.end());
    return names;
}

// Replaces the whole set. Empty names are skipped, and a name given twice ends as one entry.
void Material::set_shaderKeywords(const std::vector<std::string>& value) {
    gpu::PropertySheet& sheet = OwnValues();
    sheet.keywords.clear();
    for (const std::string& keyword : value)
        if (!keyword.empty())
            sheet.keywords[Shader::PropertyToID(keyword)] = true;
}

// The material's override comes first, then the shader's tag, then the fallback. An empty tag from
// the shader counts as absent.
std::string Material::GetTag(const std::string& tag, const std::string& fallback) const {
    for (const auto& [key, value] : m_tags)
        if (key == tag)
            return value;
    if (m_shader) {
        std::string value = m_shader->definition().Tag(tag);
        if (!value.empty())
            return value;
    }
    return fallback;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    // Removing the old entry first keeps at most one for a tag. With an empty value nothing is
    // added back, so GetTag sees the shader's tag again.
    std::erase_if(m_tags, [&](const auto& entry) { return entry.first == tag; });
    if (!value.empty())
        m_tags.emplace_back(tag, value);
}

void Material::SetShaderPassEnabled(std::string_view passTag, bool enabled) {
    const int id = Shader::PropertyToID(passTag);
    // Erased in both cases, so an id is listed at most once and disabling a pass twice is undone
    // by enabling it once.
    std::erase(m_disabledPasses, id);
    if (!enabled)
        m_disabledPasses.push_back(id);
}

bool Material::IsPassEnabled(int tagId) const {
    return std::find(m_disabledPasses.begin(), m_disabledPasses.end(), tagId) == m_disabledPasses.end();
}

// Gives the first pass with this light mode, or -1 when there is none, the material has disabled
// the tag or it has no shader.
int Material::PassWithTag(int tagId) const {
    if (!m_shader || !IsPassEnabled(tagId))
        return -1;
    const auto& passes = m_shader->definition().passes;
    for (size_t i = 0; i < passes.size(); ++i)
        if (passes[i].lightModeId == tagId)
            return static_cast<int>(i);
    return -1;
}

int Material::PassTag(int pass) const {
    if (!m_shader || pass < 0 || pass >= m_shader->passCount())
        return 0;
    return m_shader->definition().passes[static_cast<size_t>(pass)].lightModeId;
}

// The pointer leads into the shader's definition, so do not keep it beyond the shader's life. An
// index out of range gives null instead of throwing.
const gpu::RenderState* Material::PassState(int pass) const {
    if (!m_shader || pass < 0 || pass >= m_shader->passCount())
        return nullptr;
    return &m_shader->definition().passes[static_cast<size_t>(pass)].state;
}

// Accepts a light mode or a pass name, and the first pass that matches either one wins. Unlike
// PassWithTag it also finds passes that the material has disabled.
int Material::FindPass(std::string_view passTag) const {
    if (!m_shader)
        return -1;
    const int id = Shader::PropertyToID(passTag);
    const auto& passes = m_shader->definition().passes;
    for (size_t i = 0; i < passes.size(); ++i)
        if (passes[i].lightModeId == id || passes[i].name == passTag)
            return static_cast<int>(i);
    return -1;
}

// Copies what the copy constructor does, except for the name and the shader, which stay this
// material's own.
void Material::CopyPropertiesFromMaterial(const Material& source) {
    set_values(source.values());
    m_renderQueue = source.m_renderQueue;
    m_disabledPasses = source.m_disabledPasses;
    m_tags = source.m_tags;
}

// Throws for a bad index, so the result is true whenever it returns. The chosen pass is what GL
// and Graphics.DrawMeshNow draw with afterwards.
bool Material::SetPass(int pass) {
    if (pass < 0 || pass >= passCount())
        throw RangeError("the material's shader has no pass " + std::to_string(pass) + " (it has " +
                         std::to_string(passCount()) + ")");
    gpu::immediate::SetPass(*this, pass);
    return true;
}

// The material is returned after all fields have been applied; a failure on the way throws, so the
// caller does not get a half-filled one.
Ref<Material> Material::FromJson(std::string_view json, const std::string& fileName, const MaterialResolver& resolver) {
    // Returns the error for the caller to throw. A bad number in rock.json reads "rock.json:
    // floats._Cutoff: a number expected".
    auto fail = [&](const std::string& field, const std::string& message) -> FormatError {
        return FormatError(fileName + ": " + field + ": " + message);
    };
    Ref<JToken> root;
    try {
        root = JToken::Parse(json);
    } catch (const Error& error) {
        throw FormatError(fileName + ": " + error.what());
    }
    const Ref<JObject> object = root->AsObject();
    if (!object)
        throw FormatError(fileName + ": a material is a JSON object");

    // Read ahead of the loop wherever it stands in the file, because the constructor needs the
    // shader and its defaults must be in place before the file's values replace them.
    const Ref<JToken> shaderField = object->Get("shader");
    std::optional<std::string> shaderPath = shaderField ? shaderField->ToText() : std::nullopt;
    if (!shaderPath)
        throw fail("shader", "missing");
    Ref<Shader> shader;
    try {
        // Names under Morvane/ are looked up among the registered shaders, and other paths go to
        // the resolver. Without a resolver the shader stays null and is reported as not found.
        if (shaderPath->starts_with("Morvane/"))
            shader = Shader::Find(*shaderPath);
        else if (resolver.shader)
            shader = resolver.shader(*shaderPath);
    } catch (const Error& error) {
        throw fail("shader", error.what());
    }
    if (!shader)
        throw fail("shader", "no shader \"" + *shaderPath + "\"");
    Ref<Material> material = New<Material>(*shader);

    // Reads an array of exactly count numbers. Components beyond count stay 0, so a scale of [2,
    // 3] gives (2, 3, 0, 0).
    auto numbers = [&](const std::string& field, JToken& token, size_t count) {
        const Ref<JArray> array = token.AsArray();
        if (!array || array->Count() != static_cast<int>(count))
            throw fail(field, std::to_string(count) + " numbers expected");
        float result[4] = {};
        for (size_t i = 0; i < count; ++i) {
            JToken& item = array->Get(static_cast<int>(i));
            if (!item.isNumber())
                throw fail(field, "numbers expected");
            result[i] = item.ToFloat();
        }
        return Vector4(result[0], result[1], result[2], result[3]);
    };
    auto members = [&](const std::string& field, JToken& token) -> JObject& {
        const Ref<JObject> inner = token.AsObject();
        if (!inner)
            throw fail(field, "an object expected");
        return *inner;
    };

    for (size_t index = 0; index < object->keys().size(); ++index) {
        const std::string& key = object->keys()[index];
        JToken& value = *object->values()[index];
        try {
            // Already used above; without this branch it would end as an unknown field.
            if (key == "shader") {
                continue;
            } else if (key == "name") {
                material->set_name(value.ToText().value_or(""));
            } else if (key == "renderQueue") {
                const int queue = value.ToInt();
                // -1 is allowed because it hands the choice back to the shader, as renderQueue()
                // shows.
                if (queue < -1 || queue > 5000)
                    throw fail(key, "from -1 to 5000");
                material->set_renderQueue(queue);
            } else if (key == "keywords") {
                const Ref<JArray> array = value.AsArray();
                if (!array)
                    throw fail(key, "an array of names expected");
                std::vector<std::string> names;
                // An item without a text form becomes an empty name, which set_shaderKeywords then
                // skips.
                for (const Ref<JToken>& item : array->values())
                    names.push_back(item->ToText().value_or(""));
                material->set_shaderKeywords(names);
            } else if (key == "disabledPasses") {
                const Ref<JArray> array = value.AsArray();
                if (!array)
                    throw fail(key, "an array of pass tags expected");
                for (const Ref<JToken>& item : array->values())
                    material->SetShaderPassEnabled(item->ToText().value_or(""), false);
            } else if (key == "tags") {
                JObject& tags = members(key, value);
                for (size_t i = 0; i < tags.keys().size(); ++i)
                    material->SetOverrideTag(tags.keys()[i], tags.values()[i]->ToText().value_or(""));
            } else if (key == "floats" || key == "ints") {
                // Both kinds need a number, so they share the loop and differ just in the setter.
                JObject& entries = members(key, value);
                for (size_t i = 0; i < entries.keys().size(); ++i) {
                    const std::string field = key + "." + entries.keys()[i];
                    JToken& item = *entries.values()[i];
                    if (!item.isNumber())
                        throw fail(field, "a number expected");
                    if (key == "floats")
                        material->SetFloat(entries.keys()[i], item.ToFloat());
                    else
                        material->SetInt(entries.keys()[i], item.ToInt());
                }
            } else if (key == "colors" || key == "vectors") {
                JObject& entries = members(key, value);
                for (size_t i = 0; i < entries.keys().size(); ++i) {
                    const std::string field = key + "." + entries.keys()[i];
                    const Vector4 vector = numbers(field, *entries.values()[i], 4);
                    if (key == "colors")
                        material->SetColor(entries.keys()[i], Color(vector));
                    else
                        material->SetVector(entries.keys()[i], vector);
                }
            } else if (key == "textures") {
                JObject& entries = members(key, value);
                for (size_t i = 0; i < entries.keys().size(); ++i) {
                    const std::string& name = entries.keys()[i];
                    const std::string field = key + "." + name;
                    JToken& item = *entries.values()[i];
                    // An entry is a path, null, or an object with texture, scale and offset. The
                    // path stays unset for null and for an object that has no texture.
                    std::optional<std::string> path;
                    if (const Ref<JObject> entry = item.AsObject()) {
                        for (size_t j = 0; j < entry->keys().size(); ++j) {
                            const std::string& part = entry->keys()[j];
                            JToken& partValue = *entry->values()[j];
                            if (part == "texture") {
                                path = partValue.ToText();
                            } else if (part == "scale") {
                                const Vector4 scale = numbers(field + ".scale", partValue, 2);
                                // Scale and offset may come in either order, as each setter keeps
                                // the other's half of the vector. They apply even when the entry
                                // names no texture.
                                material->SetTextureScale(name, {scale.x, scale.y});
                            } else if (part == "offset") {
                                const Vector4 offset = numbers(field + ".offset", partValue, 2);
                                material->SetTextureOffset(name, {offset.x, offset.y});
                            } else {
                                throw fail(field + "." + part, "unknown field");
                            }
                        }
                    } else if (!item.isNull()) {
                        path = item.ToText();
                    }
                    if (!path || path->empty()) {
                        // Clears the slot explicitly, which also replaces a default texture that
                        // came from the shader.
                        material->SetTexture(name, nullptr);
                        continue;
                    }
                    Ref<Texture> texture;
                    try {
                        if (resolver.texture)
                            texture = resolver.texture(*path);
                    } catch (const Error& error) {
                        throw fail(field, error.what());
                    }
                    // Also reached when no texture resolver was given, so a path that nobody can
                    // load is an error and not an empty slot.
                    if (!texture)
                        throw fail(field, "no texture \"" + *path + "\"");
                    material->SetTexture(name, texture);
                }
            } else {
                throw fail(key, "unknown field");
            }
        } catch (const FormatError&) {
            // These already name the file and the field, so they pass unchanged; the handler below
            // would put a second prefix before them.
            throw;
        } catch (const Error& error) {
            // Errors of other kinds, such as those from a conversion or a setter, get the file and
            // the top-level key here.
            throw fail(key, error.what());
        }
    }
    return material;
}
