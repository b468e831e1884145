/*
 * Implements several independent widget helpers: layout settings, polygon meshes, scroll effects
 * for lists, a collector of named transitions, a floating text that follows a scene object, and a
 * scene object rendered into a loader. The scroll effects need Init, then CheckOnUpdateCallback to
 * follow the scrolling, and Reset to stop. The transition collector walks a component tree once,
 * picks up list items as their pool initialises them, and then plays what it gathered. The
 * floating text runs a move and a fade together and reports when the later one ends. The rendered
 * object is drawn repeatedly between StartRenderTexture and EndRenderTexture.
 */
#include "host/ui/widgets/UIWidgets.h"

#include <cmath>

#include "core/Error.h"
#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Random.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScrollPane.h"
#include "engine/toolkit/TextureRegion.h"
#include "engine/toolkit/Timers.h"
#include "host/resources/assets/AssetsLoader.h"
#include "lua/LuaReference.h"

using namespace Toolkit;

Vector2 LayoutComponent::spacing() const {
    return m_spacing;
}

void LayoutComponent::set_spacing(Vector2 value) {
    // The comparison keeps a script that assigns the same value repeatedly from invalidating the
    // bounds each time; the other setters of this class follow the same pattern.
    if (value != m_spacing) {
        m_spacing = value;
        InvalidateBounds();
    }
}

bool LayoutComponent::allowLastOutRange() const {
    return m_allowLastOutRange;
}

void LayoutComponent::set_allowLastOutRange(bool value) {
    if (value != m_allowLastOutRange) {
        m_allowLastOutRange = value;
        InvalidateBounds();
    }
}

LayoutType LayoutComponent::HorizontalLayout() const {
    return m_horizontal;
}

void LayoutComponent::set_HorizontalLayout(LayoutType value) {
    if (value != m_horizontal) {
        m_horizontal = value;
        InvalidateBounds();
    }
}

LayoutType LayoutComponent::VerticalLayout() const {
    return m_vertical;
}

void LayoutComponent::set_VerticalLayout(LayoutType value) {
    if (value != m_vertical) {
        m_vertical = value;
        InvalidateBounds();
    }
}

// Virtual, so a subclass can work the answer out instead of reading the field.
bool LayoutComponentItem::IsIgnoreLayout() {
    return isIgnoreLayout;
}

namespace {

// Logged by both SetData methods when they get fewer than three points; the outline set before
// then stays in use.
constexpr const char* kTooFewPoints = "多边形点错误，最低3边";

Vector2 Unit(Vector2 value) {
    const float length = std::sqrt(value.x * value.x + value.y * value.y);
    // A zero vector, as two equal neighbouring points give, comes back as zero instead of being
    // divided by its length.
    return length > 0 ? value / length : Vector2::zero;
}

/// Even-odd over the outline.
bool InsidePolygon(const std::vector<Vector2>& points, Rect contentRect, Vector2 point) {
    // The size test also matters for the loop below, where `points.size() - 1` would wrap around
    // for an empty outline.
    if (!contentRect.Contains(point) || points.size() < 3)
        return false;
    bool inside = false;
    // `j` trails `i` by one and starts at the last point, so the edge that closes the outline is
    // tested too.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        // An edge counts only when one end is strictly below the point's y value and the other is
        // at or above it. A vertex exactly level with the point is therefore not counted twice,
        // and a level edge is never taken, so the division by `b.y - a.y` cannot be by zero.
        // Crossings to the left of the point toggle the result: in a square from 0 to 10, the
        // point (5, 5) has one, at x 0, and is inside.
        if (((a.y < point.y && b.y >= point.y) || (b.y < point.y && a.y >= point.y)) &&
            (a.x <= point.x || b.x <= point.x))
            if (a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x) < point.x)
                inside = !inside;
    }
    return inside;
}

} // namespace

// Only stores the outline and colour; the triangles are made when OnPopulateMesh runs. Without a
// colour, the vertex buffer's own is used at that time.
void CenterAAPolygonMesh::SetData(const std::vector<Vector2>& points, const std::optional<Color32>& color) {
    if (points.size() < 3) {
        logging::Error(kTooFewPoints);
        return;
    }
    sidePoints = List<Vector2>(points);
    fillColor = color;
}

