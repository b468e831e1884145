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

t.run()
