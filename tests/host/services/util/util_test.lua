local t = require "testing"
local S = CS.StringTool

t.case("natural order compares digit runs by value", function()
    for _, row in ipairs {
        {"a2", "a10", -8}, {"a10", "a2", 8}, {"a01", "a1", 1}, {"", "x", -1}, {"x", "", 1}, {"", "", 0},
        {"B", "a", -31}, {"x99999999999", "x99999999998", 1}, {"x1", "x99999999999", -1},
        {"x00000000000000000001", "x1", 19}, {"a٣", "a3", 0x663 - 0x33}, {"é", "e", 233 - 101},
    } do
        t.equal(S.CompareStr(row[1], row[2]), row[3], row[1] .. " against " .. row[2])
    end
end)

t.case("left and right of a marker, suffixes and splits", function()
    t.equal(S.GetRightStr("key=value", "=", false, false), "value")
    t.equal(S.GetRightStr("key=value", "=", true, false), "=value")
    t.equal(S.GetLeftStr("key=value", "#", false, false), "key=value")
    t.equal(S.GetLeftStr("a.B.c", "b", true, true), "a.B")
    t.equal(S.GetRightStrByLastIndex("a.b.c", ".", false, false), "c")
    t.equal(S.GetLeftStrByLastIndex("a.b.c", ".", false, false), "a.b")
    t.equal(S.GetSuffix("Icon.PNG", true), ".png")
    t.equal(S.GetSuffix("readme", false), nil)
    t.equal(S.CastSuffix("a.b.c"), "a.b")
    t.equal({S.SplitSuffix("readme")}, {false})
    t.equal({S.SplitSuffix("a.b.txt")}, {false, "a.b", ".txt"})
    t.equal(t.table(S.Split("a,,b", ",")), {"a", "", "b"})
    t.equal({S.IsAscIIChar(127), S.IsAscIIChar(128)}, {true, false})
    local sb = CS.StringBuilder("abc")
    S.Clear(sb)
    t.equal(sb:ToString(), "")
end)

t.case("times and dates", function()
    t.equal(CS.TimeUtil.GetTimestamp(1970, 1, 2, 0, 0, 0, 5), 86400005)
    t.raises("", CS.TimeUtil.GetTimestamp, 2021, 2, 30, 0, 0, 0, 0)
    local date = CS.DateTools.parseEnUS("Tue Mar 2 14:05:09 2021 +0800")
    t.equal(date.UnixMilliseconds, CS.TimeUtil.GetTimestamp(2021, 3, 2, 6, 5, 9, 0))
    t.raises("", CS.DateTools.parseEnUS, "Tue Mar 2 14:05:09 2021 +0830")
    t.raises("", CS.DateTools.parseEnUS, "2021-03-02")
end)

t.case("build symbols", function()
    t.equal(CS.BuildSymbols.Contains("HOTFIX_ENABLE"), true)
    t.equal(CS.BuildSymbols.Contains("hotfix_enable"), false)
end)

t.run()
