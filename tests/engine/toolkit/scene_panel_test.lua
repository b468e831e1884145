-- options: --headless --screen 320x180
local t = require "testing"
local Engine = CS.Engine
local Toolkit = CS.Toolkit
local Input = Engine.Input
local Began, Ended = 0, 3

local cameraObject = Engine.SceneObject("panel camera")
local camera = cameraObject:AddComponent(Engine.Camera)
camera.clearFlags = 2
camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}

--- A scene panel at `position`, turned by `euler`, a hundredth of a scene unit to a UI unit.
local function scenePanel(name, position, euler, scale)
    local object = Engine.SceneObject(name)
    object.transform.position = position
    object.transform.eulerAngles = euler or {x = 0, y = 0, z = 0}
    scale = scale or 0.01
    object.transform.localScale = {x = scale, y = scale, z = scale}
    local panel = object:AddComponent(Toolkit.UIPanel)
    panel.container.renderCamera = camera
    local ui = Toolkit.Panel()
    ui:SetSize(200, 100)
    panel.ui = ui
    return panel, ui
end

local function box(parent, x, width, colour)
    local shape = Toolkit.Shape()
    shape:SetXY(x, 0)
    shape:SetSize(width, 100)
    shape.color = colour
    parent:AddChild(shape)
    return shape
end

--- Where a point of a panel's widget space shows on the screen, bottom up.
local function onScreen(panel, x, y)
    return camera:WorldToScreenPoint(panel.transform:TransformPoint({x = x, y = -y, z = 0}))
end

local function tap(point)
    Input.SimulateTouch(1, Began, point.x, point.y)
    t.frames(1)
    Input.SimulateTouch(1, Ended, point.x, point.y)
    t.frames(1)
end

