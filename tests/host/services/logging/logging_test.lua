local t = require "testing"
local D = CS.Debugger

t.case("a band lets through the levels whose rest is not above its threshold", function()
    t.equal(t.log(function() D.Log("x") end), "", "no band, no message")
    D.SetLogLevel(0, 0)
    t.equal(t.log(function() D.Log("x"); D.LevelLog(5, "y") end), "[info] x")
    D.SetLogLevel(0, 10)
    t.equal(t.log(function() D.LevelLog(5, "y"); D.LogFormat("{0}-{1}", 1, "b") end), "[info] y\n[info] 1-b")

    D.SetLogLevel(100, 20)
    local checks = {}
    for _, level in ipairs {120, 121, 99, 11, 10, -50, 250} do checks[#checks + 1] = D.CheckLogLevel(level) end
    t.equal(checks, {true, false, false, false, true, true, false})
    D.SetLogLevel(0, -1)
    t.equal({D.CheckLogLevel(0), D.CheckLogLevel(-50), D.CheckLogLevel(-1), D.CheckLogLevel(-2)},
            {false, true, true, true})
end)

t.case("warnings and errors have bands of their own and are not formatted when dropped", function()
    D.SetLogLevel(0, 99)
    t.equal(t.log(function() D.LogWarning("w"); D.LogError("e") end), "")
    D.SetLogWarningLevel(0, 0)
    D.SetLogErrorLevel(200, 5)
    t.equal(t.log(function()
        D.LogWarning(12)
        D.LevelLogWarning(1, "dropped")
        D.LevelLogError(205, "e5")
        D.LevelLogErrorFormat(206, "{0:not a format", 1)
        D.LogErrorFormat("{0:not a format", 1)
    end), "[warning] 12\n[error] e5")
    t.equal({D.logLevelMap[0], D.warningLevelMap[0], D.errorLevelMap[200]}, {99, 0, 5})
end)

t.case("an object with a keeper survives a scene load", function()
    local E = CS.Engine
    local kept, plain = E.SceneObject("kept"), E.SceneObject("plain")
    kept:AddComponent(CS.DontDestryObj)
    E.SceneManager.CreateScene("next", 0)
    t.equal({kept.alive, plain.alive}, {true, false})
    E.Object.Destroy(kept)
end)

t.run()
