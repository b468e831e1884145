/*
 * Builds widgets in code or from JSON packages and checks their layout, hit testing, text,
 * scrolling, drawing and grouping. Most expectations are worked out by hand from the sizes and
 * positions set just before them. The stage, the root, the statistics and the package branch are
 * shared by the whole process, so tests that put widgets on the stage dispose them, and counters
 * are compared with an earlier reading where exact changes matter.
 */
#include <cmath>

#include "engine/assets/TextAsset.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScrollPane.h"
#include "engine/toolkit/Shape.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/TextField.h"
#include "support/TestSupport.h"

using namespace Toolkit;

namespace {

Ref<Shape> Rectangle(float x, float y, float width, float height) {
    const Ref<Shape> shape = New<Shape>();
    shape->SetXY(x, y);
    shape->SetSize(width, height);
    return shape;
}

/// A package whose description is `json`, read through a loader as a script would give it.
Ref<Package> PackageOf(const std::string& name, const std::string& json) {
    // Drops an earlier package of the same name, so that the new description is the one read.
    Package::Remove(name);
    // The loader holds its own copy of the text, so it may be called after the caller's string has
    // gone.
    return Package::AddWithLoader(name, [json](const std::string&, const std::string&, Type, DestroyMethod& method) {
        method = DestroyMethod::None;
        return Ref<Object>(New<TextAsset>(AsBytes(json)));
    });
}

} // namespace

TEST(Toolkit, RelationsKeepTheirDistancesWhenTheTargetChanges) {
    const Ref<Panel> panel = New<Panel>();
    panel->SetSize(400, 300);
    const Ref<Shape> centred = Rectangle(150, 100, 100, 100);
    const Ref<Shape> stretched = Rectangle(10, 10, 380, 20);
    const Ref<Shape> follower = Rectangle(300, 50, 20, 20);
    panel->AddChild(*centred);
    panel->AddChild(*stretched);
    panel->AddChild(*follower);
    centred->AddRelation(*panel, Relation::CenterToCenter);
    centred->AddRelation(*panel, Relation::MiddleToMiddle);
    stretched->AddRelation(*panel, Relation::Width);
    // A sibling's right edge: the follower keeps its distance from it.
    follower->AddRelation(*stretched, Relation::LeftToRight);

    // The panel grows by 200 both ways. The centred shape moves by half of that, from (150, 100)
    // to (250, 200), and the stretched one widens from 380 to 580. That takes its right edge from
    // 390 to 590, so the follower moves on from 300 to 500; a change has to travel through a chain
    // of relations.
    panel->SetSize(600, 500);
    EXPECT_EQ(centred->position(), Vector2(250, 200));
    EXPECT_EQ(stretched->size(), Vector2(580, 20));
    EXPECT_EQ(follower->x(), 500.0f);

    // Cut ties follow no more.
    centred->RemoveRelation(*panel, Relation::CenterToCenter);
    // The width shrinks by 200, which would take x back to 150 if the relation still held. The
    // height stays, so the remaining vertical relation has nothing to do.
    panel->SetSize(400, 500);
    EXPECT_EQ(centred->x(), 250.0f);
}

TEST(Toolkit, TouchesPassThroughTheEmptyPartsOfAPanel) {
    Stage& stage = Stage::inst();
    const Ref<Panel> overlay = New<Panel>();
    overlay->SetSize(stage.width(), stage.height());
    const Ref<Button> button = New<Button>();
    button->SetXY(100, 100);
    button->SetSize(200, 80);
    // A decoration that does not take touches, over the button's corner.
    const Ref<Shape> decoration = Rectangle(90, 90, 40, 40);
    decoration->set_touchable(false);
    overlay->AddChild(*button);
    overlay->AddChild(*decoration);
    const Ref<Shape> under = Rectangle(0, 0, stage.width(), stage.height());
    // Index 0 puts this shape beneath everything else on the stage, where it catches what the
    // overlay lets through.
    stage.AddChildAt(*under, 0);
    stage.AddChild(*overlay);

    EXPECT_EQ(stage.WidgetAt({150, 130}), Ref<Widget>(button));
    // The point lies in both the decoration, which spans 90 to 130, and the button. The decoration
    // was added later and is on top, but it is passed over.
    EXPECT_EQ(stage.WidgetAt({105, 105}), Ref<Widget>(button));
    EXPECT_EQ(stage.WidgetAt({600, 400}), Ref<Widget>(under));
    overlay->set_opaque(true);
    EXPECT_EQ(stage.WidgetAt({600, 400}), Ref<Widget>(overlay));

    // Scaled and turned about its pivot, the button is hit where it is shown.
    overlay->set_opaque(false);
    // The pivot is the button's middle, (200, 140). After the quarter turn it covers x from 160 to
    // 240 and y from 40 to 240, so (200, 210) is now inside and (110, 140), inside before, is not.
    button->SetPivot(0.5f, 0.5f);
    button->set_rotation(90);
    EXPECT_EQ(stage.WidgetAt({200, 210}), Ref<Widget>(button));
    EXPECT_EQ(stage.WidgetAt({110, 140}), Ref<Widget>(under));
    // Disposing the overlay disposes its children too, as the button shows below.
    overlay->Dispose();
    under->Dispose();
    EXPECT_TRUE(button.get()->isDisposed());
}