t.case("a turned scene panel draws in the scene and takes touches through the camera's ray", function()
    local panel, ui = scenePanel("board", {x = -1, y = 0.5, z = 5}, {x = 0, y = 35, z = 0})
    local left = box(ui, 0, 100, {r = 1, g = 0, b = 0, a = 1})
    local right = box(ui, 100, 100, {r = 0, g = 1, b = 0, a = 1})
    local clicked = {}
    left.onClick:Add(function() clicked[#clicked + 1] = "left" end)
    right.onClick:Add(function() clicked[#clicked + 1] = "right" end)
    t.frames(3)
    local leftPoint, rightPoint = onScreen(panel, 50, 50), onScreen(panel, 150, 50)
    local pixel = Engine.ScreenCapture.GetPixel(math.floor(leftPoint.x), math.floor(leftPoint.y))
    t.near({pixel.r, pixel.g, pixel.b}, {1, 0, 0}, 0.05, "the left box in the scene")
    pixel = Engine.ScreenCapture.GetPixel(math.floor(rightPoint.x), math.floor(rightPoint.y))
    t.near({pixel.r, pixel.g, pixel.b}, {0, 1, 0}, 0.05, "the right box in the scene")
    tap(rightPoint)
    tap(leftPoint)
    -- Above the panel's top edge the ray meets its plane outside every widget.
    tap(onScreen(panel, 50, -30))
    t.equal(clicked, {"right", "left"})
    -- What lies on the screen takes the touch before the scene panel below it.
    local cover = Toolkit.Shape()
    cover:SetSize(Toolkit.Root.inst.width, Toolkit.Root.inst.height)
    cover.color = {r = 0, g = 0, b = 1, a = 0.5}
    Toolkit.Root.inst:AddChild(cover)
    tap(leftPoint)
    t.equal(#clicked, 2)
    cover:Dispose()
    -- A box collider limits the touches to its face.
    local collider = panel.gameObject:AddComponent(Engine.BoxCollider)
    collider.center = {x = 50, y = -50, z = 0}
    collider.size = {x = 100, y = 100, z = 0}
    panel.container.hitArea = Toolkit.ColliderHitTest(collider)
    tap(rightPoint)
    tap(leftPoint)
    t.equal(clicked, {"right", "left", "left"})
    Engine.Object.Destroy(panel.gameObject)
    t.frames(1)
    t.equal(ui.isDisposed, true)
end)

t.case("the owner of a container and the topmost shown scene panel", function()
    local first = scenePanel("first", {x = 0, y = 0, z = 5})
    local second = scenePanel("second", {x = 0, y = 0, z = 6})
    t.equal(CS.UiExtension.GetOwnerPanel(first.container), first)
    t.equal(CS.UiExtension.GetOwnerPanel(Toolkit.Root.inst), nil)
    t.equal(CS.UiExtension.GetOwnerPanel(first.ui), nil)
    t.equal(CS.UiExtension.GetTopmostShownUIPanel(), second)
    second.enabled = false
    t.equal(CS.UiExtension.GetTopmostShownUIPanel(), first)
    first.ui:RemoveFromParent()
    t.equal(CS.UiExtension.GetTopmostShownUIPanel(), nil)
    Engine.Object.Destroy(first.gameObject)
    Engine.Object.Destroy(second.gameObject)
    t.frames(1)
end)

t.case("a fitted scene panel covers the screen in front of its camera and follows it", function()
    local panel, ui = scenePanel("fitted", {x = 0, y = 0, z = 0}, nil, 1)
    ui:SetSize(Toolkit.Root.inst.width, Toolkit.Root.inst.height)
    box(ui, 0, Toolkit.Root.inst.width, {r = 1, g = 1, b = 0, a = 1}):SetSize(Toolkit.Root.inst.width,
        Toolkit.Root.inst.height)
    local record = CS.SyncWorldUIFullFitData.AddSync(panel, false, 0, {x = 0, y = 0, z = 0})
    t.equal(record.showCamera, camera)
    local distance = record:CalculateFitDistance()
    t.near(distance, 180 * Toolkit.StageCamera.unitsPerPixel * 0.5 / math.tan(math.rad(30)), 1e-4)
    cameraObject.transform.eulerAngles = {x = 0, y = 90, z = 0}
    t.frames(3)
    local forward, looking = panel.transform.forward, cameraObject.transform.forward
    t.near({forward.x, forward.y, forward.z}, {looking.x, looking.y, looking.z}, 1e-4)
    for _, corner in ipairs({{2, 2}, {317, 2}, {2, 177}, {317, 177}, {160, 90}}) do
        local pixel = Engine.ScreenCapture.GetPixel(corner[1], corner[2])
        t.near({pixel.r, pixel.g, pixel.b}, {1, 1, 0}, 0.05, "the screen at " .. corner[1] .. "," .. corner[2])
    end
    record.fitScale = 0.5
    t.near(record:CalculateFitDistance(), distance * 0.5, 1e-4)
    t.frames(2)
    local corner = Engine.ScreenCapture.GetPixel(2, 2)
    t.near({corner.r, corner.g, corner.b}, {1, 1, 0}, 0.05, "half as large and half as far still fills it")
    cameraObject.transform.eulerAngles = {x = 0, y = 0, z = 0}
    Engine.Object.Destroy(panel.gameObject)
    t.contains(t.log(function() t.frames(2) end), "auto remove worldui camera sync data")
end)

t.case("a scene panel is hidden by the scene's geometry in front of it, and covers what lies behind", function()
    local panel, ui = scenePanel("behind", {x = -1, y = 0.5, z = 5})
    box(ui, 0, 200, {r = 1, g = 0, b = 0, a = 1})
    local cube = Engine.Primitives.Create(Engine.PrimitiveType.Cube)
    cube.transform.position = {x = 0, y = 0, z = 3}
    cube.transform.localScale = {x = 0.5, y = 0.5, z = 0.5}
    cube:GetComponent(Engine.MeshRenderer).material.color = {r = 0, g = 0, b = 1, a = 1}
    t.frames(3)
    Engine.ScreenCapture.CaptureScreenshot("panel_behind_cube.png")
    local function at(x, y)
        local point = onScreen(panel, x, y)
        local pixel = Engine.ScreenCapture.GetPixel(math.floor(point.x), math.floor(point.y))
        return {pixel.r, pixel.g}
    end
    t.equal(at(100, 50)[1] < 0.2, true, "the cube in front hides the panel's middle: " .. at(100, 50)[1])
    t.near(at(20, 50), {1, 0}, 0.05, "the panel beside the cube")
    cube.transform.position = {x = 0, y = 0, z = 7}
    t.frames(2)
    t.near(at(100, 50), {1, 0}, 0.05, "the panel in front of the cube")
    Engine.Object.Destroy(cube)
    Engine.Object.Destroy(panel.gameObject)
    t.frames(1)
end)

t.run()
