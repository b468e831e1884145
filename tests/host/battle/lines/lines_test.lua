local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local function ends(a, b)
    local s, e = Engine.SceneObject("s"), Engine.SceneObject("e")
    s.transform.position, e.transform.position = a, b
    return s.transform, e.transform
end

local function lineObject()
    local o = Engine.SceneObject("line")
    o:AddComponent(Engine.LineRenderer)
    return o, o:GetComponent(Engine.LineRenderer)
end

t.case("a warning line arches up to a quarter of its length, with a dot for each step", function()
    local o, renderer = lineObject()
    local data = CS.WarnLineData()
    data.m_sTrans, data.m_eTrans = ends(V(0, 0, 0), V(40, 0, 0))
    local warn = CS.WarnLine.CheateWarn(o, data)
    t.near(renderer.startWidth, 0.2, 1e-6)
    t.frames(2)
    t.equal(renderer.positionCount, 17)
    t.near(renderer:GetPosition(0), {x = 0, y = 0, z = 0}, 1e-4)
    t.near(renderer:GetPosition(8), {x = 20, y = 10, z = 0}, 1e-4)
    t.near(renderer:GetPosition(16), {x = 40, y = 0, z = 0}, 1e-4)
    t.equal(CS.WarnLine.CheateWarn(o, data), warn)

    for _, case in ipairs {{5, 10}, {30, 22}} do
        data.m_count = case[1]
        warn:Init(data)
        t.equal(warn.m_n, case[2])
    end

    data.m_count = 16
    data.m_sTrans.position, data.m_eTrans.position = V(0, 0, 0), V(10, 0, 0)
    data.m_sOffset = 4
    warn:Init(data)
    t.frames(1)
    t.near(renderer:GetPosition(0).x, 2, 1e-4, "at most a fifth is kept free")
    t.near(renderer:GetPosition(1).x, 10 * 2 / 16, 1e-4, "inner dots inside the free part stay")

    data.m_eTrans.position = V(0.1, 0, 0)
    t.frames(1)
    t.near(renderer:GetPosition(0).x, 2, 1e-4, "ends 0.2 apart or closer keep the last shape")
    data.m_eTrans.position = V(10, 0, 0)
    Engine.Time.timeScale = 0
    data.m_eTrans.position = V(20, 0, 0)
    t.frames(1)
    Engine.Time.timeScale = 1
    t.near(renderer:GetPosition(renderer.positionCount - 1).x, 10, 1e-4, "a paused line stands still")

    warn:Init(CS.WarnLineData())
    t.equal(warn.m_isInit, false)
    warn:Exit()
    t.equal(renderer.positionCount, 0)
end)

t.case("a bolt halves until the displacement falls below the detail, and a bad detail draws it straight", function()
    local o, renderer = lineObject()
    local a, b = ends(V(0, 0, 0), V(10, 0, 0))
    local bolt = CS.ChainLightning.CreateChainBetween(o, a, b, 1, 2)
    t.equal(bolt.yendOffset, V(0, 2, 0))
    bolt.displacement, bolt.detail = 1, 0.3
    t.frames(3)
    t.equal(renderer.positionCount, 5)
    t.near(renderer:GetPosition(0), {x = 0, y = 1, z = 0}, 1e-5)
    t.near(renderer:GetPosition(4), {x = 10, y = 2, z = 0}, 1e-5)
    local middle = renderer:GetPosition(2)
    t.equal(math.abs(middle.x - 5) <= 0.5 and math.abs(middle.y - 1.5) <= 0.5, true, "the middle moved by at most half")

    for _, bad in ipairs {{1, 0}, {1, -1}, {0 / 0, 0.3}, {math.huge, 0.3}} do
        bolt.displacement, bolt.detail = bad[1], bad[2]
        local logged = t.log(function() t.frames(3) end)
        t.equal(renderer.positionCount, 2, tostring(bad[1]) .. ", " .. bad[2])
        t.equal(logged == "" or logged:find("straight") ~= nil, true)
    end
    bolt.displacement, bolt.detail = 1, 1e-30
    t.frames(3)
    t.equal(renderer.positionCount, 2 ^ 16 + 1, "at most 16 halvings")
end)

t.case("a line group jitters its lines round their rest places and tints their trails", function()
    local group = Engine.SceneObject("group")
    group:SetActive(false)
    local lines = group:AddComponent(CS.LineGroup)
    local trail = Engine.SceneObject("trail")
    trail.transform:SetParent(group.transform)
    trail.transform.localPosition = V(1, 2, 3)
    trail:AddComponent(Engine.ParticleSystem)
    local line = CS.LineGroup.Line()
    line.lineObj, line.mainColor = trail, Engine.Color(1, 0, 0, 1)
    lines.lines:Add(line)
    lines.trailMaterial = Engine.Material(Engine.Shader.Find("Morvane/Unlit"))
    lines.frequency = 0.25
    lines:SetManager({SkipAll = function() end})
    t.equal(lines.skip ~= nil, true)
    group:SetActive(true)
    t.frames(2)
    local renderer = trail:GetComponent(Engine.ParticleSystemRenderer)
    t.equal(renderer.trailMaterial ~= lines.trailMaterial, true, "a material of its own")
    t.equal(renderer.trailMaterial:GetColor("_TintColor"), Engine.Color(1, 0, 0, 1))
    local at = trail.transform.localPosition
    t.equal(math.abs(at.x - 1) <= 0.25 and math.abs(at.y - 2) <= 0.25 and math.abs(at.z - 3) <= 0.25, true)
end)

t.case("a line control scales its line, and mesh parts combine with their triangles moved along", function()
    local o, renderer = lineObject()
    local control = o:AddComponent(CS.LineControl)
    control.lineWidth = 3
    t.frames(1)
    t.equal(renderer.widthMultiplier, 3)

    local first, second = CS.Vertexhelper(3, 3, 3, 3), CS.Vertexhelper(3, 3, 3, 3)
    for index = 0, 2 do
        first.vertices[index] = V(index, 0, 0)
        second.vertices[index] = V(index, 1, 0)
        first.triangles[index], second.triangles[index] = index, index
    end
    local mesh = Engine.Mesh()
    CS.Vertexhelper.CombineAndFillMesh({first, second}, mesh)
    t.equal(mesh.vertexCount, 6)
    t.equal(t.table(mesh.triangles), {0, 1, 2, 3, 4, 5})
end)

t.run()
