local t = require "testing"
local Map = CS.EditableMap

local function newMap(width, height)
    local header = CS.Engine.JObject.Parse(([[{"version": 1, "name": "isle", "width": %d, "height": %d,
        "gridWidth": 2, "gridHeight": 2}]]):format(width, height))
    local map = Map.MapRoot()
    map:ReadFrom(header)
    map.area = Map.MapConst.TwoDim(string.rep("\1", width * height), width, height)
    return map
end

t.case("a map is edited, saved with its layers, loaded and searched on the worker", function()
    local map = newMap(12, 8)
    for y = 0, 6 do map:SetAreaID(6, y, 2) end
    map.customData:Set("weather", "rain")
    local item = Map.MapJObjectItem(map)
    item.value:Set("kind", "tower")
    map.buildingLayer.itemList:Add(item)

    for _, asBson in ipairs({true, false}) do
        -- The scripts store the area and the layers beside the header.
        local document = CS.Engine.JObject.FromBson(Map.MapRoot.ToBytes(map, true))
        map.buildingLayer:WriteTo(document)
        document:Set("area", CS.Bytes(Map.MapConst.OneDim(map.area)))
        local bytes = asBson and document:ToBson() or Map.MapRoot.UTF8BomBytes .. document:ToJson(0)
        t.equal(bytes:sub(1, 3) == "\239\187\191", not asBson)

        local back = Map.MapRoot.LoadFrom(bytes, "")
        t.equal({back.name, back.width, back.height, back.gridWidth}, {"isle", 12, 8, 2})
        t.equal(back.customData:Get("weather"):ToText(), "rain")
        local token = asBson and CS.Engine.JObject.FromBson(bytes) or CS.Engine.JObject.Parse(bytes:sub(4))
        back.buildingLayer:ReadFrom(token)
        t.equal(back.buildingLayer.itemList[0].value:Get("kind"):ToText(), "tower")
        back.area = Map.MapConst.TwoDim(token:Get("area"):ToBytes(), back.width, back.height)
        t.equal(back:GetAreaID(6, 3), 2)

        local finder = Map.MapPathFinder(back.area)
        finder.curFinderAreaMask = 1
        finder:Init()
        local count
        finder.onPathFindComplete = function(n) count = n end
        t.equal(finder:StartFindPath(Map.Node2(0, 0), Map.Node2(11, 0)), true)
        t.wait(function() return count ~= nil end, "the path")
        t.equal(count > 12, true, "it goes round the wall")
        local _, x, y = finder:GetPathPos(count - 1)
        t.equal({x, y}, {11, 0})
    end
end)

t.case("a broken document is an error and gives no map", function()
    local map = newMap(2, 2)
    local bson = Map.MapRoot.ToBytes(map, true)
    t.raises("", function() Map.MapRoot.LoadFrom(bson:sub(1, #bson - 2), "") end)
    t.raises("", function() Map.MapRoot.LoadFrom('{"version": 1}', "") end)
    local missing
    local log = t.log(function() missing = Map.MapRoot.LoadFromNetFiles("missing/map.bytes", "") end)
    t.equal(missing, nil)
    t.contains(log, "未发现探索地图:missing/map.bytes")
end)

t.case("constants come from a table", function()
    Map.MapConst.InitConst({
        speed = {type = "int32", value = "12"},
        broken = {type = "int32", value = "twelve"},
        ratio = {type = "float", value = "0.5"},
        enabled = {type = "bool", value = "TRUE"},
        title = {type = "text", value = "Isle"},
        big = {type = "int64", value = "9007199254740993"},
    })
    t.equal(Map.MapConst.GetConstInt("speed", 0), 12)
    t.equal(Map.MapConst.GetConstInt("broken", 7), 0)
    t.equal(Map.MapConst.GetConstInt("absent", 7), 7)
    t.equal(Map.MapConst.GetConstFloat("ratio", 0), 0.5)
    t.equal(Map.MapConst.GetConstBool("enabled", false), true)
    t.equal(Map.MapConst.GetConstString("title", ""), "Isle")
    t.equal(Map.MapConst.constLongMap.big, 9007199254740993)
    t.equal(Map.MapConst.normalMapSize.x, 128)
end)

t.case("bit grids read back whatever their size", function()
    local fog = Map.MapConst.TwoDim(string.rep("\0", 35), 5, 7)
    local bools = Map.MapConst.ToBools(Map.MapConst.ToBytes(CS.BitArray(35)), 5, 7)
    t.equal(bools:GetLength(0) * bools:GetLength(1), 35)
    bools:Set(4, 6, true)
    local back = Map.MapConst.ToBools(Map.MapConst.ToBytes(bools), 5, 7)
    t.equal(back:Get(4, 6), true)
    t.equal(back:Get(0, 0), false)
    t.equal(fog:GetLength(1), 7)
end)

t.run()
