#pragma once

#include "host/homebase/objects/LayobjectBase.h"
#include "host/scripthost/singleton/Singleton.h"

namespace Morvane::Citadel {

/// Owns every placed object: those in use, and idle ones that wait hidden for reuse.
class CitadelLayobjectMgr : public Singleton<CitadelLayobjectMgr> {
public:
    /// Creates "LayobjectsRoot" in the active scene.
    CitadelLayobjectMgr();

    /// The parent of every display object.
    Ref<Transform> layobjectRoot;
    /// The ids that are taken; each maps to itself.
    Map<int, int> layInstanceIdMap;
    /// Idle objects by their template's id.
    Map<std::string, List<Ref<LayobjectBase>>> cacheLayobjects;
    /// Absent until the first is added.
    List<Ref<LayobjectBase>> curActiveObjects = nullptr;

    PROPERTY int ActiveCount() const;

    /// An idle object with the template's id, or a new one, put into use. Nothing when there is no display template.
    Ref<LayobjectBase> GetLayobject(LayobjectData& data);
    Ref<LayobjectBase> CreateLayobject(LayobjectData& data);
    /// Takes the lowest free id. Only `ClearLayObjects` frees ids.
    int GetInstandId();

    /// Adding to one collection and removing from the active one move the object; a list holds it once.
    void AddToActiceList(LayobjectBase& layobject);
    void RemoveFromActice(LayobjectBase& layobject);
    void AddToCacheList(LayobjectBase& layobject);
    void RemoveFromCacheList(LayobjectBase& layobject);

    /// Destroys every display object at the end of the frame, and forgets all objects and ids.
    void ClearLayObjects();
};

} // namespace Morvane::Citadel
