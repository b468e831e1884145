local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "../land/?.lua;" .. package.path
local tiles = require "tiles"

--- A baked sea that stands `height` metres high everywhere once it has started.
local function flatOcean(height)
    local data = CS.OceanData()
    data.baked = true
    local frame = Engine.Texture2D(4, 4)
    for x = 0, 3 do
        for y = 0, 3 do frame:SetPixel(x, y, Engine.Color(0, height, 0, 1)) end
    end
    frame:Apply()
    data.frames = {frame}
    local ocean = Engine.SceneObject("sea"):AddComponent(CS.NativeOcean)
    ocean.oceanData = data
    ocean.material, ocean.simpleMaterial = tiles.material(), tiles.material()
    ocean.defaultFoamRampMap = Engine.Texture2D(1, 1)
    return ocean
end

--- 8 m high where the tile's local x is above 0 (world x in (0, 50) and each 100 m on), flat at 0 elsewhere.
local function newLand()
    local object = Engine.SceneObject("land")
    object:SetActive(false)
    local land = object:AddComponent(CS.NativeLand)
    land.landPrefab = tiles.tile("detailed")
    land.landPrefabSimple = tiles.tile("simple")
    land.roundTrans = Engine.SceneObject("round").transform
    object:SetActive(true)
    return land
end

--- An object at `position` with the local angles `angles`, and a child of it when `child` names one.
local function placed(name, position, angles, child)
    local object = Engine.SceneObject(name)
    object.transform.position = position
    object.transform.localEulerAngles = angles or V(0, 0, 0)
    if child then Engine.SceneObject(child).transform:SetParent(object.transform, false) end
    return object
end

--- Runs one step of the follower of `go` at once, and leaves it disabled.
local function stepOnce(follower, go)
    follower.OpenOnOcean(go, true)
    follower.CloseOnOcean(go)
end

t.case("surface followers without an ocean, a land or their children do nothing and raise nothing", function()
    local buoy = placed("buoy", V(1, 5, 1), nil, "hull")
    buoy:AddComponent(CS.NaiveBuoyancy)
    local anchor = placed("anchor", V(1, 5, 1), nil, "child")
    anchor:AddComponent(CS.AnchorToOcean)
    local bare = placed("bare", V(1, 5, 1))
    bare:AddComponent(CS.AnchorToLand)
    bare:AddComponent(CS.ObjOnOcean)
    t.frames(3)
    t.equal({buoy.transform.position, anchor.transform:GetChild(0).localPosition}, {V(1, 5, 1), V(0, 0, 0)})
    CS.ObjOnLand.SetItemActive(false)
    CS.ObjOnCloud.OpenOnOcean(bare, true)
    for _, o in ipairs {buoy, anchor, bare} do Engine.Object.Destroy(o) end
end)

t.case("a tilting ocean follower eases to the surface and blends its tilt by the height gap", function()
    local h = 102 / 255
    local ocean = flatOcean(h)
    t.frames(1)
    t.near(ocean:GetSurfaceYOffset(3, 4), h, 1e-5)
    local ship = placed("ship", V(3, h - 0.5, 4), V(10, 30, 10))
    CS.ObjOnOcean.SetRoleRadius(ship, 0.8, true)
    stepOnce(CS.ObjOnOcean, ship)
    t.near(ship.transform.position, {x = 3, y = h - 0.25, z = 4}, 1e-4, "half of a half-metre gap")
    t.near(ship.transform.localEulerAngles, {x = 9, y = 0, z = 9}, 1e-2, "a tenth of the tilt; no yaw")

    ship.transform.position = V(3, h - 3, 4)
    ship.transform.localEulerAngles = V(10, 0, 350)
    stepOnce(CS.ObjOnOcean, ship)
    t.near(ship.transform.position.y, h, 1e-4, "three metres are closed at once")
    t.near(ship.transform.localEulerAngles, {x = 4, y = 0, z = 356}, 1e-2)
    ship.transform.localEulerAngles = V(10, 0, 0)
    stepOnce(CS.ObjOnOcean, ship)
    t.near(ship.transform.localEulerAngles, {x = 10, y = 0, z = 0}, 1e-3, "at rest on the surface")

    -- The plain modes write the local position: all of it, or only the height.
    local prop = placed("prop", V(7, 3, 8))
    CS.ObjOnOcean.SetRoleFH(prop, 2)
    stepOnce(CS.ObjOnOcean, prop)
    t.near(prop.transform.localPosition, {x = 0, y = h + 2, z = 0}, 1e-4)
    prop.transform.localPosition = V(7, 3, 8)
    CS.ObjOnOcean.AddOnOcean(prop, true)
    stepOnce(CS.ObjOnOcean, prop)
    t.near(prop.transform.localPosition, {x = 7, y = h + 2, z = 8}, 1e-4)

    -- The simple follower takes its own place without a parent, adds its offset and holds the locked angles.
    local buoy = placed("simple", V(1, 9, 2), V(20, 40, 0))
    local simple = buoy:AddComponent(CS.ObjOnOceanSimple)
    simple.userParent = true
    simple.offsetPosition = V(0, 1, 0)
    simple.lockEulerY, simple.lockEulerYValue = true, 90
    local bridge = placed("bridge", V(5, 9, 5)):AddComponent(CS.BridgeOceanY)
    local lifted = placed("lifted", V(5, 9, 5), nil, "hull")
    lifted:AddComponent(CS.NaiveBuoyancy)
    local anchored = placed("anchored", V(5, 9, 5), nil, "hull")
    anchored:AddComponent(CS.AnchorToOcean)
    t.frames(2)
    t.near(buoy.transform.position, {x = 1, y = h + 1, z = 2}, 1e-4)
    t.near(buoy.transform.localEulerAngles, {x = 20, y = 90, z = 0}, 1e-3)
    t.near(bridge.transform.position, {x = 5, y = h, z = 5}, 1e-4)
    t.near({lifted.transform.position.y, lifted.transform:GetChild(0).localPosition.y}, {0, h}, 1e-4)
    t.near(anchored.transform:GetChild(0).localPosition.y, h - 0.2, 1e-4)
    for _, o in ipairs {ship, prop, buoy, bridge.gameObject, lifted, anchored, ocean.gameObject} do
        Engine.Object.Destroy(o)
    end
    t.frames(1)
end)

