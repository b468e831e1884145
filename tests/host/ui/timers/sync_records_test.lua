local t = require "testing"
local Engine = CS.Engine
local Toolkit = CS.Toolkit

t.case("a position record follows its target and ends when it dies", function()
    local source = Engine.SceneObject("source")
    local target = Engine.SceneObject("target")
    target.transform.position = {x = 1, y = 2, z = 3}
    local record = CS.SyncPositionData.AddSync(source.transform, target.transform, false, {x = 0, y = 1, z = 0})
    t.near(source.transform.position, {x = 1, y = 3, z = 3})
    record:AddSync(true)
    target.transform.position = {x = 5, y = 0, z = 0}
    -- A record joins its list at the end of a pass, and syncs from the next one.
    t.frames(3)
    t.near(source.transform.position, {x = 5, y = 1, z = 0})
    t.equal(record:ChangeSyncOrder(CS.SyncDataBase.DefaultOrder, true), false)
    t.equal(record:ChangeSyncOrder(CS.SyncDataBase.OrderUpdateLOrder, true), true)
    Engine.Object.Destroy(target)
    local log = t.log(function() t.frames(3) end)
    t.contains(log, "auto remove position sync data")
    t.equal(record:RemoveSync(), false)
end)

t.case("progress fills count down a group clock", function()
    local bar = Toolkit.Image()
    local title = Toolkit.TextField()
    local record = CS.SyncProgressFill.AddSync(7, 10, 0)
    record.progressObject = bar
    record.titleObject = title
    record.syncRemainTitleFormat = "{0:F0}s"
    t.equal({CS.SyncProgressFill.GetGroupTime(7), CS.SyncProgressFill.GetGroupUnscaledTime(7)}, {0, 0})
    CS.SyncProgressFill.SetGroupTime(7, 4, 3)
    t.equal({CS.SyncProgressFill.GetGroupTime(7), CS.SyncProgressFill.GetGroupUnscaledTime(7)}, {4, 3})
    record:Fill()
    t.near(bar.fillAmount, 0.6)
    t.equal(title.text, "6s")
    record.maxSyncRemain = 5
    record:Fill()
    t.equal(title.text, " ")
    record.duration = 0
    record:Fill()
    t.equal(bar.fillAmount, 0)
    t.equal(record:SetDurationAndStart(10, 0), record)
    record.ignoreTimeScale = true
    t.near(record.remain, 7)
    record.ignoreTimeScale = false
    t.equal(record:SetDurationAndRemain(10, 2.5), record)
    t.near(record.remain, 2.5)
    t.equal(record:SetDurationAndRemain(10, 12).remain, 10)
    record:SetDuration(20):Fill()
    t.near({record.duration, record.remain, bar.fillAmount}, {20, 20, 1})
    bar:Dispose()
    title:Dispose()
    t.contains(t.log(function() t.frames(3) end), "auto remove progress fill sync data")
end)

t.run()
