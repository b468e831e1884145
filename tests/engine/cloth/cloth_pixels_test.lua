-- options: --headless --screen 160x160
local t = require "testing"
local E = CS.Engine
local V = E.Vector3
local keep, clear = t.keeper()

-- A curtain of 5 chains of 8 links, hanging from an edge along x at the origin, drawn as a white square at each
-- link, seen from the front against black.
local function scene()
    local eye = keep(E.SceneObject("eye"))
    eye.transform.position = V(0.3, -0.55, -3)
    local camera = eye:AddComponent(E.Camera)
    camera.clearFlags = E.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    camera.fieldOfView = 40
    local root = keep(E.SceneObject("curtain"))
    local bones, squares = {}, {}
    local material = E.Material(E.Shader.Find("Morvane/Unlit"))
    for c = 1, 5 do
        local parent = root
        for l = 1, 8 do
            local bone = E.SceneObject("link")
            bone.transform:SetParent(parent.transform)
            bone.transform.localPosition = l == 1 and V((c - 1) * 0.15, 0, 0) or V(0, 0, 0.15)
            parent = bone
            bones[#bones + 1] = bone.transform
            local square = keep(E.Primitives.Create(E.PrimitiveType.Cube))
            square.transform.localScale = V(0.12, 0.12, 0.12)
            square:GetComponent(E.MeshRenderer).sharedMaterial = material
            squares[#squares + 1] = square.transform
        end
    end
    local cloth = root:AddComponent(E.Cloth)
    cloth.stiffness = 0
    local function follow()
        for i, bone in ipairs(bones) do squares[i]:SetPositionAndRotation(bone.position, bone.rotation) end
    end
    return root, follow
end

-- The mean x of the lit pixels of a band of rows, from the bottom.
local function middle(fromY, toY)
    local sum, count = 0, 0
    for y = fromY, toY do
        for x = 0, 159, 2 do
            if E.ScreenCapture.GetPixel(x, y).r > 0.5 then sum, count = sum + x, count + 1 end
        end
    end
    return count > 0 and sum / count or nil
end

local function lit(y)
    for x = 0, 159, 2 do
        if E.ScreenCapture.GetPixel(x, y).r > 0.5 then return true end
    end
    return false
end

-- The mean x of the top and of the bottom six rows of the curtain's picture.
local function ends()
    local low, high = 0, 159
    while low < 159 and not lit(low) do low = low + 1 end
    while high > 0 and not lit(high) do high = high - 1 end
    return middle(high - 5, high), middle(low, low + 5)
end

local function frames(count, follow)
    for _ = 1, count do
        follow()
        t.frames(1)
    end
end

t.case("a curtain settles hanging straight, and its hem lags behind its edge as the edge moves", function()
    local root, follow = scene()
    frames(240, follow)
    local top, hem = ends()
    t.equal(top ~= nil and hem ~= nil, true, "both are in sight")
    t.near(hem, top, 3, "straight down")
    for step = 1, 6 do
        root.transform.position = V(0.05 * step, 0, 0)
        frames(1, follow)
    end
    frames(1, follow)
    local movedTop, movedHem = ends()
    t.equal(movedTop - top > 8, true, "the edge moved right")
    t.equal(movedHem - hem < (movedTop - top) * 0.6, true, "the hem lags")
    frames(240, follow)
    local settledTop, settledHem = ends()
    t.near(settledHem, settledTop, 3, "and hangs straight again")
    clear()
end)

t.run()
