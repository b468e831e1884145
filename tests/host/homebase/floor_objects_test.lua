local t = require "testing"
local Citadel = CS.Morvane.Citadel
local Engine = CS.Engine

--- A surface of unit cells, all placeable and walkable.
local function floor(width, height)
    local surface = Citadel.CitadelData("floor", Citadel.CtNode(width, height), Engine.Vector2(1, 1))
    surface:SetAreaIDsByStartAndEnd(Citadel.CtNode(0, 0), Citadel.CtNode(width - 1, height - 1), 3)
    return surface
end

local nextId = 100
--- An object of `size` cells a side whose cells all carry `value`, standing on `surface`.
local function object(surface, size, value)
    local template = Citadel.LayobjectData("10001", "chair", Engine.Vector2(1, 1), size, size)
    for x = 0, template.Width - 1 do
        for y = 0, template.Height - 1 do template:SetAreaID(x, y, value or 3) end
    end
    nextId = nextId + 1
    local placed = Citadel.BuildingLayObject(nextId, Engine.SceneObject("object " .. nextId), template)
    placed.targetSurfaceData = surface
    return placed
end

local function cells(list)
    local out = {}
    for i = 0, #list - 1 do out[#out + 1] = {list[i].x, list[i].y} end
    return out
end

t.case("two cells with the same coordinates are equal", function()
    t.equal(Citadel.CtNode(2, 3) == Citadel.CtNode(2, 3), true)
    t.equal(Citadel.CtNode(2, 3) ~= Citadel.CtNode(3, 2), true)
    t.equal(Citadel.CtNode(1, 1) == Citadel.CtNode.one, true)
end)

t.case("footprints of odd and even sizes", function()
    local surface = floor(12, 12)
    local two, three, one = object(surface, 2), object(surface, 3), object(surface, 1)
    for _, placed in ipairs({two, three, one}) do placed:UpdateWorldPostionByNode(Citadel.CtNode(5, 5)) end
    t.near(two.Centor, {x = 5, y = 0, z = 5}, 1e-5)
    t.equal(cells(two:CalculateOccupyNodes()), {{4, 4}, {4, 5}, {5, 4}, {5, 5}})
    t.near(three.Centor, {x = 5.5, y = 0, z = 5.5}, 1e-5)
    t.equal(cells(three:CalculateOccupyNodes()),
            {{5, 5}, {5, 6}, {5, 7}, {6, 5}, {6, 6}, {6, 7}, {7, 5}, {7, 6}, {7, 7}})
    t.equal(cells(one:CalculateOccupyNodes()), {{6, 6}})
    for _, placed in ipairs({two, three, one}) do
        t.near(placed.HandlePostion, {x = 5, y = 0, z = 5}, 1e-5)
        local record = placed:GeneratePlaceData()
        t.equal({record.nodex, record.nodey}, {5, 5})
    end
    t.equal(three.AreaIdValues["6|7"], 3)
end)

