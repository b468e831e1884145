local t = require "testing"
local Tool, Group, V = CS.CurveTool, CS.Bezier3CurveGroup, CS.Engine.Vector3

local function xs(...)
    local points = {}
    for index, x in ipairs {...} do points[index] = V(x, 0, 0) end
    return points
end

--- A native list of vectors, which the tools fill in place.
local function list()
    return Group().OriginalPoints
end

local square = {V(0, 0, 0), V(4, 0, 0), V(4, 0, 4), V(0, 0, 4)}

t.case("control points", function()
    for _, row in ipairs {
        {Tool.GetOpenCurveControlPoints, xs(0, 4, 8), 0, xs(-1, 1, 2, 6, 7, 9)},
        {Tool.GetOpenCurveControlPoints, xs(0, 4, 8), 0.5, xs(-0.5, 0.5, 3, 5, 7.5, 8.5)},
        {Tool.GetOpenCurveControlPoints, xs(0, 4), 7, xs(0, 0, 4, 4)},
        {Tool.GetOpenCurveControlPoints, {}, 0, {}},
        {Tool.GetCloseCurveControlPoints, xs(0, 4, 8), 0, xs(1, -1, 2, 6, 9, 7)},
        {Tool.GetCloseCurveControlPoints, xs(3), 0, xs(3, 3)},
    } do
        t.equal(t.table(row[1](row[2], row[3])), row[4])
    end
end)

t.case("one segment: unclamped samples, the derivative, and a length that stops at the last step", function()
    t.equal(Tool.SampleBezier3(2, table.unpack(xs(0, 1, 2, 3))), V(6, 0, 0))
    t.equal(Tool.GetTangent(0.25, table.unpack(square)), V(6, 0, 4.5))
    local segment = CS.Bezier3Point(table.unpack(xs(0, 1, 2, 3)))
    segment:CalculateDistance(0.4)
    t.near(segment.Distance, 2.4)
    segment:UpdateCurvePosList(-1)
    t.near(#segment.CachedCurvePosList, 1001, 1)
    segment:UpdateCurvePosList(0.5)
    t.equal(t.table(segment.CachedCurvePosList), xs(0, 1.5, 3))
end)

t.case("sampled chains", function()
    local samples = list()
    t.near(Tool.CreateOpenCurve(xs(0, 4, 8), samples, 4, 0), 8)
    t.equal({#samples, samples[4], samples[8]}, {9, V(4, 0, 0), V(8, 0, 0)})
    t.near(Tool.CreateCloseCurve(square, samples, 0.5, 1), 16)
    t.equal({#samples, samples[2], samples[3], samples[11]}, {12, square[2], square[2], square[1]})
    t.equal({Tool.CreateOpenCurve(square, samples, 1, 0), #samples}, {0, 0})
    t.equal({Tool.CreateCloseCurve(xs(1), samples, 0.5, 0), #samples}, {0, 0})
end)

t.case("a group spreads its parameter by length, and a junction belongs to the earlier segment", function()
    local group = Group.CreateBezier3CurveGroup(xs(0, 2, 8), false, 1, false, 0)
    local first, second = group.Bezier3Points[0], group.Bezier3Points[1]
    group:SetExtraPointScale(1, true, 0.25)
    group:ChangeCloseState(false, true, 0.25)
    t.equal({group.AllDistance, group:GetBezierPoint(0.1)}, {0, second, 1})
    group:CalculateDistance(0.25)
    for at, expected in pairs {[-1] = {first, 0}, [0.25] = {first, 1}, [0.625] = {second, 0.5}, [2] = {second, 1}} do
        t.equal({group:GetBezierPoint(at)}, expected, at)
    end
    t.equal({group:Sample(0.625), group:GetTangent(0.625)}, xs(5, 9))
    t.equal({group:GetDirectionByDeltaPos(0.25, 3), group:GetDirectionByDeltaPos(0.25, -1)}, xs(3, 1))
end)

t.case("a group keeps the caller's list and its own segment objects", function()
    local points = list()
    for _, point in ipairs(square) do points:Add(point) end
    local group = Group(points, true, 0, true, 0.01)
    local controls, first = Tool.GetCloseCurveControlPoints(square, 0), group.Bezier3Points[0]
    t.equal(t.table(group.Bezier3Points[3].Points), {square[4], controls[7], controls[0], square[1]})
    points:RemoveAt(0)
    group:ChangeCloseState(false, true, 0.01)
    t.equal({#group.Bezier3Points, group.Bezier3Points[0], first.Points[0]}, {2, first, square[2]})

    t.raises("曲线点数不能小于2", group.SetOriginalPoints, group, nil, true, 0.1)
    t.equal(group.OriginalPoints, points)
    t.raises("未生成曲线", Group().Sample, Group(), 0)
    t.equal(Group(xs(1, 1), false, 0, true, 0.5).Bezier3Points[0].ScaleT, 0)
end)

t.run()
