-- options: --headless --screen 640x360
local t = require "testing"
local Capture = CS.Engine.ScreenCapture

CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

--- The colour on the screen at the middle of a widget.
local function colourAt(widget)
    local point = widget:LocalToGlobal({x = widget.width / 2, y = widget.height / 2})
    return Capture.GetPixel(math.floor(point.x), math.floor(CS.Engine.Screen.height - point.y))
end

t.case("a dialog draws its box, its buttons and its text over the scene", function()
    local dialog = CS.ModalPanel.Show("网络连接失败，是否重试？", "", "", nil, nil, true)
    CS.UiExtension.AddToUiRoot(dialog)
    t.frames(3)
    local accept = colourAt(dialog:GetChild("btnRight"))
    t.equal(accept.b > 0.8 and accept.r < 0.5, true, "the accent of the right button")
    local box = colourAt(dialog:GetChild("box"))
    t.equal(box.r < 0.2 and box.b < 0.25, true, "the dark box")
    -- The title's glyphs are drawn in a light colour somewhere across its middle line.
    local title = dialog:GetChild("labelTitle")
    local lightest = 0
    local left = title:LocalToGlobal({x = 0, y = title.height / 2})
    local right = title:LocalToGlobal({x = title.width, y = title.height / 2})
    for x = math.floor(left.x), math.floor(right.x) do
        lightest = math.max(lightest, Capture.GetPixel(x, math.floor(CS.Engine.Screen.height - left.y)).r)
    end
    t.equal(lightest > 0.6, true, "the title's glyphs")
    dialog:Dispose()
end)

t.case("blend modes mix a widget with what lies under it", function()
    local Toolkit = CS.Toolkit
    local under = Toolkit.Shape()
    under:SetSize(400, 100)
    under.color = {r = 1, g = 0, b = 0, a = 1}
    Toolkit.Root.inst:AddChild(under)
    local modes = {{Toolkit.BlendMode.Add, {r = 1, g = 1, b = 0}}, {Toolkit.BlendMode.Multiply, {r = 1, g = 0, b = 0}},
                   {Toolkit.BlendMode.Normal, {r = 0, g = 1, b = 0}}}
    local shapes = {}
    for i, mode in ipairs(modes) do
        local over = Toolkit.Shape()
        over:SetXY((i - 1) * 120 + 10, 10)
        over:SetSize(100, 80)
        over.color = {r = 0, g = 1, b = 0, a = 1}
        if mode[1] == Toolkit.BlendMode.Multiply then over.color = {r = 1, g = 1, b = 1, a = 1} end
        over.blendMode = mode[1]
        Toolkit.Root.inst:AddChild(over)
        shapes[i] = over
    end
    t.frames(3)
    for i, mode in ipairs(modes) do
        local pixel = colourAt(shapes[i])
        t.near({r = pixel.r, g = pixel.g, b = pixel.b}, mode[2], 0.05, tostring(mode[1]))
    end
    under:Dispose()
    for _, shape in ipairs(shapes) do shape:Dispose() end
end)

t.run()
