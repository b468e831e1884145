local t = require "testing"
local U = CS.TransformUtil
local E = CS.Engine

local function object(name, parent)
    local o = E.SceneObject(name)
    if parent then o.transform:SetParent(parent.transform, false) end
    return o
end

local function names(list)
    local result = {}
    for index = 0, #list - 1 do result[index + 1] = list[index].gameObject.name end
    return result
end

-- root: A (A1 = Gun_L), B = Gun_R
local root = object("root")
local a = object("A", root)
local a1 = object("Gun_L", a)
local b = object("Gun_R", root)

t.case("the first match is searched depth first, a child before its subtree", function()
    t.equal(U.FindChildStartsWith(root.transform, "Gun", true, false), a1.transform)
    t.equal(U.FindChildStartsWith(root.transform, "Gun", false, false), b.transform)
    t.equal(U.FindChildContains(root.transform, "un", true, false), a1.transform)
    t.equal(U.FindChildEndsWith(root.transform, "_r", false, true), b.transform)
    t.equal(U.FindChild(root.transform, "gun_r", false, true), b.transform)
    t.equal(U.FindChild(root.transform, "gun_r", false, false), nil)
    t.equal(U.FindChildStartsWith(root.transform, "", false, false), a.transform)
    t.equal(U.FindChild(root.transform, "", true, false), nil)
    t.equal(U.FindChild(root.transform, nil, true, false), nil)
    t.raises("absent", U.FindChildContains, root.transform, nil, true, false)
end)

t.case("all matches are appended in pre-order", function()
    local list = U.FindChildren(root.transform, "Gun_R", true, false, nil)
    t.equal(names(list), {"Gun_R"})
    local x = object("X")
    local kept = U.FindChildren(root.transform, "Gun_R", true, false, {x.transform})
    t.equal(names(kept), {"X", "Gun_R"})
    t.equal(names(U.FindChildrenArray(root.transform, {"Gun_L", "Gun_L"}, true, false, nil)), {"Gun_L"})
    t.equal(names(U.FindChildrenStartsWithArray(root.transform, {"Gun", "A"}, true, false, nil)), {"A", "Gun_L", "Gun_R"})
    t.equal(names(U.FindChildrenContains(root.transform, "N_", true, true, nil)), {"Gun_L", "Gun_R"})
    t.equal(names(U.FindChildrenEndsWithArray(root.transform, {"L"}, false, false, nil)), {})
    t.raises("", U.FindChildrenArray, root.transform, nil, true, false, nil)
    E.Object.Destroy(x)
end)

t.case("sorting by name and by the number after a prefix", function()
    local parent = object("sorted")
    local function list(...)
        local items = {}
        for index, name in ipairs {...} do items[index] = object(name, parent).transform end
        return items
    end
    t.equal(names(U.SortTransListByNameNumber(list("Slot_10", "Slot_2", "Item_1"), 5)), {"Item_1", "Slot_2", "Slot_10"})
    t.equal(names(U.SortTransListByNameNumber(list("10", "9"), 0)), {"9", "10"})
    t.equal(names(U.SortTransListByName(list("b", "a", "B"))), {"B", "a", "b"})
    t.raises("", U.SortTransListByNameNumber, list("a1", "a2"), -1)

    -- No consistent order exists here; the sort still ends with the same items.
    local mixed = U.SortTransListByNameNumber(list("x_2", "x_10", "x_1b", "x_3", "x_10", "x_1c"), 2)
    local sorted = names(mixed)
    table.sort(sorted)
    t.equal(sorted, {"x_10", "x_10", "x_1b", "x_1c", "x_2", "x_3"})

    local withDead = list("c", "a", "gone")
    E.Object.DestroyImmediate(withDead[3].gameObject)
    local result = U.SortTransListByName(withDead)
    t.equal(#result, 3)
    E.Object.Destroy(parent)
end)

t.case("clip lengths by exact name, and a fresh animator", function()
    local Curve = E.AnimationCurve
    local clip = E.AnimationClip()
    clip.name = "Run"
    clip:SetCurve("", E.Transform, "localPosition.x", Curve.Linear(0, 0, 1.5, 3))
    local o = object("animated")
    local animator = o:AddComponent(E.Animator)
    t.raises("", CS.TransformExtension.GetClipLength, animator, "Run")
    local controller = E.AnimatorController()
    controller:AddState("Run", clip)
    animator.runtimeAnimatorController = controller
    t.near(animator:GetClipLength("Run"), 1.5)
    t.equal({animator:GetClipLength("run"), animator:GetClipLength(""), CS.TransformExtension.GetClipLength(nil, "Run")},
            {0, 0, 0})
    t.near(animator:GetClipLengthAndPlay("Run"), 1.5)
    t.frames(10)
    t.near(o.transform.localPosition.x, 0.4, 0.05)

    local fresh = U.RefreshAnimator(o)
    t.equal({fresh ~= animator, animator.alive, o:GetComponent(E.Animator)}, {true, false, fresh})
    -- As methods they refuse a destroyed self like every member; the static form still gives 0.
    for _, name in ipairs({"GetClipLength", "GetClipLengthAndPlay"}) do
        t.raises("TransformExtension." .. name .. ": bad self (the Engine.Animator has been destroyed)",
                 function() return animator[name](animator, "Run") end)
        t.equal(CS.TransformExtension[name](animator, "Run"), 0)
    end
    local child = object("trail holder", o)
    child:AddComponent(E.TrailRenderer)
    child:AddComponent(E.ParticleSystem)
    child:SetActive(false)
    U.ClearTrailRender(o.transform)
    U.ClearParticles(o.transform)
    o.transform:ClearTrailRender()
    E.Object.Destroy(o)
end)

t.case("object utilities", function()
    local o = object("util")
    U.DestroyGObj(nil)
    U.DestroyGObj(o)
    t.frames(1)
    t.equal(o.alive, false)
    U.DestroyGObj(o)
end)

t.run()