t.case("objects are placed, block a path, and are removed", function()
    local surface = floor(9, 5)
    local finder = Citadel.CitadelPathFinder(surface)
    finder:FindPath(Citadel.CtNode(0, 2), Citadel.CtNode(8, 2))
    t.equal(#finder.pathNodeList, 9)

    local wall = object(surface, 3, 0)
    wall:UpdateWorldPostionByNode(Citadel.CtNode(3, 1))
    local before = surface:GetAreaID(4, 2)
    t.equal(wall:IsVaildedOccupy(), true)
    t.equal(wall:DoOccupy(), true)
    t.equal(wall.IsOccuply, true)
    t.equal(surface:GetAreaID(4, 2), -32768 | (before & 0x7F) << 8, "neither placeable nor walkable")
    t.equal(wall:IsVaildedOccupy(), false)

    finder:FindPath(Citadel.CtNode(0, 2), Citadel.CtNode(8, 2))
    local path = cells(finder.pathNodeList)
    t.equal(path[#path], {8, 2})
    for _, cell in ipairs(path) do
        t.equal(cell[1] >= 3 and cell[1] <= 5 and cell[2] >= 1 and cell[2] <= 3, false, "goes round")
    end

    -- A second object may not overlap, and its refusal writes nothing.
    local other = object(surface, 2)
    other:UpdateWorldPostionByNode(Citadel.CtNode(3, 1))
    t.equal(other:DoOccupy(), false)
    t.equal(surface:GetAreaID(2, 0), 3)

    t.equal(wall:UnOccupy(), true)
    t.equal(surface:GetAreaID(4, 2), before)
    finder:FindPath(Citadel.CtNode(0, 2), Citadel.CtNode(8, 2))
    t.equal(#finder.pathNodeList, 9)
end)

t.case("a value of 3 keeps the cells placeable and walkable", function()
    local surface = floor(6, 6)
    surface:SetAreaID(2, 2, 0x47)
    local placed = object(surface, 2, 3)
    placed:UpdateWorldPostionByNode(Citadel.CtNode(3, 3))
    t.equal(placed:DoOccupy(), true)
    t.equal(surface:GetAreaID(2, 2) & 0xFFFF, 0x8000 | 0x47 << 8 | 3)
    t.equal(Citadel.CitadelData.CanWalk(surface:GetAreaID(2, 2)), true)
end)

t.case("placement records put turned objects back on the same cells", function()
    local surface = floor(16, 16)
    for _, size in ipairs({1, 2, 3}) do
        for _, angle in ipairs({0, 90, 180, 270}) do
            local placed = object(surface, size)
            placed:UpdateRotation(Engine.Quaternion.Euler(0, angle, 0))
            placed:UpdateWorldPostionByNode(Citadel.CtNode(7, 6))
            local footprint = cells(placed:CalculateOccupyNodes())
            local record = placed:GeneratePlaceData()
            t.equal({record.nodex, record.nodey, record.eulery}, {7, 6, angle}, size .. " at " .. angle)

            local saved = Citadel.PlaceData()
            saved:ReadJson(record:ToJson():ToJson(0))
            local again = object(surface, size)
            again:GenerateByPlaceData(saved)
            t.equal(cells(again:CalculateOccupyNodes()), footprint, size .. " at " .. angle)
            local back = again:GeneratePlaceData()
            t.equal({back.nodex, back.nodey, back.eulerx, back.eulery, back.eulerz}, {7, 6, 0, angle, 0})
        end
    end
    local loose = object(surface, 2)
    t.raises("", function() loose.targetSurfaceData = nil; loose:GeneratePlaceData() end)
    t.equal(loose:DoOccupy(), false)
end)

t.case("records survive the rounding of small cells and odd angles", function()
    local surface = Citadel.CitadelData("floor", Citadel.CtNode(64, 64), Engine.Vector2(0.1, 0.1))
    surface.origionPoint = Engine.Vector3(0.3, 0, -1.7)
    local template = Citadel.LayobjectData("10001", "chair", Engine.Vector2(0.1, 0.1), 3, 3)
    local placed = Citadel.BuildingLayObject(1, Engine.SceneObject("small"), template)
    placed.targetSurfaceData = surface
    local record = Citadel.PlaceData()
    for node = 0, 60, 3 do
        for angle = 0, 345, 15 do
            record.nodex, record.nodey, record.eulery = node, 60 - node, angle
            placed:GenerateByPlaceData(record)
            local back = placed:GeneratePlaceData()
            t.equal({back.nodex, back.nodey, back.eulery}, {node, 60 - node, angle})
        end
    end
end)

t.case("samples that share a cell count once", function()
    local surface = floor(12, 12)
    local placed = object(surface, 3, 1)
    placed:UpdateRotation(Engine.Quaternion.Euler(0, 45, 0))
    placed:UpdateWorldPostionByNode(Citadel.CtNode(5, 5))
    local footprint = cells(placed:CalculateOccupyNodes())
    local seen = {}
    for _, cell in ipairs(footprint) do
        local key = cell[1] .. "|" .. cell[2]
        t.equal(seen[key], nil, key)
        seen[key] = true
    end
    t.equal(#footprint < 9, true, "nine samples in fewer cells")
    t.equal(placed:DoOccupy(), true)
    t.equal(placed:UnOccupy(), true)
    for x = 0, 11 do
        for y = 0, 11 do t.equal(surface:GetAreaID(x, y), 3) end
    end
end)

t.case("a surface with objects on it is saved and loaded", function()
    local surface = floor(6, 4)
    surface.origionPoint = Engine.Vector3(1, 0, 2)
    local placed = object(surface, 2, 1)
    placed:UpdateWorldPostionByNode(Citadel.CtNode(2, 2))
    placed:DoOccupy()
    surface:SetTriggerId(0, 0, "trigger1")
    surface:SetPointY(5, 3, 1.5)
    local bytes = Citadel.CitadelData.ToBytes(surface)
    local back = Citadel.CitadelData.LoadFrom(bytes, "ignored")
    t.equal(back.name, "floor")
    for x = 0, 5 do
        for y = 0, 3 do t.equal(back:GetAreaID(x, y), surface:GetAreaID(x, y)) end
    end
    t.equal(back:GetTriggerId(0, 0), "trigger1")
    t.equal(back:GetTriggerId(1, 0), nil)
    t.near(back:GetPointY(5, 3), 1.5, 1e-6)
    t.equal(Citadel.CitadelData.ToBytes(back), bytes)
    t.raises("", function() Citadel.CitadelData.LoadFrom(bytes:sub(1, 20), "") end)
end)

t.case("the manager hands out ids and keeps each idle object once", function()
    local manager = Citadel.CitadelLayobjectMgr.Ins
    manager:ClearLayObjects()
    t.equal({manager:GetInstandId(), manager:GetInstandId(), manager:GetInstandId()}, {0, 1, 2})
    local surface = floor(4, 4)
    local placed = object(surface, 1)
    manager:AddToActiceList(placed)
    manager:AddToActiceList(placed)
    t.equal(manager.ActiveCount, 1)
    manager:RemoveFromActice(placed)
    manager:AddToCacheList(placed)
    t.equal(#manager.cacheLayobjects["10001"], 1)
    t.equal(placed.displayObj.activeSelf, false)
    t.equal(manager:GetLayobject(placed.LayobjectData), placed)
    t.equal(placed.displayObj.activeSelf, true)
    t.equal(#manager.cacheLayobjects["10001"], 0)

    -- Without a display template nothing is made and nothing changes.
    local count = manager.ActiveCount
    t.log(function() t.equal(manager:GetLayobject(Citadel.LayobjectData("10002", "none", Engine.Vector2(1, 1), 1, 1)), nil) end)
    t.equal(manager.ActiveCount, count)
    t.equal(manager:GetInstandId(), 3)

    manager:ClearLayObjects()
    t.equal(manager:GetInstandId(), 0)
    t.equal(manager.ActiveCount, 0)
    t.frames(1)
    t.equal(placed.displayObj.alive, false)
    t.equal(Citadel.LayobjectBase.GetLayObjectTypeById("25000"), 2)
    t.equal(Citadel.LayobjectBase.GetLayObjectTypeById("-15000"), -1)
    t.equal(Citadel.LayobjectBase.GetLayObjectTypeById("chair"), 0)
end)

t.case("pointer relays reach each listener", function()
    local placed = object(floor(2, 2), 1)
    local seen = {}
    local function listener(_, who) seen[#seen + 1] = who end
    placed:AddClickListener(listener)
    placed:AddClickListener(listener)
    placed:OnClickObjCollider(nil)
    t.equal(#seen, 2)
    t.equal(seen[1], placed)
    placed:RemoveClickListener(listener)
    placed:OnClickObjCollider(nil)
    t.equal(#seen, 3)
    placed:OnDragObjCollider(nil)
    t.equal(#seen, 3)
end)

t.run()
