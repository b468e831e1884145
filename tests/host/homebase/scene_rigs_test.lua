local t = require "testing"
local Citadel = CS.Morvane.Citadel
local Engine = CS.Engine
local keep, clear = t.keeper()

--- A tree from nested tables: {name, {children...}}.
local function tree(spec, parent)
    local object = Engine.SceneObject(spec[1])
    if parent then object.transform:SetParent(parent.transform) else keep(object) end
    for _, child in ipairs(spec[2] or {}) do tree(child, object) end
    return object
end

local function names(list)
    local out = {}
    for index = 0, #list - 1 do out[#out + 1] = list[index].name end
    return out
end

t.case("a building collects its floors and their parts by name", function()
    local home = tree {"home", {
        {"b10000", {
            {"f10001", {{"f1000x"}}},
            {"f10002"},
            {"parts", {{"wall_f10001_a"}, {"WALL_F10001_b"}, {"floor_f10001"}, {"stairs_f10002"}}},
        }},
        {"b20000", {{"f1000"}, {"f10001"}, {"wall_f10001"}}},
    }}
    local rig = home:AddComponent(Citadel.HomeTrans)
    t.raises("CollectTrans", function() rig:GetBuildingTrans("b10000") end)
    rig:CollectTrans()
    local building = rig:GetBuildingTrans("b10000")
    t.equal({building.floorMap[0].floorName, building.floorMap[1].floorName, building.floorMap[2].floorName},
            {"f10001", "f1000x", "f10002"})
    local first = building:GetFloorTrans("f10001")
    t.equal(names(first.wallTrans), {"wall_f10001_a", "WALL_F10001_b"})
    t.equal({#first.cellingTrans, first.floorObj.name, #first.stairsTrans}, {0, "floor_f10001", 0})
    t.equal(names(building:GetFloorTrans("f10002").stairsTrans), {"stairs_f10002"})
    t.equal(building:GetFloorTrans("F10001"), nil)
    -- A prefix test: "wall_f10001" belongs to the floor "f1000" as well.
    local other = rig:GetBuildingTrans("b20000")
    t.equal({#other:GetFloorTrans("f1000").wallTrans, #other:GetFloorTrans("f10001").wallTrans}, {1, 1})

    first:ShowFloorObjectTrans(true)
    t.equal({first.floorTrans.gameObject.activeSelf, first.floorObj.gameObject.activeSelf,
             first.wallTrans[0].gameObject.activeSelf}, {false, true, false})
    first:ShowFloorDataTrans(false)
    t.equal(first.floorTrans.gameObject.activeSelf, false)
    first:ShowFloorDataTrans(true)
    t.equal({first.floorTrans.gameObject.activeSelf, first.floorObj.gameObject.activeSelf}, {true, false})
    building:ActiveTrans(false)
    t.equal({building.buildingTrans.gameObject.activeSelf, first.floorObj.gameObject.activeSelf}, {false, false})
    building:ActiveTrans(true)
    t.equal(first.wallTrans[1].gameObject.activeSelf, true)
    clear()
end)

t.case("flower beds are numbered and given their standard children", function()
    local garden = tree {"garden", {
        {"HuaTai_x", {{"collider"}, {"trigger"}, {"handle"}, {"mesh"}}},
        {"huatai_y"},
        {"Other"},
    }}
    local bed = garden.transform:GetChild(0)
    local handle = bed:Find("handle")
    handle.localPosition = Engine.Vector3(1, 2, 3)
    local mesh = bed:Find("mesh").gameObject
    mesh:AddComponent(Engine.MeshFilter)
    mesh:AddComponent(Engine.MeshRenderer)
    local beds = garden:AddComponent(Citadel.ParterreTrans)
    beds:UpdateParterre()
    t.equal({beds.ParterreDatas[0].parterreId, beds.ParterreDatas[1].parterreId}, {"HuaTai__1", "huatai__2"})
    local children = {}
    for index = 0, bed.childCount - 1 do children[#children + 1] = bed:GetChild(index).name end
    t.equal(children, {"handle", "mesh", "triggerArea", "plant"})
    t.equal(bed:Find("handle"), handle)
    t.near(handle.localPosition, {x = 0, y = 0, z = 0})
    t.equal(mesh:GetComponent(Engine.BoxCollider) ~= nil, true)

    Engine.SceneObject("HuaTai").transform:SetParent(garden.transform)
    beds.startIndex = 5
    t.raises("seven", function() beds:UpdateParterre() end)
    t.equal(#beds.ParterreDatas, 2, "the beds before it stay")
    t.equal(garden.transform:GetChild(0).name, "HuaTai__5")
    clear()
end)

t.case("a building is renamed, and its floor ids replaced as they are spelt", function()
    local building = tree {"old", {{"wall_f10001"}, {"F10001_upper"}, {"stairs_f10002"}}}
    local names = building:AddComponent(CS.Citadel.Editor.HuayuanBuidlingNames)
    names:Rename()
    t.equal({building.name, building.transform:GetChild(0).name}, {"b10000", "wall_f10001"})
    names.ReplaceFloorIds = {"f20001", "f20002"}
    t.raises("no replacement", function() names:Rename() end)
    t.equal({building.transform:GetChild(0).name, building.transform:GetChild(1).name,
             building.transform:GetChild(2).name}, {"wall_f20001", "F10001_upper", "stairs_f20002"},
            "found without case, replaced as spelt, and kept after the error")
    clear()
end)

t.run()
