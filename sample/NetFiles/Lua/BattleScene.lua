-- A short battle at sea: the player's ship and three enemies riding the waves, arcing shots both ways, hits reported
-- to the server, whose damage floats up from the ship that took it, a line of buoys that stray shells break and that
-- is later laid again, raiders on chained paths, warning lines and a bolt, and a camera that rides two paths. The
-- battle pauses while the server settles a hit. A low sun off the line of battle flares in the lens, fading as ships
-- pass before it; the player's shells leave glowing ribbons and the enemies' smoke lines.
local Engine = CS.Engine
local V = Engine.Vector3
local Art = require "Art"
local Net = require "Net"
local Raiders = require "Raiders"

local Battle = {}
Battle.__index = Battle

local SECONDS = 16
local VOLLEY_INTERVAL = 0.7
-- The buoys take this many stray shells and break at the next; they are laid again at `RELAY_AT` seconds.
local BUOY_HITS = 3
local RELAY_AT = 11
local Pause = CS.PauseManager.Ins

-- The flare and trail materials, made once and kept for every battle.
local looks = {}
local function look(name, setup)
    if not looks[name] then
        local shader = CS.Tessik.AssetsLoader.Load("Assets/NetRes/Shaders/Effects/" .. name .. ".shader",
                                                   Engine.Shader).asset
        looks[name] = Engine.Material(shader)
        if setup then setup(looks[name]) end
    end
    return looks[name]
end

--- A low sun off the line of battle, whose flare the camera sees as it swings round: a glow on the sun, a streak, and ghosts strung through
--- the centre of the view. The batch sits in the camera's frame, scaled so that flare space fills the view.
local function flares(camera, root)
    local atlas = CS.FlareAtlas()
    atlas.Atlas = CS.Tessik.AssetsLoader.Load("Assets/NetRes/Shaders/Effects/FlareAtlas.png", Engine.Texture2D).asset
    -- The atlas: a glow on its left half; a ring, a hexagon and a streak of 32 x 32 on its right.
    for _, rectangle in ipairs({{0.5, 1, 0, 0}, {0.25, 0.5, 0.5, 0}, {0.25, 0.5, 0.5, 0.5}, {0.25, 0.5, 0.75, 0}}) do
        local entry = CS.FlareTexture()
        entry.Atlas = atlas
        entry.ScaleOffset = Engine.Vector4(rectangle[1], rectangle[2], rectangle[3], rectangle[4])
        atlas.SubTextures:Add(entry)
    end
    local sun = Art.Object("FlareSun", root)
    sun.transform.rotation = Engine.Quaternion.LookRotation(V(-1, -0.12, -0.55))
    local source = sun:AddComponent(CS.FlareSource)
    source.m_LightTransform = sun.transform
    source.MainCamera = camera
    source.checkVisibleCamera = true
    source:SetRaycastLayerMask(-1)
    source.FadeDuration = 0.3
    source.FadeCurve = Engine.AnimationCurve.Linear(0, 0, 1, 1)
    source.ScaleCurve = Engine.AnimationCurve.Linear(0, 1, 1, 0.6)
    source.AlphaCurve = Engine.AnimationCurve.Linear(0, 0, 1, 0.5)
    source.SpreadMaximum = 2
    source.PixelPerUnit = 120
    for _, element in ipairs({
        {index = 0, distance = 0, scale = 1.6, color = {1, 0.92, 0.75, 0.9}},
        {index = 3, distance = 0, scale = 3, color = {1, 0.85, 0.6, 0.6}},
        {index = 2, distance = 3, scale = 0.8, color = {0.7, 0.9, 1, 0.35}},
        {index = 1, distance = 6, scale = 1.2, color = {0.6, 0.8, 1, 0.3}},
        {index = 2, distance = 9, scale = 0.6, color = {1, 0.7, 0.5, 0.35}},
    }) do
        local flare = CS.Flare()
        flare.Atlas, flare.Index, flare.Distance = atlas, element.index, element.distance
        flare.ScaleRange = Engine.Vector2(element.scale, element.scale)
        flare.Color = Engine.Color(table.unpack(element.color))
        source.Flares:Add(flare)
    end
    local holder = Engine.SceneObject("Flares")
    holder:SetActive(false)
    holder.transform:SetParent(camera.transform, false)
    local reach = 3 * math.tan(math.rad(camera.fieldOfView / 2))
    holder.transform.localScale = V(reach, reach, 1)
    local batch = holder:AddComponent(CS.FlareBatch)
    batch.m_Materail = look("LensFlare", function(material) material.mainTexture = atlas.Atlas end)
    batch.m_SourceList:Add(source)
    holder:SetActive(true)
    return holder
