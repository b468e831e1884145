/*
 * Renders a scene object into a texture that a loader displays, by moving the object to the
 * camera's layer just for the length of each render. The constructor records the object's
 * transforms and adds a background object beside it. StartRenderTexture creates the texture,
 * registers RenderStep with the timers and renders once; EndRenderTexture undoes this, after which
 * it can be started again. SetBackground may be called at any time in between, since it only
 * changes the mesh and material that the next RenderStep draws.
 */
#include "host/ui/widgets/RenderImage.h"

#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextureRegion.h"
#include "engine/toolkit/Timers.h"
#include "host/resources/assets/AssetsLoader.h"

using namespace Toolkit;

RenderImage::RenderImage(Loader& loader, Camera& camera, Transform& root)
    : _camera(&camera), _root(&root), _gLoader(&loader) {
    // The texture size is fixed here, with fractions cut off (199.7 becomes 199); resizing the
    // loader later does not change it.
    _width = static_cast<int>(loader.width());
    _height = static_cast<int>(loader.height());
    camera.cullingMask = 1 << RenderLayer;
    // The object and everything below it, inactive ones too, so that each can be moved between the layers.
    std::vector<Ref<Transform>> pending{_root};
    while (!pending.empty()) {
        const Ref<Transform> node = pending.back();
        pending.pop_back();
        // The list is filled only here, so a child attached to the object later is not moved by
        // SetLayers and keeps its own layer.
        _transforms.push_back(node);
        for (int i = 0; i < node->childCount(); ++i)
            pending.emplace_back(&node->GetChild(i));
    }
    SetLayers(HiddenLayer);
    const Ref<SceneObject> background = New<SceneObject>("background");
    // The background becomes a sibling of the object, not a child, so it is not in `_transforms`
    // and RenderStep has to switch its layer separately.
    background->transform().SetParent(root.parent());
    _background = &background->transform();
    // Kept as a member so that EndRenderTexture removes the same delegate that StartRenderTexture
    // added.
    m_step = Delegate<void(Variant)>(this, &RenderImage::RenderStep);
}

void RenderImage::SetLayers(int layer) {
    for (const Ref<Transform>& node : _transforms)
        if (node)
            node->gameObject().set_layer(layer);
}

void RenderImage::StartRenderTexture() {
    const Ref<Loader> loader = _gLoader.Lock();
    if (!loader || !_camera || _width < 1 || _height < 1)
        return;
    // A second start without an end in between keeps the texture and the loader's region as they
    // are.
    if (!_renderTexture) {
        _renderTexture = New<RenderTexture>(_width, _height, 24);
        _renderTexture->set_antiAliasing(8);
        _renderTexture->filterMode = FilterMode::Bilinear;
        _renderTexture->set_useMipMap(false);
        loader->set_texture(New<TextureRegion>(*_renderTexture));
        loader->set_blendMode(BlendMode::Off);
    }
    Timers::AddUpdate(m_step);
    _camera->gameObject().SetActive(true);
    // It renders only when asked.
    _camera->set_enabled(false);
    // The first render happens at once, so the loader has a picture before the first timer update.
    RenderStep(Variant());
}

void RenderImage::RenderStep(Variant /*unused*/) {
    if (!_camera || !_renderTexture)
        return;
    SetLayers(RenderLayer);
    // The background's quad lies across whatever camera draws it, so only this one may see it.
    if (_background)
        _background->gameObject().set_layer(RenderLayer);
    // The active render texture is shared by everything that renders, so the previous one is
    // remembered here and put back after the render.
    const Ref<RenderTexture> previous = RenderTexture::active();
    _camera->targetTexture = _renderTexture;
    RenderTexture::set_active(_renderTexture);
    logging::Guarded([&] { RenderPipeline::Render(*_camera); });
    RenderTexture::set_active(previous);
    SetLayers(HiddenLayer);
    if (_background)
        _background->gameObject().set_layer(HiddenLayer);
}

namespace {

Rect GlobalRect(const Widget& widget) {
    const Vector2 a = widget.LocalToGlobal(Vector2::zero);
    const Vector2 b = widget.LocalToGlobal(widget.size());
    return Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
}

/// Where the image shows at a stage point; outside an image, the share of `frame` at the point.
Vector2 UvAt(const Ref<Picture>& image, Vector2 point, Rect frame) {
    if (image && image->texture())
        return image->texture()->UvAt(image->GlobalToLocal(point), image->size());
    // Stage y grows downwards and v upwards, hence the subtraction: a point a quarter of the way
    // down the frame gets v 0.75.
    return {(point.x - frame.x) / frame.width, 1.0f - (point.y - frame.y) / frame.height};
}

Ref<Texture> TextureOf(const Ref<Picture>& image) {
    return image && image->texture() ? image->texture()->nativeTexture : nullptr;
}

} // namespace

