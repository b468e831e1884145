local t = require "testing"
local json = require "rapidjson"

local scratch = os.tmpname()

t.case("the module table is whole", function()
    t.equal(json._NAME, "rapidjson")
    t.equal(type(json._VERSION), "string")
    for _, name in ipairs {"encode", "decode", "load", "dump", "null", "array", "object", "Document", "SchemaDocument",
                           "SchemaValidator"} do
        t.equal(type(json[name]), "function", name)
    end
    t.equal(json.null(), json.null)
    t.equal(json.decode("null"), json.null)
    t.equal(json.encode(json.null), "null")
    t.equal(json.encode({json.null, 1}), "[null,1]")
end)

t.case("numbers are written as the library writes them", function()
    local cases = {
        {1.0, "1"}, {-0.0, "0"}, {0.5, "0.5"}, {1e20, "100000000000000000000.0"}, {1e21, "1e21"}, {1e300, "1e300"},
        {1.5e-7, "1.5e-7"}, {0.001234, "0.001234"}, {123456.789, "123456.789"}, {2 ^ 63, "9223372036854776000.0"},
        {math.mininteger, "-9223372036854775808"}, {-1.25e-300, "-1.25e-300"},
    }
    for _, case in ipairs(cases) do t.equal(json.encode(case[1]), case[2], tostring(case[1])) end
    t.raises("error while encode double value.", json.encode, 0 / 0)
    t.raises("error while encode double value.", json.encode, {math.huge})
    t.equal(math.type(json.decode("1.0")), "float")
    t.equal(json.decode("123e-10000000"), 0.0)
    t.equal(json.decode("123.456e-789"), 0.0)
    t.equal(json.decode("[9223372036854775807]")[1], math.maxinteger)
end)

t.case("pretty text indents four spaces and keys can be sorted", function()
    t.equal(json.encode({b = {1, 2}, a = json.object()}, {pretty = true, sort_keys = true}),
            '{\n    "a": {},\n    "b": [\n        1,\n        2\n    ]\n}')
    t.equal(json.encode({}, {empty_table_as_array = true}), "[]")
    t.equal(json.encode({}), "{}")
    local deep = {}
    for _ = 1, 3 do deep = {deep} end
    t.raises("nested too depth", json.encode, deep, {max_depth = 3})
    t.equal(json.encode(deep, {max_depth = 4}), "[[[{}]]]")
end)

t.case("array and object mark the table's own metatable", function()
    local meta = {__index = {kind = "point"}}
    local point = setmetatable({}, meta)
    t.equal(json.array(point), point)
    t.equal({getmetatable(point) == meta, meta.__jsontype, point.kind}, {true, "array", "point"})
    t.equal(json.encode(point), "[]")
    t.equal(json.encode(json.object(point)), "{}")
    t.equal(meta.__jsontype, "object")
    -- A decoded table shares its kind's metatable, so marking it takes the other shared one.
    local decoded, other = json.decode("{}"), json.decode("{}")
    json.array(decoded)
    t.equal({json.encode(decoded), json.encode(other)}, {"[]", "{}"})
    t.equal(getmetatable(json.array()).__jsontype, "array")
    t.raises("optional table excepted", json.array, 1)
end)

