/*
 * Keeps one shadow texture for registered renderers and publishes it with the matrix that maps
 * world points onto it. Callers register by root; the add and remove methods keep the renderer
 * groups, the flat caster list and the blob list in step. At frame start OnBeginFrame applies a
 * changed quality, picks casters or blobs for the light camera, fits that camera around the
 * casters and builds the matrix, in that order, because later steps read what earlier ones set.
 * Enabling and disabling make and release the texture and join and leave the frame event.
 * ShadowUtils does the fitting and keeps its working data in statics.
 */
#include "host/render/shadows/ShadowProjector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/ForwardRenderer.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"
#include "host/render/shadows/ShadowSimpleGroup.h"
#include "host/services/util/SceneLayers.h"

namespace {

// Layer 3 gives 8, and so does 35, since the index wraps at 32. A negative index gives an empty
// mask. The shift is unsigned because layer 31 lands on the sign bit of an int.
int Bit(int layer) {
    return layer < 0 ? 0 : static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
}

int ShadowTexID() {
    static const int id = Shader::PropertyToID("_ShadowTex");
    return id;
}

/// Whether the cameras are drawn by the forward renderer, whose images may hold samples of their own.
bool IsCustomForwardRenderer() {
    const Ref<CameraRendererData> data = RenderPipeline::asset()->RendererData(-1);
    return data && dynamic_cast<ForwardRendererData*>(data.get()) != nullptr;
}

/// A size shifted right, at least 1.
int Shifted(int size, int shift) {
    // 1080 shifted by 3 gives 135, and 5 shifted by 3 gives 1 rather than an empty size. The clamp
    // is there because a negative shift, or one of 32 or more, is undefined for a 32-bit int.
    return std::max(1, size >> std::clamp(shift, 0, 30));
}

// Walks the hierarchy depth first. An inactive object ends its branch, so nothing below it is
// collected.
void CollectSkinned(Transform& transform, const std::vector<std::string>& fragments,
                    std::vector<Ref<Renderer>>& found) {
    if (!transform.gameObject().activeInHierarchy())
        return;
    for (const Ref<SkinnedMeshRenderer>& renderer : transform.gameObject().GetComponents<SkinnedMeshRenderer>()) {
        const std::string& name = renderer->gameObject().name();
        // A fragment may sit anywhere in the name, and case counts: "_face" skips "hero_face_01"
        // but not "hero_Face". The children of a skipped renderer are still visited below.
        const bool skipped = std::any_of(fragments.begin(), fragments.end(), [&](const std::string& fragment) {
            return name.find(fragment) != std::string::npos;
        });
        if (!skipped)
            found.push_back(renderer);
    }
    for (int child = 0; child < transform.childCount(); ++child)
        CollectSkinned(transform.GetChild(child), fragments, found);
}

} // namespace

int ShadowProjector::ShadowProjectorMatrixID() {
    static const int id = Shader::PropertyToID("_ShadowProjectorMatrix");
    return id;
}

int ShadowProjector::shadowCasterMask() const {
    return _shadowCasterMask;
}

void ShadowProjector::set_shadowCasterMask(int value) {
    SetCasterMask(value);
}

int ShadowProjector::shadowHideMask() const {
    return _shadowHideMask;
}

void ShadowProjector::set_shadowHideMask(int value) {
    SetHideMask(value);
}

// A real change puts both masks on the camera for the moment; SimpleShadowOn narrows them to one
// at the next frame start.
void ShadowProjector::SetCasterMask(int value) {
    if (value == _shadowCasterMask)
        return;
    _shadowCasterMask = value;
    if (lightCamera)
        lightCamera->cullingMask = _shadowCasterMask | _shadowHideMask;
}

void ShadowProjector::SetHideMask(int value) {
    if (value == _shadowHideMask)
        return;
    _shadowHideMask = value;
    if (lightCamera)
        lightCamera->cullingMask = _shadowCasterMask | _shadowHideMask;
}