void CenterAAPolygonMesh::OnPopulateMesh(VertexBuffer& vertexBuffer) {
    if (!sidePoints || sidePoints.Count() < 3)
        return;
    const std::vector<Vector2>& points = sidePoints.items();
    const Color32 color = fillColor.value_or(vertexBuffer.vertexColor);
    // The centre is the average of the outline's points, and the shape is a fan of triangles
    // around it. This suits convex outlines, and others whose edges can all be seen from that
    // average point.
    Vector2 centre;
    for (const Vector2 point : points)
        centre = centre + point;
    centre = centre / static_cast<float>(points.size());
    const int first = vertexBuffer.vertexCount();
    // The first texture coordinate is 0 at the centre and 1 on the outline, so it tells a shader
    // how close a pixel is to the edge.
    vertexBuffer.AddVertex(centre, {0, 0}, color);
    for (const Vector2 point : points)
        vertexBuffer.AddVertex(point, {1, 0}, color);
    const int count = static_cast<int>(points.size());
    // Indices start from `first` because the buffer may already hold vertices. The remainder
    // closes the fan: with three points and `first` 0, the triangles are (0, 1, 2), (0, 2, 3) and
    // (0, 3, 1).
    for (int i = 0; i < count; ++i)
        vertexBuffer.AddTriangle(first, first + 1 + i, first + 1 + (i + 1) % count);
}

bool CenterAAPolygonMesh::HitTest(Rect contentRect, Vector2 point) {
    return sidePoints && InsidePolygon(sidePoints.items(), contentRect, point);
}

// Moves each edge sideways by `expand` by shifting the corners along their bisectors. The order of
// the points decides the direction: for (0, 0), (10, 0), (10, 10), (0, 10) a positive value
// enlarges the shape, and for the reverse order it shrinks it. Fewer than three points come back
// unchanged.
std::vector<Vector2> CenterAAPolygonMesh::Expand(const std::vector<Vector2>& polygon, float expand) {
    // Results go into a copy, because each corner is worked out from its neighbours' original
    // positions, not from ones already moved.
    std::vector<Vector2> result = polygon;
    const size_t count = polygon.size();
    if (count < 3)
        return result;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 p = polygon[i];
        // `count` is added before subtracting so that the unsigned index does not wrap at the
        // first point.
        const Vector2 a = Unit(polygon[(i + count - 1) % count] - p);
        const Vector2 b = Unit(polygon[(i + 1) % count] - p);
        // This is the sine of half the corner's angle, from the cosine that the dot product gives.
        // The maximum stops rounding from putting a slightly negative number under the root.
        const float h = std::sqrt(Mathf::Max(0.0f, (1.0f - Vector2::Dot(a, b)) / 2));
        // Where the outline folds back on itself there is no corner to move along: the vertex stays.
        if (h < 1e-5f)
            continue;
        const Vector2 sum = a + b;
        if (GetLength(sum.x, sum.y) > 0.00001f) {
            // Dividing by the sine makes the edges, not the corner, move by `expand`. For a right
            // angle `h` is about 0.707, so with `expand` 1 the corner moves about 1.414; in the
            // square above, (0, 0) goes to (-1, -1).
            float d = -expand / h;
            // The sign follows the turn at this corner, so an inward notch moves its edges to the
            // same side as the outer corners do.
            if (Vector2::SignedAngle(a, b) > 0)
                d = -d;
            result[i] = p + Unit(sum) * d;
        } else {
            // A straight run: across the edge, to the side that the corners move to in the same outline.
            const Vector2 across(-b.y, b.x);
            result[i] = p - across * expand;
        }
    }
    return result;
}

float CenterAAPolygonMesh::GetLength(float x, float y) {
    return std::sqrt(x * x + y * y);
}

void CenterAAPolygonLineMesh::SetData(const std::vector<Vector2>& points, float size,
                                      const std::optional<Color32>& color) {
    if (points.size() < 3) {
        logging::Error(kTooFewPoints);
        return;
    }
    sidePointList = List<Vector2>(points);
    // The second outline is the first moved by the line's width. With size 1, the corner (0, 0) of
    // a square listed as (0, 0), (10, 0), (10, 10), (0, 10) gives (1, 1); listing the points the
    // other way round puts this outline on the outer side.
    insidePointList = List<Vector2>(CenterAAPolygonMesh::Expand(points, -size));
    lineSize = size;
    fillColor = color;
}

