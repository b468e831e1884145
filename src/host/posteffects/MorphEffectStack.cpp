/*
 * Distorts the image by a twirl, a vortex or a mirror, one of them per draw. The record lays a
 * runtime override over its authored settings: while the override is on, the effect counts as
 * enabled, the mode is Mirror and the mirror flag comes from the runtime side. Render asks for
 * these effective values each time, so a change shows at the next draw without any refresh.
 */
#include "host/posteffects/MorphEffectStack.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace {

const int MirrorID = Shader::PropertyToID("_Mirror");
const int RotationMatrixID = Shader::PropertyToID("_RotationMatrix");
const int CenterRadiusID = Shader::PropertyToID("_CenterRadius");
const int AngleID = Shader::PropertyToID("_Angle");

} // namespace

bool MorphData::runtimeEnable() const {
    return _runtimeEnable;
}

void MorphData::set_runtimeEnable(bool value) {
    _runtimeEnable = value;
}

bool MorphData::runtimeMirror() const {
    return _runtimeMirror;
}

// Writing either value turns the override on. Passing false therefore draws the Mirror pass with
// its flag at 0 instead of going back to an authored Twirl; only set_runtimeEnable(false) does
// that.
void MorphData::set_runtimeMirror(bool value) {
    _runtimeMirror = value;
    set_runtimeEnable(true);
}

bool MorphData::realEnable() const {
    return runtimeEnable() || enable;
}

MorphEffectStack::MorphType MorphData::realMode() const {
    return runtimeEnable() ? MorphEffectStack::MorphType::Mirror : mode;
}

bool MorphData::realMirror() const {
    return runtimeEnable() ? runtimeMirror() : mirror;
}

MorphEffectStack::MorphEffectStack(const Ref<MorphData>& record) {
    profilingSampler = New<ProfilingSampler>("MorphEffectStack");
    data = record;
    shader = Utils::EnsureCameraEffectsShader(shader, "Morph");
    if (!material && shader)
        material = New<Material>(*shader);
}

void MorphEffectStack::ReFillData(const Ref<MorphData>& newData) {
    if (newData.get() != data.get())
        data = newData;
}

RenderTargetId MorphEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                        const RenderTargetId& destination) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    if (!material || !data) {
        cmd.Blit(source, destination);
        return destination;
    }
    // The pass numbers are tied to the order of passes in the Morph shader, so reordering them
    // there means changing them here.
    switch (data->realMode()) {
    case MorphType::Twirl:
        RenderDistortion(cmd, 0, source, destination, data->twirlAngle, data->twirlCenter, data->twirlRadius);
        break;
    case MorphType::Vortex:
        RenderDistortion(cmd, 1, source, destination, data->vortexAngle, data->vortexCenter, data->vortexRadius);
        break;
    case MorphType::Mirror:
        material->SetFloat(MirrorID, data->realMirror() ? 1.0f : 0.0f);
        cmd.Blit(source, destination, material, 2);
        break;
    // Any other mode still has to fill destination, since it is returned as the result.
    default:
        cmd.Blit(source, destination);
        break;
    }
    return destination;
}

void MorphEffectStack::RenderDistortion(CommandBuffer& cmd, int pass, const RenderTargetId& source,
                                        const RenderTargetId& destination, float angle, Vector2 center,
                                        Vector2 radius) {
    // Euler takes the angle in degrees, while the shader's own angle below is in radians: 90
    // becomes about 1.5708.
    const Matrix4x4 rotation = Matrix4x4::TRS(Vector3::zero, Quaternion::Euler(0, 0, angle), Vector3::one);
    material->SetMatrix(RotationMatrixID, rotation);
    // The centre goes into x and y, the radius into z and w. Twirl and vortex share these
    // properties, so they are written anew before each blit.
    material->SetVector(CenterRadiusID, Vector4(center.x, center.y, radius.x, radius.y));
    material->SetFloat(AngleID, angle * 0.017453292f);
    cmd.Blit(source, destination, material, pass);
}

void MorphEffectStack::Dispose() {
    if (material)
        Object::Destroy(material);
    material = nullptr;
    Utils::UnloadCameraEffectsShader(shader, "Morph");
    shader = nullptr;
}
