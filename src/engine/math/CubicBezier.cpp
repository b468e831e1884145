/*
 * Builds cubic segments through points and measures chains of them by length. `Through` starts
 * from straight lines and bends their controls when smoothing. `BezierChain` samples its segments
 * once, in the constructor, into a table of running distances. `ParameterAt` and `DistanceAt` read
 * that table in opposite directions, so a distance becomes a parameter for `Point` or `Tangent`.
 */
#include "engine/math/CubicBezier.h"

#include <algorithm>
#include <utility>

namespace math {
namespace {

/// Splits a position along `count` equal pieces into a piece and the share of it.
std::pair<size_t, float> Locate(float position, size_t count) {
    // The end belongs to the last piece: position 3 of 3 pieces gives piece 2 with share 1.
    // `count` must not be 0, or `count - 1` wraps round.
    const size_t piece = std::min(number::SaturateCast<size_t>(position), count - 1);
    return {piece, Mathf::Clamp01(position - static_cast<float>(piece))};
}

} // namespace

CubicBezier CubicBezier::Line(Vector3 start, Vector3 end) {
    const Vector3 third = (end - start) / 3.0f;
    return {start, start + third, end - third, end};
}

std::vector<CubicBezier> CubicBezier::Through(const std::vector<Vector3>& points, bool smooth, bool closed) {
    const int count = static_cast<int>(points.size());
    const auto at = [&](int index) {
        // Smoothing asks for indices from -1 to `count` + 1. A closed path wraps them; an open one
        // repeats its end points.
        return points[closed ? (index + count) % count : std::clamp(index, 0, count - 1)];
    };
    std::vector<CubicBezier> segments;
    for (int index = 0; index < (closed ? count : std::max(count - 1, 1)); ++index) {
        CubicBezier& segment = segments.emplace_back(Line(at(index), at(index + 1)));
        if (smooth) {
            // A Catmull-Rom tangent is half the chord between the neighbouring points, and a
            // Bezier control lies a third of the tangent away, hence a sixth.
            segment.firstControl = segment.start + (segment.end - at(index - 1)) / 6.0f;
            segment.secondControl = segment.end - (at(index + 2) - segment.start) / 6.0f;
        }
    }
    return segments;
}

Vector3 CubicBezier::Point(float t) const {
    const float u = 1.0f - t;
    return start * (u * u * u) + firstControl * (3.0f * t * (u * u)) + secondControl * (3.0f * (t * t) * u) +
           end * (t * t * t);
}

Vector3 CubicBezier::Tangent(float t) const {
    const float u = 1.0f - t;
    return start * (-3.0f * (u * u)) + firstControl * (3.0f * (u * u - 2.0f * t * u)) +
           secondControl * (3.0f * (2.0f * t * u - t * t)) + end * (3.0f * (t * t));
}

BezierChain::BezierChain(std::vector<CubicBezier> segments, int subdivisions)
    : m_segments(std::move(segments)), m_subdivisions(subdivisions), m_distances{0.0f} {
    // Summed in double so that rounding errors stay small over many short steps.
    double total = 0.0;
    for (const CubicBezier& segment : m_segments) {
        Vector3 previous = segment.start;
        for (int step = 1; step <= subdivisions; ++step) {
            const Vector3 point = segment.Point(static_cast<float>(step) / static_cast<float>(subdivisions));
            total += Vector3::Distance(std::exchange(previous, point), point);
            m_distances.push_back(static_cast<float>(total));
        }
    }
}

Vector3 BezierChain::Point(float parameter) const {
    const auto [segment, t] = Locate(parameter, m_segments.size());
    return m_segments[segment].Point(t);
}

Vector3 BezierChain::Tangent(float parameter) const {
    const auto [segment, t] = Locate(parameter, m_segments.size());
    return m_segments[segment].Tangent(t);
}

float BezierChain::ParameterAt(float distance) const {
    // Leaving out the first and last entries keeps both `next[-1]` and `*next` valid for any
    // distance. With distances {0, 1, 3} and 2 subdivisions, distance 2 falls halfway into piece 1
    // and gives 0.75.
    const auto next = std::upper_bound(m_distances.begin() + 1, m_distances.end() - 1, distance);
    const float piece = static_cast<float>(next - m_distances.begin() - 1);
    return (piece + Mathf::InverseLerp(next[-1], *next, distance)) / static_cast<float>(m_subdivisions);
}

float BezierChain::DistanceAt(float parameter) const {
    const auto [piece, share] = Locate(parameter * static_cast<float>(m_subdivisions), m_distances.size() - 1);
    return Mathf::Lerp(m_distances[piece], m_distances[piece + 1], share);
}

} // namespace math
