local t = require "testing"
local E = CS.Engine
local V = E.Vector3
local keep, clear = t.keeper()

-- A model with two cloth components in one bone configuration (and an empty entry), a collider configuration, and a
-- group that is set up before its object first becomes active.
local function model(activeOnAwake)
    clear()
    local root = keep(E.SceneObject("model"))
    root:SetActive(false)
    local cloths = {}
    for i = 1, 2 do
        local skirt = E.SceneObject("skirt" .. i)
        skirt.transform:SetParent(root.transform)
        local parent = skirt
        for _ = 1, 2 do
            local link = E.SceneObject("link")
            link.transform:SetParent(parent.transform)
            link.transform.localPosition = V(0, 0, 0.3)
            parent = link
        end
        cloths[i] = skirt:AddComponent(E.Cloth)
    end
    local group = root:AddComponent(CS.ClothGroupRoot)
    local bones = CS.BoneData()
    bones.name = "default"
    bones.boneList:Add(cloths[1])
    bones.boneList:Add(nil)
    bones.boneList:Add(cloths[2])
    bones.colliderMaskList:Add("legs")
    group.boneDataList:Add(bones)
    local colliders = CS.ColliderData()
    colliders.colliderList:Add(root:AddComponent(E.ClothCollider))
    group.colliderDataList:Add(colliders)
    group.activeOnAwake = activeOnAwake
    root:SetActive(true)
    return group, cloths
end

local function enabled(cloths) return {cloths[1].enabled, cloths[2].enabled} end

t.case("a new group starts paused with its cloth disabled unless it runs from creation; empty entries go", function()
    local group, cloths = model(false)
    t.equal({group.paused, enabled(cloths), group.boneDataList[0].boneList.Count}, {true, {false, false}, 2})
    t.equal({group.boneConfigRootName, group.colliderConfigRootName, CS.ClothGroupRoot.defaultBoneConfigName},
            {"default", "default", "default"})
    group = model(true)
    t.equal(group.paused, false)
    clear()
end)

t.case("setting paused to its value does nothing, while SetPaused applies it again", function()
    local group, cloths = model(true)
    cloths[1].enabled = false
    group.paused = false
    t.equal(enabled(cloths), {false, true}, "unchanged")
    group:SetPaused(false)
    t.equal(enabled(cloths), {true, true}, "re-applied")
    group.paused = true
    t.equal({group.paused, enabled(cloths)}, {true, {false, false}})
    clear()
end)

t.case("world influence points every cloth component at the target", function()
    local group, cloths = model(true)
    local target = keep(E.SceneObject("ship")).transform
    group:SetWorldInfluence(target)
    t.equal({cloths[1].worldInfluenceTarget == target, cloths[2].worldInfluenceTarget == target}, {true, true})
    clear()
end)

t.case("a reset comes after the frames asked for, at the end of this frame for 0, at once below 0", function()
    local group, cloths = model(true)
    t.frames(2)
    -- A script runs before the routines of its frame, so it sees a reset made in a frame from the next one on.
    group:ResumeLocation(2, 1.5)
    t.frames(2)
    t.equal(cloths[1].settleTimeLeft, 0, "in the frame after")
    t.frames(1)
    t.near({cloths[1].settleTimeLeft, cloths[2].settleTimeLeft}, {1.5, 1.5}, 0.05, "in the second frame")
    group:ResumeLocation(-1, 0.7)
    t.near(cloths[1].settleTimeLeft, 0.7, 1e-6, "at once")
    t.near(cloths[1]:GetParticlePosition(1), {x = 0, y = 0, z = 0.6}, 1e-5, "on its pose")
    group:ResumeLocation(0, 0.3)
    t.near(cloths[1].settleTimeLeft, 0.7, 1e-6, "not yet")
    t.frames(1)
    t.near(cloths[1].settleTimeLeft, 0.3, 1e-6, "at the end of the frame")
    t.raises("not finite", group.ResumeLocation, group, 1, 0 / 0)
    t.equal(t.log(function() t.frames(2) end), "", "refused at the call, not in a later frame")
    clear()
end)

t.case("a reset on a disabled group only logs a warning", function()
    local group, cloths = model(true)
    t.frames(3)
    local before = cloths[1]:GetParticlePosition(1)
    group.enabled = false
    t.contains(t.log(function() group:ResumeLocation(-1, 1) end), "[warning]")
    t.equal({cloths[1].settleTimeLeft, cloths[1]:GetParticlePosition(1) == before}, {0, true})
    clear()
end)

t.run()