bool ShadowProjector::SimpleShadow() const {
    return _simpleShadow;
}

Ref<::Projector> ShadowProjector::Projector() const {
    return _projector;
}

// Takes a world point into local space first, then through the matrix UpdateProjectionMatrix
// stored last. The transform is read afresh, so a move shows at once, but a changed frustum shows
// after the next update.
Matrix4x4 ShadowProjector::ShadowProjectorMatrix() const {
    return _projectionMatrix * transform().worldToLocalMatrix();
}

bool ShadowProjector::IsValidShadowCaster(int layer) const {
    return (_shadowCasterMask & Bit(layer & 31)) != 0;
}

void ShadowProjector::AppendShadowCasterMask(int layer) {
    set_shadowCasterMask(_shadowCasterMask | Bit(layer & 31));
}

// With a mask of 40, bits 3 and 5, removing layer 3 leaves 32. Going through the setter carries
// the change on to the light camera.
void ShadowProjector::RemoveShadowCasterMask(int layer) {
    set_shadowCasterMask(_shadowCasterMask & ~Bit(layer & 31));
}

void ShadowProjector::AppendShadowHideMask(int layer) {
    set_shadowHideMask(_shadowHideMask | Bit(layer & 31));
}

void ShadowProjector::RemoveShadowHideMask(int layer) {
    set_shadowHideMask(_shadowHideMask & ~Bit(layer & 31));
}

// Tests the layer of the root alone, not those of its children. When no renderer is found, the
// root gets neither a group nor a blob.
void ShadowProjector::AddSkinRender(Transform& root, const List<std::string>& fragments) {
    if (!IsValidShadowCaster(root.gameObject().layer()))
        return;
    // A null list falls back to the defaults; a list that is present but empty is taken as given
    // and skips no name.
    const List<std::string>& keys = fragments ? fragments : defaultIgnoreRendererKeys;
    std::vector<Ref<Renderer>> found;
    CollectSkinned(root, keys ? keys.items() : std::vector<std::string>(), found);
    if (!found.empty())
        AddRendererGroup(root, found);
}

// May be called again for a known root: its blob and group are reused and the new renderers join
// them.
void ShadowProjector::AddRendererGroup(Transform& root, const std::vector<Ref<Renderer>>& renderers) {
    AddShadowSimple(root);
    auto group = std::find_if(_shadowRootRenderDic.begin(), _shadowRootRenderDic.end(),
                              [&](const Group& each) { return each.root.get() == &root; });
    if (group == _shadowRootRenderDic.end()) {
        _shadowRootRenderDic.push_back({&root, {}});
        // The iterator is taken again because push_back may have moved the groups.
        group = _shadowRootRenderDic.end() - 1;
    }
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer ||
            std::find(group->renderers.begin(), group->renderers.end(), renderer) != group->renderers.end())
            continue;
        group->renderers.push_back(renderer);
        // Checked apart from the group, as another group may have brought the same renderer. A
        // second entry would count it twice in the average of UpdateProjectorCamera.
        if (!_shadowCasterList.Contains(renderer))
            _shadowCasterList.Add(renderer);
    }
}

void ShadowProjector::RemoveRendererGroup(Transform& root) {
    const auto group = std::find_if(_shadowRootRenderDic.begin(), _shadowRootRenderDic.end(),
                                    [&](const Group& each) { return each.root.get() == &root; });
    if (group != _shadowRootRenderDic.end()) {
        // Done before the erase, which destroys the vector being walked.
        for (const Ref<Renderer>& renderer : group->renderers)
            _shadowCasterList.Remove(renderer);
        _shadowRootRenderDic.erase(group);
    }
    RemoveShadowSimple(root);
}

void ShadowProjector::RemoveSkillRender(Transform& root) {
    RemoveRendererGroup(root);
}

