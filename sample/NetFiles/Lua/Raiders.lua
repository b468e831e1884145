-- Raiders that sweep in along two chained monster paths in front of the enemy line, warning lines from the enemies
-- to the player's ship before each of their volleys, and a bolt between the first enemy and the player.
local Engine = CS.Engine
local V = Engine.Vector3
local Art = require "Art"

local Raiders = {}
Raiders.__index = Raiders

local glows = {}

--- An unlit material of one colour, made once for every battle.
local function glow(r, g, b)
    local key = ("%.3f %.3f %.3f"):format(r, g, b)
    if not glows[key] then
        local material = Engine.Material(Engine.Shader.Find("Morvane/Unlit"))
        material.color = Engine.Color(r, g, b, 1)
        glows[key] = material
    end
    return glows[key]
end

--- A monster path through `points`, with a reported event at each of `percents`.
local function monsterPath(name, parent, points, percents)
    local object = Art.Object(name, parent)
    local path = object:AddComponent(Engine.SplinePath)
    path.interpolation = Engine.SplineInterpolation.CatmullRom
    for _, at in ipairs(points) do
        path:AddPoint(at).speed = 7
    end
    for index, percent in ipairs(percents) do
        local marker = path:AddEventPoint(CS.PathEventPoint, percent)
        marker.type = 10
        local event = object:AddComponent(CS.MstComEvt)
        event.m_desc = name .. "." .. index
        marker.evtList:Add(event)
    end
    return object:AddComponent(CS.ObjPathAnim), path
end

function Raiders.new(battle, root)
    local self = setmetatable({battle = battle, events = {}, finished = {}, movers = {}, warnings = {}}, Raiders)
    local second, secondPath = monsterPath("RaidOut", root,
        {V(12, 0, 40), V(4, 0, 34), V(-6, 0, 36), V(-14, 0, 44)}, {0.5, 1.0})
    local first, firstPath = monsterPath("RaidIn", root,
        {V(-14, 0, 56), V(-4, 0, 48), V(6, 0, 46), V(12, 0, 40)}, {0.3})
    local link = first.gameObject:AddComponent(CS.MstNextPath)
    link.m_type = 1200
    link.m_next = secondPath
    firstPath:AddEventPoint(CS.PathEventPoint, 1.0).type = 10
    firstPath.eventPoints[1].evtList:Add(link)
    first.forwardType = 10
    second.forwardType = 40
    first:InitAnimator(battle.game.camera.transform, battle.player.transform)
    first:LoadEventRes(function() end, self)
    first:SetCallBack(function(raiders, index, event)
        if event:GetEvtType() == 1200 then
            raiders.movers[index]:PlayNext()
        else
            raiders.events[#raiders.events + 1] = index .. ":" .. event.m_desc
        end
    end, function(raiders, index) raiders.finished[#raiders.finished + 1] = index end)
    self.path = first
    for index = 1, 2 do
        local boat = Art.Object("Raider" .. index, root)
        Art.Part("Cube", boat, V(0, 0.3, 0), V(1.4, 0.8, 4), {0.42, 0.12, 0.1})
        Art.Part("Cube", boat, V(0, 1, -0.6), V(0.9, 0.7, 1.2), {0.8, 0.8, 0.78})
        self.movers[index] = first:AddMove(boat.transform, index)
        self.movers[index].logicPause = index == 2
    end
    self.delay = 1.2

    local warningMaterial, boltMaterial = glow(1, 0.25, 0.15), glow(0.6, 0.8, 1)
    for index, enemy in ipairs(battle.enemies) do
        local line = Art.Object("Warning" .. index, root)
        local renderer = line:AddComponent(Engine.LineRenderer)
        renderer.sharedMaterial = warningMaterial
        local data = CS.WarnLineData()
        data.m_sTrans, data.m_eTrans = enemy.object.transform, battle.player.transform
        data.m_sOffset, data.m_eOffset = 3, 3
        self.warnings[index] = {line = CS.WarnLine.CheateWarn(line, data), data = data, enemy = enemy}
        self.warnings[index].line:Exit()
    end
    local bolt = Art.Object("Bolt", root)
    local boltLine = bolt:AddComponent(Engine.LineRenderer)
    boltLine.sharedMaterial = boltMaterial
    boltLine.startWidth, boltLine.endWidth = 0.35, 0.2
    self.bolt = CS.ChainLightning.CreateChainBetween(bolt, battle.enemies[1].object.transform, battle.player.transform,
        4, 3)
    self.bolt.displacement, self.bolt.detail = 7, 0.4
    return self
end

--- The warning lines show while the enemies are about to fire.
function Raiders:Warn(on)
    for _, warning in ipairs(self.warnings) do
        if on and warning.enemy.hp > 0 then warning.line:Init(warning.data) else warning.line:Exit() end
    end
end

function Raiders:Update(dt)
    self.delay = self.delay - dt
    if self.delay <= 0 then self.movers[2].logicPause = false end
    self.path:OnUpdate(dt)
end

return Raiders
