local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local plainShader = Engine.Shader.FromSource(table.concat({
    "#shader Test/Plain", "#pass", "#vertex", "void main() { gl_Position = vec4(0.0); }",
    "#fragment", "out lowp vec4 color;", "void main() { color = vec4(1.0); }"}, "\n"))

t.case("the data holders start with their authored defaults", function()
    local object = Engine.SceneObject("wave")
    local enemy = object:AddComponent(CS.EnemyTrigger)
    t.equal({enemy.spawn_count, enemy.spawn_interval, enemy.spawn_group_count, enemy.weapon_name, enemy.toward_type,
             enemy.bullet_prefab, enemy.follow_camera_move, enemy.isShip, enemy.fire_bullet_count, #enemy.theIntList},
            {5, 0.5, 1, "weapon1", "aim_direction", "FirstShow/Bullet/Bullet.prefab", true, false, 1, 0})
    local weapon = object:AddComponent(CS.SceneWeaponTrigger)
    t.near({weapon.theAutoDestroyTime, weapon.theEmitterIntervalTime, weapon.theEmitterMaxCount,
            weapon.theBulletSpeed, weapon.theBulletLifetime}, {100, 0.02, 1, 50, 5}, 1e-6)
    local path = CS.BulletPathData()
    path.mode = "curve"
    weapon.theBulletPathDataList:Add(path)
    t.equal(weapon.theBulletPathDataList[0].mode, "curve")
    object:AddComponent(CS.TempTriggerData).theStrList:Add("a")
    Engine.Object.Destroy(object)
end)

t.case("animator speeds are set once, inactive children too", function()
    local root = Engine.SceneObject("template")
    root:SetActive(false)
    local child = Engine.SceneObject("child")
    child.transform:SetParent(root.transform, false)
    child:SetActive(false)
    local animator = child:AddComponent(Engine.Animator)
    local speeds = root:AddComponent(CS.SetAnimationSpeed)
    speeds.scaleSpeed = 0.5
    root:SetActive(true)
    t.equal({animator.speed, #speeds.allAnimator}, {0.5, 1})
    speeds.scaleSpeed = 2
    t.frames(1)
    t.equal(animator.speed, 0.5)
    Engine.Object.Destroy(root)
end)

t.case("an animated speed reaches the way-point follower only when it really changes", function()
    local object = Engine.SceneObject("walker")
    object:SetActive(false)
    local follower = object:AddComponent(Engine.WaypointFollower)
    follower.waypoints:Add(V(10, 0, 0))
    follower.speed = 5
    local value = object:AddComponent(CS.TakeAnimationValue)
    object:SetActive(true)
    t.equal(value.speed, 5)
    value.speed = 5.00005
    t.frames(1)
    t.equal(follower.speed, 5)
    value.speed = 5.001
    t.frames(1)
    t.near(follower.speed, 5.001, 1e-6)
    follower.speed = 50
    t.frames(10)
    t.equal({object.transform.position, follower.currentPoint}, {V(10, 0, 0), 1}, "it stops at its last point")
    Engine.Object.Destroy(object)
end)

t.case("a show drives its vortex and its emission from one strength and tints its materials", function()
    local object = Engine.SceneObject("show")
    object:SetActive(false)
    local vortex = object:AddComponent(Engine.VortexAffector)
    vortex.force = 8
    local renderer = object:AddComponent(Engine.ParticleSystemRenderer)
    local system = object:AddComponent(Engine.ParticleSystem)
    system.rateOverTime, system.startSpeed, system.shape = 10, 0, Engine.ParticleShape.Sphere
    renderer.sharedMaterial = Engine.Material(plainShader)
    local show = object:AddComponent(CS.TakeShow)
    show.trailMaterial = Engine.Material(plainShader)
    local red = Engine.Color(1, 0, 0, 1)
    show.particles = {{particleSystem = system, mainColor = red}}
    show.gather = 0.5
    object:SetActive(true)
    t.equal(renderer.sharedMaterial:GetColor("_TintColor"), red)
    t.equal({renderer.trailMaterial ~= show.trailMaterial, renderer.trailMaterial:GetColor("_TintColor")}, {true, red})
    t.frames(1)
    t.equal({vortex.force, system.rateOverTimeMultiplier}, {4, 5})
    t.frames(20)
    -- Every particle that has lived a step turns the same way round the up axis.
    local turns = {}
    for index = 0, system.particleCount - 1 do
        local particle = system.particles[index]
        local spin = V.Cross(particle.position, particle.velocity).y
        if particle.age > 0.03 then turns[spin > 0 and "clockwise from above" or spin < 0 and "counter-clockwise" or "none"] = true end
    end
    t.equal(turns, {["clockwise from above"] = true})
    show.gather = 0
    t.frames(1)
    t.equal({vortex.force, system.rateOverTimeMultiplier}, {0, 0})
    Engine.Object.Destroy(object)
end)

t.run()