void ShadowProjector::ClearRendererGroup() {
    _shadowCasterList.Clear();
    // Walks a copy, because RemoveShadowSimple erases from the member and would invalidate the
    // loop's iterators.
    const auto simple = _shadowSimpleDict;
    for (const auto& [root, blob] : simple)
        if (root)
            RemoveShadowSimple(*root);
    _shadowSimpleDict.clear();
    _shadowRootRenderDic.clear();
}

void ShadowProjector::ClearSkillRender() {
    ClearRendererGroup();
}

void ShadowProjector::AddShadowSimple(Transform& root) {
    for (const auto& [each, blob] : _shadowSimpleDict)
        if (each.get() == &root)
            return;
    Ref<Transform> instance;
    if (ShadowSimpleTemplate) {
        const Ref<SceneObject> made = Cast<SceneObject>(Object::Instantiate(*ShadowSimpleTemplate, _simpleRoot, false));
        if (made) {
            made->set_layer(_defaultShadowHideLayer);
            instance = &made->transform();
        }
    }
    // The pair is stored even when no blob could be made. The root then counts as known and is not
    // tried again, so readers of the list must test the blob for null.
    _shadowSimpleDict.emplace_back(&root, instance);
}

void ShadowProjector::RemoveShadowSimple(Transform& root) {
    const auto found = std::find_if(_shadowSimpleDict.begin(), _shadowSimpleDict.end(),
                                    [&](const auto& pair) { return pair.first.get() == &root; });
    if (found == _shadowSimpleDict.end())
        return;
    // Kept in its own reference, since the erase invalidates the iterator and the blob is still to
    // be destroyed.
    const Ref<Transform> blob = found->second;
    _shadowSimpleDict.erase(found);
    if (blob)
        Object::Destroy(&blob->gameObject());
}

// Replaces the union of masks set by Awake and the mask setters. It has to follow
// ChangeShadowQuality, which decides _simpleShadow.
void ShadowProjector::SimpleShadowOn() {
    if (lightCamera)
        lightCamera->cullingMask = _simpleShadow ? _shadowHideMask : _shadowCasterMask;
}

// m_quality starts as DEFAULT, so the initial HIGH counts as a change and is applied from Awake.
// On a 1920 by 1080 screen HIGH gives a texture of 960 by 540, and LOW one of 240 by 135.
void ShadowProjector::ChangeShadowQuality() {
    if (Quality == m_quality)
        return;
    const auto apply = [&](int shift, int samples, bool simple) {
        gameObject().SetActive(true);
        ShadowQuality = shift;
        AntiAliasing = samples;
        _simpleShadow = simple;
    };
    switch (Quality) {
    case ShadowProjectorQuality::ULTIMATE:
        apply(0, HighAntiAliasing, false);
        break;
    case ShadowProjectorQuality::HIGH:
        apply(1, HighAntiAliasing, false);
        break;
    case ShadowProjectorQuality::MEDIUM:
        apply(2, MiddleAntiAliasing, false);
        break;
    case ShadowProjectorQuality::LOW:
        apply(3, MiddleAntiAliasing, false);
        break;
    case ShadowProjectorQuality::SIMPLE:
        apply(3, LowAntiAliasing, true);
        break;
    case ShadowProjectorQuality::DEFAULT:
    case ShadowProjectorQuality::OFF:
    default:
        // The shift, samples and simple flag of the previous quality stay as they were.
        // ShadowProjectorPass stops drawing too, as it tests the object's active state.
        gameObject().SetActive(false);
        break;
    }
    if (IsCustomForwardRenderer()) {
        // The forward renderer resolves the light camera's samples into the texture itself.
        if (lightCamera)
            lightCamera->allowMSAA = AntiAliasing > 1;
        // Lowered after allowMSAA was worked out from it; in the other order the camera would lose
        // its samples at any quality.
        AntiAliasing = 1;
    }
    ChangeShadowState();
    m_quality = Quality;
}