end

--- A glowing ribbon behind a player's shell, or a smoke line behind an enemy's.
local function shellTrail(ball, player)
    local object = Art.Object("Trail", ball)
    if player then
        object:SetActive(false)
        object:AddComponent(Engine.MeshFilter)
        object:AddComponent(Engine.MeshRenderer).sharedMaterial = look("BladeTrail")
        local trail = object:AddComponent(CS.Effects.SmoothTrail)
        trail.startPos, trail.endPos = V(0, 0.45, 0), V(0, -0.45, 0)
        trail.totalSampleCount, trail.totalSegCount = 12, 16
        trail.headColor, trail.trailColor = Engine.Color(1, 0.85, 0.4, 1), Engine.Color(1, 0.4, 0.1, 1)
        object:SetActive(true)
    else
        local trail = object:AddComponent(CS.Effects.TrailRendererSimulator)
        trail.time, trail.minVertDistance = 0.5, 0.4
        local line = trail.lineRenderer
        line.startWidth, line.endWidth = 0.5, 0.1
        line.startColor, line.endColor = Engine.Color(0.55, 0.5, 0.48, 0.8), Engine.Color(0.4, 0.38, 0.36, 0)
        line.sharedMaterial = look("LineTrail")
    end
end

local function ocean(root, battle)
    local data = CS.OceanData()
    data.minHeight, data.maxHeight = -1.5, 1.5
    data.randomSeed = 20240
    local sea = Art.Object("Ocean", root):AddComponent(CS.NativeOcean)
    sea.oceanData = data
    sea.material = Engine.Material(Engine.Resources.Load("World/Water", Engine.Shader))
    sea.simpleMaterial = Engine.Material(Engine.Resources.Load("World/WaterSimple", Engine.Shader))
    sea.defaultFoamRampMap = Art.Texture(8, function(u) return u, u, u, 1 end)
    sea.battleTrans = battle.transform
    return sea
end

--- Rides the waves, leaning with them, a little low in the water.
local function ride(object)
    CS.ObjOnOcean.SetRoleRadius(object, 2.5, true)
    CS.ObjOnOcean.SetRoleFH(object, -0.3)
end

--- Water churned up around a hull, drawn only into the water-FX map, so that the sea foams there.
local function churn(ship, length)
    local object = Art.Object("Churn", ship)
    object.layer = Engine.LayerMask.NameToLayer("WaterFX")
    local renderer = object:AddComponent(Engine.ParticleSystemRenderer)
    renderer.sharedMaterial = Engine.Material(Engine.Resources.Load("World/Wake", Engine.Shader))
    local system = object:AddComponent(Engine.ParticleSystem)
    system.simulationSpace = Engine.ParticleSystemSimulationSpace.World
    system.shape, system.shapeSize = Engine.ParticleShape.Box, V(3.5, 0.2, length)
    system.rateOverTime, system.startLifetime, system.startSpeed, system.startSize = 24, 1.6, 0.4, 3.5
    system.randomSeed = 11
    system.startColor = Engine.Color(1, 1, 1, 0.8)
    system.colorOverLifetime = Engine.Gradient()
    system.colorOverLifetime:SetKeys({{color = Engine.Color(1, 1, 1, 1), time = 0}},
                                     {{alpha = 1, time = 0}, {alpha = 0, time = 1}})
    return system
end

--- A spray of foam that bursts once, the break effect of the buoys. Its holder stays inactive, so that the template
--- never plays; each copy plays when it is put under the buoys.
local function spray(parent)
    local holder = Art.Object("Templates", parent)
    holder:SetActive(false)
    local object = Art.Object("Spray", holder)
    local renderer = object:AddComponent(Engine.ParticleSystemRenderer)
    renderer.sharedMaterial = Engine.Material(Engine.Resources.Load("World/Spray", Engine.Shader))
    local system = object:AddComponent(Engine.ParticleSystem)
    system.loop, system.duration, system.rateOverTime = false, 0.3, 0
    system.bursts:Add({time = 0, count = 40})
    system.shape, system.shapeRadius = Engine.ParticleShape.Sphere, 1.5
    system.startLifetime, system.startSpeed, system.startSize = 1.2, 6, 0.9
    system.gravityModifier, system.randomSeed = 1, 7
    system.startColor = Engine.Color(0.92, 0.97, 1, 0.9)
    return object
end

