#pragma once

#include "core/Collections.h"
#include "core/Routine.h"
#include "engine/math/Color.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/ListView.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/Shape.h"
#include "engine/toolkit/TextInput.h"
#include "engine/toolkit/Transition.h"
#include "engine/toolkit/ValueBar.h"

class Animator;
class Camera;
class MaterialPropertyBlock;
class SceneObject;
class Tween;
class Coroutine;
class LuaFunction;
class LuaTable;
class PointerEventData;
class TouchGesture;
class ArchScaleListData;
class OffsetListData;
enum class ArchScaleType;

namespace Toolkit {
class BlurFilter;
class ComboBox;
class TreeView;
class SceneWrapper;
class Controller;
class ScrollPane;
class Stage;
class SwipeGesture;
class UIPanel;
} // namespace Toolkit

/// Operations over the toolkit's widgets for scripts: script tables and handlers bound to widgets, typed child
/// lookup, and scalar forms of colour, text, tween and coordinate operations. Absent widgets, functions or tables are
/// ignored unless said otherwise.
class UiExtension {
public:
    UiExtension() = delete;

    static inline int version = 2;
    /// Event types whose script handlers cancel the pending clicks of other touches.
    static inline HashSet<std::string> cancelClickEvents = {"onClick"};
    static inline Array<std::string> numberStrs = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

    // Events and binding.
    static Ref<Callable> GetSelfCallback(Toolkit::EventListener& listener, const Ref<LuaFunction>& callback,
                                         const Ref<LuaTable>& self);
    static void Add(const Ref<Toolkit::EventListener>& listener, const Ref<LuaFunction>& callback,
                    const Ref<LuaTable>& self);
    static void Remove(const Ref<Toolkit::EventListener>& listener, const Ref<LuaFunction>& callback,
                       const Ref<LuaTable>& self);
    /// An absent function clears the listener.
    static void Set(const Ref<Toolkit::EventListener>& listener, const Ref<LuaFunction>& callback,
                    const Ref<LuaTable>& self);
    static Ref<LuaTable> Bind(Toolkit::Panel& com, const Ref<LuaTable>& self);

    // Typed children: absent when there is no such child or it is of another kind.
    static Ref<Toolkit::TextField> GetTextFieldChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::RichTextField> GetRichTextFieldChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::Button> GetButtonChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::Panel> GetComponentChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::Shape> GetGraphChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::Image> GetImageChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::Label> GetLabelChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::Loader> GetLoaderChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::ProgressBar> GetProgressBarChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::Slider> GetSliderChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::MovieClip> GetMovieClipChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::ListView> GetListChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::TreeView> GetTreeChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::ComboBox> GetComboBoxChild(Toolkit::Panel& com, const std::string& childName);
    static Ref<Toolkit::Group> GetGroupChild(Toolkit::Panel& com, const std::string& childName);
    /// The named child of the group's parent that belongs to the group.
    static Ref<Toolkit::Widget> GetChildInGroup(Toolkit::Group& group, const std::string& childName);
    static Ref<Toolkit::TextInput> GetTextInputChild(Toolkit::Panel& com, const std::string& childName);
    static List<Ref<Toolkit::Widget>> GetChildrenList(Toolkit::Panel& com);
    static List<Ref<Toolkit::Transition>> GetTransitionsList(Toolkit::Panel& com);
    static int GetTransitionCount(const Ref<Toolkit::Panel>& com);
    static int GetControllerCount(const Ref<Toolkit::Panel>& component);

    // Showing and order.
    /// False when the flag has that value already or the widget is disposed.
    static bool SetVisible(const Ref<Toolkit::Widget>& obj, bool visible);
    /// Hides and shows again; tells whether it was visible.
    static bool ReVisible(const Ref<Toolkit::Widget>& obj);
    static void SetTopMost(Toolkit::Widget& obj);
    static void SetBottomMost(Toolkit::Widget& obj);
    /// Full screen in the root, following the root's size.
    static void AddToUiRoot(Toolkit::Widget& obj);
    static void MakeFullScreenAndRelation(Toolkit::Widget& obj);

