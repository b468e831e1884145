/*
 * Changes how graphics and shapes look, through corner gradients, custom shaders, and polygon or
 * outline meshes. The gradient setters all end in SetGradientColors, which calls the graphic's
 * setter only when a corner differs or no array of four exists yet. The polygon methods build a
 * new mesh object on each call, hand it to the shape and then invalidate the shape's mesh.
 */
#include "host/ui/extensions/UiExtension.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "host/ui/manager/UIManager.h"
#include "host/ui/widgets/CenterAAPolygonMesh.h"

using namespace Toolkit;

// The corners run left-bottom, left-top, right-top, right-bottom, and callers must keep to this
// order.
void UiExtension::SetGradientColors(Graphic& gear, Color lbColor, Color ltColor, Color rtColor, Color rbColor) {
    const Color wanted[] = {lbColor, ltColor, rtColor, rbColor};
    const Array<Color> current = gear.gradientColors();
    // An array that already has four entries is edited and passed back through the setter; a
    // missing one, or one of another length, is replaced by a new array.
    if (current && current.Count() == 4) {
        bool changed = false;
        for (int i = 0; i < 4; ++i)
            if (!(current[i] == wanted[i])) {
                current[i] = wanted[i];
                changed = true;
            }
        if (changed)
            gear.set_gradientColors(current);
        return;
    }
    gear.set_gradientColors(Array<Color>({lbColor, ltColor, rtColor, rbColor}));
}

void UiExtension::SetGradientLR_RGBA(Graphic& obj, float lr, float lg, float lb, float la, float rr, float rg, float rb,
                                     float ra) {
    const Color left(lr, lg, lb, la);
    const Color right(rr, rg, rb, ra);
    // Slots 0 and 1 are the left corners, 2 and 3 the right ones.
    SetGradientColors(obj, left, left, right, right);
}

void UiExtension::SetGradientTB_RGBA(Graphic& obj, float tr, float tg, float tb, float ta, float br, float bg, float bb,
                                     float ba) {
    const Color top(tr, tg, tb, ta);
    const Color bottom(br, bg, bb, ba);
    // Top fills the middle two slots, since left-top and right-top are neighbours in the corner
    // order.
    SetGradientColors(obj, bottom, top, top, bottom);
}

void UiExtension::SetGradient_RGBA(Graphic& obj, float lbr, float lbg, float lbb, float lba, float ltr, float ltg,
                                   float ltb, float lta, float rtr, float rtg, float rtb, float rta, float rbr,
                                   float rbg, float rbb, float rba) {
    SetGradientColors(obj, Color(lbr, lbg, lbb, lba), Color(ltr, ltg, ltb, lta), Color(rtr, rtg, rtb, rta),
                      Color(rbr, rbg, rbb, rba));
}

void UiExtension::ResetGradientColors(Graphic& obj) {
    SetGradientColors(obj, Color::white, Color::white, Color::white, Color::white);
}

// Null is not a sign of failure when setMat is false: the path then goes straight to the graphic
// and no material is made. With setMat true, null means that the path was empty or no shader was
// found, and the graphic keeps its material.
Ref<Material> UiExtension::SetCustomShader(Graphic& gObject, const std::string& shaderPath, bool setMat) {
    if (shaderPath.empty())
        return nullptr;
    if (!setMat) {
        gObject.set_shader(shaderPath);
        return nullptr;
    }
    const Ref<Shader> shader = UIManager::GetUIShader(shaderPath);
    if (!shader)
        return nullptr;
    const Ref<Material> material = New<Material>(*shader);
    material->set_name(shader->name());
    gObject.set_material(material);
    return material;
}

void UiExtension::DrawCenterAAPolygon(Shape& graph, const std::vector<Vector2>& points, Color fillColor) {
    const Ref<CenterAAPolygonMesh> mesh = New<CenterAAPolygonMesh>();
    // The colour goes into the mesh data as well as onto the shape below.
    mesh->SetData(points, Color32(fillColor));
    graph.set_meshBuilder(mesh);
    graph.set_color(fillColor);
    graph.InvalidateMesh();
}

void UiExtension::DrawCenterAAPolygon(Shape& graph, float width, float height, const std::vector<Vector2>& points,
                                      Color fillColor) {
    graph.SetSize(width, height);
    DrawCenterAAPolygon(graph, points, fillColor);
}

void UiExtension::DrawCenterAAPolygonLine(Shape& graph, const std::vector<Vector2>& points, float lineSize,
                                          Color fillColor) {
    const Ref<CenterAAPolygonLineMesh> mesh = New<CenterAAPolygonLineMesh>();
    mesh->SetData(points, lineSize, Color32(fillColor));
    graph.set_meshBuilder(mesh);
    graph.set_color(fillColor);
    graph.InvalidateMesh();
}

void UiExtension::DrawCenterAAPolygonLine(Shape& graph, float width, float height, const std::vector<Vector2>& points,
                                          float lineSize, Color fillColor) {
    graph.SetSize(width, height);
    DrawCenterAAPolygonLine(graph, points, lineSize, fillColor);
}