void CenterAAPolygonLineMesh::OnPopulateMesh(VertexBuffer& vertexBuffer) {
    // The two outlines are read with the same index below, so they must have equal lengths.
    if (!sidePointList || !insidePointList || sidePointList.Count() < 3 ||
        insidePointList.Count() != sidePointList.Count())
        return;
    const std::vector<Vector2>& outer = sidePointList.items();
    const std::vector<Vector2>& inner = insidePointList.items();
    const Color32 color = fillColor.value_or(vertexBuffer.vertexColor);
    const int first = vertexBuffer.vertexCount();
    const int count = static_cast<int>(outer.size());
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        // Each point gives three vertices in a row: on the given outline, halfway and on the
        // shifted outline. The first texture coordinate is 1 on both borders of the line and 0
        // along its middle.
        vertexBuffer.AddVertex(outer[index], {1, 0}, color);
        vertexBuffer.AddVertex((outer[index] + inner[index]) / 2.0f, {0, 0}, color);
        vertexBuffer.AddVertex(inner[index], {1, 0}, color);
    }
    for (int i = 0; i < count; ++i) {
        // Each side of the outline becomes two strips of two triangles, outline to middle and
        // middle to shifted outline. Four points give 12 vertices and 16 triangles, and for the
        // last side `k` is 9 and `next` goes back to 0, both counted from `first`.
        const int k = first + 3 * i;
        const int next = first + 3 * ((i + 1) % count);
        vertexBuffer.AddTriangle(k, next, next + 1);
        vertexBuffer.AddTriangle(k + 1, k, next + 1);
        vertexBuffer.AddTriangle(k + 1, next + 1, next + 2);
        vertexBuffer.AddTriangle(k + 2, k + 1, next + 2);
    }
}

// Tests the whole area within the given outline, so a point in the space that the line encloses is
// a hit as well.
bool CenterAAPolygonLineMesh::HitTest(Rect contentRect, Vector2 point) {
    return sidePointList && InsidePolygon(sidePointList.items(), contentRect, point);
}

namespace {

/// Where the list's view begins along its axis, and how long it is.
std::pair<float, float> ViewOf(ListView& list, bool horizontal, bool realPosition) {
    const Ref<ScrollPane> pane = list.scrollPane();
    float start = 0.0f;
    // The content moves backwards as the view moves forwards, hence the minus: content at -120
    // means that the view begins at 120. A list without a scroll pane has no pane position, so it
    // uses the content position in either mode.
    if (realPosition || !pane)
        start = -(horizontal ? list.contentPosition().x : list.contentPosition().y);
    else
        start = horizontal ? pane->posX() : pane->posY();
    return {start, horizontal ? list.viewWidth() : list.viewHeight()};
}

// Ties an effect's OnUpdate to its list's scrolling. The flag belongs to the effect and makes a
// second call do nothing; it stays false when the list has no scroll pane, so the call can be
// repeated once there is one.
template <class Effect>
void Hook(Effect& effect, bool& hooked) {
    if (!effect.gList || hooked)
        return;
    const Ref<ScrollPane> pane = effect.gList->scrollPane();
    if (!pane)
        return;
    hooked = true;
    pane->onScroll().AddAction({&effect, &Effect::OnUpdate});
    // Applied once straight away, so the items are in place before the first scroll event.
    effect.OnUpdate();
}

// Finds the pane through the effect's current list, so Reset has to come before Init gives the
// effect another list.
template <class Effect>
void Unhook(Effect& effect, bool& hooked) {
    if (!hooked || !effect.gList)
        return;
    hooked = false;
    if (const Ref<ScrollPane> pane = effect.gList->scrollPane())
        pane->onScroll().RemoveAction({&effect, &Effect::OnUpdate});
}

} // namespace

void OffsetListData::Init(ListView& list, float start, float end, EaseType ease) {
    // The layout is checked before anything is stored, so a call that throws leaves the earlier
    // settings intact.
    if (list.layout() != ListLayout::SingleColumn && list.layout() != ListLayout::SingleRow)
        throw ArgumentError("不支持单行、单列以外的列表");
    gList = &list;
    startOffset = start;
    endOffset = end;
    offsetEase = ease;
    _isHorizontal = list.layout() == ListLayout::SingleRow;
}

bool OffsetListData::isRealPos() const {
    return m_isRealPos;
}

// Takes effect at once; before Init there is no list, and OnUpdate simply returns.
void OffsetListData::set_isRealPos(bool value) {
    if (value == m_isRealPos)
        return;
    m_isRealPos = value;
    OnUpdate();
}

void OffsetListData::CheckOnUpdateCallback() {
    Hook(*this, m_hooked);
}

void OffsetListData::Reset() {
    Unhook(*this, m_hooked);
}

