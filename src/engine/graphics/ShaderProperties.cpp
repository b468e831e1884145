/*
 * Stores per-object uniform values in a sheet that several holders may share and that is copied on
 * the first write. Every setter goes through `OwnValues`, which makes the sheet private and renews
 * the stamp, and then through `Set`, which resets the entry. Getters read the sheet directly and
 * fall back to an empty value when the sheet or the entry is absent.
 */
#include "engine/graphics/ShaderProperties.h"

#include <atomic>

#include "engine/graphics/internal/Gpu.h"

using Kind = gpu::PropertyValue::Kind;

ShaderProperties::ShaderProperties() = default;

// Relaxed order is enough: the count only has to give distinct numbers and does not publish other
// data.
uint64_t ShaderProperties::NextStamp() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The new stamp tells a reader that kept the old one that the values are gone.
void ShaderProperties::OnDestroying() {
    m_values.reset();
    m_stamp = NextStamp();
}

// Takes over the pointer without copying the sheet; if the giver still holds it, the next setter
// makes the copy.
void ShaderProperties::set_values(std::shared_ptr<const gpu::PropertySheet> values) {
    m_values = std::move(values);
    m_stamp = NextStamp();
}

// No sheet yet means a fresh one, a shared sheet is copied, and a sheet held only here is changed
// in place. The stamp is renewed even if the caller then writes the value that was already there.
gpu::PropertySheet& ShaderProperties::OwnValues() {
    m_stamp = NextStamp();
    if (!m_values) {
        m_values = std::make_shared<gpu::PropertySheet>();
    } else if (m_values.use_count() > 1) {
        m_values = std::make_shared<gpu::PropertySheet>(*m_values);
    }
    return const_cast<gpu::PropertySheet&>(*m_values);
}

namespace {

// The reset removes whatever an earlier kind stored under this id. Array storage is released too,
// unlike that of the globals.
gpu::PropertyValue& Set(gpu::PropertySheet& sheet, int id, Kind kind) {
    gpu::PropertyValue& value = sheet.values[id];
    value = {};
    value.kind = kind;
    return value;
}

} // namespace

void ShaderProperties::SetFloat(int id, float value) {
    Set(OwnValues(), id, Kind::Float).vector.x = value;
}

void ShaderProperties::SetInt(int id, int value) {
    Set(OwnValues(), id, Kind::Int).vector.x = static_cast<float>(value);
}

void ShaderProperties::SetVector(int id, Vector4 value) {
    Set(OwnValues(), id, Kind::Vector).vector = value;
}

void ShaderProperties::SetColor(int id, Color value) {
    Set(OwnValues(), id, Kind::Color).vector = {value.r, value.g, value.b, value.a};
}

void ShaderProperties::SetMatrix(int id, const Matrix4x4& value) {
    Set(OwnValues(), id, Kind::Matrix).matrix = value;
}

void ShaderProperties::SetTexture(int id, const Ref<Texture>& value) {
    Set(OwnValues(), id, Kind::Texture).texture = value;
}

void ShaderProperties::SetBuffer(int id, const Ref<ComputeBuffer>& value) {
    Set(OwnValues(), id, Kind::Buffer).buffer = value;
}

void ShaderProperties::SetFloatArray(int id, const std::vector<float>& values) {
    Set(OwnValues(), id, Kind::FloatArray).floats = values;
}

void ShaderProperties::SetVectorArray(int id, const std::vector<Vector4>& values) {
    Set(OwnValues(), id, Kind::VectorArray).vectors = values;
}

void ShaderProperties::SetMatrixArray(int id, const std::vector<Matrix4x4>& values) {
    Set(OwnValues(), id, Kind::MatrixArray).matrices = values;
}

namespace {

// A null sheet is the normal state of an object on which nothing has been set.
const gpu::PropertyValue* Find(const std::shared_ptr<const gpu::PropertySheet>& sheet, int id) {
    return sheet ? sheet->Find(id) : nullptr;
}

} // namespace

float ShaderProperties::GetFloat(int id) const {
    const gpu::PropertyValue* value = Find(m_values, id);
    return value ? value->vector.x : 0.0f;
}

// Goes through the float, so a stored 2.7 reads as 2.
int ShaderProperties::GetInt(int id) const {
    return static_cast<int>(GetFloat(id));
}

Vector4 ShaderProperties::GetVector(int id) const {
    const gpu::PropertyValue* value = Find(m_values, id);
    return value ? value->vector : Vector4();
}

Color ShaderProperties::GetColor(int id) const {
    return Color(GetVector(id));
}

// An entry of another kind gives a default matrix.
Matrix4x4 ShaderProperties::GetMatrix(int id) const {
    const gpu::PropertyValue* value = Find(m_values, id);
    return value && value->kind == Kind::Matrix ? value->matrix : Matrix4x4();
}

Ref<Texture> ShaderProperties::GetTexture(int id) const {
    const gpu::PropertyValue* value = Find(m_values, id);
    return value ? value->texture : nullptr;
}

std::vector<float> ShaderProperties::GetFloatArray(int id) const {
    const gpu::PropertyValue* value = Find(m_values, id);
    return value ? value->floats : std::vector<float>();
}

std::vector<Vector4> ShaderProperties::GetVectorArray(int id) const {
    const gpu::PropertyValue* value = Find(m_values, id);
    return value ? value->vectors : std::vector<Vector4>();
}

// Tells a value set to zero from a missing one, which the getters cannot: after `SetFloat(id, 0)`
// this is true.
bool ShaderProperties::HasProperty(int id) const {
    return Find(m_values, id) != nullptr;
}
