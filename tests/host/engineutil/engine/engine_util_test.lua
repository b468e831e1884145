local t = require "testing"
local U = CS.EngineUtil
local E = CS.Engine
local V = E.Vector3

local function object(name, parent)
    local o = E.SceneObject(name)
    if parent then o.transform:SetParent(parent.transform, false) end
    return o
end

t.case("objects, components and enumerations", function()
    local o = object("components")
    t.equal({U.ObjIsNull(nil), U.ObjIsNull(o)}, {true, false})
    local box = U.ComCollider(o)
    t.equal(U.ComCollider(o), box)
    t.equal(U.GetOrAddComponent(o, CS.Engine.BoxCollider), box)
    t.equal(U.GetOrAddComponent(box, CS.Engine.BoxCollider), box)
    t.equal(U.GetIntByEnum(CS.Location.JP), 2)
    t.equal({U.GetEnumByInt(5, CS.Location), U.GetEnumByInt(5, CS.EngineUtil)}, {5, nil})
    E.Object.DestroyImmediate(o)
    t.equal(U.ObjIsNull(o), true)
end)

t.case("parenting, activation and layers", function()
    local parent, o = object("parent"), object("child")
    parent.transform.position = V(5, 0, 0)
    o.transform.position = V(1, 2, 3)
    o.transform.eulerAngles = V(0, 30, 0)
    U.SetParentP0(o.transform, parent.transform)
    t.near({o.transform.localPosition.x, o.transform.eulerAngles.y}, {0, 30}, 1e-3)
    U.SetParentAP0(o.transform, parent.transform)
    t.near(o.transform.localEulerAngles.y, 0, 1e-3)

    o:SetActive(false)
    t.equal(U.ReActive(o), false)
    t.equal(U.ReActive(o.transform), true)
    U.SetActive(o.transform, false)
    t.equal({U.IsActiveSelf(o.transform), U.IsActiveSelf(nil)}, {false, false})

    local grandchild = object("grandchild", o)
    U.SetAllLayer(parent, 5)
    t.equal({parent.layer, o.layer, grandchild.layer}, {5, 5, 5})
    U.SetLayer(nil, 3)
    U.SetLayer(grandchild.transform, 3)
    grandchild:AddComponent(CS.Engine.BoxCollider)
    U.SetAllColliderLayer(parent, 7, false)
    t.equal(grandchild.layer, 3)
    U.SetAllColliderLayer(parent, 7, true)
    t.equal({parent.layer, grandchild.layer}, {5, 7})
    t.equal(U.LayerToMask(5), 5)
    E.Object.Destroy(parent)
end)

t.case("a point in a polygon of the x-z plane", function()
    local square = {V(0, 0, 0), V(4, 0, 0), V(4, 0, 4), V(0, 0, 4)}
    local diamond = {V(0, 0, -2), V(2, 0, 0), V(0, 0, 2), V(-2, 0, 0)}
    for _, row in ipairs {
        {square, V(2, 9, 2), true}, {square, V(5, 0, 2), false}, {square, V(0, 0, 2), true},
        {square, V(2, 0, 0), true}, {square, V(2, 0, 4), true}, {square, V(4, 0, 2), false},
        {diamond, V(0, 0, 0), true}, {diamond, V(-1, 0, 0), true}, {diamond, V(-3, 0, 0), false},
        {diamond, V(0, 0, 3), false}, {{}, V(0, 0, 0), false},
    } do
        t.equal(U.IsPointInsidePolygon(row[2], row[1]), row[3], tostring(row[2]))
    end
end)

t.case("raycasts report the nearest hit", function()
    local near, far = object("near"), object("far")
    near:AddComponent(CS.Engine.BoxCollider)
    far:AddComponent(CS.Engine.BoxCollider)
    near.transform.position = V(0, 0, 5)
    far.transform.position = V(0, 0, 10)
    t.frames(2)
    local hits = E.Physics.RaycastAll(E.Ray(V(0, 0, 0), V(0, 0, 1)), 100, -1)
    t.equal(#hits, 2)
    t.equal({U.RaycastClosestNonAlloc(0, 0, 0, 0, 0, 1, hits, 100, -1)}, {2, 0, 0, 4.5})
    t.equal({U.RaycastClosestNonAlloc(0, 0, 0, 0, 1, 0, hits, 100, -1)}, {0, 0, 0, 0})
    t.equal({U.RaycastClosestNonAllocWithNormal(0, 0, 20, 0, 0, -1, hits, 100, -1)}, {2, 0, 0, 10.5, 0, 0, 1})
    local count, x, y, z = U.SphereCastNonAlloc(0, 0, 0, 0.25, 0, 0, 1, hits, 100, -1)
    t.equal(count, 2)
    t.near(z, 4.5)
    t.equal(U.RaycastNonAlloc(0, 0, 0, 0, 0, 1, hits, 7, -1), 1)
    local hit, info = U.Raycast(V(0, 0, 0), V(0, 0, 1), 100, -1)
    t.equal({hit, info.collider.gameObject}, {true, near})
    E.Object.Destroy(near)
    E.Object.Destroy(far)
end)

t.run()