void OffsetListData::OnUpdate() {
    if (!gList)
        return;
    const auto [start, length] = ViewOf(*gList, _isHorizontal, m_isRealPos);
    // A view without length has no share to work out, and the division below needs a positive
    // number.
    if (length <= 0)
        return;
    // Walks a copy of the child list, so a change to the list while items are being moved does not
    // disturb the loop.
    for (const Ref<Widget>& child : std::vector(gList->childList())) {
        const float main = _isHorizontal ? child->x() : child->y();
        const float share = Tweens::Evaluate(offsetEase, (main - start) / length, 1.0f, overshootOrAmplitude, period);
        // With offsets 20 and 60, linear easing and an item halfway along the view, the share is
        // 0.5 and the item goes to 40 on the other axis.
        const float cross = startOffset + (endOffset - startOffset) * share;
        if (_isHorizontal)
            child->set_y(cross);
        else
            child->set_x(cross);
    }
}

// Accepts any layout; OnUpdate asks the list for its direction on each run, so a later change of
// layout is followed.
void ArchScaleListData::Init(ListView& list, float edge, float middle, ArchScaleType type, EaseType ease) {
    gList = &list;
    edgeScale = edge;
    middleScale = middle;
    archScaleType = type;
    scaleEase = ease;
}

bool ArchScaleListData::isRealPos() const {
    return m_isRealPos;
}

void ArchScaleListData::set_isRealPos(bool value) {
    if (value == m_isRealPos)
        return;
    m_isRealPos = value;
    OnUpdate();
}

void ArchScaleListData::CheckOnUpdateCallback() {
    Hook(*this, m_hooked);
}

void ArchScaleListData::Reset() {
    Unhook(*this, m_hooked);
}

void ArchScaleListData::OnUpdate() {
    if (!gList)
        return;
    const bool horizontal = gList->layout() == ListLayout::SingleRow || gList->layout() == ListLayout::FlowHorizontal;
    const auto [start, length] = ViewOf(*gList, horizontal, m_isRealPos);
    const float middle = start + length / 2;
    for (const Ref<Widget>& child : std::vector(gList->childList())) {
        const float size = horizontal ? child->width() : child->height();
        const float centre = (horizontal ? child->x() : child->y()) + size / 2;
        const float distance = std::fabs(middle - centre);
        // The edge scale also covers the cases in which no share can be worked out, namely an item
        // without size or a view without length.
        float scale = edgeScale;
        // Only items whose centre is within their own size of the view's centre are scaled here;
        // the rest keep the edge scale. With edge 1, middle 1.5, linear easing, size 100 and
        // distance 50, the scale is 1.5 - 0.5 * 0.5 = 1.25.
        if (archScaleType == ArchScaleType::Middle) {
            if (distance <= size && size > 0)
                scale = middleScale + (edgeScale - middleScale) * Tweens::Evaluate(scaleEase, distance / size, 1.0f,
                                                                                   overshootOrAmplitude, period);
        } else if (middle - start > 0) {
            // Here the distance is measured against half the view, so the scale changes over its
            // whole length. In a view of 400, an item 100 from the centre has a share of 0.5.
            scale = middleScale + (edgeScale - middleScale) * Tweens::Evaluate(scaleEase, distance / (middle - start),
                                                                               1.0f, overshootOrAmplitude, period);
        }
        child->SetScale(scale, scale);
    }
}

namespace {

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // Ignores letter case byte by byte. The casts are needed because std::tolower is undefined for
    // negative values, which a plain char may hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/// A child whose script table says that it plays its own animations.
bool OwnsItsAnimations(const Panel& panel) {
    // A panel without a script table counts as not owning its animations, and its transitions are
    // gathered with the rest.
    const Ref<LuaTable> table = Cast<LuaTable>(Ref<RefCounted>(panel.peerTable.object()));
    return table && table->Get(Variant(ComponentAnimHandler::animOwnerKey), valueTypeOf<bool>).ToBool();
}

// Adds the matching transitions of the component and the panels below it. The list is created at
// the first match, so a null list stays null when nothing matches, and `duration` is only ever
// raised.
void Gather(Panel& component, const std::string& name, List<Ref<Transition>>& list, float& duration) {
    if (const List<Ref<Transition>> transitions = component.transitions())
        for (const Ref<Transition>& transition : transitions.items())
            if (SameName(transition->name, name)) {
                if (!list)
                    list = List<Ref<Transition>>();
                list.Add(transition);
                duration = Mathf::Max(duration, transition->totalDuration());
            }
    // A child that plays its own animations is left out together with everything below it.
    for (const Ref<Widget>& child : std::vector(component.childList()))
        if (auto* panel = dynamic_cast<Panel*>(child.get()); panel && !OwnsItsAnimations(*panel))
            Gather(*panel, name, list, duration);
}

} // namespace

