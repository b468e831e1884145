#pragma once

#include "core/Delegate.h"
#include "engine/scene/Transform.h"

enum class LoadSceneMode { Single, Additive };

/// A set of root objects that are loaded and unloaded together.
class Scene final : public RefCounted {
public:
    NATIVE_ONLY explicit Scene(const std::string& sceneName) : name(sceneName) {}

    ALLOW_DESTROYED READONLY std::string name;

    ALLOW_DESTROYED PROPERTY bool isLoaded() const { return IsAlive(); }
    Array<Ref<SceneObject>> GetRootObjects() const;

    /// Makes a root object, of another scene or of none, a root of this one.
    void Adopt(SceneObject& root);
    /// The same for several, whose callbacks run only after all of them are in place.
    NATIVE_ONLY void Adopt(const std::vector<Ref<SceneObject>>& roots);

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;

    void Link(Transform& root, Transform* before = nullptr);
    void Unlink(Transform& root);
    void DestroyObjects();

    Transform* m_firstRoot = nullptr;
    Transform* m_lastRoot = nullptr;
};

/// The loaded scenes. New objects go into the active one; there always is one.
class SceneManager {
public:
    static inline Delegate<void(Ref<Scene>, LoadSceneMode)> sceneLoaded;
    static inline Delegate<void(Ref<Scene>)> sceneUnloaded;

    PROPERTY static int sceneCount();
    static Scene& GetSceneAt(int index);
    static Ref<Scene> GetSceneByName(std::string_view name);
    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);

    /// A new empty scene. `Single` first unloads all the others, and makes it the active one.
    static Scene& CreateScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    /// `CreateScene` with detached root objects, which then come to life; raises `sceneLoaded`.
    NATIVE_ONLY static Scene& OpenScene(const std::string& name, const std::vector<Ref<SceneObject>>& roots,
                                        LoadSceneMode mode);
    /// Destroys the scene's objects at once.
    static void UnloadScene(Scene& scene);

    /// Where the objects that survive scene loads live.
    NATIVE_ONLY static Scene& PersistentScene();
    /// The roots of every loaded scene, then the persistent ones.
    NATIVE_ONLY static std::vector<Ref<SceneObject>> AllRoots();
    /// Destroys every object, the persistent ones last.
    NATIVE_ONLY static void DestroyAll();
};