--- A line of three buoys between the fleets. The line rides the waves; its body tips over and sinks on "tg" and
--- floats up again on "rc".
local function buoys(parent, position)
    local line = Art.Object("Buoys", parent, position)
    local body = Art.Object("Body", line)
    for index = -1, 1 do
        local buoy = Art.Part("Cylinder", body, V(index * 4, 0.6, 0), V(1.2, 1, 1.2), {0.85, 0.32, 0.12})
        Art.Part("Sphere", buoy, V(0, 1.1, 0), V(0.6, 0.3, 0.6), {0.95, 0.95, 0.9})
    end
    local sink = Engine.AnimationClip()
    sink:SetCurve("Body", Engine.Transform, "localEulerAngles.z", Engine.AnimationCurve.EaseInOut(0, 0, 1.2, 70))
    sink:SetCurve("Body", Engine.Transform, "localPosition.y", Engine.AnimationCurve.EaseInOut(0, 0, 1.8, -2.5))
    local calm = Engine.AnimationClip()
    calm.wrapMode = Engine.WrapMode.Loop
    calm:SetCurve("Body", Engine.Transform, "localPosition.y", Engine.AnimationCurve.Linear(0, 0, 1, 0))
    local controller = Engine.AnimatorController()
    controller:AddState("afloat", calm)
    controller:AddState("sunk", sink)
    controller:AddTransition("", "sunk", "tg")
    controller:AddTransition("", "afloat", "rc")
    line:AddComponent(Engine.Animator).runtimeAnimatorController = controller
    local obstacle = line:AddComponent(CS.ObstacleCollider)
    obstacle.HitTimes, obstacle.Duration, obstacle.EffDura = BUOY_HITS, 2, 1.2
    obstacle.effGo = spray(parent)
    obstacle.RRigidbody.isKinematic = true
    ride(line)
    return obstacle
end

--- The camera's path: from behind the player's ship out to the side of the line of battle, then along it.
local function cameraPaths(rig)
    local function path(name, points, rotation)
        local object = Art.Object(name, rig.root)
        local spline = object:AddComponent(Engine.SplinePath)
        spline.interpolation = Engine.SplineInterpolation.CatmullRom
        for _, at in ipairs(points) do
            local point = spline:AddPoint(at[1])
            point.speed = at[2]
            point.distance = at[3]
            point._rotation = at[4]
        end
        return object, spline
    end
    local side, secondSpline = path("SidePath", {
        {V(-6, 4, 20), 5, 34, V(18, 75, 0)}, {V(-4, 4, 34), 5, 36, V(20, 95, 0)},
        {V(0, 4, 46), 5, 40, V(24, 120, 0)}, {V(4, 4, 52), 5, 44, V(28, 150, 0)}})
    local first = path("OpeningPath", {
        {V(0, 3, -4), 6, 22, V(12, 0, 0)}, {V(-2, 3, 4), 6, 24, V(14, 20, 0)},
        {V(-5, 4, 12), 6, 28, V(16, 50, 0)}, {V(-6, 4, 20), 6, 34, V(18, 75, 0)}})
    side:AddComponent(CS.PathRigAnim)
    local next = first:AddComponent(CS.NextPathEvt)
    next.m_type = 600
    next.m_next = secondSpline
    local marker = first:GetComponent(Engine.SplinePath):AddEventPoint(CS.PathEventPoint, 1.0)
    marker.evtList:Add(next)
    local player = first:AddComponent(CS.PathRigAnim)
    player:InitAnimator(rig.pivot.transform, rig.camera.transform, rig.roles.transform, 1)
    return player
end

