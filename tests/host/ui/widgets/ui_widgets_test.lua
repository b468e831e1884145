local t = require "testing"
local Toolkit = CS.Toolkit

local function points(list)
    local flat = {}
    for i = 0, #list - 1 do flat[#flat + 1] = {math.floor(list[i].x * 1000 + 0.5) / 1000, math.floor(list[i].y * 1000 + 0.5) / 1000} end
    return flat
end

t.case("a band sits inside the outline, straight runs and corners alike", function()
    -- A square with a point in the middle of its top edge.
    local square = {{x = 0, y = 0}, {x = 50, y = 0}, {x = 100, y = 0}, {x = 100, y = 100}, {x = 0, y = 100}}
    local line = CS.CenterAAPolygonLineMesh()
    line:SetData(square, 10, nil)
    t.equal(points(line.insidePointList), {{10, 10}, {50, 10}, {90, 10}, {90, 90}, {10, 90}})
    -- The other way round the band lies outside, the straight run with the corners.
    local reversed = {square[5], square[4], square[3], square[2], square[1]}
    line:SetData(reversed, 10, nil)
    t.equal(points(line.insidePointList), {{-10, 110}, {110, 110}, {110, -10}, {50, -10}, {-10, -10}})
    -- An outline that folds back leaves that vertex where it is.
    local spike = CS.CenterAAPolygonMesh.Expand({{x = 0, y = 0}, {x = 100, y = 0}, {x = 50, y = 0}, {x = 50, y = 80}}, -5)
    t.equal(points(spike)[2], {100, 0})
end)

t.case("polygons refuse fewer than three points and hit by the even-odd rule", function()
    local mesh = CS.CenterAAPolygonMesh()
    mesh:SetData({{x = 0, y = 0}, {x = 100, y = 0}, {x = 0, y = 100}}, nil)
    t.contains(t.log(function() mesh:SetData({{x = 0, y = 0}, {x = 1, y = 1}}, nil) end), "多边形点错误，最低3边")
    t.equal(#mesh.sidePoints, 3)
    local rect = {x = 0, y = 0, width = 100, height = 100}
    t.equal(mesh:HitTest(rect, {x = 10, y = 10}), true)
    t.equal(mesh:HitTest(rect, {x = 90, y = 90}), false)
    local shape = Toolkit.Shape()
    shape:SetSize(100, 100)
    shape.meshBuilder = mesh
    t.equal(shape.mesh.vertexCount, 4)
    t.equal(shape.mesh.indexCount, 9)
    local graph = Toolkit.Shape()
    CS.UiExtension.DrawCenterAAPolygonLine(graph, 120, 120, {{x = 0, y = 0}, {x = 120, y = 0}, {x = 120, y = 120}}, 6,
                                           {r = 1, g = 0, b = 0, a = 1})
    t.equal({graph.width, graph.mesh.vertexCount, graph.mesh.indexCount}, {120, 9, 36})
end)

t.case("list effects follow the scroll position", function()
    local list = Toolkit.ListView()
    list:SetSize(300, 100)
    list.layout = Toolkit.ListLayout.SingleRow
    list.overflow = Toolkit.Overflow.ScrollHorizontal
    for i = 1, 10 do
        local item = Toolkit.Shape()
        item:SetSize(100, 100)
        list:AddChild(item)
    end
    list:EnsureBounds()
    local arch = CS.ArchScaleListData()
    arch:Init(list, 0.5, 1, CS.ArchScaleType.Middle, Toolkit.EaseType.Linear)
    arch:CheckOnUpdateCallback()
    t.near(list:GetChildAt(1).scaleX, 1)
    t.near(list:GetChildAt(4).scaleX, 0.5)
    list.scrollPane.posX = 300
    t.near(list:GetChildAt(4).scaleX, 1)
    t.raises("不支持单行、单列以外的列表", function()
        local flow = Toolkit.ListView()
        flow.layout = Toolkit.ListLayout.FlowHorizontal
        CS.OffsetListData():Init(flow, 0, 10, Toolkit.EaseType.Linear)
    end)
end)

t.case("an emitter shows its number with the signs of the rules", function()
    local anchor = CS.Engine.SceneObject("anchor").transform
    for _, case in ipairs({{0, 5, "0(5)"}, {12, 0, "+12"}, {-3, 0, "-3"}, {2, -1, "+2(-1)"}}) do
        local emitter = CS.EmitComponent()
        emitter:DoActiveNumber(anchor, case[1], case[2], 24)
        t.equal(emitter.numberText.text, case[3])
        emitter:Dispose()
    end
end)

t.run()