void ShadowProjector::ChangeShadowState() {
    const int width = Shifted(Screen::width(), ShadowQuality);
    const int height = Shifted(Screen::height(), ShadowQuality);
    const int ignored = _shadowCasterMask | _shadowHideMask;
    if (_shadowTex && _shadowTex->width() == width && _shadowTex->height() == height &&
        _shadowTex->format() == shadowTextureFormat) {
        // Set on this path as well, since the masks may have changed while the texture still fits.
        if (_projector)
            _projector->ignoreLayers = ignored;
        return;
    }
    // Has to come before the new texture is bound, because the release binds black to the same
    // shader global.
    ReleaseTexture();
    _shadowTex = New<RenderTexture>(width, height, 0, shadowTextureFormat);
    _shadowTex->set_name("ShadowTex");
    // HighAntiAliasing and its siblings are writable statics, so the count is held between 1 and
    // 8: 0 becomes 1 and 16 becomes 8.
    _shadowTex->set_antiAliasing(std::clamp(AntiAliasing, 1, 8));
    _shadowTex->filterMode = FilterMode::Bilinear;
    _shadowTex->set_wrapMode(TextureWrapMode::Clamp);
    _shadowTex->Create();
    if (lightCamera)
        lightCamera->targetTexture = _shadowTex;
    Shader::SetGlobalTexture(ShadowTexID(), _shadowTex);
    if (_projector)
        _projector->ignoreLayers = ignored;
}

// May run twice in a row, as when OnDisable is followed by OnDestroy; the second call finds no
// texture and binds black again.
void ShadowProjector::ReleaseTexture() {
    if (_shadowTex) {
        // A target other than this texture is left on the camera.
        if (lightCamera && lightCamera->targetTexture == _shadowTex)
            lightCamera->targetTexture = nullptr;
        _shadowTex->Release();
        Object::DestroyImmediate(_shadowTex);
    }
    _shadowTex = nullptr;
    Shader::SetGlobalTexture(ShadowTexID(), Texture2D::blackTexture());
}

// Averages a centre, grows a box from it around the active casters, pads it and fits the camera to
// it. Two casters at x 0 and 4, both 1 wide, give centre 2 and a box from -0.5 to 4.5; a
// boundsOffset of 1 widens it to -1.5 to 5.5.
void ShadowProjector::UpdateProjectorCamera() {
    curBounds = Bounds(Vector3::zero, Vector3::zero);
    Vector3 center = Vector3::zero;
    int counted = 0;
    // Here a renderer has one vote, so a group of five weighs five times as much as a group of
    // one; in the other branch an active root has one vote. This branch also moves the blobs of
    // inactive roots, which the other leaves in place.
    if (calEveryMeshCenter) {
        for (const auto& [root, blob] : _shadowSimpleDict)
            if (root && blob)
                blob->set_position(root->position());
        for (const Ref<Renderer>& renderer : _shadowCasterList.items()) {
            if (!renderer || !renderer->enabled())
                continue;
            center += renderer->transform().position();
            ++counted;
        }
    } else {
        for (const Group& group : _shadowRootRenderDic) {
            if (!group.root || !group.root->gameObject().activeInHierarchy())
                continue;
            center += group.root->position();
            ++counted;
            for (const auto& [root, blob] : _shadowSimpleDict)
                if (root == group.root && blob)
                    blob->set_position(root->position());
        }
    }
    // With nothing counted the centre stays at the origin, and a division by zero is avoided.
    if (counted > 0)
        center = center / static_cast<float>(counted);
    const Ref<ShadowSimpleGroupMgr> groups = ShadowSimpleGroupMgr::ins();
    const bool merged = groups && groups->containsValidGroup();
    // Both sides weigh the same, however many members they have: centres at x 2 and 10 meet at 6.
    if (merged)
        center = (center + groups->center()) * 0.5f;
    // The box is still a point at the origin. Moving it before it grows keeps the world origin
    // from being drawn into it.
    curBounds.center = center;
    for (const Ref<Renderer>& renderer : _shadowCasterList.items())
        if (renderer && renderer->isActiveAndEnabled())
            curBounds.Encapsulate(renderer->bounds());
    if (merged)
        curBounds.Encapsulate(groups->bounds());
    curBounds.extents += Vector3::one * boundsOffset;
    if (!lightCamera)
        return;
    ShadowUtils::SetLightCamera(curBounds, *lightCamera, boundsScale);
    // Copied after the fit, because UpdateProjectionMatrix reads the projector and its matrix has
    // to match what the light camera draws.
    if (_projector) {
        _projector->aspectRatio = lightCamera->aspect();
        _projector->orthographicSize = lightCamera->orthographicSize;
        _projector->nearClipPlane = lightCamera->nearClipPlane;
        _projector->farClipPlane = lightCamera->farClipPlane;
    }
}

