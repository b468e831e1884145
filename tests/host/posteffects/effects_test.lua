-- options: --headless --screen 64x64
-- content: ../../../sample
--- Each effect of the chain, drawn by the packed effect shaders and judged by what it means for the picture.
local t = require "testing"
local packed = require "packed"
local pixels = require "pixels"
local Engine = CS.Engine
local RenderPipeline = Engine.RenderPipeline

local support = {}

local emit = Engine.Shader.FromSource([[
#shader Test/Emit
#property _BaseColor color 1 1 1 1
#property _Intensity float 1
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
]] .. pixels.place .. [[
#fragment
uniform vec4 _BaseColor;
uniform float _Intensity;
out vec4 fragColor;
void main() { fragColor = vec4(_BaseColor.rgb * _Intensity, 1.0); }
]] .. pixels.depthOnly, "emit.shader")

--- Linear light from 0 at the left to `_Intensity` at the right of the quad, or a checker of `_Cells` cells a side.
local pattern = Engine.Shader.FromSource([[
#shader Test/Pattern
#property _Intensity float 1
#property _Cells float 0
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
]] .. pixels.placeLocal .. [[
#fragment
uniform float _Intensity;
uniform float _Cells;
in vec2 v_local;
out vec4 fragColor;
void main() {
    if (_Cells > 0.0) {
        vec2 cell = floor(v_local * _Cells);
        fragColor = vec4(vec3(mod(cell.x + cell.y, 2.0)), 1.0);
    } else {
        fragColor = vec4(vec3(v_local.x * _Intensity), 1.0);
    }
}
]] .. pixels.depthOnly, "pattern.shader")

--- Opens the package's bundles once.
support.open = packed.Open

--- A camera at z = -5 looking along z at a black background, with a volume and the chain's feature.
function support.camera(keep)
    local eye = pixels.camera(keep)
    local object = eye.gameObject
    eye.nearClipPlane = 0.3
    eye.farClipPlane = 100
    local volume = object:AddComponent(CS.CameraEffectVolume)
    local data = keep(CS.CameraEffectData())
    volume.cameraEffectData = data
    local feature = keep(CS.CameraEffectRendererFeature())
    local features = RenderPipeline.asset.rendererDataList[0].rendererFeatures
    features:Clear()
    features:Add(feature)
    RenderPipeline.asset.supportsHDR = true
    local function done()
        features:Remove(feature)
        RenderPipeline.asset.supportsHDR = false
    end
    return eye, volume, data, done
end

function support.quad(keep, shader, position, scale, values)
    local object = keep(Engine.Primitives.Create(Engine.PrimitiveType.Quad))
    object.transform.position = position
    local sx, sy = scale, scale
    if type(scale) == "table" then sx, sy = scale.x, scale.y end
    object.transform.localScale = {x = sx, y = sy, z = 1}
    local material = keep(Engine.Material(shader == "pattern" and pattern or emit))
    for name, value in pairs(values or {}) do
        if type(value) == "number" then material:SetFloat(name, value) else material:SetColor(name, value) end
    end
    object:GetComponent(Engine.MeshRenderer).sharedMaterial = material
    return object, material
end

--- The red channel of the screen, as rows `shot[y][x]`, both from 0.
support.shot = pixels.shot


local keep, destroy = t.keeper()

--- A case that fails leaves nothing behind for the next.
local function clear()
    destroy()
    RenderPipeline.asset.rendererDataList[0].rendererFeatures:Clear()
    RenderPipeline.asset.supportsHDR = false
end

local function case(name, body)
    t.case(name, function()
        clear()
        body()
    end)
end

--- Renders a frame with and a frame without the effect that `on(data)` switches on.
local function compare(data, on, off, frames)
    off(data)
    t.frames(frames or 2)
    local before = support.shot()
    on(data)
    t.frames(frames or 2)
    local after = support.shot()
    off(data)
    return before, after
end


--- The mean absolute difference between neighbouring pixels in a block: how sharp its detail is.
local function detail(shot, x0, y0, x1, y1)
    local sum, count = 0, 0
    for y = y0, y1 do
        for x = x0, x1 - 1 do
            sum = sum + math.abs(shot[y][x + 1] - shot[y][x])
            count = count + 1
        end
    end
    return sum / count