Ref<ComponentAnimHandler> ComponentAnimHandler::GetTotalAnimationInOutLoop(Panel& componentRoot) {
    const Ref<ComponentAnimHandler> handler = New<ComponentAnimHandler>();
    const Ref<Panel> parent = componentRoot.parent();
    // The root may itself be a list item, and then its entry animation must not start by itself
    // either.
    handler->Collect(componentRoot, static_cast<bool>(Cast<ListView>(parent)));
    return handler;
}

void ComponentAnimHandler::Collect(Panel& component, bool insideList) {
    auto* list = dynamic_cast<ListView*>(&component);
    if (list) {
        const Delegate<void(Widget&)> init(this, &ComponentAnimHandler::OnSubListItemInit);
        // Removing before adding leaves the callback registered once, however often the same list
        // is collected. Through it, items initialised later bring in their transitions too.
        list->itemPool().initCallback -= init;
        list->itemPool().initCallback += init;
    }
    if (const List<Ref<Transition>> transitions = component.transitions())
        for (const Ref<Transition>& transition : transitions.items()) {
            const auto add = [&](List<Ref<Transition>>& into, float& duration) {
                if (!into)
                    into = List<Ref<Transition>>();
                into.Add(transition);
                // The transitions of a group are played together, so the longest one counts: 0.3
                // and 0.5 seconds give 0.5.
                duration = Mathf::Max(duration, transition->totalDuration());
            };
            if (SameName(transition->name, animInName)) {
                add(animInList, animInDuration);
                // Inside a list PlayAnimationsIn decides when items appear, so automatic play is
                // switched off. The delay is passed on unchanged because PlayAnimations reads it
                // as the step between items.
                if (insideList && transition->autoPlay)
                    transition->SetAutoPlay(false, transition->autoPlayTimes, transition->autoPlayDelay);
            } else if (SameName(transition->name, animOutName)) {
                add(animOutList, animOutDuration);
            } else if (SameName(transition->name, animLoopName)) {
                add(animLoopList, animLoopDuration);
            }
        }
    // Only the direct children of a list count as inside it; panels further down are collected
    // with false unless they sit in a list of their own.
    for (const Ref<Widget>& child : std::vector(component.childList()))
        if (auto* panel = dynamic_cast<Panel*>(child.get()); panel && !OwnsItsAnimations(*panel))
            Collect(*panel, list != nullptr);
}

void ComponentAnimHandler::OnSubListItemInit(Widget& item) {
    if (auto* panel = dynamic_cast<Panel*>(&item))
        Collect(*panel, true);
}

// Returns false with a duration of 0 when there is nothing to play, so the caller need not wait.
// The duration given out is that of the longest transition; delays that PlayAnimations adds for
// list items come on top.
bool ComponentAnimHandler::PlayAnimationsIn(Out<float> duration) {
    duration = 0.0f;
    if (!animInList || animInDuration <= 0)
        return false;
    duration = animInDuration;
    PlayAnimations(animInList, 1, 0.0f, false, true);
    return true;
}

bool ComponentAnimHandler::PlayAnimationsOut(Out<float> duration) {
    duration = 0.0f;
    if (!animOutList || animOutDuration <= 0)
        return false;
    duration = animOutDuration;
    PlayAnimations(animOutList, 1, 0.0f, false, false);
    return true;
}

// The duration is the length of one round, while the count of -1 asks for repeated play instead of
// a single run.
bool ComponentAnimHandler::PlayAnimationsLoop(Out<float> duration) {
    duration = 0.0f;
    if (!animLoopList || animLoopDuration <= 0)
        return false;
    duration = animLoopDuration;
    PlayAnimations(animLoopList, -1, 0.0f, false, false);
    return true;
}

void ComponentAnimHandler::PlayAnimations(const List<Ref<Transition>>& transitions, int times, float delay,
                                          bool playInvisible, bool animInListDelay) {
    if (!transitions)
        return;
    // Works on a copy, so the collected list can change while the transitions are being started.
    for (const Ref<Transition>& transition : std::vector(transitions.items())) {
        const Ref<Panel> owner = transition->owner();
        if (!owner)
            continue;
        const Ref<ListView> list = Cast<ListView>(owner->parent());
        // Unless invisible ones are asked for, hidden owners are skipped, and so are list items
        // that are not on the stage.
        if (!playInvisible && (!owner->visibleInHierarchy() || (list && !owner->onStage())))
            continue;
        const int childIndex = list ? list->GetChildIndex(*owner) : -1;
        if (list && transition->autoPlayDelay > 0 && childIndex >= 0) {
            // The wait grows with the item's index in the list's data, which need not equal its
            // index among the children. With a step of 0.1, a list delay of 0.2, no general delay
            // and item 3, play begins after 0.5.
            const int k = Mathf::Max(0, list->ChildIndexToItemIndex(childIndex));
            const float extra = animInListDelay ? GetListAnimInDelay(*list) : 0.0f;
            // Starting and stopping without completion or callbacks gives the owner its opening
            // look right away, so it does not show its finished look while the delay runs.
            transition->Play(1, 0.0f);
            transition->Stop(false, false);
            transition->Play(times, extra + delay + transition->autoPlayDelay * static_cast<float>(k));
            continue;
        }
        // The same preparation is needed only when there is a wait; without one, Play begins
        // immediately.
        if (delay > 0) {
            transition->Play(1, 0.0f);
            transition->Stop(false, false);
        }
        transition->Play(times, delay);
    }
}

