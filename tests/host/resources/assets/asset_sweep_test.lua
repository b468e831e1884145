local t = require "testing"
local Assets, Asset = CS.Tessik.Assets, CS.Tessik.Asset

local function held(path)
    for key in pairs(Assets.instance.assets) do
        if key == path then return true end
    end
    return false
end

t.case("the sweep asks a patched IsIdle about each handle, and drops a released one either way", function()
    -- Paths that no bundle holds: each load ends at once, and the handle stays held.
    local handles = {}
    local logged = t.log(function()
        for index = 1, 3 do
            handles[index] = Assets.Load("Assets/Idle/asset" .. index .. ".prefab", CS.Engine.Object, false)
        end
    end)
    t.contains(logged, "no bundle exist contains:Assets/Idle/asset3.prefab")
    t.frames(1)
    for _, handle in ipairs(handles) do t.equal(handle:IsIdle(), true) end

    local asked = {}
    local builtin
    builtin = CS.Patch(Asset, "IsIdle", function(self)
        asked[self.assetPath] = true
        return builtin(self)
    end)
    t.frames(1)
    t.equal(asked, {["Assets/Idle/asset1.prefab"] = true, ["Assets/Idle/asset2.prefab"] = true,
                    ["Assets/Idle/asset3.prefab"] = true})
    -- A patch that calls every handle busy makes the sweep step each one; held, they stay.
    CS.Patch(Asset, "IsIdle", function() return false end)
    t.frames(1)
    t.equal({held("Assets/Idle/asset1.prefab"), held("Assets/Idle/asset3.prefab")}, {true, true})
    handles[1]:Release()
    t.frames(2)
    t.equal(held("Assets/Idle/asset1.prefab"), false)

    CS.Patch(Asset, "IsIdle", nil)
    handles[2]:Release()
    t.frames(2)
    t.equal({held("Assets/Idle/asset2.prefab"), held("Assets/Idle/asset3.prefab")}, {false, true})
    handles[3]:Release()
end)

t.run()