function Battle.new(game)
    local self = setmetatable({game = game, elapsed = 0, volley = 0, shots = 0, sunk = 0, awaiting = 0}, Battle)
    self.root = Art.Object("Battle")
    local center = Art.Object("BattleCentre", self.root, V(0, 0, 30))
    self.ocean = ocean(self.root, center)

    self.player = Art.Ship("PlayerShip", self.root, {0.22, 0.3, 0.42}, {0.62, 0.52, 0.38})
    self.player.transform.position = V(0, 0, 0)
    ride(self.player)
    churn(self.player, 12)
    self.riders = {self.player}
    self.playerCollider = CS.FightCollider.AddCollider(self.player, {name = "player"}, "PlayerObj", true)
    self.playerCollider:AddAction("EnemyShot", 1, self, Battle.OnPlayerHit)

    self.enemies = {}
    for index, ship in ipairs(game.welcome.enemies) do
        -- The berth holds the heading; the ship on it rides the waves, which leaves it no yaw of its own.
        local berth = Art.Object(ship.name .. "Berth", self.root, V((index - 2) * 14, 0, 62 + (index % 2) * 6))
        berth.transform.eulerAngles = V(0, 180 + (index - 2) * 12, 0)
        local object = Art.Ship(ship.name, berth, {0.5, 0.16, 0.14}, {0.36, 0.3, 0.26})
        ride(object)
        churn(object, 12)
        self.riders[#self.riders + 1] = object
        local enemy = {id = ship.id, name = ship.name, hp = ship.hp, object = object}
        local collider = CS.FightCollider.AddCollider(object, enemy, "EnemyObj", true)
        collider:AddAction("PlayerShot", 1, enemy, function(_, shot) self:OnEnemyHit(enemy, shot) end)
        self.enemies[#self.enemies + 1] = enemy
    end

    CS.ObstacleCollider.InitTags()
    self.buoys = buoys(self.root, V(-2, 0, 31))
    self.riders[#self.riders + 1] = self.buoys.gameObject
    self.obstacles = CS.ObstacleMnger.GenerateObject("ObstacleMnger"):GetComponent(CS.ObstacleMnger)
    self.obstacles:AddCollider(self.buoys)
    Pause:AddPauseAnim(self.buoys.gameObject:GetComponent(Engine.Animator))
    self.raiders = Raiders.new(self, self.root)

    self.tracks = CS.FightTrack.Init()
    self.rig = {root = self.root, pivot = Art.Object("CameraPivot", self.root), roles = Art.Object("Roles", self.root)}
    self.rig.camera = game.camera.gameObject
    game.camera.transform:SetParent(self.rig.pivot.transform, false)
    self.path = cameraPaths(self.rig)
    self.path:SetCallBack(self, function(battle, _, event)
        if event:GetEvtType() == 600 then battle.path = battle.path:PlayNext() or battle.path end
    end, function() end)
    self.path:Play()
    self.flares = flares(game.camera, self.root)

    Net.On("HitResult", function(result) self:OnHitResult(result) end)
    -- The battle holds still until the server has mustered the enemies afresh, so that every battle plays alike.
    Net.On("Fleet", function(fleet) self:OnFleet(fleet) end)
    if Net.Send("Sortie", {}) then self.awaiting = 1 end
    game.hud:SetTitle("Battle at sea")
    game.hud:SetStatus(game.welcome.greeting)
    return self
end

local function shell(name, color)
    local ball = Engine.Primitives.Create(Engine.PrimitiveType.Sphere)
    ball.name = name
    ball.transform.localScale = V(0.7, 0.7, 0.7)
    ball:GetComponent(Engine.MeshRenderer).sharedMaterial = Art.Material(color[1], color[2], color[3])
    return ball
end

function Battle:Fire(fromObject, target, tag, color, shot)
    local ball = shell(tag, color)
    ball.transform:SetParent(self.root.transform, false)
    shellTrail(ball, tag == "PlayerShot")
    CS.FightCollider.AddCollider(ball, {name = tag, shot = shot}, tag, false)
    local from = fromObject.transform.position + V(0, 3, 0)
    local distance = V.Distance(from, target.transform.position)
    self.tracks:AddCurve(ball, {
        OnEnd = function() end,
        Release = function() if ball.alive then Engine.Object.Destroy(ball) end end,
    }, 0.9 + distance / 60, from, target.transform, 6 + distance / 8)
end

function Battle:Volley()
    self.volley = self.volley + 1
    -- Every other volley a stray shell strikes the buoys.
    if self.volley % 2 == 1 then CS.ObstacleCollider.OnWeaponHit(self.buoys.gameObject, 1) end
    for _, enemy in ipairs(self.enemies) do
        if enemy.hp > 0 then
            self.shots = self.shots + 1
            self:Fire(self.player, enemy.object, "PlayerShot", {1, 0.78, 0.25}, self.shots)
            if self.volley % 2 == 0 then self:Fire(enemy.object, self.player, "EnemyShot", {1, 0.35, 0.2}, 0) end
        end
    end
end

function Battle:OnEnemyHit(enemy, shot)
    if enemy.hp > 0 then
        local ball = shot and shot.lua
        local at = enemy.object.transform.position
        print(("hit %s by shot %d at (%.3f, %.3f, %.3f)"):format(enemy.name, ball and ball.shot or 0, at.x, at.y, at.z))
        self.awaiting = self.awaiting + 1
        Net.Send("Hit", {shipId = enemy.id, shot = ball and ball.shot or 0})
    end
end

function Battle.OnPlayerHit(self)
    self.game.hud:Float(self.game.camera, self.player.transform.position + V(0, 5, 0), -35, Engine.Color(1, 0.4, 0.35, 1), 30)
end

function Battle:OnFleet(fleet)
    self.awaiting = math.max(0, self.awaiting - 1)
    for _, ship in ipairs(fleet.enemies or {}) do
        for _, enemy in ipairs(self.enemies) do
            if enemy.id == ship.id then enemy.hp = ship.hp end
        end
    end
end

function Battle:OnHitResult(result)
    self.awaiting = math.max(0, self.awaiting - 1)
    for _, enemy in ipairs(self.enemies) do
        if enemy.id == result.shipId and enemy.hp > 0 then
            enemy.hp = result.hpLeft
            print(("damage %d to %s, %d left%s"):format(result.damage, enemy.name, enemy.hp,
                                                        result.critical and ", critical" or ""))
            local color = result.critical and Engine.Color(1, 0.55, 0.1, 1) or Engine.Color(1, 0.95, 0.5, 1)
            local label = result.critical and ("CRIT " .. result.damage) or tostring(result.damage)
            self.game.hud:Float(self.game.camera, enemy.object.transform.position + V(0, 6, 0), label, color,
                                result.critical and 44 or 34)
            if enemy.hp == 0 then
                self.sunk = self.sunk + 1
                enemy.sinking = 0
            end
        end
    end
end

--- Lets a sunk ship go down, no longer riding the waves.
function Battle:Sink(object, sinking)
    for index, rider in ipairs(self.riders) do
        if rider == object then
            table.remove(self.riders, index)
            break
        end
    end
    CS.ObjOnOcean.CloseOnOcean(object)
    local at = object.transform.position
    local y = self.ocean:GetSurfaceYOffset(at.x, at.z) - 0.3 - sinking * 2.2
    object.transform.position = V(at.x, y, at.z)
    object.transform.localEulerAngles = V(0, 0, math.min(sinking * 25, 40))
end

--- The player pause: the world's clock, its effects, the riders and the game's own time stand still while the server
--- settles, however long that takes.
function Battle:HoldStill(hold)
    if hold == (self.held or false) then return end
    self.held = hold
    if hold then Pause:OnPlayerPause() else Pause:OnPlayerPauseEnd() end
    Engine.Time.timeScale = hold and 0 or 1
    for _, rider in ipairs(self.riders) do
        if hold then CS.ObjOnOcean.CloseOnOcean(rider) else CS.ObjOnOcean.OpenOnOcean(rider, false) end
    end
end

function Battle:Update(dt)
    -- The server settles every hit before the battle moves on, so that it plays the same however fast it answers;
    -- the sea holds still meanwhile. A server silent for a few seconds is not waited for any longer.
    if self.awaiting > 0 then
        self.awaitingSince = self.awaitingSince or os.time()
        if os.time() - self.awaitingSince > 3 then self.awaiting = 0 end
    end
    self:HoldStill(self.awaiting > 0)
    if self.awaiting > 0 then return true end
    self.awaitingSince = nil
    self.elapsed = self.elapsed + dt
    if self.elapsed >= self.volley * VOLLEY_INTERVAL + 1 and self.sunk < #self.enemies then self:Volley() end
    self.tracks:OnUpdate(dt)
    self.path:OnUpdate(dt)
    self.raiders:Update(dt)
    -- The enemies fire on every second volley; their warning lines show in the half second before.
    local next = self.volley + 1
    self.raiders:Warn(next % 2 == 0 and next * VOLLEY_INTERVAL + 1 - self.elapsed < 0.5 and self.sunk < #self.enemies)
    for _, enemy in ipairs(self.enemies) do
        if enemy.sinking then enemy.sinking = enemy.sinking + dt end
        if enemy.sinking and enemy.sinking < 4 then self:Sink(enemy.object, enemy.sinking) end
    end
    if self.elapsed >= RELAY_AT and not self.relaid then
        self.relaid = true
        self.obstacles:RecCollider()
    end
    local left = 0
    for _, enemy in ipairs(self.enemies) do left = left + (enemy.hp > 0 and 1 or 0) end
    if left == 0 and not self.victoryAt then self.victoryAt = self.elapsed end
    self.game.hud:SetStatus(left > 0 and ("Enemies left: " .. left) or "Victory!")
    return self.elapsed < SECONDS and not (self.victoryAt and self.elapsed > self.victoryAt + 2.5)
end

function Battle:Destroy()
    Net.On("HitResult", nil)
    Net.On("Fleet", nil)
    self:HoldStill(false)
    Pause:Release()
    if not self.relaid then self.obstacles:RecCollider() end
    self.tracks:Release()
    self.game:KeepCamera()
    if self.flares and self.flares.alive then Engine.Object.Destroy(self.flares) end
    Engine.Object.Destroy(self.root)
end

return Battle