TEST(Toolkit, LocalAndGlobalPointsConvertBothWays) {
    const Ref<Panel> outer = New<Panel>();
    outer->SetXY(50, 20);
    outer->SetScale(2, 2);
    const Ref<Shape> inner = Rectangle(10, 10, 30, 30);
    outer->AddChild(*inner);
    // The child's place is added before the parent's scale and place: (5 + 10) x 2 + 50 = 80 and
    // (5 + 10) x 2 + 20 = 50.
    EXPECT_EQ(inner->LocalToGlobal({5, 5}), Vector2(80, 50));
    const Vector2 back = inner->GlobalToLocal({80, 50});
    EXPECT_NEAR(back.x, 5.0f, 1e-4f);
    EXPECT_NEAR(back.y, 5.0f, 1e-4f);
}

TEST(Toolkit, TextIsMeasuredAndWrappedFromTheFontItself) {
    const Ref<TextField> field = New<TextField>();
    field->set_fontSize(24);
    field->set_text("Hello");
    const float hello = field->textWidth();
    EXPECT_GT(hello, 24.0f);
    // By default the field takes the size of its text, rounded up to whole units.
    EXPECT_EQ(field->size(), Vector2(std::ceil(hello), std::ceil(field->textHeight())));
    field->set_fontSize(48);
    EXPECT_NEAR(field->textWidth(), hello * 2, 1.0f);

    // Latin wraps at spaces and keeps every word whole.
    field->set_fontSize(24);
    // Now the width is fixed and the height follows the text, so a long text has to wrap.
    field->set_autoSize(AutoSize::Height);
    field->set_width(150);
    field->set_text("the quick brown fox jumps over the lazy dog");
    EXPECT_GE(field->lineCount(), 3);
    EXPECT_LE(field->textWidth(), 150.0f);

    // Chinese and Japanese wrap between characters, but a line never begins with a closing mark.
    field->set_width(24 * 5 + 2);
    field->set_text("网络连接失败，是否重试？");
    EXPECT_GE(field->lineCount(), 2);
    for (int i = 0; i < field->characterCount(); ++i) {
        const Rect box = field->GetCharacterRect(i);
        // A box at x 0 begins a line. Each character of this text takes three bytes in UTF-8, so
        // character i starts at byte i x 3; a sample with an ASCII character in it would break
        // that sum.
        if (box.x == 0.0f)
            EXPECT_NE(field->parsedText().substr(static_cast<size_t>(i) * 3, 3), "，") << i;
    }
    for (const char* sample : {"リソース解凍中……", "다운로드", "Download"}) {
        field->set_text(sample);
        EXPECT_GT(field->textWidth(), 0.0f) << sample;
    }
}

TEST(Toolkit, MarkupAndVariablesChangeWhatIsShown) {
    const Ref<TextField> field = New<TextField>();
    field->set_markupEnabled(true);
    // The count carries its own default, 0, which shows until the variable is set; the total has
    // none. New values are shown after ApplyVars, and the parsed text has neither tags nor braces.
    field->set_text("[b]{count=0}[/b] of [color=#ff0000]{total}[/color]");
    field->SetVar("total", "12");
    field->ApplyVars();
    EXPECT_EQ(field->parsedText(), "0 of 12");
    field->SetVar("count", "3");
    field->ApplyVars();
    EXPECT_EQ(field->parsedText(), "3 of 12");
}