void ShadowProjector::UpdateProjectionMatrix() {
    if (!_projector)
        return;
    const float n = _projector->nearClipPlane;
    const float f = _projector->farClipPlane;
    Matrix4x4 p;
    if (_projector->orthographic) {
        const float s = _projector->orthographicSize;
        const float a = _projector->aspectRatio;
        // Left and right, and bottom and top, are swapped, which makes m00 and m11 negative; the
        // minus signs in rows 0 and 1 below undo that. With size 5 and aspect 2, m00 is -0.1 and
        // row 0 becomes 0.05x + 0.5, so x from -10 to 10 maps to 0 to 1.
        const float l = a * s, r = -a * s, b = s, t = -s;
        p.m00 = 2.0f / (r - l);
        p.m03 = -(r + l) / (r - l);
        p.m11 = 2.0f / (t - b);
        p.m13 = -(t + b) / (t - b);
        p.m22 = -2.0f / (f - n);
        p.m23 = -(f + n) / (f - n);
        p.m33 = 1.0f;
    } else {
        // The cotangent of half the field of view, with degrees turned into radians: 60 degrees
        // gives about 1.73.
        const float c = 1.0f / std::tan(_projector->fieldOfView * 0.5f * 3.14159265f / 180.0f);
        p.m00 = c / _projector->aspectRatio;
        p.m11 = c;
        p.m22 = -(f + n) / (f - n);
        p.m23 = -2.0f * f * n / (f - n);
        p.m32 = -1.0f;
    }
    // x and y to texture coordinates from 0 to 1, and z from 0 at the near plane to 1 at the far one.
    Matrix4x4 m;
    m.SetRow(0, {-p.m00 / 2.0f, p.m01, p.m02 + p.m32 / 2.0f, p.m03 + p.m33 / 2.0f});
    m.SetRow(1, {p.m10, -p.m11 / 2.0f, p.m12 + p.m32 / 2.0f, p.m13 + p.m33 / 2.0f});
    // Linear in local z: near -4 and far 4 give 0.125z + 0.5, so z of -4, 0 and 4 become 0, 0.5
    // and 1. A negative near plane is usual here, as the light camera sits in the middle of its
    // box.
    m.SetRow(2, {p.m20, p.m21, 1.0f / (f - n), -n / (f - n)});
    m.SetRow(3, {p.m30, p.m31, p.m32, p.m33});
    // Stored before the publish, since ShadowProjectorMatrix reads this field.
    _projectionMatrix = m;
    Shader::SetGlobalMatrix(ShadowProjectorMatrixID(), ShadowProjectorMatrix());
}