void ComponentAnimHandler::StopAnimations(const List<Ref<Transition>>& transitions, bool setToComplete,
                                          bool processCallback) {
    if (transitions)
        for (const Ref<Transition>& transition : std::vector(transitions.items()))
            transition->Stop(setToComplete, processCallback);
}

// Adds to the list and duration that the caller passes in and does not reset them, so results from
// several roots can be combined.
void ComponentAnimHandler::FindTransitions(Panel& componentRoot, const std::string& name,
                                           InOut<List<Ref<Transition>>> list, InOut<float> duration) {
    Gather(componentRoot, name, list, duration);
}

float ComponentAnimHandler::GetListAnimInDelay(ListView& list) {
    // Entries are matched through weak references. One whose list is gone locks to null and
    // matches nothing, even if a new list has the same address.
    for (const auto& [cached, delay] : listAniDelayMap)
        if (cached.Lock().get() == &list)
            return delay;
    float delay = 0.0f;
    if (const Ref<Panel> parent = list.parent())
        if (const Ref<Transition> marker = parent->GetTransition(listAniInDelayName + list.name());
            marker && marker->autoPlayDelay > 0)
            delay = marker->autoPlayDelay;
    // A delay of 0 is remembered too, so the parent is asked once per list and a later change to
    // that transition goes unnoticed.
    listAniDelayMap.emplace_back(&list, delay);
    return delay;
}

EmitComponent::EmitComponent() {
    set_touchable(false);
    symbolLoader = Loader::Create();
    // Both parts size themselves to their content, which Layout relies on when it measures them.
    symbolLoader->set_autoSize(true);
    numberText = New<TextField>();
    numberText->set_autoSize(AutoSize::Both);
    numberText->set_color(Color::white);
    AddChild(*symbolLoader);
    AddChild(*numberText);
    // The icon stays left of the text, and level with its middle.
    symbolLoader->AddRelation(*numberText, Relation::RightToLeft);
    symbolLoader->AddRelation(*numberText, Relation::MiddleToMiddle);
}

bool EmitComponent::ignoreTimescale() const {
    return m_ignoreTimescale;
}

void EmitComponent::set_ignoreTimescale(bool value) {
    if (value == m_ignoreTimescale)
        return;
    m_ignoreTimescale = value;
    // Tweens already running are updated here; later ones take the value in StartTweens.
    if (moveTweener)
        moveTweener->SetIgnoreEngineTimeScale(value);
    if (fadeTweener)
        fadeTweener->SetIgnoreEngineTimeScale(value);
}

void EmitComponent::DoActiveSingleSymbol(Transform& target) {
    // The owner comes first because UpdatePosition does nothing without one, and Layout comes
    // before UpdatePosition, which needs the finished size.
    owner = &target;
    symbolLoader->set_url(symbolUrl);
    symbolLoader->set_visible(true);
    numberText->set_text("");
    numberText->set_visible(false);
    Layout();
    UpdatePosition(Vector2::zero);
    StartTweens();
}

void EmitComponent::DoActiveString(Transform& target, const std::string& text, int fontSize) {
    owner = &target;
    numberText->set_visible(true);
    numberText->set_fontSize(fontSize);
    numberText->set_font(textFont);
    numberText->set_text(text);
    symbolLoader->set_url(symbolUrl);
    // Without an address for the icon it is hidden, so Layout gives it no width and the text
    // starts at 0.
    symbolLoader->set_visible(!symbolUrl.empty());
    Layout();
    UpdatePosition(Vector2::zero);
    StartTweens();
}

void EmitComponent::DoActiveNumber(Transform& target, int64_t baseNumber, int64_t additionNumber, int fontSize) {
    const std::string base = std::to_string(baseNumber);
    const std::string addition = std::to_string(additionNumber);
    std::string text;
    // A plus sign marks base numbers from 1 upwards, and the addition appears only when it is not
    // 0: 5 and 3 give "+5(3)", 5 and 0 give "+5", and -5 and -2 give "-5(-2)".
    if (baseNumber >= 1)
        text = additionNumber != 0 ? "+" + base + "(" + addition + ")" : "+" + base;
    else
        text = additionNumber != 0 ? base + "(" + addition + ")" : base;
    DoActiveString(target, text, fontSize);
}

