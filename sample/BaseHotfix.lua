-- The base patch: the server sends it before any other file, and the boot runs it in a Lua state of its own. It
-- can replace any operation of the host before the update starts. This one renames the boot's tip while the files
-- are checked.
local builtin
builtin = CS.Patch(CS.LanguageManager, "GetString", function(self, key, ...)
    if key == "Base_BootTip" then return "Checking the sample's files..." end
    return builtin(self, key, ...)
end)
print("base patch: the boot tip is renamed")

function OnPreResetBaseHotfix()
    CS.Patch(CS.LanguageManager, "GetString", nil)
end
