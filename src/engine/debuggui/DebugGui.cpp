/*
 * Builds immediate-mode controls out of lasting toolkit widgets. Each control takes the next
 * `Face` in call order, creating it when there is none, and sets its area, color and text anew. A
 * late-update system then disposes of the faces that no call took and starts the count again. All
 * controls share the position of the last press, which decides which of them reacts.
 */
#include "engine/debuggui/DebugGui.h"

#include "engine/input/Input.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/Shape.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/TextField.h"

namespace {

constexpr Color kIdle(0.15f, 0.15f, 0.15f, 0.7f);
constexpr Color kPressed(0.35f, 0.35f, 0.35f, 0.85f);

/// The widgets of one button, which serve whichever button is asked for in that position of a frame.
struct Face {
    Ref<Toolkit::Shape> plate;
    Ref<Toolkit::TextField> caption;
};

std::vector<Face> faces;
// The number of faces taken since the last cleanup, and so the index of the next one.
size_t facesInUse = 0;
Vector2 pressedAt;

Vector2 Pointer() {
    const Vector3 position = Input::mousePosition();
    // The mouse counts y from the bottom and the areas from the top: on a screen 1080 high, 1000
    // becomes 80.
    return {position.x, static_cast<float>(Screen::height()) - position.y};
}

Face& NextFace() {
    if (facesInUse == faces.size())
        faces.emplace_back();
    Face& face = faces[facesInUse++];
    if (!face.plate) {
        face.plate = New<Toolkit::Shape>();
        face.plate->set_cornerRadius(8.0f);
        Toolkit::Stage::inst().AddChild(*face.plate);
    }
    if (!face.caption) {
        face.caption = New<Toolkit::TextField>();
        face.caption->set_autoSize(Toolkit::AutoSize::Shrink);
        face.caption->set_align(Toolkit::Align::Center);
        face.caption->set_verticalAlign(Toolkit::VerticalAlign::Middle);
        Toolkit::Stage::inst().AddChild(*face.caption);
    }
    return face;
}

void Place(Toolkit::Widget& widget, Rect area) {
    widget.set_position(area.position());
    widget.set_size(area.size());
}

void Show(Rect area, Color color, const std::string& caption) {
    const Face face = NextFace();
    Place(*face.plate, area);
    Place(*face.caption, area);
    face.plate->set_color(color);
    face.caption->set_text(caption);
}

bool PressBeganIn(Rect area) {
    // Each control that asks in the frame of the press stores the same position, so their order
    // does not matter. The position outlives the release, so callers also check the button's
    // state.
    if (Input::GetMouseButtonDown(0))
        pressedAt = Pointer();
    return area.Contains(pressedAt);
}

void RemoveUnusedFaces() {
    // Faces are taken from the front, so the spare ones are at the back: with 5 faces and 3 in
    // use, the last two go.
    for (; faces.size() > facesInUse; faces.pop_back()) {
        faces.back().plate.get()->Dispose();
        faces.back().caption.get()->Dispose();
    }
    facesInUse = 0;
}

const frame::System kEndFrame(frame::Phase::LateUpdate, "debug GUI", &RemoveUnusedFaces, -1000);
// Drops the references during the engine's shutdown rather than at the destruction of statics.
const frame::System kShutdown(frame::Phase::Shutdown, "debug GUI", [] { faces.clear(); });

} // namespace

bool DebugGui::Button(Rect area, const std::string& caption) {
    // `PressBeganIn` must come first: it records a new press, and `&&` would skip it while the
    // pointer is elsewhere.
    const bool inside = PressBeganIn(area) && area.Contains(Pointer());
    Show(area, inside && Input::GetMouseButton(0) ? kPressed : kIdle, caption);
    return inside && Input::GetMouseButtonUp(0);
}

void DebugGui::Label(Rect area, const std::string& text) {
    Show(area, Color::clear, text);
}

float DebugGui::Slider(Rect area, float value, float min, float max) {
    // Only the start of the press is tested against the area, so a drag goes on when the pointer
    // leaves it. From 100 to 300 pixels, a pointer at 150 is a quarter of the way: a range of 0 to
    // 10 gives 2.5.
    if (PressBeganIn(area) && Input::GetMouseButton(0))
        value = Mathf::Lerp(min, max, Mathf::InverseLerp(area.xMin(), area.xMax(), Pointer().x));
    Show(area, kIdle, "");
    // The filled part is a second face over the track, so a slider takes two faces. At a quarter,
    // a track 200 wide is filled for 50.
    Show({area.x, area.y, area.width * Mathf::InverseLerp(min, max, value), area.height}, kPressed, "");
    return value;
}
