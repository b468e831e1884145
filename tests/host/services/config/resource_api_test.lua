-- package: fixtures/package
local t = require "testing"
local Config = CS.ConfigManager

t.case("the request query cannot be changed by the values in it", function()
    Config.InitLocal()
    Config.LocalInstance.PackageID = "1.2 b&sdk_tag=x#y"
    t.equal(Config.resourceApi, "api/basic/open/resource.json?channel=Android&version=1.2%20b%26sdk_tag%3Dx%23y")
end)

t.run()