// Masks and projector are set before ChangeShadowQuality, which ends by writing both masks into
// the projector's ignored layers.
void ShadowProjector::Awake() {
    Ins = this;
    _shadowCasterMask = Bit(scenelayers::Required("ShadowCaster")) | Bit(scenelayers::Required("OutlineObjects"));
    _defaultShadowHideLayer = scenelayers::Required("ShadowHide");
    _shadowHideMask = Bit(_defaultShadowHideLayer);
    _projector = gameObject().GetComponent<::Projector>();
    if (lightCamera) {
        Camera& camera = *lightCamera;
        camera.orthographic = true;
        camera.cullingMask = _shadowCasterMask | _shadowHideMask;
        camera.depth = -100.0f;
        camera.clearFlags = ClearFlags;
        camera.backgroundColor = Color(0, 0, 0, 0);
        camera.allowHDR = false;
        // Has to precede ChangeShadowQuality, which may turn it on again for the forward renderer.
        camera.allowMSAA = false;
        CameraPipelineData& data = CameraPipelineData::GetPipelineData(camera);
        data.set_requiresColorTexture(false);
        data.set_requiresDepthTexture(false);
    }
    ChangeShadowQuality();
    _simpleRoot = &New<SceneObject>("ShadowSimpleRoot")->transform();
}

void ShadowProjector::Start() {
    if (!m_isTest)
        return;
    const Ref<SceneObject> role = SceneObject::Find("Role");
    if (!role)
        return;
    Transform& parent = role->transform();
    // These children pass the same layer and name tests as other casters, so some may be left out.
    for (int child = 0; child < parent.childCount(); ++child)
        AddSkinRender(parent.GetChild(child));
}

// Brings back the texture that OnDisable released.
void ShadowProjector::OnEnable() {
    if (!_projector)
        _projector = gameObject().GetComponent<::Projector>();
    ChangeShadowState();
    RenderPipeline::beginFrameRendering += {this, &ShadowProjector::OnBeginFrame};
}

void ShadowProjector::OnDisable() {
    RenderPipeline::beginFrameRendering -= {this, &ShadowProjector::OnBeginFrame};
    ReleaseTexture();
}

void ShadowProjector::OnDestroy() {
    // Another projector may have woken since and taken Ins, which must then stay.
    if (Ins.get() == this)
        Ins = nullptr;
    // Comes before lightCamera is dropped, because the release detaches the texture through it.
    ReleaseTexture();
    lightCamera = nullptr;
    // The root of the blob shadows stands on its own in the scene: it goes with the projector that made it, so that
    // neither it nor the blobs under it outlive the projector.
    if (_simpleRoot)
        Object::Destroy(&_simpleRoot->gameObject());
    _simpleRoot = nullptr;
}

void ShadowProjector::OnBeginFrame(Ref<RenderContext> /*context*/, Array<Ref<Camera>> /*cameras*/) {
    ChangeShadowQuality();
    SimpleShadowOn();
    // Without casters the camera keeps its last fit. The matrix is still published below, as the
    // transform may have moved.
    if (_shadowCasterList.Count() > 0)
        UpdateProjectorCamera();
    UpdateProjectionMatrix();
}

void ShadowUtils::SetLightCamera(const Bounds& bounds, Camera& lightCamera, float scale) {
    Transform& light = lightCamera.transform();
    // Moved before worldToLocalMatrix is read. With the camera at the centre, the box in light
    // space is symmetric about the origin, so half its size serves on both sides.
    light.set_position(bounds.center);
    const Vector3 min = bounds.min();
    const Vector3 max = bounds.max();
    std::vector<Vector3>& corners = calBoundsPositions.items();
    corners.resize(8);
    corners[0] = {min.x, min.y, min.z};
    corners[1] = {max.x, min.y, min.z};
    corners[2] = {max.x, min.y, max.z};
    corners[3] = {min.x, min.y, max.z};
    corners[4] = {min.x, max.y, min.z};
    corners[5] = {max.x, max.y, min.z};
    corners[6] = {max.x, max.y, max.z};
    corners[7] = {min.x, max.y, max.z};
    calBounds = CalculateBounds(calBoundsPositions, light.worldToLocalMatrix());
    // An unrotated box of 4 by 2 by 6 with scale 1.5 becomes 6 by 3 by 9: aspect 2, orthographic
    // size 1.5, near -4.5 and far 4.5.
    calBounds.set_size(calBounds.size() * scale);
    const Vector3 size = calBounds.size();
    lightCamera.orthographic = true;
    // A flat box would give no aspect at all; the camera keeps its last.
    if (size.y > 0.0f)
        lightCamera.set_aspect(size.x / size.y);
    lightCamera.orthographicSize = size.y / 2.0f;
    lightCamera.nearClipPlane = -size.z / 2.0f;
    lightCamera.farClipPlane = size.z / 2.0f;
}