void EmitComponent::SetTextColor(Color color) {
    numberText->set_color(color);
}

void EmitComponent::SetTextColor(float r, float g, float b, float a) {
    numberText->set_color({r, g, b, a});
}

float EmitComponent::Snap(float value) const {
    // In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2 and 3.5
    // becomes 4.
    return snapping ? std::nearbyint(value) : value;
}

void EmitComponent::Layout() {
    const Vector2 symbol = symbolLoader->visible() ? symbolLoader->size() : Vector2::zero;
    const float textWidth = numberText->visible() ? numberText->width() : 0.0f;
    const float textHeight = numberText->visible() ? numberText->height() : 0.0f;
    SetSize(symbol.x + textWidth, Mathf::Max(symbol.y, textHeight));
    // The spacing applies only beside an icon that has width. With an icon of 32 by 32, spacing 4
    // and a text 20 high, the text goes to (36, 6).
    numberText->SetXY(std::round(symbol.x > 0 ? symbol.x + symbolSpacing : 0.0f),
                      std::round((height() - textHeight) / 2));
}

void EmitComponent::UpdatePosition(Vector2 offset) {
    if (!camera || !owner)
        return;
    const Vector3 world = owner->position() + offset3DPosition;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Ref<Panel> layout = layoutParent ? layoutParent : Ref<Panel>(&Root::inst());
    // Screen y counts from the bottom and stage y from the top, so a point at 880 in a camera 1080
    // pixels high is at 200 on the stage.
    const Vector2 local = layout->GlobalToLocal({screen.x, static_cast<float>(camera->pixelHeight()) - screen.y});
    // The component is centred above the point, with its lower edge on it.
    SetXY(Snap(offset.x + local.x - actualWidth() / 2), Snap(offset.y + local.y - actualHeight()));
}

void EmitComponent::UpdateTextPos(Vector2 offset) {
    // Repeats the resting place that Layout gives the text, so an offset of zero leaves it where
    // it was, apart from rounding. The icon follows through the relations set in the constructor.
    const float base =
        symbolLoader->visible() && symbolLoader->width() > 0 ? symbolLoader->width() + symbolSpacing : 0.0f;
    numberText->SetXY(Snap(base + offset.x), Snap((height() - numberText->height()) / 2 + offset.y));
}

void EmitComponent::StartTweens() {
    // A custom tween replaces the standard motion entirely; no tweeners are made here then, so
    // OnMoveComplete and OnFadeComplete do not report its end.
    if (onCustomTween) {
        onCustomTween();
        return;
    }
    // The fade of an earlier run ends at 0, so a reused component has to be made opaque again.
    set_alpha(1.0f);
    const float radius = Random::Range(radiusMin, radiusMax);
    const float angle = Random::Range(angleMin, angleMax) * 3.14159265358979f / 180.0f;
    // Angles are in degrees and y is negated because it grows downwards on the stage: radius 100
    // at 90 degrees gives (0, -100), straight up.
    const Vector2 target(radius * std::cos(angle), -radius * std::sin(angle));
    // The component holds its tweeners, and their callbacks hold only a weak reference back, so
    // the two do not keep each other alive.
    const Weak<EmitComponent> self(this);
    moveTweener = Tweens::ToVector2(Vector2::zero, target, moveDuration);
    moveTweener->SetDelay(moveDelay).SetEase(moveEase).SetSnapping(snapping).SetIgnoreEngineTimeScale(
        m_ignoreTimescale);
    moveTweener->SetTarget(Variant(Ref<Widget>(numberText)));
    moveTweener->apply = [self](Tweener& running) {
        if (const Ref<EmitComponent> emitter = self.Lock())
            emitter->UpdateTextPos({running.value.x, running.value.y});
    };
    moveTweener->onCompleteWithTweener = [self](Tweener&) {
        if (const Ref<EmitComponent> emitter = self.Lock())
            emitter->OnMoveComplete();
    };
    fadeTweener = TweenFade(0.0f, fadeDuration);
    fadeTweener->SetDelay(fadeDelay).SetEase(fadeEase).SetIgnoreEngineTimeScale(m_ignoreTimescale);
    fadeTweener->onCompleteWithTweener = [self](Tweener&) {
        if (const Ref<EmitComponent> emitter = self.Lock())
            emitter->OnFadeComplete();
    };
}

