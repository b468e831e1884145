local t = require "testing"
local E = CS.Engine
local Ext, Util = CS.TransformExtension, CS.TransformUtil

local function xyz(...) return {...} end
local function parts(q) return {x = q.x, y = q.y, z = q.z, w = q.w} end

local function node(name, parent)
    local o = E.SceneObject(name)
    if parent then o.transform:SetParent(parent.transform, false) end
    return o.transform
end

-- Each family: its setter prefix, the getter that reads it back, and the values it starts from.
local families = {
    {"SetPosition", "GetPosition", {1, 2, 3}},
    {"SetLocalPosition", "GetLocalPosition", {1, 2, 3}},
    {"SetLocalScale", "GetLocalScale", {2, 3, 4}},
    {"SetEuler", "GetEuler", {10, 20, 30}},
    {"SetLocalEuler", "GetLocalEuler", {10, 20, 30}},
}
-- A suffix and the components that it replaces.
local suffixes = {X = {1}, Y = {2}, Z = {3}, XY = {1, 2}, XZ = {1, 3}, YZ = {2, 3}, [""] = {1, 2, 3}}

t.case("each setter replaces the components of its suffix and keeps the others, in both classes", function()
    local parent = node("parent")
    parent.position = E.Vector3(5, 0, 0)
    parent.eulerAngles = E.Vector3(0, 40, 0)
    parent.localScale = E.Vector3(2, 2, 2)
    local trans = node("child", parent)
    for _, class in ipairs {Ext, Util} do
        for _, family in ipairs(families) do
            local set, get, start = family[1], family[2], family[3]
            for suffix, replaced in pairs(suffixes) do
                class[set](trans, table.unpack(start))
                local expected = {table.unpack(start)}
                local arguments = {}
                for index, component in ipairs(replaced) do
                    arguments[index] = 50 + component
                    expected[component] = 50 + component
                end
                class[set .. suffix](trans, table.unpack(arguments))
                t.near(xyz(class[get](trans)), expected, 1e-3, set .. suffix)
            end
        end
    end
    E.Object.Destroy(parent.gameObject)
end)

t.case("the examples of moving and scaling, called as methods", function()
    local trans = node("mover")
    trans.position = E.Vector3(1, 2, 3)
    trans:SetPositionXZ(5, 6)
    t.equal(xyz(trans:GetPosition()), {5, 2, 6})
    trans:SetPositionY(7)
    t.equal(xyz(trans:GetPosition()), {5, 7, 6})

    local child = node("scaled", trans.gameObject)
    trans.localScale = E.Vector3(2, 2, 2)
    child.localScale = E.Vector3(2, 3, 4)
    child:SetLocalScaleX(1)
    t.equal(xyz(child:GetLocalScale()), {1, 3, 4})
    t.near(xyz(child:GetLossyScale()), {2, 6, 8})
    E.Object.Destroy(trans.gameObject)
end)

t.case("rotation, facing and the identity", function()
    local parent = node("turned")
    parent.position = E.Vector3(3, 4, 5)
    parent.eulerAngles = E.Vector3(0, 90, 0)
    parent.localScale = E.Vector3(2, 2, 2)
    local child = node("child", parent)
    child.localPosition = E.Vector3(1, 1, 1)
    child.localEulerAngles = E.Vector3(30, 0, 10)
    child.localScale = E.Vector3(3, 3, 3)
    child:SetLocalIdentity()
    t.near(xyz(child:GetPosition()), {3, 4, 5})
    t.near(xyz(child:GetEuler()), {0, 90, 0}, 1e-3)
    t.near(xyz(child:GetLossyScale()), {2, 2, 2})
    t.near(xyz(child:GetForward()), {1, 0, 0})
    t.near(xyz(child:GetRight()), {0, 0, -1})
    t.near(xyz(child:GetUp()), {0, 1, 0})

    local a, b = node("a"), node("b")
    Util.SetForward(a, 0, 0, 10)
    Ext.SetForward(b, 0, 0, 10)
    t.near(a.rotation, parts(b.rotation))
    a:SetForward(1, 0, 0)
    t.near(xyz(a:GetForward()), {1, 0, 0})
    a:SetRotation(0, 0.70710678, 0, 0.70710678)
    t.near(xyz(a:GetEuler()), {0, 90, 0}, 1e-3)
    a.position = E.Vector3(0, 0, 0)
    a:LookAtXYZ(0, 5, 0, 0, 0, 1)
    t.near(xyz(a:GetForward()), {0, 1, 0})
    t.near(xyz(a:GetUp()), {0, 0, 1})
    t.near(Util.LookRotationXYZ(1, 0, 0), parts(E.Quaternion.LookRotation(E.Vector3(1, 0, 0))))
    local q = Util.LookRotationXYZByUp(0, 1, 0, 0, 0, 1)
    t.near(q * E.Vector3(0, 0, 1), {x = 0, y = 1, z = 0})
    for _, o in ipairs {parent, a, b} do E.Object.Destroy(o.gameObject) end
end)

t.case("conversions between local and world space", function()
    local trans = node("space")
    trans.position = E.Vector3(1, 2, 3)
    trans.eulerAngles = E.Vector3(10, 50, 20)
    trans.localScale = E.Vector3(2, 3, 4)
    t.near(xyz(trans:InverseTransformPointXYZ(trans:TransformPointXYZ(0.5, -1, 2))), {0.5, -1, 2}, 1e-4)
    t.near(xyz(trans:InverseTransformDirectionXYZ(trans:TransformDirectionXYZ(0, 3, 4))), {0, 3, 4}, 1e-4)
    t.near(xyz(trans:InverseTransformVectorXYZ(trans:TransformVectorXYZ(1, 1, 1))), {1, 1, 1}, 1e-4)
    t.near(E.Vector3(trans:TransformDirectionXYZ(0, 3, 4)).magnitude, 5)
    t.near(E.Vector3(trans:TransformVectorXYZ(0, 0, 1)).magnitude, 4)
    t.near(xyz(trans:TransformPointXYZ(0, 0, 0)), {1, 2, 3})
    E.Object.Destroy(trans.gameObject)
end)

t.case("a controller's centre follows a transform's local height", function()
    local o = E.SceneObject("walker")
    local cc = o:AddComponent(E.CharacterController)
    cc.radius = 0.4
    cc.center = E.Vector3(0.3, 9, -0.2)
    o.transform.localPosition = E.Vector3(7, 1, 7)
    cc:SetCharacterY(o.transform, 0.5)
    t.near(cc.center, {x = 0.3, y = 1.2, z = -0.2})
    E.Object.Destroy(o)
end)

t.case("a destroyed transform is a script error and nothing changes", function()
    local o = E.SceneObject("gone")
    local trans = o.transform
    E.Object.DestroyImmediate(o)
    t.raises("SetPositionX", function() trans:SetPositionX(1) end)
    t.raises("GetPosition", function() Util.GetPosition(trans) end)
    t.raises("SetPositionXZ", function() Util.SetPositionXZ(nil, 1, 2) end)
end)

t.run()