end

case("a bright spot blooms, and its halo grows with its intensity", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    local _, material = support.quad(keep, "emit", {x = 0, y = 0, z = 0}, 0.4)
    data.BloomData.enable = true
    data.BloomData.bloomScale = 0.7
    local halos = {}
    for _, performance in ipairs({0, 1, 2}) do
        data.BloomData.performance = performance
        local row = {}
        for _, intensity in ipairs({4, 16}) do
            material:SetFloat("_Intensity", intensity)
            local off, on = compare(data, function(d) d.BloomData.enable = true end,
                                    function(d) d.BloomData.enable = false end)
            t.near(off[32][37], 0, 0.01, "no light beside the spot without bloom")
            t.equal(on[32][32] >= off[32][32] - 0.01, true, "the spot stays bright")
            row[#row + 1] = on[32][37]
        end
        t.equal(row[1] > 0.01, true, "a halo beside the spot with path " .. performance .. ": " .. row[1])
        t.equal(row[2] > row[1] + 0.02, true,
                "a brighter spot, a brighter halo with path " .. performance .. ": " .. row[1] .. " then " .. row[2])
        halos[performance] = row
    end
    done()
    clear()
end)

case("bloom with a pyramid of one level blooms its prefiltered image", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    -- A dim spot, so that what bloom adds does not clip.
    support.quad(keep, "emit", {x = 0, y = 0, z = 0}, 1, {_Intensity = 0.4})
    data.BloomData.bloomMaxPyramidSize = 0
    data.BloomData.bloomThreshold = 0.5
    local off, on = compare(data, function(d) d.BloomData.enable = true end, function(d) d.BloomData.enable = false end)
    t.equal(volume.bloomEffectStack.k_MaxPyramidSize, 1, "a size below 1 acts as 1")
    t.equal(on[32][32] > off[32][32] + 0.05, true, "the one level blooms: " .. off[32][32] .. " to " .. on[32][32])
    t.near(on[4][4], 0, 0.01, "and nothing where there was nothing")
    data.BloomData.bloomMaxPyramidSize = 2147483647
    compare(data, function(d) d.BloomData.enable = true end, function(d) d.BloomData.enable = false end)
    t.equal(volume.bloomEffectStack.k_MaxPyramidSize, 32, "a size above what any texture halves into acts as 32")
    done()
    clear()
end)

--- Switches temporal antialiasing on in a record, and gives its settings.
local function temporal(data)
    local aa = data.AntialiasingData
    aa.configType = CS.ConfigType.Custom
    aa.mode = CS.AAMode.TAA
    aa.enable = true
    return aa
end

-- Each row: the class and operation whose body a patch skips, what the patch does instead, how the effect is
-- switched on, and what it logs then.
local skippedSetUps = {
    {"BloomEffectStack", "BloomInit", nil, function(d) d.BloomData.enable = true; d.BloomData.performance = 0 end},
    {"BloomEffectStack", "BloomInit", nil, function(d) d.BloomData.enable = true; d.BloomData.performance = 2 end},
    {"AntialiasingEffectStack", "EnsureHistory", function() return false end, temporal},
    {"AntialiasingEffectStack", "new", function(self, record) self.data = record end, temporal,
     "an absent object was used"},
    {"DepthOfFieldEffectStack", "new", function(self, record)
        self.data = record
        self.depthOfFieldMaterial = Engine.Material(CS.Utils.EnsureCameraEffectsShader(nil, "DepthOfField"))
    end, function(d) d.DepthOfFieldData.enable = true end},
}

case("an effect whose set-up a patch skips still draws the picture", function()
    support.open()
    for _, row in ipairs(skippedSetUps) do
        local class, operation, patch, switch, logged = table.unpack(row)
        CS.Patch(CS[class], operation, patch or function() end)
        local eye, volume, data, done = support.camera(keep)
        Engine.CameraPipelineData.GetPipelineData(eye).requiresDepthTexture = true
        support.quad(keep, "emit", {x = 0, y = 0, z = 0}, 0.4, {_Intensity = 4})
        switch(data)
        local log = t.log(function()
            for _, feedback in ipairs({true, false}) do
                CS.AntialiasingData.taaFeedbackMode = feedback
                t.frames(2)
                t.equal(support.shot()[32][32] > 0.5, true, "the spot is drawn past " .. class .. "." .. operation)
            end
        end)
        t.equal(log:find(logged or "^$") ~= nil, true, class .. "." .. operation .. " logs: " .. log)
        CS.Patch(CS[class], operation, nil)
        done()
        clear()
    end
end)

case("each tonemapper maps a radiance ramp monotonically into the display's range", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    -- The quad spans the view: pixel x shows 16 × (x + 0.5) / 64.
    support.quad(keep, "pattern", {x = 0, y = 0, z = 0}, {x = 2 * 5 * math.tan(math.rad(30)), y = 8}, {_Intensity = 16})
    data.TonemappingData.enable = true
    for type = 0, 5 do
        data.TonemappingData.type = type
        t.frames(2)
        local row = support.shot()[32]
        for x = 1, 63 do
            t.equal(row[x] >= row[x - 1] - 0.004, true, "type " .. type .. " rises at " .. x .. ": " .. row[x - 1] ..
                    " then " .. row[x])
            t.equal(row[x] >= 0 and row[x] <= 1, true, "type " .. type .. " in range")
        end
        local low, high = type == 1 and 1 or 8, type == 1 and 3 or 40
        t.equal(row[high] > row[low] + 0.05, true, "type " .. type .. " is not flat: " .. row[low] .. " to " .. row[high])
        if type ~= 1 then
            -- The curves roll off: at 3 a plain copy would long have clipped.
            t.equal(row[12] < 0.995, true, "type " .. type .. " compresses the highlights: " .. row[12])
        end
    end
    data.TonemappingData.enable = false
    done()
    clear()
end)

--- A strip of 16 slices of 16 x 16 texels, each texel `f(r, g, b)` of its table entry.
local function strip(f, width)
    local texture = keep(Engine.Texture2D(width or 256, 16, Engine.TextureFormat.RGBA32, false, true))
    for b = 0, 15 do
        for g = 0, 15 do
            for r = 0, 15 do
                local red, green, blue = f(r / 15, g / 15, b / 15)
                texture:SetPixel(b * 16 + r, 15 - g, {r = red, g = green, b = blue, a = 1})
            end
        end
    end
    texture:Apply()
    return texture
end

case("an identity lookup changes nothing, and an inverting one inverts", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    support.quad(keep, "pattern", {x = 0, y = 0, z = 0}, {x = 7, y = 8}, {_Intensity = 1})
    local function on(d) d.ColorCorrectionLookupData.enable = true end
    local function off(d) d.ColorCorrectionLookupData.enable = false end
    local before, identity = compare(data, on, off)
    t.equal(volume.colorCorrectionLookupEffectStack.converted3DLut.width, 16, "without a strip, the identity")
    for x = 0, 63 do
        t.near(identity[32][x], before[32][x], 1 / 255 + 1e-3, "the identity keeps " .. x)
    end
    -- Another asset with a strip: the held table is converted anew.
    local inverting = keep(CS.CameraEffectData())
    inverting.ColorCorrectionLookupData.lut = strip(function(r, g, b) return 1 - r, 1 - g, 1 - b end)
    volume.cameraEffectData = inverting
    local _, inverted = compare(inverting, on, off)
    for x = 0, 63, 7 do
        t.near(inverted[32][x], 1 - before[32][x], 0.03, "the inverse at " .. x)
    end
    -- A strip wider than its slices, whose height still passes, is read with its own row length.
    local wide = strip(function(r, g, b) return 1 - r, 1 - g, 1 - b end, 260)
    volume.colorCorrectionLookupEffectStack:Convert(wide)
    local _, fromWide = compare(inverting, on, off)
    for x = 0, 63, 7 do
        t.near(fromWide[32][x], inverted[32][x], 0.01, "the wide strip reads as the narrow one at " .. x)
    end
    -- A record without a strip draws the identity again, not the table before it.
    local bare = keep(CS.CameraEffectData())
    bare.ColorCorrectionLookupData.enable = true
    local log = t.log(function()
        volume.cameraEffectData = bare
        t.frames(2)
    end)
    t.contains(log, "Couldn't color correct with 3D LUT texture.")
    local again = support.shot()
    t.near(again[32][40], before[32][40], 2 / 255, "the identity after the strip is gone")
    local refused = t.log(function() volume.colorCorrectionLookupEffectStack:Convert(keep(Engine.Texture2D(256, 15))) end)
    t.contains(refused, "cannot be used as a 3D LUT.")
    volume.cameraEffectData = data
    done()
    clear()
end)

case("depth of field blurs what is far and keeps the focus sharp", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    Engine.CameraPipelineData.GetPipelineData(eye).requiresDepthTexture = true
    -- In focus at 5 m on the left, far away on the right; both 8 cells to a quarter of the screen.
    support.quad(keep, "pattern", {x = -1.1, y = 0, z = 0}, 2, {_Cells = 8})
    support.quad(keep, "pattern", {x = 19, y = 0, z = 80}, 34, {_Cells = 6})
    local dof = data.DepthOfFieldData
    dof.depthOfFieldStart = 10
    dof.depthOfFieldEnd = 30
    dof.depthOfFieldRange = 30
    for _, quality in ipairs({1, 2, 0}) do
        dof.quality = quality
        local sharp, blurred = compare(data, function(d) d.DepthOfFieldData.enable = true end,
                                       function(d) d.DepthOfFieldData.enable = false end)
        local nearBefore, nearAfter = detail(sharp, 8, 24, 24, 40), detail(blurred, 8, 24, 24, 40)
        local farBefore, farAfter = detail(sharp, 36, 26, 52, 38), detail(blurred, 36, 26, 52, 38)
        t.equal(farBefore > 0.05, true, "the far checker has detail: " .. farBefore)
        t.near(nearAfter, nearBefore, 0.02, "the focus stays sharp at quality " .. quality)
        t.equal(farAfter < farBefore * 0.5, true,
                "the far checker blurs at quality " .. quality .. ": " .. farBefore .. " to " .. farAfter)
    end
    done()
    clear()
end)

case("a vignette darkens the corners only", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    support.quad(keep, "emit", {x = 0, y = 0, z = 0}, 20, {_Intensity = 0.5})
    local vignette = data.VignetteAndChromaticAberrationData
    vignette.intensity = 0.8
    vignette.chromaticAberration = 0
    for _, blur in ipairs({0, 1}) do
        vignette.blur = blur
        local before, after = compare(data, function(d) d.VignetteAndChromaticAberrationData.enable = true end,
                                      function(d) d.VignetteAndChromaticAberrationData.enable = false end)
        t.near(after[32][32], before[32][32], 0.01, "the centre keeps its light with blur " .. blur)
        for _, corner in ipairs({{1, 1}, {62, 1}, {1, 62}, {62, 62}}) do
            local x, y = corner[1], corner[2]
            t.equal(after[y][x] < before[y][x] - 0.1, true, "a darker corner with blur " .. blur .. ": " .. after[y][x])
        end
        t.equal(after[32][16] < after[32][32] and after[32][16] > after[1][1], true, "darker toward the edge")
    end
    done()
    clear()
end)

case("chromatic aberration takes no light across the picture's edge", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    -- A bright upper half over the black background: the lower edge has nothing bright near it.
    support.quad(keep, "emit", {x = 0, y = 3, z = 0}, {x = 20, y = 6}, {_Intensity = 4})
    local effect = data.VignetteAndChromaticAberrationData
    effect.intensity = 0
    effect.blur = 0
    effect.chromaticAberration = 1
    local before, after = compare(data, function(d) d.VignetteAndChromaticAberrationData.enable = true end,
                                  function(d) d.VignetteAndChromaticAberrationData.enable = false end)
    local dark = before[0][32] < before[63][32] and 0 or 63
    local bright = 63 - dark
    for x = 0, 63, 7 do
        t.near(after[dark][x], before[dark][x], 1 / 255, "the dark edge stays dark at " .. x)
    end
    t.equal(after[bright][32] > 0.5, true, "the bright edge keeps its light")
    done()
    clear()
end)

case("temporal antialiasing converges on a moving edge without ghosting beyond the clamp", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    Engine.CameraPipelineData.GetPipelineData(eye).requiresDepthTexture = true
    temporal(data)
    local edge = support.quad(keep, "emit", {x = 0, y = 0, z = 0}, {x = 2, y = 10})
    edge.transform.eulerAngles = {x = 0, y = 0, z = 10}
    t.frames(20)
    local still = support.shot()
    t.frames(1)
    local next = support.shot()
    local partial, change = 0, 0
    for y = 8, 56 do
        for x = 8, 56 do
            if still[y][x] > 0.1 and still[y][x] < 0.9 then
                partial = partial + 1
                change = change + math.abs(still[y][x] - next[y][x])
            end
        end
    end
    t.equal(partial > 20, true, "the still edge is smoothed: " .. partial .. " pixels between")
    t.equal(change / partial < 0.08, true, "and it has settled: " .. change / partial)
    -- Moving right by two pixels a frame, the trail behind the edge stays dark.
    for frame = 1, 12 do
        edge.transform.position = {x = frame * 0.2, y = 0, z = 0}
        t.frames(1)
    end
    local moving = support.shot()
    -- Where the quad's left edge now is: 11 pixels to a metre at 5 m.
    local left = math.floor(32 + (12 * 0.2 - 1) * 64 / (2 * 5 * math.tan(math.rad(30))) + 0.5)
    t.equal(moving[32][left + 3] > 0.8, true, "the quad is where it went: " .. moving[32][left + 3])
    for x = left - 20, left - 4 do
        t.equal(moving[32][x] < 0.1, true, "no ghost " .. left - x .. " pixels behind the edge: " .. moving[32][x])
    end
    done()
    clear()
end)

case("switching temporal antialiasing off gives the camera back its projection", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    local aa = temporal(data)
    CS.AntialiasingData.taaFeedbackMode = false
    local own = eye.projectionMatrix
    t.frames(2)
    t.equal(eye.projectionMatrix ~= own, true, "the blend variant jitters the camera")
    aa.enable = false
    t.frames(1)
    t.equal(eye.projectionMatrix, own, "the first frame without the effect restores it")
    aa.enable = true
    t.frames(2)
    volume.enabled = false
    t.equal(eye.projectionMatrix, own, "so does disabling the volume")
    -- The temporal shader goes back under the name it was loaded with, whatever the switch says by then.
    local function references(name)
        for path, handle in pairs(CS.Tessik.Assets.instance.assets) do
            if path == "Assets/NetRes/Shaders/CameraEffects/" .. name .. ".shader" then return handle.references end
        end
        return 0
    end
    t.equal({references("TAAShader"), references("TAA")}, {1, 0}, "the blend variant's shader is loaded")
    CS.AntialiasingData.taaFeedbackMode = true
    Engine.Object.DestroyImmediate(volume)
    t.equal({references("TAAShader"), references("TAA")}, {0, 0}, "and given back")
    done()
    clear()
end)

case("temporal antialiasing takes settings whose range a script gave the wrong way round", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    local aa = temporal(data)
    aa.taaJitter = {value = 1, min = 2, max = 0}
    aa.taaBlend = {value = 0.1, min = 1, max = 0}
    aa.taaFeedback = {value = 0.8, min = 1, max = 0}
    local own = eye.projectionMatrix
    -- Each variant reads its own settings; the blend variant's jitter shows on the camera.
    t.frames(2)
    CS.AntialiasingData.taaFeedbackMode = false
    t.frames(2)
    t.frames(1)
    t.equal(eye.projectionMatrix ~= own, true, "the camera is jittered")
    CS.AntialiasingData.taaFeedbackMode = true
    done()
    clear()
end)

case("the subpixel morphological filter brings a slanted edge toward its coverage and keeps a gradient", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    local aa = data.AntialiasingData
    aa.configType = CS.ConfigType.Custom
    aa.mode = CS.AAMode.SSAA
    -- A white half-plane whose left edge leans 12 degrees off the vertical through the middle of the picture.
    local plane = support.quad(keep, "emit", {x = 5, y = 0, z = 0}, 10)
    plane.transform.eulerAngles = {x = 0, y = 0, z = 12}
    local function error(shot, reference)
        local sum = 0
        for y = 8, 56 do
            for x = 8, 56 do sum = sum + math.abs(shot[y][x] - reference[y][x]) end
        end
        return sum
    end
    RenderPipeline.asset.msaaSampleCount = 4
    aa.enable = false
    t.frames(2)
    local reference = support.shot()
    RenderPipeline.asset.msaaSampleCount = 1
    local aliased, smoothed = compare(data, function(d) d.AntialiasingData.enable = true end,
                                      function(d) d.AntialiasingData.enable = false end)
    local before, after = error(aliased, reference), error(smoothed, reference)
    t.equal(after < 0.6 * before, true, "nearer the multisampled picture: " .. after .. " against " .. before)
    for _, x in ipairs({2, 60}) do
        t.near(smoothed[32][x], aliased[32][x], 1 / 255, "away from the edge the picture stays at " .. x)
    end
    -- A ramp of light across the picture has edges everywhere along it but no ends to bend toward.
    Engine.Object.DestroyImmediate(plane)
    support.quad(keep, "pattern", {x = 0, y = 0, z = 0}, {x = 7, y = 8}, {_Intensity = 1})
    local ramp, kept = compare(data, function(d) d.AntialiasingData.enable = true end,
                               function(d) d.AntialiasingData.enable = false end)
    for y = 4, 60, 8 do
        for x = 0, 63, 3 do t.near(kept[y][x], ramp[y][x], 1 / 255, "the ramp at " .. x .. ", " .. y) end
    end
    done()
    clear()
end)

case("a stack whose shader is missing leaves the picture as its source", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    support.quad(keep, "pattern", {x = 0, y = 0, z = 0}, {x = 7, y = 8}, {_Intensity = 1})
    data.BloomData.enable = true
    t.frames(2)
    local stack = volume.bloomEffectStack
    Engine.Object.DestroyImmediate(stack.bloomMaterial)
    stack.bloomMaterial = nil
    data.BloomData.enable = false
    t.frames(2)
    local source = support.shot()
    data.BloomData.enable = true
    data.VignetteAndChromaticAberrationData.enable = false
    t.frames(2)
    local drawn = support.shot()
    for x = 0, 63, 3 do t.near(drawn[32][x], source[32][x], 1 / 255, "a copy at " .. x) end
    done()
    clear()
end)

case("the chain runs for cameras of either renderer, and knows which draws them", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    local stock = keep(Engine.StandardRendererData())
    local list = RenderPipeline.asset.rendererDataList
    list:Add(stock)
    stock.rendererFeatures:Add(list[0].rendererFeatures[0])
    support.quad(keep, "emit", {x = 0, y = 0, z = 0}, 0.4, {_Intensity = 16})
    data.BloomData.enable = true
    for _, index in ipairs({0, 1}) do
        Engine.CameraPipelineData.GetPipelineData(eye).rendererIndex = index
        t.frames(2)
        t.equal(CS.Utils.isCustomForwardRenderer, index == 0, "the renderer of index " .. index)
        t.equal(support.shot()[32][37] > 0.02, true, "bloom by the renderer of index " .. index)
    end
    list:Remove(stock)
    done()
    clear()
end)

case("the chain runs each effect from the packed shaders", function()
    support.open()
    local eye, volume, data, done = support.camera(keep)
    support.quad(keep, "pattern", {x = 0, y = 0, z = 0}, 6, {_Intensity = 4})
    data.BloomData.enable = true
    data.TonemappingData.enable = true
    data.AntialiasingData.enable = true
    data.ColorCorrectionCurvesData.enable = true
    data.ColorCorrectionLookupData.enable = true
    data.VignetteAndChromaticAberrationData.enable = true
    data.MorphData.enable = true
    data.VolumeLightingData.enable = true
    data.ColorCorrectionGradingData.enable = true
    data.ColorCorrectionGradingData.saturation = 0.5
    CS.CameraEffectVolume.antialiasingUserSetting = 2
    t.frames(3)
    t.equal(volume.bloomEffectStack ~= nil and volume.tonemappingEffectStack ~= nil, true, "the stacks are made")
    for _, stack in ipairs({volume.bloomEffectStack.bloomShader, volume.tonemappingEffectStack.tonemapperShader,
                            volume.antialiasingEffectStack.shaderFXAAPreset2, volume.morphEffectStack.shader}) do
        t.equal(stack ~= nil, true, "a shader loaded")
    end
    CS.CameraEffectVolume.antialiasingUserSetting = 1
    done()
    clear()
end)

t.run()
