local t = require "testing"
local Cache = CS.PlayerPrefsCache

t.case("a saved value equal to a cached default survives a restart", function()
    t.equal(Cache.SaveBool("music", false), false, "unchanged from the default 0")
    t.equal(Cache.SaveInt("volume", 0, true), false)
    Cache.ResetCache()
    t.equal(Cache.GetBool("music", true), false, "stored although it equalled the default")
    t.equal(Cache.GetInt("volume", 7), 0)

    t.equal(Cache.SaveInt("volume", 3), true)
    t.equal(Cache.SaveInt("volume", 3), false)
    t.equal(Cache.GetString("name", "x"), "x")
    t.equal(Cache.SaveString("name", "Ada", true), true)
    Cache.ResetCache()
    t.equal(Cache.GetString("name", "x"), "Ada")
    Cache.DeleteKey("name", true)
    t.equal(Cache.GetString("name", nil), nil)
end)

t.case("a nil key reads the default and saves nothing", function()
    t.equal(Cache.GetInt(nil, 5), 5)
    t.equal(Cache.SaveInt(nil, 5), false)
end)

t.run()