TEST(Toolkit, PackageItemsBuildWithTheirChildrenControllersAndGears) {
    // The background's relation names no target and so follows the dialog that holds it. The
    // button is built from the item "Ok" and placed by the child entry. Its gear gives one value a
    // page: shown on "plain", hidden on "toggle".
    const Ref<Package> package = PackageOf("Sample", R"({"items": {
        "Dialog": {"type": "Panel", "width": 400, "height": 200,
            "controllers": [{"name": "state", "pages": ["plain", "toggle"]}],
            "children": [
                {"type": "Shape", "name": "bg", "width": 400, "height": 200, "relations": [{"relation": "Size"}]},
                {"item": "Ok", "name": "btnOk", "x": 100, "gears": [{"controller": "state", "values": [true, false]}]}]},
        "Ok": {"type": "Button", "width": 120, "height": 40,
            "children": [{"type": "TextField", "name": "title", "autoSize": "None", "width": 120, "height": 40}],
            "branches": {"jp": {"type": "Button", "width": 160, "height": 40}}}}})");
    ASSERT_TRUE(package);
    const Ref<Panel> dialog = Cast<Panel>(Package::CreateObject("Sample", "Dialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->resourceUrl, "ui://Sample/Dialog");
    const Ref<Button> ok = dialog->GetChildAs<Button>("btnOk");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->x(), 100.0f);
    ok->set_title("OK");
    EXPECT_EQ(ok->GetTextField()->text(), "OK");
    dialog->SetSize(800, 400);
    EXPECT_EQ(dialog->GetChild("bg")->size(), Vector2(800, 400));

    dialog->GetController("state")->set_selectedIndex(1);
    EXPECT_FALSE(ok->visibleOnPage());
    // With two pages the valid indices are 0 and 1; a larger one throws and is not clamped.
    EXPECT_THROW(dialog->GetController("state")->set_selectedIndex(2), RangeError);

    // The branch is read when an object is created, so it affects a package already added: the
    // width is 160 instead of 120. It is shared by all packages, hence the reset afterwards.
    Package::branch = "jp";
    EXPECT_EQ(Package::CreateObject("Sample", "Ok")->width(), 160.0f);
    Package::branch.reset();
}

TEST(Toolkit, ABrokenPackageNamesTheItemAndTheField) {
    PackageOf("Broken", R"({"items": {"Panel": {"type": "Panel",
        "children": [{"type": "TextField", "name": "label", "fontSize": "large"}]}}})");
    // Capture starts after the package is added, so the message has to come from creating the
    // object. That call returns null and logs the error instead of throwing it.
    test::LogCapture log;
    EXPECT_FALSE(Package::CreateObject("Broken", "Panel"));
    EXPECT_THAT(log.text, testing::HasSubstr("Panel"));
    EXPECT_THAT(log.text, testing::HasSubstr("fontSize"));

    PackageOf("Unknown", R"({"items": {"A": {"type": "Gadget"}}})");
    EXPECT_FALSE(Package::CreateObject("Unknown", "A"));
    EXPECT_THAT(log.text, testing::HasSubstr("A.type"));
    EXPECT_FALSE(Package::CreateObject("Unknown", "Missing"));
    EXPECT_THAT(log.text, testing::HasSubstr("no item Missing"));
}

TEST(Toolkit, AScrollPaneStaysWithinItsContent) {
    const Ref<Panel> panel = New<Panel>();
    panel->SetSize(200, 100);
    panel->set_overflow(Overflow::ScrollVertical);
    panel->AddChild(*Rectangle(0, 0, 200, 450));
    ScrollPane& pane = *panel->scrollPane();
    EXPECT_EQ(pane.contentHeight(), 450.0f);
    pane.set_percY(1.0f);
    // The furthest position is the content height less the view height: 450 - 100 = 350. The
    // content itself moves the other way, to -350.
    EXPECT_EQ(pane.posY(), 350.0f);
    EXPECT_EQ(panel->contentPosition().y, -350.0f);
    pane.set_posY(1e9f);
    EXPECT_EQ(pane.posY(), 350.0f);
    // The content is no wider than the view and the panel scrolls vertically, so x stays at 0.
    pane.set_posX(50);
    EXPECT_EQ(pane.posX(), 0.0f);
}