t.case("large and nested arrays and objects decode whole, and a later duplicate key wins", function()
    local items, members = {}, {}
    for index = 1, 100 do
        items[index] = ('{"n":%d,"inner":[%d,[]]}'):format(index, index)
        members[index] = ('"k%d":%d'):format(index % 70, index)
    end
    local value = json.decode(("[%s,{%s}]"):format(table.concat(items, ","), table.concat(members, ",")))
    t.equal(#value, 101)
    for index = 1, 100 do
        t.equal({value[index].n, value[index].inner[1], #value[index].inner[2]}, {index, index, 0}, index)
    end
    -- Keys k1 to k30 come twice, at 1 to 30 and again at 71 to 100.
    local count = 0
    for key, number in pairs(value[101]) do
        count = count + 1
        local remainder = tonumber(key:sub(2))
        t.equal(number, remainder == 0 and 70 or remainder <= 30 and remainder + 70 or remainder, key)
    end
    t.equal(count, 70)
    t.equal(getmetatable(value[101]).__jsontype, "object")
    t.equal(getmetatable(value[1].inner[2]).__jsontype, "array")
end)

t.case("numbers of every length and strings of every kind decode exactly", function()
    for _, case in ipairs {
        {"999999999999999999", 999999999999999999}, {"-999999999999999999", -999999999999999999},
        {"1000000000000000000", 1000000000000000000}, {"-9223372036854775808", math.mininteger},
        {"9223372036854775808", math.mininteger}, {"-9223372036854775809", -9223372036854775809.0},
        {"-0", 0}, {"0.0", 0.0}, {"1E2", 100.0}, {"-0.1e-1", -0.01}, {"123456789012345678901", 1.2345678901234568e20},
    } do
        local value = json.decode(case[1])
        t.equal({value, math.type(value)}, {case[2], math.type(case[2])}, case[1])
    end
    t.equal({json.decode("01")}, {nil, "The document root must not be followed by other values. (1)"})
    local long = ("k"):rep(50)
    local text = ('{"":1,"%s":2,"é":"ü€😀","esc\\u00e9\\n":"a\\"b","x":[{"x":"x","y":"y"}]}'):format(long)
    t.equal(json.decode(text), {[""] = 1, [long] = 2, ["é"] = "ü€😀", ["escé\n"] = 'a"b', x = {{x = "x", y = "y"}}})
end)

t.case("only plain JSON decodes, and an error gives the reason and the offset", function()
    for _, case in ipairs {
        {"\239\187\191[1]", "Invalid value. (0)"}, {"[1] // note", "The document root must not be followed by other values. (4)"},
        {"/* c */ [1]", "Invalid value. (0)"}, {'{"a":}', "Invalid value. (5)"}, {'["\255"]', "Invalid encoding in string. (2)"},
    } do
        local value, message = json.decode(case[1])
        t.equal({value, message}, {nil, case[2]}, case[1])
    end
    local deep = ("["):rep(1000) .. ("]"):rep(1000)
    t.equal(json.encode(json.decode(deep), {max_depth = 1000}), deep)
end)

t.case("kept: a table that would lose values is an error, and integers keep 64 bits", function()
    t.raises("neither a sequence nor keyed by strings", json.encode, {1, 2, x = 3})
    t.raises("neither a sequence nor keyed by strings", json.encode, {[1] = 1, [3] = 3})
    t.raises("as a JSON key", json.encode, json.object({[true] = 1}))
    t.equal(json.encode({math.maxinteger, -1}), "[9223372036854775807,-1]")
    t.equal(json.decode("18446744073709551615"), -1)
    t.raises("unsupported value type : function", json.encode, {print})
end)

t.case("files are read and written whole", function()
    json.dump({a = {1, 2}}, scratch)
    t.equal(json.load(scratch), {a = {1, 2}})
    local file = assert(io.open(scratch, "wb"))
    file:write("\239\187\191[1")
    file:close()
    t.equal({json.load(scratch)}, {nil, "Missing a comma or ']' after an array element. (5)"})
    t.raises("error while open file", json.load, scratch .. ".missing")
    t.raises("error while open file", json.dump, {}, "/")
end)

t.case("a document gets and sets by JSON Pointer, making parents", function()
    local document = json.Document('{"a":{"b":[10,20]},"c~/d":1}')
    t.equal(document:get("/a/b/1"), 20)
    t.equal(document:get("#/a/b/0"), 10)
    t.equal(document:get("/c~0~1d"), 1)
    t.equal(document:get("/a/x", "default"), "default")
    t.equal(document:get(""), {a = {b = {10, 20}}, ["c~/d"] = 1})
    document:set("/a/b/-", 30)
    document:set("/n/0/m", "deep")
    t.equal(document:stringify({sort_keys = true}), '{"a":{"b":[10,20,30]},"c~/d":1,"n":[{"m":"deep"}]}')
    local copy = document:get("/a")
    copy.b = nil
    t.equal(document:get("/a/b/2"), 30)
    t.equal({document:parse("[1,")}, {nil, "Invalid value. (3)"})
    t.equal(document:get("/n/0/m"), "deep")
    t.equal(document:parse("[1]"), true)
    document:save(scratch, {pretty = true})
    t.equal(json.load(scratch), {1})
    local loaded = json.Document()
    t.equal(loaded:parseFile(scratch), true)
    t.equal(loaded:stringify({pretty = true}), "[\n    1\n]")
    t.raises("invalid JSON pointer", document.get, document, "a")
end)

t.case("a schema validates a document and names what failed", function()
    local schema = json.SchemaDocument [[{
        "type": "object", "required": ["name"], "additionalProperties": false,
        "properties": {"name": {"type": "string", "minLength": 2, "pattern": "^[a-z]+$"},
                       "tags": {"type": "array", "items": {"enum": ["a", "b"]}, "uniqueItems": true},
                       "age": {"type": "integer", "minimum": 0, "maximum": 150}}
    }]]
    local validator = json.SchemaValidator(schema)
    for _, case in ipairs {
        {'{"name":"ada","tags":["a"],"age":36}', true},
        {'{"tags":[]}', false, 'invalid "required" in docuement at pointer "#"'},
        {'{"name":"a"}', false, 'invalid "minLength" in docuement at pointer "#/name"'},
        {'{"name":"Ada"}', false, 'invalid "pattern" in docuement at pointer "#/name"'},
        {'{"name":"ada","tags":["a","c"]}', false, 'invalid "enum" in docuement at pointer "#/tags/1"'},
        {'{"name":"ada","tags":["a","a"]}', false, 'invalid "uniqueItems" in docuement at pointer "#/tags"'},
        {'{"name":"ada","age":36.5}', false, 'invalid "type" in docuement at pointer "#/age"'},
        {'{"name":"ada","age":-1}', false, 'invalid "minimum" in docuement at pointer "#/age"'},
        {'{"name":"ada","x":1}', false, 'invalid "additionalProperties" in docuement at pointer "#"'},
        {'[]', false, 'invalid "type" in docuement at pointer "#"'},
    } do
        t.equal({validator:validate(json.Document(case[1]))}, {case[2], case[3]}, case[1])
    end
    local referenced = json.SchemaValidator(json.SchemaDocument(
        {definitions = {n = {type = "number"}}, anyOf = {{["$ref"] = "#/definitions/n"}, {type = "null"}}}))
    t.equal({referenced:validate(json.Document("1.5")), referenced:validate(json.Document("null"))}, {true, true})
    t.equal({referenced:validate(json.Document('"x"'))}, {false, 'invalid "anyOf" in docuement at pointer "#"'})
end)

t.run()
