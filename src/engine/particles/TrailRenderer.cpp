/*
 * Records where an object has been and builds a ribbon from it. A late-update system ticks each
 * trail in the roster, which drops old points at the front of the deque and adds the present place
 * at the back. `Sections` turns that round, head first, and works out widths; the bounds and
 * `Build` both use its list. Disabling clears the points, so a trail enabled again starts afresh.
 */
#include "engine/particles/TrailRenderer.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Time.h"

namespace {

using Trails = frame::Roster<TrailRenderer>;

const frame::System kTick(frame::Phase::LateUpdate, "trails",
                          [] { Trails::ForEach([](TrailRenderer& trail) { trail.Tick(); }); });

} // namespace

Bounds TrailRenderer::bounds() const {
    const std::vector<Section> sections = Sections();
    Bounds all(sections.empty() ? transform().position() : sections[0].position, Vector3::zero);
    for (const Section& section : sections)
        all.Encapsulate(Bounds(section.position, Vector3::one * (2.0f * section.halfWidth)));
    return all;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return m_points[IndexedCollection::CheckIndex(index, m_points.size())].position;
}

void TrailRenderer::Tick() {
    const double now = Time::timeAsDouble();
    // Points are in order of birth, so looking at the front is enough. Stopping below
    // `MaxPositions` leaves room for the one point that may follow.
    while (!m_points.empty() && (now - m_points.front().bornAt > time || positionCount() >= MaxPositions))
        m_points.pop_front();

    const Vector3 position = transform().position();
    // Comes after the expiry above, so a trail that no longer emits still runs out.
    if (!emitting || !std::isfinite(position.sqrMagnitude()))
        return;
    // The first comparison matters when `minVertexDistance` is 0: without it, an object at rest
    // would add the same point at each tick.
    if (m_points.empty() || (position != m_points.back().position &&
                             Vector3::Distance(position, m_points.back().position) >= minVertexDistance))
        m_points.push_back({position, now});
}

void TrailRenderer::Build(const Camera& camera) {
    const std::vector<Section> sections = Sections();
    const Vector3 eye = camera.transform().position();
    for (size_t index = 0; index < sections.size(); ++index) {
        const auto& [position, along, halfWidth] = sections[index];
        // The direction runs from the section before to the one after; at the ends the section
        // stands in for its missing neighbour. Index 0 uses 1 minus 0, index 1 uses 2 minus 0.
        const Vector3 way =
            sections[std::min(index + 1, sections.size() - 1)].position - sections[index > 0 ? index - 1 : 0].position;
        // In perspective each section is seen from its own angle; an orthographic camera sees all
        // of them along one direction.
        const Vector3 view = camera.orthographic ? camera.transform().forward() : position - eye;
        const Vector3 across = Vector3::Cross(view.normalized(), way.normalized()).normalized();
        AddEdge(position, across * halfWidth, colorGradient ? colorGradient->Evaluate(along) : Color::white, along);
        if (index > 0)
            JoinLastEdges();
    }
}

void TrailRenderer::OnEnable() {
    EffectRenderer::OnEnable();
    Trails::Join(*this);
}

void TrailRenderer::OnDisable() {
    Trails::Leave(*this);
    Clear();
    EffectRenderer::OnDisable();
}

std::vector<TrailRenderer::Section> TrailRenderer::Sections() const {
    std::vector<Section> sections;
    float length = 0.0f;
    const auto add = [&](Vector3 position) {
        // `along` first holds the distance from the head; the second loop can turn it into a share
        // only once the whole length is known.
        length += sections.empty() ? 0.0f : Vector3::Distance(position, sections.back().position);
        sections.push_back({position, length, 0.0f});
    };
    // Joins the ribbon to the object while it has not yet moved far enough for a new point.
    if (emitting && !m_points.empty() && transform().position() != m_points.back().position)
        add(transform().position());
    for (auto point = m_points.rbegin(); point != m_points.rend(); ++point)
        add(point->position);

    for (Section& section : sections) {
        // Distances of 0, 1 and 4 become 0, 0.25 and 1.
        section.along = Mathf::InverseLerp(0.0f, length, section.along);
        section.halfWidth =
            std::fabs(widthMultiplier * (widthCurve ? widthCurve->Evaluate(section.along) : 1.0f)) * 0.5f;
    }
    return sections;
}
