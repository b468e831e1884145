local t = require "testing"
local E = CS.Engine
local V = E.Vector3
local keep, clear = t.keeper()

-- Chains of `links` bones `spacing` apart, pointing along z from an edge along x; the cloth's pose is flat.
local function curtain(chains, links, spacing)
    clear()
    local root = keep(E.SceneObject("curtain"))
    for c = 1, chains do
        local parent = root
        for l = 1, links do
            local bone = E.SceneObject(("c%d_%d"):format(c, l))
            bone.transform:SetParent(parent.transform)
            bone.transform.localPosition = l == 1 and V((c - 1) * spacing, 0, 0) or V(0, 0, spacing)
            parent = bone
        end
    end
    local cloth = root:AddComponent(E.Cloth)
    cloth.stiffness = 0
    return root, cloth
end

local function xyz(v) return {x = v.x, y = v.y, z = v.z} end

local function tip(cloth) return cloth:GetParticlePosition(cloth.particleCount - 1) end

local function lengthsKept(cloth, links, spacing)
    for chain = 0, cloth.particleCount / links - 1 do
        for l = 1, links - 1 do
            local a = cloth:GetParticlePosition(chain * links + l - 1)
            local b = cloth:GetParticlePosition(chain * links + l)
            if math.abs(V.Distance(a, b) - spacing) > spacing * 0.01 then return false end
        end
    end
    return true
end

t.case("a flat curtain falls, keeps its lengths and settles hanging from its edge", function()
    local root, cloth = curtain(3, 5, 0.2)
    t.equal(cloth.particleCount, 15)
    t.frames(10)
    t.equal(tip(cloth).y < -0.05, true, "it falls")
    t.frames(200)
    local before = tip(cloth)
    t.frames(1)
    t.equal({tip(cloth).y < -0.75, V.Distance(before, tip(cloth)) < 1e-3}, {true, true})
    t.equal(lengthsKept(cloth, 5, 0.2), true)
    t.near(cloth:GetParticlePosition(0), {x = 0, y = 0, z = 0}, 1e-5, "the edge stays on its pose")
    t.near(root.transform:Find("c3_1/c3_2/c3_3/c3_4/c3_5").position, xyz(tip(cloth)), 1e-4, "the bones follow")
end)

t.case("a moved edge makes the cloth sway behind it; with no world influence it moves along rigidly", function()
    for _, influence in ipairs {1, 0} do
        local root, cloth = curtain(1, 5, 0.2)
        cloth.worldInfluence = influence
        t.frames(200)
        local rest = tip(cloth) - root.transform.position
        local swings, last = 0, 0
        for frame = 1, 100 do
            root.transform.position = V(0.5 * math.sin(frame * 0.2), 0, 0)
            t.frames(1)
            local lag = (tip(cloth) - root.transform.position - rest).x
            if influence == 0 then t.near(lag, 0, 1e-3, "rigid") end
            if lag * last < 0 then swings = swings + 1 end
            if math.abs(lag) > 1e-3 then last = lag end
        end
        t.equal(swings > 3 or influence == 0, true, "it swings back and forth")
        t.equal(lengthsKept(cloth, 5, 0.2), true)
    end
end)

t.case("an enabled collider keeps the particles out of it", function()
    local root, cloth = curtain(3, 6, 0.2)
    local ball = keep(E.SceneObject("ball"))
    ball.transform.position = V(0.2, -0.6, 0.2)
    local collider = ball:AddComponent(E.ClothCollider)
    collider.radius = 0.3
    cloth.colliders:Add(collider)
    t.frames(150)
    for i = 0, cloth.particleCount - 1 do
        t.equal(V.Distance(cloth:GetParticlePosition(i), ball.transform.position) >= 0.3 + cloth.particleRadius - 1e-3, true, i)
    end
    collider.enabled = false
    t.frames(100)
    local inside = 0
    for i = 0, cloth.particleCount - 1 do
        if V.Distance(cloth:GetParticlePosition(i), ball.transform.position) < 0.3 then inside = inside + 1 end
    end
    t.equal(inside > 0, true, "a disabled one lets them through")
end)

t.case("a reset puts the cloth on its pose at rest and holds it there less and less for the settling time", function()
    local root, cloth = curtain(1, 5, 0.2)
    t.frames(100)
    cloth:ResetCloth(E.ClothTeleportMode.Reset, 0.5)
    t.near(tip(cloth), {x = 0, y = 0, z = 0.8}, 1e-5)
    t.near(cloth.settleTimeLeft, 0.5)
    t.frames(5)
    local settling = tip(cloth).y
    t.near(cloth.settleTimeLeft, 0.4, 0.02)
    cloth:ResetCloth(E.ClothTeleportMode.Reset, 0)
    t.frames(5)
    t.equal(settling > tip(cloth).y + 0.01, true, "held closer to its pose while settling")
    t.frames(60)
    t.equal(cloth.settleTimeLeft, 0)
    for _, bad in ipairs {math.huge, 0 / 0} do
        t.raises("not finite", function() cloth:ResetCloth(E.ClothTeleportMode.Reset, bad) end)
    end
    t.frames(2)
    local y = tip(cloth).y
    t.equal({cloth.settleTimeLeft, y == y and math.abs(y) < 2}, {0, true}, "an endless settling is refused")

    root.transform.position = V(0, 2, 0)
    local shape = tip(cloth) - V(0, 0, 0)
    cloth:ResetCloth(E.ClothTeleportMode.KeepShape, 0)
    t.near(tip(cloth), xyz(shape + V(0, 2, 0)), 1e-4, "the shape moves with the root")
end)

t.case("a paused cloth stands still; a disabled one stops, and is back on its pose when enabled", function()
    local root, cloth = curtain(1, 4, 0.2)
    t.frames(20)
    cloth.paused = true
    local held = tip(cloth)
    t.frames(10)
    t.equal(tip(cloth) == held, true)
    cloth.paused = false
    t.frames(2)
    t.equal(tip(cloth) == held, false)
    cloth.enabled = false
    held = tip(cloth)
    t.frames(10)
    t.equal(tip(cloth) == held, true)
    cloth.enabled = true
    t.near(tip(cloth), {x = 0, y = 0, z = 0.6}, 1e-5)
    clear()
end)

t.run()
