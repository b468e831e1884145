-- options: --headless --screen 320x180
local t = require "testing"
local Engine = CS.Engine
local Toolkit = CS.Toolkit
local UiExtension = CS.UiExtension
local Capture = Engine.ScreenCapture

--- A quad of one unit, drawn unlit in `colour`.
local function quad(colour)
    local object = Engine.Primitives.Create(Engine.PrimitiveType.Quad)
    local material = Engine.Material(Engine.Shader.Find("Morvane/Unlit"))
    material:SetColor("_BaseColor", colour)
    object:GetComponent(Engine.MeshRenderer).sharedMaterial = material
    return object
end

local function colourAt(x, y)
    local pixel = Capture.GetPixel(x, Engine.Screen.height - y)
    return {pixel.r, pixel.g, pixel.b}
end

t.case("a wrapper shows a scene object at its place among the widgets, and only while it is shown", function()
    local red = quad({r = 1, g = 0, b = 0, a = 1})
    local wrapper = Toolkit.SceneWrapper(red)
    wrapper:SetXY(100, 60)
    wrapper:SetScale(40, 40)
    Toolkit.Root.inst:AddChild(wrapper)
    t.equal(red.layer, Toolkit.StageCamera.Layer)
    t.frames(2)
    -- The quad is centred on the wrapper's corner and 40 pixels across.
    local corner = wrapper:LocalToGlobal({x = 0, y = 0})
    t.near(colourAt(math.floor(corner.x + 15), math.floor(corner.y + 15)), {1, 0, 0}, 0.05, "inside")
    t.near(colourAt(math.floor(corner.x + 25), math.floor(corner.y)), {0, 0, 0}, 0.05, "beyond its edge")
    wrapper.visible = false
    t.frames(1)
    t.equal(red.activeSelf, false)
    wrapper.visible = true
    t.frames(1)
    t.equal(red.activeSelf, true)
    -- A property block colours the shown object's renderer.
    UiExtension.SetBlockColorRGBA(wrapper, nil, Engine.Shader.PropertyToID("_BaseColor"), 0, 0, 1, 1)
    t.frames(2)
    t.near(colourAt(math.floor(corner.x + 15), math.floor(corner.y + 15)), {0, 0, 1}, 0.05, "the block's colour")
    -- Changing the target destroys the one before; the same target again changes nothing.
    local green = quad({r = 0, g = 1, b = 0, a = 1})
    local animator = green:AddComponent(Engine.Animator)
    t.equal(UiExtension.ChangeWrapTarget(wrapper, green, true), true)
    t.equal(UiExtension.ChangeWrapTarget(wrapper, green, true), false)
    t.equal(UiExtension.GetWrapAnimator(wrapper), animator)
    t.frames(2)
    t.equal(red.alive, false)
    t.near(colourAt(math.floor(corner.x + 15), math.floor(corner.y + 15)), {0, 1, 0}, 0.05, "the new target")
    UiExtension.DestroyWrapTarget(wrapper, false)
    t.equal(wrapper.wrapTarget, nil)
    t.equal(UiExtension.GetWrapAnimator(wrapper), nil)
    t.frames(2)
    t.equal(green.alive, false)
    -- A widget that shows no scene object takes no block.
    UiExtension.SetBlockColorRGBA(Toolkit.Root.inst, nil, 0, 1, 1, 1, 1)
    wrapper:Dispose()
end)

t.run()
