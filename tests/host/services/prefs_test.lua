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

t.case("an unchanged value is flushed when asked, and reads back after a restart", function()
    t.equal(Cache.GetBool("sound", true), true, "the default is cached")
    t.equal(Cache.SaveBool("sound", false), true, "it differs from the cached default")
    t.equal(Cache.SaveBool("vibrate", false, true), false, "it equals 0")
    t.equal({Cache.GetInt("level", 5), Cache.GetInt("level", 7)}, {5, 5}, "the first default is cached")
    t.equal(Cache.SaveInt("level", 5, true), false)
    CS.Engine.PlayerPrefs.Reload()
    Cache.ResetCache()
    t.equal({Cache.GetBool("sound", true), Cache.GetBool("vibrate", true), Cache.GetInt("level", 7)},
            {false, false, 5})

    Cache.GetInt("gone", 5)
    Cache.DeleteKey("gone", false)
    t.equal(Cache.GetInt("gone", 9), 9)
    t.equal({Cache.SaveString("none", nil), Cache.SaveFloat("ratio", 0.5), Cache.GetFloat("ratio", 1)},
            {false, true, 0.5})
end)

t.case("a write that cannot reach the disk is logged and reported as false", function()
    local file = CS.Engine.Application.persistentDataPath .. "/PlayerPrefs.json"
    os.remove(file)
    assert(os.execute(("mkdir -p %q"):format(file .. "/blocked")))
    local result
    local log = t.log(function() result = Cache.SaveInt("blocked", 3, true) end)
    t.equal(result, false)
    t.contains(log, "[error] save prefs failed[key:blocked,value:3]\n")
    os.execute(("rm -r %q"):format(file))
    Cache.Save()
    t.equal(Cache.GetInt("blocked", 0), 3, "the cache holds the value when only the flush failed")
end)

t.run()
