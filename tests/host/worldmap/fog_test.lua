local t = require "testing"
local Map = CS.EditableMap

t.case("a walking unit clears a soft-edged fog, which is saved and loaded back both ways", function()
    local fog = Map.MapWarFog(32, 16, 1)
    fog:RefillAllTexture()
    for step = 0, 20 do fog:SetCircleFlag(4 + step, 8, 3, true, false) end
    t.equal(fog.textureDirty, true)
    fog:ApplyDirtyTexture()
    t.equal({fog:GetFlag(4, 8), fog:GetFlag(24, 8), fog:GetFlag(14, 11), fog:GetFlag(14, 13)}, {255, 255, 128, 0})
    t.near(fog.texture:GetPixel(14, 11).a, 127 / 255, 0.01)
    local version = fog.version
    for _, compress in ipairs {true, false} do
        local bytes = Map.MapWarFog.ToBytes(fog, compress)
        local back = Map.MapWarFog.LoadFrom(bytes, 32, 16, 1)
        t.equal(back.data == fog.data, true, tostring(compress))
        t.equal(back.version, version)
    end
    local logged = t.log(function() t.equal(Map.MapWarFog.LoadFrom("not a fog", 32, 16, 1), nil) end)
    t.contains(logged, "解析迷雾数据失败")
end)

t.run()
