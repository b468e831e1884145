/*
 * Measures three costs of the UI layer: projecting positions through sync records, timer passes
 * that add and remove an entry, and a frame whose widgets do not change. The first is timed
 * against calling the camera directly. The other two count allocations, and both run some rounds
 * beforehand so that what is set up on first use stays out of the count.
 */
#include <vector>

#include "bench/Bench.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Shape.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/TextField.h"
#include "host/ui/timers/CustomTimers.h"
#include "host/ui/timers/SyncRecords.h"

BENCH(UiSyncRecords) {
    const Ref<SceneObject> viewer = New<SceneObject>("viewer");
    const Ref<Camera> camera = viewer->AddComponent<Camera>();
    viewer->transform().set_position({0, 0, -10});
    constexpr int kRecords = 300;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Toolkit::Shape>> labels;
    std::vector<Ref<SyncUIPositionData>> records;
    for (int i = 0; i < kRecords; ++i) {
        objects.push_back(New<SceneObject>("unit"));
        // The 300 objects fill 20 columns from -10 to 9 and 15 rows from -7 to 7, at a depth of 15
        // from the camera at z = -10.
        objects.back()->transform().set_position({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 5});
        labels.push_back(New<Toolkit::Shape>());
        Toolkit::Root::inst().AddChild(*labels.back());
        records.push_back(SyncUIPositionData::AddSync(SyncDataBase::DefaultUIEarlyOrder, *camera,
                                                      objects.back()->transform(), *labels.back(), Vector3::zero,
                                                      Vector2::zero, true));
        // The qualified call takes the base version even where a derived class overrides it. From
        // here on the timed loop calls Sync on the records itself.
        records.back()->SyncDataBase::RemoveSync();
    }
    const Ref<CustomTimers> list = CustomTimers::GetTimers(SyncDataBase::DefaultUIEarlyOrder);
    constexpr int kPasses = 20;
    Vector2 sink;
    bench::Compare(
        "300 position sync records against their bare projections", 3.0,
        [&] {
            for (int pass = 0; pass < kPasses; ++pass)
                for (const Ref<SyncUIPositionData>& record : records)
                    record->Sync(Variant(record));
        },
        [&] {
            for (int pass = 0; pass < kPasses; ++pass)
                for (int i = 0; i < kRecords; ++i) {
                    const Vector3 screen =
                        camera->WorldToScreenPoint(objects[static_cast<size_t>(i)]->transform().position());
                    // The subtraction measures y from the opposite edge of the screen: with a
                    // height of 600, 100 becomes 500. Summing into sink keeps each projection in
                    // use.
                    sink = sink + Vector2(screen.x, static_cast<float>(Screen::height()) - screen.y);
                }
        });
    bench::Keep(sink);
    const Vector3 expected = camera->WorldToScreenPoint(objects[0]->transform().position());
    bench::Check(std::abs(labels[0]->x() - expected.x) < 0.01f, "the label follows its object");
    bench::Keep(list);
}

BENCH(UiTimerPasses) {
    // The passes below run on this frame's unscaled time.
    frame::Run(0.02);
    const Ref<CustomTimers> list = CustomTimers::GetTimers(CustomTimers::OrderUpdateNOrder);
    int fired = 0;
    // The callbacks have names because Exists and Remove are later given the same callback that
    // was added. This one writes to the local fired, so it must have left the list before the
    // function returns.
    const TimerCallback once = [&fired](Variant) { ++fired; };
    const TimerCallback always = [](Variant) {};
    // This entry stays through the passes, so the other one is removed from a list that is still
    // in use.
    list->AddUpdate(always);
    const auto passThatRemoves = [&] {
        list->CallLater(once);
        list->Update();
        list->Update();
    };
    passThatRemoves();
    passThatRemoves();
    // The warm-up rounds have already fired the callback, so the count restarts. The check expects
    // exactly 1, which relies on bench::Allocations calling its function once.
    fired = 0;
    const long allocations = bench::Allocations(passThatRemoves);
    bench::Check(fired == 1 && !list->Exists(once), "the entry fired once and left the list");
    bench::Report("allocations of timer passes that add and remove an entry", static_cast<double>(allocations), 0, "");
    list->Remove(always);
    list->Update();
}

BENCH(UiStillFrame) {
    frame::Run(0.02);
    frame::Run(0.02);
    // Has to be measured before the panel is added, since the later count has this one subtracted
    // from it.
    const long bare = bench::Allocations([] { frame::Run(0.02); });
    const Ref<Toolkit::Panel> panel = New<Toolkit::Panel>();
    Toolkit::Root::inst().AddChild(*panel);
    for (int i = 0; i < 250; ++i) {
        const Ref<Toolkit::Shape> shape = New<Toolkit::Shape>();
        // Cells are 50 wide and 70 high, 25 to a row. Item 30 falls in column 5 of row 1, at (250,
        // 70), and its label starts at 102, just under the shape, which ends at 100.
        shape->SetXY(static_cast<float>(i % 25) * 50, static_cast<float>(i / 25) * 70);
        shape->SetSize(40, 30);
        panel->AddChild(*shape);
        const Ref<Toolkit::TextField> label = New<Toolkit::TextField>();
        label->set_text("item " + std::to_string(i));
        label->SetXY(shape->x(), shape->y() + 32);
        panel->AddChild(*label);
    }
    frame::Run(0.02);
    frame::Run(0.02);
    const long allocations = bench::Allocations([] { frame::Run(0.02); });
    // The frame loop allocates a little by itself; the widgets must add nothing to it.
    bench::Report("allocations that 500 still widgets add to a frame", static_cast<double>(allocations - bare), 0, "");
    bench::Report("draw calls of 500 shapes and labels", Toolkit::Statistics::drawCalls, 5, "");
}
