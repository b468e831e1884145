local t = require "testing"
local J = CS.JsonValueExtension

t.case("scripts read a BSON document from bytes or from a text asset", function()
    local bytes = CS.Engine.JObject.Parse('{"a":1,"b":[2]}'):ToBson()
    t.equal(J.LoadFromData(bytes):ToJson(), '{"a":1,"b":[2]}')
    t.equal(J.LoadFromTextAssetData(CS.Engine.TextAsset(bytes)):ToJson(), '{"a":1,"b":[2]}')
    t.raises("not a BSON document", J.LoadFromData, "xyz")
end)

t.run()