void ShadowUtils::SetLightCamera(Camera& mainCamera, Camera& lightCamera) {
    static std::vector<Vector4> vList;
    const float h = std::tan(mainCamera.fieldOfView * 3.14159265f / 360.0f);
    const float a = mainCamera.aspect();
    const float n = mainCamera.nearClipPlane;
    const float f = mainCamera.farClipPlane;
    // Near corners first, then far ones; the split at index 4 below relies on it. With a field of
    // view of 90 degrees, aspect 2 and near 1, h is 1 and the top right near corner is (2, 1, 1).
    std::array<Vector3, 8> corners = {Vector3(-a * h * n, h * n, n),  Vector3(a * h * n, h * n, n),
                                      Vector3(-a * h * n, -h * n, n), Vector3(a * h * n, -h * n, n),
                                      Vector3(-a * h * f, h * f, f),  Vector3(a * h * f, h * f, f),
                                      Vector3(-a * h * f, -h * f, f), Vector3(a * h * f, -h * f, f)};
    const Matrix4x4 toWorld = mainCamera.transform().localToWorldMatrix();
    Vector3 nearCentre = Vector3::zero;
    Vector3 farCentre = Vector3::zero;
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = toWorld.MultiplyPoint3x4(corners[i]);
        (i < 4 ? nearCentre : farCentre) += corners[i] * 0.25f;
    }
    Transform& light = lightCamera.transform();
    light.set_position((nearCentre + farCentre) * 0.5f);
    const Matrix4x4 toLight = light.worldToLocalMatrix();
    vList.clear();
    float largestX = 0.0f, largestY = 0.0f;
    float smallestZ = INFINITY, largestZ = -INFINITY;
    for (const Vector3& corner : corners) {
        const Vector3 local = toLight.MultiplyPoint3x4(corner);
        vList.push_back({local.x, local.y, local.z, 1.0f});
        // The largest distance to either side of the axis serves as half the view, so off-centre
        // corners are covered too.
        largestX = std::max(largestX, std::abs(local.x));
        largestY = std::max(largestY, std::abs(local.y));
        smallestZ = std::min(smallestZ, local.z);
        largestZ = std::max(largestZ, local.z);
    }
    // Slides the camera back until the nearest corner lies at depth 0. Depths from -30 to 40 move
    // it by 30 and make the far plane 70. Sliding along forward leaves the x and y extents valid.
    if (smallestZ < 0.0f) {
        light.set_position(light.position() - light.forward() * std::abs(smallestZ));
        largestZ -= smallestZ;
    }
    lightCamera.orthographic = true;
    if (largestY > 0.0f)
        lightCamera.set_aspect(largestX / largestY);
    lightCamera.orthographicSize = largestY;
    lightCamera.nearClipPlane = 0.0f;
    lightCamera.farClipPlane = std::abs(largestZ);
}

Bounds ShadowUtils::CalculateBounds(const Array<Vector3>& points, const Matrix4x4& matrix) {
    // Without points the infinite seeds below would survive, and adding them would give a centre
    // that is not a number.
    if (!points || points.items().empty())
        return Bounds(Vector3::zero, Vector3::zero);
    Vector3 min(INFINITY, INFINITY, INFINITY);
    Vector3 max(-INFINITY, -INFINITY, -INFINITY);
    for (const Vector3& point : points.items()) {
        const Vector3 moved = matrix.MultiplyPoint3x4(point);
        min = Vector3::Min(min, moved);
        max = Vector3::Max(max, moved);
    }
    return Bounds((min + max) * 0.5f, max - min);
}
