local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

t.case("events know their codes, their loads and their indices on the path", function()
    local object = Engine.SceneObject("path")
    local path = object:AddComponent(Engine.SplinePath)
    for index = 0, 3 do path:AddPoint(V(index, 0, 0)) end
    -- The fourth event point of the path, fixed to its last control point.
    for _ = 1, 3 do path:AddEventPoint(CS.PathEventPoint, 0.1) end
    local marker = path:AddEventPoint(CS.PathEventPoint, 0.5)
    marker.point = path.points[3]
    t.equal(marker.index, 3)
    local first, second = object:AddComponent(CS.CamMLComEvt), object:AddComponent(CS.CamMLComEvt)
    first.m_idx, second.m_idx = 0, 1
    marker.evtList:Add(first)
    marker.evtList:Add(nil)
    marker.evtList:Add(second)
    marker:InitEventIdx()
    t.equal({first.m_evtIdx, second.m_evtIdx}, {300, 301})
    t.near(marker.EvetPer, path.points[3].percentage, 1e-6)
    t.equal(path:AddEventPoint(CS.PathEventPoint, 0.2).EvetPer, 0)

    t.equal({object:AddComponent(CS.CamMainLineEvt):GetEvtType(), object:AddComponent(CS.MonsterEvt):GetEvtType(),
             object:AddComponent(CS.CamPathEvt):GetEvtType()}, {100, 1001, 0})
    for class, loads in pairs {[CS.NextPathEvt] = false, [CS.ViewChangeEvt] = false, [CS.MstNextPath] = false,
                               [CS.MstSkillEvt] = true, [CS.MonsterBornEvt] = true} do
        t.equal(object:AddComponent(class):NeedLoad(), loads)
    end
end)

t.run()