TEST(Toolkit, AStillStageIsNotLaidOutOrRebatchedAgain) {
    Stage& stage = Stage::inst();
    const Ref<TextField> label = New<TextField>();
    label->set_text("still");
    Root::inst().AddChild(*label);
    // Lets the new label be laid out and drawn before the counters are read.
    test::RunFrames(2);
    const int64_t layouts = Statistics::textLayouts;
    const int64_t repaints = Statistics::repaints;
    test::RunFrames(3);
    EXPECT_EQ(Statistics::textLayouts, layouts);
    EXPECT_EQ(Statistics::repaints, repaints);
    label->set_text("moved");
    test::RunFrames(1);
    EXPECT_EQ(Statistics::repaints, repaints + 1);
    EXPECT_TRUE(stage.IsAncestorOf(*label));
    label->Dispose();
}

TEST(Toolkit, ManyImagesAndLabelsShareAFewDrawCalls) {
    const Ref<Panel> panel = New<Panel>();
    for (int i = 0; i < 250; ++i) {
        // Fills 25 columns and 10 rows with a step of 40: shape 27 lands at (80, 40).
        const Ref<Shape> shape = Rectangle(static_cast<float>(i % 25) * 40, static_cast<float>(i / 25) * 40, 30, 30);
        panel->AddChild(*shape);
        const Ref<TextField> label = New<TextField>();
        label->set_text(std::to_string(i));
        label->SetXY(shape->x(), shape->y());
        panel->AddChild(*label);
    }
    Root::inst().AddChild(*panel);
    test::RunFrames(1);
    // Shapes and labels alternate among the 500 children, so drawing them strictly in that order
    // without merging would take far more calls. The lower bound catches a frame that drew
    // nothing, which would pass the first check.
    EXPECT_LE(Statistics::drawCalls, 5);
    EXPECT_GE(Statistics::drawCalls, 1);
    // Its labels would cover the stage for the tests after it.
    panel->Dispose();
}

TEST(Toolkit, ATiltedWidgetIsForeshortenedAndHitWhereItShows) {
    const Ref<Shape> card = Rectangle(100, 100, 200, 100);
    card->SetPivot(0.5f, 0.5f);
    card->set_rotationY(60);
    // Turned about its vertical axis by 60 degrees, it shows half as wide, about its middle.
    const Rect shown = card->GlobalTransform().Apply(Rect(0, 0, 200, 100));
    EXPECT_NEAR(shown.width, 100.0f, 1e-3f);
    EXPECT_NEAR(shown.center().x, 200.0f, 1e-3f);
    card->set_perspective(true);
    card->set_focalLength(400);
    // In perspective the near edge shows taller than the far one.
    const PlaneTransform view = card->GlobalTransform();
    const float left = view.Apply(Vector2(0, 100)).y - view.Apply(Vector2(0, 0)).y;
    const float right = view.Apply(Vector2(200, 100)).y - view.Apply(Vector2(200, 0)).y;
    EXPECT_NE(left, right);
    // Which side comes nearer is left open; one of them has to show taller than the real 100.
    EXPECT_GT(std::max(left, right), 100.0f);
    const Vector2 back = card->GlobalToLocal(view.Apply(Vector2(30, 40)));
    EXPECT_NEAR(back.x, 30.0f, 1e-2f);
    EXPECT_NEAR(back.y, 40.0f, 1e-2f);
}

TEST(Toolkit, AGroupShowsAndMovesItsMembers) {
    const Ref<Panel> panel = New<Panel>();
    const Ref<Group> group = New<Group>();
    const Ref<Shape> member = Rectangle(10, 10, 20, 20);
    panel->AddChild(*group);
    panel->AddChild(*member);
    // The member stays a child of the panel. The group passes on its own change of place, here 5
    // to the right, and its visibility.
    member->set_group(group);
    group->SetXY(5, 0);
    EXPECT_EQ(member->position(), Vector2(15, 10));
    group->set_visible(false);
    EXPECT_FALSE(member->finalVisible());
    const Ref<Group> outer = New<Group>();
    group->set_group(outer);
    // The group is already inside the outer one, so the reverse would close a circle.
    EXPECT_THROW(outer->set_group(group), ArgumentError);
}
