/*
 * Keeps the list of loaded scenes and, for each scene, a doubly linked list of root transforms
 * whose links are stored in the transforms themselves. Roots enter through `Adopt`, which reports
 * activity changes only after linking. The persistent scene stands outside the loaded list, so
 * `UnloadScene` does not touch it.
 */
#include "engine/scene/Scene.h"

#include "core/Log.h"

namespace {

struct Scenes {
    std::vector<Ref<Scene>> loaded;
    Ref<Scene> active;
    Ref<Scene> persistent = New<Scene>("DontDestroyOnLoad");
};

// Each call restores two rules that the rest relies on: at least one scene is loaded, and the
// active scene is a loaded one. After the last scene is unloaded, the next call adds an empty
// unnamed one; if the active scene has gone, the first loaded one takes over.
Scenes& TheScenes() {
    static auto* const scenes = new Scenes;
    if (scenes->loaded.empty())
        scenes->loaded.push_back(New<Scene>(""));
    if (std::ranges::find(scenes->loaded, scenes->active) == scenes->loaded.end())
        scenes->active = scenes->loaded.front();
    return *scenes;
}

} // namespace

Array<Ref<SceneObject>> Scene::GetRootObjects() const {
    Array<Ref<SceneObject>> roots;
    for (const Transform* root = m_firstRoot; root; root = root->m_nextRoot)
        roots.Add(&root->gameObject());
    return roots;
}

void Scene::Adopt(SceneObject& root) {
    Adopt(std::vector<Ref<SceneObject>>{&root});
}

void Scene::Adopt(const std::vector<Ref<SceneObject>>& roots) {
    if (!IsAlive())
        lifetime::ThrowUnusable(this);
    // All roots are checked before the first one moves, so an error leaves every root where it
    // was.
    for (const Ref<SceneObject>& root : roots) {
        if (root->transform().parent())
            throw ArgumentError("only a root object can move to another scene");
    }
    std::vector<Ref<Component>> affected;
    for (const Ref<SceneObject>& root : roots) {
        root->transform().Unlink();
        Link(root->transform());
        root->PropagateActivity(true, affected);
    }
    // Held back until the whole group is linked, so that a callback finds all the roots in their
    // new scene.
    SceneObject::NotifyActivity(affected);
}

// Inserts ahead of `before`, or at the end if it is null. The root must be unlinked already.
// Putting B before C in the list A, C: the exchange stores B as C's previous and yields A as B's,
// then A's next becomes B.
void Scene::Link(Transform& root, Transform* before) {
    root.m_scene = this;
    root.m_nextRoot = before;
    root.m_previousRoot = std::exchange(before ? before->m_previousRoot : m_lastRoot, &root);
    (root.m_previousRoot ? root.m_previousRoot->m_nextRoot : m_firstRoot) = &root;
}

// Where a neighbour is missing, the scene's first or last pointer is updated in its place, so a
// sole root leaves both null.
void Scene::Unlink(Transform& root) {
    (root.m_previousRoot ? root.m_previousRoot->m_nextRoot : m_firstRoot) = root.m_nextRoot;
    (root.m_nextRoot ? root.m_nextRoot->m_previousRoot : m_lastRoot) = root.m_previousRoot;
    root.m_previousRoot = root.m_nextRoot = nullptr;
    root.m_scene = nullptr;
}

void Scene::DestroyObjects() {
    // Callbacks can change the list, so each turn starts again from the current first root.
    while (m_firstRoot) {
        const Ref<Transform> root = m_firstRoot;
        // Returns at once for a root already being destroyed. That root would stay first and the
        // loop would not end, hence the unlinking below.
        Object::DestroyImmediate(&root->gameObject());
        if (root && root->m_scene == this)
            Unlink(*root); // Its destruction began further up the call stack.
    }
}

int SceneManager::sceneCount() {
    return static_cast<int>(TheScenes().loaded.size());
}

Scene& SceneManager::GetSceneAt(int index) {
    return *TheScenes().loaded[IndexedCollection::CheckIndex(index, TheScenes().loaded.size())];
}

Ref<Scene> SceneManager::GetSceneByName(std::string_view name) {
    for (const Ref<Scene>& scene : TheScenes().loaded) {
        if (scene->name == name)
            return scene;
    }
    return nullptr;
}

Scene& SceneManager::GetActiveScene() {
    return *TheScenes().active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (std::ranges::find(TheScenes().loaded, Ref<Scene>(&scene)) == TheScenes().loaded.end())
        throw ArgumentError("only a loaded scene can be the active one");
    TheScenes().active = &scene;
}

Scene& SceneManager::CreateScene(const std::string& name, LoadSceneMode mode) {
    // A copy, since unloading erases from the original list.
    const std::vector<Ref<Scene>> others = TheScenes().loaded;
    const Ref<Scene> scene = New<Scene>(name);
    // Callers get a plain reference, which has to stay valid for the frame even if a callback
    // unloads the scene.
    lifetime::KeepUntilFrameEnd(*scene);
    // Added before the others go, so that unloading them does not empty the list and bring in an
    // unnamed scene.
    TheScenes().loaded.push_back(scene);
    if (mode == LoadSceneMode::Single) {
        TheScenes().active = scene;
        for (const Ref<Scene>& other : others)
            UnloadScene(*other.get());
    }
    return *scene;
}

Scene& SceneManager::OpenScene(const std::string& name, const std::vector<Ref<SceneObject>>& roots,
                               LoadSceneMode mode) {
    Scene& scene = CreateScene(name, mode);
    scene.Adopt(roots);
    // Sent after the roots are adopted, so listeners find the scene filled.
    logging::Guarded([&] { sceneLoaded(&scene, mode); });
    return scene;
}

void SceneManager::UnloadScene(Scene& scene) {
    const Ref<Scene> keep = &scene;
    // Leaving the list first makes a nested unload of the same scene return here. `keep` holds the
    // scene until its event has been sent.
    if (std::erase(TheScenes().loaded, keep) == 0)
        return;
    scene.DestroyObjects();
    scene.MarkDestroyed();
    logging::Guarded([&] { sceneUnloaded(keep); });
}

Scene& SceneManager::PersistentScene() {
    return *TheScenes().persistent;
}

std::vector<Ref<SceneObject>> SceneManager::AllRoots() {
    Array<Ref<SceneObject>> roots;
    for (const Ref<Scene>& scene : TheScenes().loaded)
        roots.AddRange(scene->GetRootObjects());
    roots.AddRange(PersistentScene().GetRootObjects());
    return std::move(roots.items());
}

void SceneManager::DestroyAll() {
    // Destroy callbacks can create more objects, though not for ever.
    constexpr int kMaxRounds = 8;
    // Each round takes a new snapshot of the roots, so objects created by callbacks in one round
    // go in the next. Those created in the eighth are left.
    for (int round = 0; round < kMaxRounds; ++round) {
        for (const Ref<SceneObject>& root : AllRoots())
            Object::DestroyImmediate(root);
    }
}