    // Text.
    /// `keyVars` holds name, value, name, value...
    static void SetTextKeyVars(const Ref<Toolkit::TextField>& textField, const std::string& text,
                               const std::vector<std::string>& keyVars);
    static void SetKeyVars(const Ref<Toolkit::TextField>& textField, const std::vector<std::string>& keyVars);
    /// The values take the names "0", "1", ...
    static void SetTextVars(const Ref<Toolkit::TextField>& textField, const std::string& text,
                            const std::vector<std::string>& vars);
    static void SetVars(const Ref<Toolkit::TextField>& textField, const std::vector<std::string>& vars);
    static void SetFont(const Ref<Toolkit::TextField>& textField, const std::string& font);
    static void SetFontSize(const Ref<Toolkit::TextField>& textField, int fontSize);
    static void SetFontAndSize(const Ref<Toolkit::TextField>& textField, const std::string& font, int fontSize);
    static void SetTextArrayFont(const std::vector<Ref<Toolkit::TextField>>& textFields, const std::string& font);
    static std::string GetTitleFont(Toolkit::TitledPanel& label);
    static void SetTitleFont(Toolkit::TitledPanel& label, const std::string& font);
    static void CopyFrom(Toolkit::TextField& target, Toolkit::TextField& source, bool copyPos, bool copySize);
    static void SetTextNumber(const Ref<Toolkit::TextField>& text, int64_t value);
    /// "+5" above 0, else the plain number.
    static void SetTextAdditionNumber(const Ref<Toolkit::TextField>& text, int64_t value);
    static void SetTitleAndEN(Toolkit::Button& button, const std::string& title, const std::string& title_en,
                              float titleENSpacing);
    static void SetTitleENAndColor(Toolkit::Button& button, const std::string& title, const std::string& title_en,
                                   const std::string& titleColor, const std::string& enColor, float titleENSpacing);
    static void SetStrokeOrShadowAlpha(Toolkit::TextField& text, float alpha);
    static void SetStrokeAlpha(Toolkit::TextField& text, float alpha);
    static void SetStrokeRGB(Toolkit::TextField& text, float r, float g, float b);
    static void SetStrokeRGBA(Toolkit::TextField& text, float r, float g, float b, float a);
    static void SetShadowAlpha(Toolkit::TextField& text, float alpha);
    static void SetShadowRGB(Toolkit::TextField& text, float r, float g, float b);
    static void SetShadowRGBA(Toolkit::TextField& text, float r, float g, float b, float a);
    static void SetShadowOffsetX(Toolkit::TextField& text, float x);
    static void SetShadowOffsetY(Toolkit::TextField& text, float y);
    static void SetShadowOffsetXY(Toolkit::TextField& text, float x, float y);

    // Number tweens and digits.
    /// Shows "{prefix}{value}" at the nearest whole number on every step; without `preStr` the prefix is "+" for
    /// positive values.
    static Ref<Toolkit::Tweener> TweenNumberText(Toolkit::Widget& label, float startNum, float endNum, float duration,
                                                 Toolkit::EaseType easeType,
                                                 const std::optional<std::string>& preStr = std::nullopt);
    /// The digits of the absolute value, most significant first, one a field.
    static void SetTextArrayNumStr(const std::vector<Ref<Toolkit::Widget>>& textFields, int64_t totalNum);

    // Typing effect.
    static Ref<Toolkit::TypingEffect> StartTypingEffect(Toolkit::TextField& textField);
    static Ref<Coroutine> PrintAllUnscaledDuration(Toolkit::TypingEffect& typingEffect, float duration);
    static Ref<Coroutine> PrintAllUnscaledTime(Toolkit::TypingEffect& typingEffect, float interval);
    static Routine TypingEffectPrint(Ref<Toolkit::TypingEffect> typingEffect, float interval);

