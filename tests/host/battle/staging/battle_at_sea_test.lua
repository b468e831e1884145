-- options: --headless --screen 480x270
local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local stage = require "stage"

local function sea()
    local data = CS.OceanData()
    data.minHeight, data.maxHeight = -1.5, 1.5
    local ocean = stage.object("sea"):AddComponent(CS.NativeOcean)
    ocean.oceanData = data
    ocean.material = Engine.Material(stage.shader("Water"))
    ocean.simpleMaterial = Engine.Material(stage.shader("WaterSimple"))
    local ramp = Engine.Texture2D(4, 1)
    for x = 0, 3 do ramp:SetPixel(x, 0, Engine.Color(x / 3, x / 3, x / 3, 1)) end
    ramp:Apply()
    ocean.defaultFoamRampMap = ramp
    return ocean
end

local rig = stage.scene()
local ocean = sea()
local battle = stage.object("battle")
ocean.battleTrans = battle.transform

for _, rate in ipairs {20, 30, 144} do
    t.case("a battle at sea with the camera path ticked " .. rate .. " times a second", function()
        t.frames(1)
        local pixels = {}
        local heard = stage.fight(rig, {}, rate, 7, function(elapsed)
            if #pixels < 2 and elapsed >= 1 + #pixels * 0.5 then
                if rate == 30 then Engine.ScreenCapture.CaptureScreenshot("battle_at_sea_" .. #pixels .. ".png") end
                pixels[#pixels + 1] = Engine.ScreenCapture.GetPixel(240, 60)
            end
        end)
        stage.check(heard, {})
        -- The sea moves: the same pixel of water changes from one moment to the next.
        t.equal(pixels[1] == pixels[2], false)
        t.equal(pixels[1].b > pixels[1].r, true)
    end)
end

t.run()
