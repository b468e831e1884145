/*
 * Hands out placed objects and takes them back for reuse. GetLayobject prefers an idle object with
 * the same layobjectId and otherwise copies a prefab, then makes the object active;
 * RemoveFromActice switches it off and files it under its id again. ClearLayObjects destroys the
 * displays of both groups and forgets the instance ids.
 */
#include "host/homebase/objects/CitadelLayobjectMgr.h"

#include "core/Format.h"
#include "host/homebase/objects/BuildingLayObject.h"
#include "host/homebase/objects/CitadelConstData.h"
#include "host/resources/assets/AssetsLoader.h"

namespace Morvane::Citadel {
namespace {

using Objects = List<Ref<LayobjectBase>>;

// Data without a layobjectId all share one key, and so one idle list.
std::string CacheKey(const LayobjectData& data) {
    return data.layobjectId.value_or("");
}

// The check keeps an object that is handed in twice from being listed twice.
void AddOnce(const Objects& objects, LayobjectBase& layobject) {
    if (!objects.Contains(&layobject))
        objects.Add(&layobject);
}

void DestroyDisplays(const Objects& objects) {
    if (!objects)
        return;
    for (const Ref<LayobjectBase>& layobject : objects) {
        if (layobject)
            Object::Destroy(layobject->displayObj);
    }
    // Emptied after the loop so that the list keeps no object whose display is destroyed.
    objects.Clear();
}

} // namespace

CitadelLayobjectMgr::CitadelLayobjectMgr() {
    layobjectRoot = &New<SceneObject>("LayobjectsRoot")->transform();
}

int CitadelLayobjectMgr::ActiveCount() const {
    return curActiveObjects ? curActiveObjects.Count() : 0;
}

Ref<LayobjectBase> CitadelLayobjectMgr::GetLayobject(LayobjectData& data) {
    const Objects idle = cacheLayobjects.GetOr(CacheKey(data), nullptr);
    // The idle object is only looked at here; AddToActiceList takes it out of the idle list. A
    // failed creation gives null and changes neither list.
    Ref<LayobjectBase> layobject = idle && !idle.IsEmpty() ? idle[0] : CreateLayobject(data);
    if (layobject)
        AddToActiceList(*layobject);
    return layobject;
}

Ref<LayobjectBase> CitadelLayobjectMgr::CreateLayobject(LayobjectData& data) {
    // The template id names both the folder and the file: "lamp" gives
    // Assets/NetRes/Citadel/Furnitures/lamp/lamp.prefab.
    const std::string path =
        CitadelConstData::NetResHead +
        text::Format(CitadelConstData::BuildingPerfabPath, data.displayTemplateId, data.displayTemplateId);
    const Ref<Tessik::Asset> handle = Tessik::AssetsLoader::Load<SceneObject>(path, false);
    const Ref<SceneObject> original = handle ? Cast<SceneObject>(handle->asset) : nullptr;
    if (!original)
        return nullptr;
    // Once the root's scene has been unloaded, copies go to the top level of the active one.
    const Ref<SceneObject> copy = InstantiateAs(*original, layobjectRoot ? layobjectRoot : nullptr);
    // The instance id is taken only once the prefab is there, so a failed load uses none up.
    return New<BuildingLayObject>(GetInstandId(), *copy, &data);
}

// Finds the lowest free id by trying to add each in turn: with 0, 1 and 2 taken, the result is 3.
// Returning an object to the cache keeps its id. With no id left the result is -1.
int CitadelLayobjectMgr::GetInstandId() {
    for (int id = 0; id < INT32_MAX; ++id) {
        if (layInstanceIdMap.TryAdd(id, id))
            return id;
    }
    return -1;
}

void CitadelLayobjectMgr::AddToActiceList(LayobjectBase& layobject) {
    if (!curActiveObjects)
        curActiveObjects = Objects();
    AddOnce(curActiveObjects, layobject);
    RemoveFromCacheList(layobject);
}

void CitadelLayobjectMgr::RemoveFromActice(LayobjectBase& layobject) {
    if (curActiveObjects)
        curActiveObjects.Remove(&layobject);
    AddToCacheList(layobject);
}

void CitadelLayobjectMgr::AddToCacheList(LayobjectBase& layobject) {
    // The key comes from the object's own data, so its layobjectId must not change while it is
    // idle, or RemoveFromCacheList would search the wrong list.
    const std::string key = CacheKey(*layobject.get_LayobjectData());
    // TryAdd keeps a list that is already there, and the lookup after it is sure to find one.
    cacheLayobjects.TryAdd(key, Objects());
    AddOnce(cacheLayobjects.At(key), layobject);
    layobject.SetActice(false);
}

void CitadelLayobjectMgr::RemoveFromCacheList(LayobjectBase& layobject) {
    const std::string key = CacheKey(*layobject.get_LayobjectData());
    // The object is switched on whenever its id has an idle list, even if it was not in it. A new
    // object whose id has none keeps the state it was created in.
    if (const Objects idle = cacheLayobjects.GetOr(key, nullptr)) {
        idle.Remove(&layobject);
        layobject.SetActice(true);
    }
}

void CitadelLayobjectMgr::ClearLayObjects() {
    DestroyDisplays(curActiveObjects);
    for (const auto& [id, idle] : cacheLayobjects)
        DestroyDisplays(idle);
    cacheLayobjects.Clear();
    // Numbering starts from 0 again, so ids held from before the clear may be given to new
    // objects.
    layInstanceIdMap.Clear();
}

} // namespace Morvane::Citadel