t.case("a camera anchor pitches up only while its anchor is too close to the water", function()
    local ocean = flatOcean(0)
    local rig = placed("rig", V(0, 5, 0))
    local anchor = Engine.SceneObject("anchor")
    anchor.transform:SetParent(rig.transform, false)
    anchor.transform.localPosition = V(0, 0, 10)
    local camera = rig:AddComponent(CS.CameraAnchor)
    t.frames(2)
    t.near(rig.transform.localEulerAngles.x, 0, 1e-4, "5 m up is high enough")
    camera.m_minHeight = 6
    t.frames(1)
    t.near(rig.transform.localEulerAngles.x, math.deg(math.atan(1 / 10)), 1e-2, "turned by the missing metre's angle")
    Engine.Object.Destroy(rig)
    Engine.Object.Destroy(ocean.gameObject)
end)

t.case("a swaying role speeds up, holds at the end of its range, brakes and swings back", function()
    local carrier = placed("carrier", V(0, 0, 0), nil, "Role")
    local swing = carrier:AddComponent(CS.RoleSwing)
    swing.m_range = 10
    swing.OnOceanInit(swing, nil)
    t.equal(CS.RoleSwing.GetRoleSwing(carrier.transform), swing)
    local yaws = {}
    for _ = 1, 120 do
        swing:OnOceanUpdate(0.1)
        local yaw = carrier.transform.localEulerAngles.y
        yaws[#yaws + 1] = yaw > 180 and yaw - 360 or yaw
    end
    local atEnd, peak = 0, -math.huge
    for _, yaw in ipairs(yaws) do
        peak = math.max(peak, yaw)
        if math.abs(yaw - 10) < 1e-3 then atEnd = atEnd + 1 end
    end
    t.near(peak, 10, 1e-3)
    -- Three seconds of hold, then about a second while the still positive speed is braked.
    t.equal(atEnd >= 38 and atEnd <= 42, true, "steps at the end: " .. atEnd)
    t.equal(yaws[#yaws] < 0, true, "it swings back")
    Engine.Object.Destroy(carrier)
end)

t.case("land followers: waiting for a land, standing still at time scale 0, anchors on two levels", function()
    local early = placed("early", V(-25, 3, 20))
    early:AddComponent(CS.ObjOnLand)
    t.frames(1)
    local land = newLand()
    t.frames(1)
    t.equal(early.transform.position, V(-25, 3, 20), "the first frame with a land only takes it")
    t.frames(1)
    t.equal(early.transform.position, V(-25, 0, 20))

    local still = placed("still", V(-25, 0.5, 30))
    still:AddComponent(CS.ObjOnLand)
    local bridge = placed("bridged", V(-25, 0.5, 30)):AddComponent(CS.BridgeLandY)
    local anchor = placed("anchor", V(-25, 0, 30), nil, "body")
    local body = anchor.transform:GetChild(0)
    body.localPosition = V(0, 0.5, 0)
    Engine.SceneObject("turret").transform:SetParent(body, false)
    body:GetChild(0).localEulerAngles = V(10, 0, 0)
    anchor:AddComponent(CS.AnchorToLand)
    t.frames(1)
    Engine.Time.timeScale = 0
    still.transform.position = V(-25, 0.5, 30)
    bridge.transform.position = V(-25, 0.5, 30)
    body.localPosition = V(0, 0.5, 0)
    body:GetChild(0).localEulerAngles = V(10, 0, 0)
    t.frames(1)
    Engine.Time.timeScale = 1
    t.near(still.transform.position.y, 0.5, 1e-4, "stands still while the game is paused")
    t.near(bridge.transform.position.y, 0.25, 1e-4)
    t.near(body.localPosition.y, 0.25, 1e-4)
    t.near(body:GetChild(0).localEulerAngles.x, 5, 1e-3, "blended by the height share")

    local simple = placed("simple", V(10, 0, 3)):AddComponent(CS.ObjOnLandSimple)
    t.frames(2)
    t.near(simple.transform.position, {x = 10, y = 8, z = 3}, 1e-4)

    Engine.Object.Destroy(land.gameObject)
    t.frames(1)
    t.raises("GetYOnPos", function() return CS.NativeLand.Instance:GetYOnPos(V(0, 0, 0)) end)
    t.frames(1)
    for _, o in ipairs {early, still, bridge.gameObject, anchor, simple.gameObject} do Engine.Object.Destroy(o) end
end)

t.run()