    // Colours: of a graphic, or of the title of a label or a button.
    static void SetColorRGBA32(Toolkit::Widget& obj, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    static void GetColorRGBA32(Toolkit::Widget& obj, Out<uint8_t> r, Out<uint8_t> g, Out<uint8_t> b, Out<uint8_t> a);
    static void SetColorRGBA(Toolkit::Widget& obj, float r, float g, float b, float a);
    static void GetColorRGBA(Toolkit::Widget& obj, Out<float> r, Out<float> g, Out<float> b, Out<float> a);
    /// Left bottom, left top, right top, right bottom.
    static void SetGradientColors(Toolkit::Graphic& gear, Color lbColor, Color ltColor, Color rtColor, Color rbColor);
    static void SetGradientLR_RGBA(Toolkit::Graphic& obj, float lr, float lg, float lb, float la, float rr, float rg,
                                   float rb, float ra);
    static void SetGradientTB_RGBA(Toolkit::Graphic& obj, float tr, float tg, float tb, float ta, float br, float bg,
                                   float bb, float ba);
    /// The four corners in the order of `SetGradientColors`, a colour each.
    static void SetGradient_RGBA(Toolkit::Graphic& obj, float lbr, float lbg, float lbb, float lba, float ltr,
                                 float ltg, float ltb, float lta, float rtr, float rtg, float rtb, float rta, float rbr,
                                 float rbg, float rbb, float rba);
    static void ResetGradientColors(Toolkit::Graphic& obj);

    // Drawing.
    static void SetSkipInUiBatching(Toolkit::Widget& obj, bool skip, bool recursion);
    /// Colour `propertyID` in `block` (a new block when absent), applied to the mesh renderer of the scene object
    /// that the widget shows; nothing for a widget that shows none.
    static void SetBlockColorRGBA(Toolkit::Widget& gObject, const Ref<MaterialPropertyBlock>& block, int propertyID,
                                  float r, float g, float b, float a);

    // Wrapped scene objects.
    /// When `target` is not the object shown, shows it instead and destroys the one before; true then.
    static bool ChangeWrapTarget(Toolkit::SceneWrapper& wrapper, const Ref<SceneObject>& target, bool cloneMaterial);
    static void DestroyWrapTarget(Toolkit::SceneWrapper& wrapper, bool cloneMaterial);
    /// The first animator below the wrapped object, or nothing.
    static Ref<Animator> GetWrapAnimator(Toolkit::SceneWrapper& wrapper);
    static void SetWrapEffectUpdateModeInChildren(Toolkit::SceneWrapper& wrapper, bool unscaled, bool forceRefresh);

    /// The widget's blur filter, installed when it has none, with its reach set to `blurSize` texels.
    static Ref<Toolkit::BlurFilter> SetBlur(Toolkit::Widget& gObject, float blurSize);
    static void SetClampInParentBatching(Toolkit::Widget& obj, bool clampInParent, bool recursion);
    /// On the widget and everything below it.
    static void SetTotalPerspective(Toolkit::Widget& gObject, bool perspective, float focalLength);
    /// With `setMat`, a material of the shader that the UI host finds; otherwise the shader's name alone.
    static Ref<Material> SetCustomShader(Toolkit::Graphic& gObject, const std::string& shaderPath, bool setMat);

    /// Give the shape a polygon mesh of the points, in `fillColor`.
    static void DrawCenterAAPolygon(Toolkit::Shape& graph, const std::vector<Vector2>& points, Color fillColor);
    static void DrawCenterAAPolygon(Toolkit::Shape& graph, float width, float height,
                                    const std::vector<Vector2>& points, Color fillColor);
    static void DrawCenterAAPolygonLine(Toolkit::Shape& graph, const std::vector<Vector2>& points, float lineSize,
                                        Color fillColor);
    static void DrawCenterAAPolygonLine(Toolkit::Shape& graph, float width, float height,
                                        const std::vector<Vector2>& points, float lineSize, Color fillColor);

    // Controllers and transitions.
    static void BindChildrenController(Toolkit::Panel& root, const std::string& controllerName);
    static void BindChildrenControllerPage(Toolkit::Panel& root, const std::string& controllerName);
    /// Each form stops the transition without completing it, then plays it with its arguments.
    static void Replay(Toolkit::Transition& transition, int times = 1, float delay = 0.0f,
                       const Action& onComplete = nullptr);
    static void Replay(Toolkit::Transition& transition, const Action& onComplete);
    static void Replay(Toolkit::Transition& transition, int times, float delay, float startTime, float endTime,
                       const Action& onComplete);
    static void PlayAllTransitions(Toolkit::Panel& component, int playTimes = 1, float delay = 0.0f);
    static Ref<Toolkit::Transition> PlayTransition(Toolkit::Panel& component, const std::string& transName,
                                                   int playTimes = 1, float delay = 0.0f,
                                                   const Action& onComplete = nullptr);

    // Tweens.
    static Ref<Toolkit::Tweener> TweenMoveXY(Toolkit::Widget& gObject, float x, float y, float duration);
    static Ref<Toolkit::Tweener> TweenScaleXY(Toolkit::Widget& gObject, float x, float y, float duration);
    static Ref<Toolkit::Tweener> TweenResizeXY(Toolkit::Widget& gObject, float x, float y, float duration);
    static Ref<Toolkit::Tweener> TweenFillAmount(Toolkit::Picture& picture, float start, float end, float duration,
                                                 Toolkit::EaseType ease, const Action& callback = nullptr);
    static void OnStart1(Toolkit::Tweener& gTweener, const Delegate<void(Toolkit::Tweener&)>& callback);
    static void OnUpdate1(Toolkit::Tweener& gTweener, const Delegate<void(Toolkit::Tweener&)>& callback);
    static void OnComplete1(Toolkit::Tweener& gTweener, const Delegate<void(Toolkit::Tweener&)>& callback);
    static void ClearCallback(Toolkit::Tweener& gTweener);
    static void OnUpdateInvalidBatchingState(Toolkit::Tweener& gTweener);
    /// Shakes through the engine's tweens; each writes back only the axes it shakes.
    static Ref<Tween> DoShakeScaleX(Toolkit::Widget& gObject, float duration, float strength, int vibrato = 10,
                                    float randomness = 90.0f, bool fadeOut = true);
    static Ref<Tween> DoShakeScaleY(Toolkit::Widget& gObject, float duration, float strength, int vibrato = 10,
                                    float randomness = 90.0f, bool fadeOut = true);
    static Ref<Tween> DoShakeScaleXY(Toolkit::Widget& gObject, float duration, float strengthX, float strengthY,
                                     int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Ref<Tween> DoShakePositionX(Toolkit::Widget& gObject, float duration, float strength, int vibrato = 10,
                                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Ref<Tween> DoShakePositionY(Toolkit::Widget& gObject, float duration, float strength, int vibrato = 10,
                                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Ref<Tween> DoShakePositionXY(Toolkit::Widget& gObject, float duration, float strengthX, float strengthY,
                                        int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                        bool fadeOut = true);
    /// The in-plane rotation.
    static Ref<Tween> DoShakeRotation(Toolkit::Widget& gObject, float duration, float strength, int vibrato = 10,
                                      float randomness = 90.0f, bool fadeOut = true);
    static bool IsActiveTweenTarget(const Ref<Toolkit::Widget>& gObject);
    /// A move, size, scale or pivot item whose target is an active tween target.
    static bool IsTweenValidTransition(const Ref<Toolkit::TransitionItem>& item);
    static bool ContainsActiveTweener();
    /// Reads and clears the flag that a scroll animation ran.
    static bool ContainsActiveScrollPaneTweenerUpdate();
    static void ClearAllTweenerCallbacks();

    // Input.
    static void SetInvalidClickOnDrag(Toolkit::Widget& gObject);
    /// A touch that begins on the slider goes on to its grip, which then follows the finger at once.
    static void BindBarToGrip(Toolkit::Slider& slider);
    /// The mouse buttons as -1, -2 and -3, as pointer events number them; else the touch id.
    static int GetEventID(const Toolkit::InputEvent& inputEvent);
    /// Mouse ids map to 0.
    static int GetTouchID(const PointerEventData& eventData);
    static void GetTouchPositionXY(Toolkit::Stage& stage, Out<float> x, Out<float> y);
    static void GetTouchPositionXY(Toolkit::Stage& stage, int touchID, Out<float> x, Out<float> y);
    static void GetDelta(const Toolkit::SwipeGesture& gesture, Out<float> x, Out<float> y);
    static void GetPosition(const Toolkit::SwipeGesture& gesture, Out<float> x, Out<float> y);
    static void GetVelocity(const Toolkit::SwipeGesture& gesture, Out<float> x, Out<float> y);
    static void GetDelta(const TouchGesture& gesture, Out<float> x, Out<float> y);
    static void GetStageDelta(const TouchGesture& gesture, Out<float> x, Out<float> y);
    static void GetPosition(const TouchGesture& gesture, Out<float> x, Out<float> y);
    static void GetStagePosition(const TouchGesture& gesture, Out<float> x, Out<float> y);
    static void GetVelocity(const TouchGesture& gesture, Out<float> x, Out<float> y);

    // Scrolling.
    static bool ContainsScrollX(Toolkit::Panel& com, bool ensureBounds = false);
    static bool ContainsScrollY(Toolkit::Panel& com, bool ensureBounds = false);
    /// `followList` takes `followToList`'s scroll position whenever that scrolls.
    static void FollowGList(Toolkit::Panel& followList, Toolkit::Panel& followToList);
    static void SetScrollPaneMaskMargin(Toolkit::Panel& gList, float left, float right, float top, float bottom);
    static void GetScrollPaneMaskMargin(Toolkit::Panel& gList, Out<float> left, Out<float> right, Out<float> top,
                                        Out<float> bottom);

    static Ref<ArchScaleListData> AddArchScale(Toolkit::ListView& gList, float edgeScale, float middleScale,
                                               ArchScaleType archScaleType, Toolkit::EaseType scaleEase);
    static Ref<OffsetListData> AddOffsetItem(Toolkit::ListView& gList, float startOffset, float endOffset,
                                             Toolkit::EaseType offsetEase);

    // Coordinates.
    static void GlobalToLocal(Toolkit::Widget& obj, float x, float y, Out<float> rx, Out<float> ry);
    static void LocalToGlobal(Toolkit::Widget& obj, float x, float y, Out<float> rx, Out<float> ry);
    /// Through `camera`, or the toolkit's cached main camera.
    static void WorldToLocal(Toolkit::Widget& obj, float x, float y, float z, Out<float> rx, Out<float> ry,
                             const Ref<Camera>& camera = nullptr);

    // Cameras.
    static void AddStageCameraToMainCamera();
    static void RemoveStageCameraFromMainCamera();
    /// The live panel component of a container that belongs to a scene object; nothing for any other widget.
    static Ref<Toolkit::UIPanel> GetOwnerPanel(const Ref<Toolkit::Widget>& displayObject);
    /// The top scene panel that is active, enabled and shows a widget that has a parent.
    static Ref<Toolkit::UIPanel> GetTopmostShownUIPanel();
};