void RenderImage::SetBackground(const Ref<Picture>& image1, const Ref<Picture>& image2) {
    const Ref<Loader> loader = _gLoader.Lock();
    if (!loader || !_background || !_camera)
        return;
    const Ref<Picture> first = image1 && image1->IsAlive() ? image1 : nullptr;
    const Ref<Picture> second = image2 && image2->IsAlive() ? image2 : nullptr;
    const Rect frame = GlobalRect(*loader);
    const Rect area = first ? GlobalRect(*first) : frame;
    const float left = Mathf::Max(area.x, frame.x);
    const float top = Mathf::Max(area.y, frame.y);
    // An image that lies wholly outside the loader gives an empty quad, not a reversed one. With a
    // frame from 0 to 100 and an image from 120 to 150, left is 120 and right is raised from 100
    // to 120.
    const float right = Mathf::Max(left, Mathf::Min(area.xMax(), frame.xMax()));
    const float bottom = Mathf::Max(top, Mathf::Min(area.yMax(), frame.yMax()));
    const Vector2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Vector2> uvs2;
    for (const Vector2 corner : corners) {
        // Corners are mapped to the range -1 to 1 over the loader, with y turned upwards. For a
        // frame at x 100 with width 400, a corner at x 200 gives 0.25 * 2 - 1 = -0.5.
        positions.emplace_back(frame.width > 0 ? (corner.x - frame.x) / frame.width * 2 - 1 : 0.0f,
                               frame.height > 0 ? 1 - (corner.y - frame.y) / frame.height * 2 : 0.0f, 0.0f);
        uvs.push_back(UvAt(first, corner, frame));
        uvs2.push_back(UvAt(second, corner, frame));
    }
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->set_vertices(positions);
    mesh->set_uv(uvs);
    mesh->set_uv2(uvs2);
    mesh->set_colors32(std::vector<Color32>(4, Color32(255, 255, 255, 255)));
    mesh->set_triangles({0, 1, 2, 2, 3, 0});

    Transform& transform = *_background;
    const Vector3 at = transform.position();
    transform.set_position({at.x, at.y, _camera->farClipPlane});
    SceneObject& object = transform.gameObject();
    object.set_layer(HiddenLayer);
    Ref<MeshFilter> filter = object.GetComponent<MeshFilter>();
    if (!filter)
        filter = object.AddComponent<MeshFilter>();
    filter->sharedMesh = mesh;
    Ref<MeshRenderer> renderer = object.GetComponent<MeshRenderer>();
    if (!renderer)
        renderer = object.AddComponent<MeshRenderer>();
    renderer->shadowCastingMode = ShadowCastingMode::Off;
    renderer->receiveShadows = false;
    // The toolkit's own copy, as the UI host looks shaders up; a bundle's when it has none.
    Ref<Shader> shader = Shader::Find("Morvane/ToolkitFullScreenImage");
    if (!shader)
        if (const Ref<Tessik::Asset> handle = Tessik::AssetsLoader::Load(shaderPath, TypeOf<Shader>(), false))
            shader = Cast<Shader>(handle->asset);
    // The mesh has been replaced by now, but without a shader the renderer keeps whatever material
    // it had.
    if (!shader)
        return;
    const Ref<Material> material = New<Material>(*shader);
    if (const Ref<Texture> texture = TextureOf(first))
        material->SetTexture("_MainTex", texture);
    if (const Ref<Texture> texture = TextureOf(second))
        material->SetTexture("_Tex2", texture);
    renderer->set_sharedMaterial(material);
}

void RenderImage::SetBackGroundWithGobject(const Ref<Widget>& obj1, const Ref<Widget>& obj2) {
    SetBackground(Cast<Picture>(obj1), Cast<Picture>(obj2));
}

void RenderImage::EndRenderTexture() {
    // The step goes first so that no later update renders, and the loader lets go of the texture
    // before it is destroyed.
    Timers::Remove(m_step);
    if (const Ref<Loader> loader = _gLoader.Lock())
        loader->set_texture(nullptr);
    if (_renderTexture)
        Object::Destroy(_renderTexture);
    _renderTexture = nullptr;
    if (_camera)
        _camera->targetTexture = nullptr;
}
