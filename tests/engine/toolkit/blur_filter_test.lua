-- options: --headless --screen 320x180
local t = require "testing"
local Engine = CS.Engine
local Toolkit = CS.Toolkit
local Capture = Engine.ScreenCapture

--- A loader showing a texture whose left half is black and right half white, one screen pixel a texel.
local function halves()
    local texture = Engine.Texture2D(32, 8)
    texture.filterMode = Engine.FilterMode.Point
    texture.wrapMode = Engine.TextureWrapMode.Clamp
    for y = 0, 7 do
        for x = 0, 31 do
            local v = x < 16 and 0 or 1
            texture:SetPixel(x, y, {r = v, g = v, b = v, a = 1})
        end
    end
    texture:Apply()
    local loader = Toolkit.Loader.Create()
    loader.texture = Toolkit.TextureRegion(texture)
    loader:SetSize(32, 8)
    loader:SetXY(100, 50)
    Toolkit.Root.inst:AddChild(loader)
    return loader
end

--- The grey levels along the loader's middle row on the screen, left to right.
local function row(loader)
    local levels = {}
    local left, right = loader:LocalToGlobal({x = 0, y = 4}), loader:LocalToGlobal({x = 32, y = 4})
    local y = math.floor(Engine.Screen.height - left.y)
    for x = math.floor(left.x) + 1, math.ceil(right.x) - 2 do levels[#levels + 1] = Capture.GetPixel(x, y).r end
    return levels
end

--- How many levels lie between black and white.
local function greys(levels)
    local count = 0
    for _, level in ipairs(levels) do
        if level > 0.05 and level < 0.95 then count = count + 1 end
    end
    return count
end

t.case("a blur filter softens a widget's own image, and its size sets how far", function()
    local loader = halves()
    t.frames(2)
    local sharp = row(loader)
    t.near({sharp[1], sharp[#sharp]}, {0, 1}, 0.02, "the far ends")
    t.equal(greys(sharp), 0, "a hard edge without a filter")
    local filter = CS.UiExtension.SetBlur(loader, 4)
    t.equal(loader.filter, filter)
    t.frames(2)
    local soft = row(loader)
    t.equal(greys(soft) >= 2, true, "grey either side of the edge")
    t.near({soft[1], soft[#soft]}, {0, 1}, 0.02, "beyond the filter's reach")
    -- The same filter is reused, and a larger size reaches farther.
    t.equal(CS.UiExtension.SetBlur(loader, 12), filter)
    t.frames(2)
    t.equal(greys(row(loader)) > greys(soft), true, "farther from the edge")
    -- Children are drawn through their parent's filter.
    local panel = Toolkit.Panel()
    Toolkit.Root.inst:AddChild(panel)
    panel:AddChild(loader)
    loader.filter = nil
    t.frames(2)
    t.equal(greys(row(loader)), 0, "sharp again")
    CS.UiExtension.SetBlur(panel, 4)
    t.frames(2)
    t.near(row(loader), soft, 0.02, "through the parent")
    panel:Dispose()
end)

--- The levels along a stage row from `left` to `right`, stage pixels.
local function stageRow(y, left, right)
    local levels = {}
    for x = left, right do levels[#levels + 1] = Capture.GetPixel(x, Engine.Screen.height - 1 - y).r end
    return levels
end

local function lit(levels)
    local count, peak = 0, 0
    for _, level in ipairs(levels) do
        if level > 0.05 then count = count + 1 end
        peak = math.max(peak, level)
    end
    return count, peak
end

t.case("a blur filter softens text too, and no other glyph bleeds into it", function()
    -- Other glyphs go into the atlas first, so that the letter has neighbours there.
    local others = Toolkit.TextField()
    others.fontSize = 40
    others.text = "WMW#@"
    others:SetXY(10, 120)
    Toolkit.Root.inst:AddChild(others)
    local label = Toolkit.TextField()
    label.fontSize = 40
    label.text = "I"
    label.autoSize = Toolkit.AutoSize.Both
    label:SetXY(150, 40)
    Toolkit.Root.inst:AddChild(label)
    t.frames(2)
    local y = math.floor(40 + label.height / 2)
    local sharp = stageRow(y, 120, 200)
    local sharpCount, sharpPeak = lit(sharp)
    t.equal(greys(sharp) <= 2, true, "a hard edge, grey " .. greys(sharp))
    t.equal(sharpCount > 0 and sharpCount < 12, true, "a narrow stem, lit " .. sharpCount)
    t.near(sharpPeak, 1, 0.05, "full ink in the stem")
    CS.UiExtension.SetBlur(label, 6)
    t.frames(2)
    Capture.CaptureScreenshot("blurred_label.png")
    local soft = stageRow(y, 120, 200)
    local softCount, softPeak = lit(soft)
    t.equal(softCount >= sharpCount + 6, true, "the ink spreads either side: " .. sharpCount .. " to " .. softCount)
    t.equal(greys(soft) >= greys(sharp) + 4, true, "a soft edge, grey " .. greys(sharp) .. " to " .. greys(soft))
    t.near(softPeak, 1, 0.1, "the middle of the stem")
    t.near({soft[1], soft[#soft]}, {0, 0}, 0.02, "beyond the blur's reach")
    -- Far larger than the border each glyph keeps in the atlas, the blur still takes in nothing but the letter.
    CS.UiExtension.SetBlur(label, 40)
    t.frames(2)
    local wide = stageRow(y, 120, 200)
    t.near({wide[1], wide[#wide]}, {0, 0}, 0.02, "nothing from the atlas around the glyph")
    -- Above and below the stem, within the letter's quad, stays dark.
    for _, row in ipairs({40 - 6, 40 + label.height + 6}) do
        local _, peak = lit(stageRow(math.floor(row), 120, 200))
        t.equal(peak < 0.05, true, "no ink at stage row " .. row .. ": " .. peak)
    end
    label:Dispose()
    others:Dispose()
end)

t.run()