// Whichever tween ends last reports completion; the first one only clears its own field. The owner
// is cleared before the callback, so a callback that starts the component again does not lose its
// new target.
void EmitComponent::OnMoveComplete() {
    moveTweener = nullptr;
    if (!fadeTweener) {
        owner = nullptr;
        if (onCompleteCallback)
            onCompleteCallback();
    }
}

void EmitComponent::OnFadeComplete() {
    fadeTweener = nullptr;
    if (!moveTweener) {
        owner = nullptr;
        if (onCompleteCallback)
            onCompleteCallback();
    }
}

void EmitComponent::Cancel() {
    if (moveTweener)
        moveTweener->Kill(false);
    if (fadeTweener)
        fadeTweener->Kill(false);
    moveTweener = nullptr;
    fadeTweener = nullptr;
    owner = nullptr;
    // The cancel callback runs only while the component still has a parent, and the completion
    // callback is not called from here. Killing by target also reaches tweens that a custom tween
    // started on this component.
    if (parent()) {
        Tweens::Kill(Variant(Ref<Widget>(this)));
        if (onCancelCallback)
            onCancelCallback();
    }
}

void EmitComponent::Dispose() {
    // A second call does nothing. Callbacks are dropped before the base class is disposed, so none
    // of them runs during the teardown.
    if (!IsAlive())
        return;
    owner = nullptr;
    onCompleteCallback = nullptr;
    onCancelCallback = nullptr;
    onCustomTween = nullptr;
    moveTweener = nullptr;
    fadeTweener = nullptr;
    Panel::Dispose();
}

void EmitComponent::OnUpdate() {
    Panel::OnUpdate();
    // Follows the owner on each update. The offset stays zero because the motion moves the text
    // inside the component, not the component itself.
    UpdatePosition(Vector2::zero);
}

RenderImage::RenderImage(Loader& loader, Camera& camera, Transform& root)
    : _camera(&camera), _root(&root), _gLoader(&loader) {
    // Read once: the texture keeps this size even if the loader is resized later.
    _width = static_cast<int>(loader.width());
    _height = static_cast<int>(loader.height());
    camera.cullingMask = 1 << RenderLayer;
    // The object and everything below it, inactive ones too, so that each can be moved between the layers.
    std::vector<Ref<Transform>> pending{_root};
    // Walks the tree with an explicit stack. Objects attached after construction are not recorded,
    // so SetLayers leaves them on their own layer.
    while (!pending.empty()) {
        const Ref<Transform> node = pending.back();
        pending.pop_back();
        _transforms.push_back(node);
        for (int i = 0; i < node->childCount(); ++i)
            pending.emplace_back(&node->GetChild(i));
    }
    SetLayers(HiddenLayer);
    const Ref<SceneObject> background = New<SceneObject>("background");
    // As a sibling of the shown object, the background is not among the recorded transforms, which
    // is why RenderStep switches it by itself.
    background->transform().SetParent(root.parent());
    _background = &background->transform();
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
    // Texture and region are made on the first start, and again after EndRenderTexture has cleared
    // the field.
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
    RenderStep(Variant());
}

void RenderImage::RenderStep(Variant /*unused*/) {
    if (!_camera || !_renderTexture)
        return;
    SetLayers(RenderLayer);
    // The background's quad lies across whatever camera draws it, so only this one may see it.
    if (_background)
        _background->gameObject().set_layer(RenderLayer);
    // The active target is global state, so it is saved before the render and restored after it.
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
    // Raising right to at least left turns an image that misses the loader into an empty quad
    // instead of a reversed one; bottom is treated likewise.
    const float right = Mathf::Max(left, Mathf::Min(area.xMax(), frame.xMax()));
    const float bottom = Mathf::Max(top, Mathf::Min(area.yMax(), frame.yMax()));
    const Vector2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Vector2> uvs2;
    for (const Vector2 corner : corners) {
        // The loader's rectangle maps to -1 to 1 on both axes, with the top at 1. A corner at its
        // middle gives (0, 0), which is also the value used for a side without length.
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
    // Existing components are reused, so repeated calls replace the mesh and material but do not
    // pile up components.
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
    // Stopping the updates first keeps RenderStep from using the texture; the loader and camera
    // then drop their references, and the cleared field lets a later start build a new one.
    Timers::Remove(m_step);
    if (const Ref<Loader> loader = _gLoader.Lock())
        loader->set_texture(nullptr);
    if (_renderTexture)
        Object::Destroy(_renderTexture);
    _renderTexture = nullptr;
    if (_camera)
        _camera->targetTexture = nullptr;
}
