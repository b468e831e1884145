#include "host/scripthost/singleton/Singleton.h"
#include "host/scripthost/singleton/ComponentSingleton.h"

#include <thread>

#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

namespace {

class Counted : public Singleton<Counted> {
public:
    static inline std::atomic<int> constructed = 0;
    static inline bool failNext = false;

    Counted() {
        if (std::exchange(failNext, false))
            throw std::runtime_error("not yet");
        ++constructed;
        // Widens the window in which a second thread could also construct one.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

class Manager : public ComponentSingleton<Manager> {
public:
    static inline bool sawInstanceInAwake = false;

protected:
    void Awake() override { sawInstanceInAwake = Ins() != nullptr; }
};

TEST(Singleton, IsMadeOnceOnFirstUseAndRetriedAfterAFailedConstructor) {
    EXPECT_EQ(Counted::PeekIns(), nullptr);
    EXPECT_EQ(Counted::constructed, 0) << "peeking creates nothing";

    Counted::failNext = true;
    EXPECT_THROW(Counted::Ins(), std::runtime_error);
    EXPECT_EQ(Counted::PeekIns(), nullptr);

    Counted* seen[2] = {};
    std::thread first([&] { seen[0] = &Counted::Ins(); });
    std::thread second([&] { seen[1] = &Counted::Ins(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(Counted::PeekIns().get(), seen[0]);
}

TEST(ComponentSingleton, OnlyTheGeneratedComponentIsTheInstance) {
    New<SceneObject>("placed")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins(), nullptr) << "a component added by code is not registered";

    const Ref<SceneObject> holder = Manager::GenerateObject("A");
    EXPECT_FALSE(Manager::sawInstanceInAwake) << "absent during its own creation";
    EXPECT_EQ(holder->name(), "A");
    EXPECT_EQ(Manager::Ins(), holder->GetComponent<Manager>());
    EXPECT_EQ(holder->scene().get(), &SceneManager::PersistentScene());
    EXPECT_EQ(Manager::GenerateObject("B"), holder) << "the name is not compared";

    Object::DestroyImmediate(holder);
    EXPECT_EQ(Manager::Ins(), nullptr);
    const Ref<SceneObject> fresh = Manager::GenerateObject("A");
    EXPECT_NE(fresh, holder);
    EXPECT_EQ(fresh->name(), "A");
    EXPECT_EQ(Manager::Ins(), fresh->GetComponent<Manager>());
}

} // namespace
