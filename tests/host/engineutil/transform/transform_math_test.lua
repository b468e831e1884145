local t = require "testing"
local U = CS.TransformUtil
local E = CS.Engine
local V, Q = E.Vector3, E.Quaternion

local function xyz(x, y, z) return {x = x, y = y, z = z} end

local function object(name, parent)
    local o = E.SceneObject(name)
    if parent then o.transform:SetParent(parent.transform, false) end
    return o
end

t.case("placement on the cloud layer uses the script's height, the ocean needs an ocean", function()
    local o = object("placed")
    U.SetPositionXZYOnCloud(o.transform, 10, 20, 99)
    t.near(o.transform.position, xyz(10, 99, 20))
    t.raises("ocean", U.SetPositionXZOnOcean, o.transform, 1, 2, 3)
    t.raises("land", U.SetPositionXZOnLand, o.transform, 1, 2, 3)
    t.near(o.transform.position, xyz(10, 99, 20))
    E.Object.Destroy(o)
end)

t.case("interpolation between two transforms and easing to rest", function()
    local a, b = object("a"), object("b")
    a.transform.position = V(0, 0, 0)
    b.transform.position = V(2, 4, 6)
    t.near({U.LerpPositionXYZ(a.transform, b.transform, 1.5)}, {2, 4, 6})
    t.near({U.LerpPositionXYZ(a.transform, b.transform, 0)}, {0, 0, 0})
    t.near({U.LerpLocalPositionXYZ(a.transform, b.transform, 0.5)}, {1, 2, 3})
    b.transform.eulerAngles = V(0, 90, 0)
    t.near({U.LerpRotationXYZ(a.transform, b.transform, 1)}, {0, 90, 0}, 1e-3)

    for _, row in ipairs {{190, -170}, {-190, 170}, {180, 180}, {540, 180}} do
        t.equal(U.ClampAngle(row[1]), row[2])
    end
    local child = object("child", a)
    child.transform.localEulerAngles = V(350, 90, 0)
    U.LerpLocalEuler(child.transform, 0.5)
    t.near({U.ClampAngle(child.transform.localEulerAngles.x), child.transform.localEulerAngles.y}, {-5, 45}, 1e-3)
    child.transform.localPosition = V(4, 0, 0)
    U.LerpLocalPosition(child.transform, 0.25)
    t.near(child.transform.localPosition, xyz(3, 0, 0))
    U.LerpLocalPosition(child.transform, 2)
    t.near(child.transform.localPosition, xyz(0, 0, 0))
    E.Object.Destroy(a)
    E.Object.Destroy(b)
end)

t.case("copying a pose, and nothing when a side is gone", function()
    local source, target = object("source"), object("target")
    target.transform.position = V(1, 2, 3)
    target.transform.eulerAngles = V(0, 30, 0)
    U.SyncPositionDelta(source.transform, target.transform, V(1, 0, 0))
    t.near(source.transform.position, xyz(2, 2, 3))
    U.SyncRotationDelta(source.transform, target.transform, Q.Euler(0, 90, 0))
    t.near(source.transform.eulerAngles.y, 120, 1e-3)
    U.SyncLocalPosition(source.transform, target.transform)
    t.near(source.transform.localPosition, xyz(1, 2, 3))
    local gone = target.transform
    E.Object.DestroyImmediate(target)
    U.SyncPosition(source.transform, gone)
    U.SyncRotation(source.transform, nil)
    t.near(source.transform.position, xyz(1, 2, 3))
    E.Object.Destroy(source)
end)

t.case("smoothing converges, and the script keeps the velocity", function()
    local cx, cy, cz, vx, vy, vz = 0, 0, 0, 0, 0, 0
    for _ = 1, 400 do
        cx, cy, cz, vx, vy, vz = U.SmoothDamp3(cx, cy, cz, 10, -5, 2, vx, vy, vz, 0.3, math.huge, 0.02)
    end
    t.near({cx, cy, cz}, {10, -5, 2}, 1e-3)
    t.near({vx, vy, vz}, {0, 0, 0}, 1e-2)
    local x, y, wx, wy = U.SmoothDamp2(0, 0, 1, 1, 0, 0, 0.1, 100, 0.02)
    t.equal(x > 0 and y > 0 and wx > 0 and wy > 0, true)
end)

t.case("rotations of points and the tangent reshaping", function()
    t.near(U.QuaternionRot(180, 1, 0, 0), xyz(-1, 0, 0), 1e-5)
    t.near(U.QuaternionRot(360, 1, 2, 3), xyz(1, 2, 3), 1e-5)
    t.near(U.RotateRound(V(2, 0, 0), V(1, 0, 0), V(0, 1, 0), 180), xyz(0, 0, 0), 1e-5)
    t.near({U.QuaternionMulXYZ(0, 90, 0, 0, 0, 1)}, {1, 0, 0}, 1e-5)
    t.near({U.TransformRTPointXYZ(1, 1, 1, 0, 90, 0, 0, 0, 2)}, {3, 1, 1}, 1e-5)
    t.near({U.QuaternionSlerp(0, 0, 0, 0, 90, 0, 0.5)}, {0, 45, 0}, 1e-3)
    for _, row in ipairs {
        {0.25, 0, 0.25}, {0.25, 1, 0.292893}, {0.25, 2, 0.331347}, {0.1, 1, 0.136729}, {0.9, 1, 0.863271},
        {0, 3, 0}, {0.5, 3, 0.5}, {1, 3, 1},
    } do
        t.near(U.GeScaleTan(row[1], row[2]), row[3], 1e-5)
    end
end)

t.run()
