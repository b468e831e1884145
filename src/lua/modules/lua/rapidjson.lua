-- The documents and schemas of the "rapidjson" module. A document holds one decoded value; a schema is checked
-- against a document's value by the rules of JSON Schema draft 4.
local json, matches = ...

local null, encode, decode = json.null, json.encode, json.decode
local type, pairs, ipairs, tostring, getmetatable, setmetatable = type, pairs, ipairs, tostring, getmetatable, setmetatable
local mathtype, floor, huge = math.type, math.floor, math.huge

--- A table's kind as `encode` sees it: "array", "object", or nil for any other value.
local function kindOf(value)
    if type(value) ~= "table" then return nil end
    local meta = getmetatable(value)
    local mark = type(meta) == "table" and rawget(meta, "__jsontype")
    if mark == "array" or mark == "object" then return mark end
    local count = 0
    for _ in pairs(value) do count = count + 1 end
    return (count > 0 and count == rawlen(value)) and "array" or "object"
end

--- A value as the document keeps it: a copy, with every table marked.
local function copyOf(value)
    return (assert(decode(encode(value))))
end

-- JSON Pointer: "" or "/a/0", or the same as a URI fragment "#/a/0".
local function tokensOf(pointer)
    if type(pointer) ~= "string" then error("bad argument #1 to 'pointer' (string expected)", 3) end
    if pointer:sub(1, 1) == "#" then
        pointer = pointer:sub(2):gsub("%%(%x%x)", function(hex) return string.char(tonumber(hex, 16)) end)
    end
    if pointer ~= "" and pointer:sub(1, 1) ~= "/" then error("invalid JSON pointer: " .. pointer, 3) end
    local tokens = {}
    for token in pointer:gmatch("/([^/]*)") do
        if token:find("~[^01]") or token:sub(-1) == "~" then error("invalid JSON pointer: " .. pointer, 3) end
        tokens[#tokens + 1] = token:gsub("~1", "/"):gsub("~0", "~")
    end
    return tokens
end

local function indexOf(token)
    if token == "0" or token:match("^[1-9]%d*$") then return tonumber(token) + 1 end
    return nil
end

local function child(container, token)
    if kindOf(container) == "array" then
        local index = indexOf(token)
        return index and rawget(container, index)
    end
    if kindOf(container) == "object" then return rawget(container, token) end
    return nil
end

local function escape(token)
    return (token:gsub("~", "~0"):gsub("/", "~1"))
end

local Document = {}
Document.__index = Document
Document.__name = "rapidjson.Document"

--- `value` is nothing, JSON text, or a Lua value to copy.
function json.Document(value)
    local document = setmetatable({}, Document)
    if type(value) == "string" then
        local ok, message = document:parse(value)
        if not ok then error(message, 2) end
    elseif value ~= nil then
        document.value = copyOf(value)
    else
        document.value = null
    end
    return document
end

local function checkDocument(self)
    if getmetatable(self) ~= Document then error("bad argument #1 (rapidjson.Document expected)", 3) end
end

--- True, or nil and the reason; a failed parse keeps the document's value.
function Document:parse(text)
    checkDocument(self)
    local value, message = decode(text)
    if message then return nil, message end
    self.value = value
    return true
end

function Document:parseFile(path)
    checkDocument(self)
    local ok, value, message = pcall(json.load, path)
    if not ok then return nil, value end
    if message then return nil, message end
    self.value = value
    return true
end

--- A copy of the value at the pointer, or `default` when there is none.
function Document:get(pointer, default)
    checkDocument(self)
    local value = self.value
    for _, token in ipairs(tokensOf(pointer)) do
        value = child(value, token)
        if value == nil then return default end
    end
    return type(value) == "table" and copyOf(value) or value
end

--- Makes the parents that are missing: an array where the next token is an index or "-", else an object. A value
--- that stands where a parent must be is replaced.
function Document:set(pointer, value)
    checkDocument(self)
    local tokens = tokensOf(pointer)
    local copy = copyOf(value)
    if #tokens == 0 then
        self.value = copy
        return
    end
    local function container(token)
        return (token == "-" or indexOf(token)) and json.array() or json.object()
    end
    if kindOf(self.value) == nil then self.value = container(tokens[1]) end
    local parent = self.value
    for position, token in ipairs(tokens) do
        local last = position == #tokens
        local key
        if kindOf(parent) == "array" then
            key = token == "-" and rawlen(parent) + 1 or indexOf(token)
            if not key or key > rawlen(parent) + 1 then error("invalid JSON pointer: " .. pointer, 2) end
        else
            key = token
        end
        if last then
            rawset(parent, key, copy)
        else
            local next = rawget(parent, key)
            if kindOf(next) == nil then
                next = container(tokens[position + 1])
                rawset(parent, key, next)
            end
            parent = next
        end
    end
end

function Document:stringify(options)
    checkDocument(self)
    return encode(self.value, options)
end

function Document:save(path, options)
    checkDocument(self)
    json.dump(self.value, path, options)
end

-- Schemas.

local SchemaDocument = {}
SchemaDocument.__index = SchemaDocument
SchemaDocument.__name = "rapidjson.SchemaDocument"

--- `schema` is JSON text, a Lua value, or a document.
function json.SchemaDocument(schema)
    local value
    if getmetatable(schema) == Document then
        value = schema.value
    elseif type(schema) == "string" then
        local message
        value, message = decode(schema)
        if message then error(message, 2) end
    else
        value = copyOf(schema)
    end
    return setmetatable({root = value}, SchemaDocument)
end

local SchemaValidator = {}
SchemaValidator.__index = SchemaValidator
SchemaValidator.__name = "rapidjson.SchemaValidator"

function json.SchemaValidator(schema)
    if getmetatable(schema) ~= SchemaDocument then error("bad argument #1 (rapidjson.SchemaDocument expected)", 2) end
    return setmetatable({schema = schema}, SchemaValidator)
end

local function typeOf(value)
    if value == null then return "null" end
    local kind = type(value)
    if kind == "number" then return mathtype(value) == "integer" and "integer" or "number" end
    if kind == "table" then return kindOf(value) end
    return kind
end

local function hasType(value, name)
    local actual = typeOf(value)
    return actual == name or (name == "number" and actual == "integer")
end

local function equal(a, b)
    if type(a) == "number" and type(b) == "number" then return a == b end
    if typeOf(a) ~= typeOf(b) then return false end
    if type(a) ~= "table" then return a == b end
    for key, value in pairs(a) do
        if not equal(value, b[key]) then return false end
    end
    for key in pairs(b) do
        if a[key] == nil then return false end
    end
    return true
end

local function length(text)
    return utf8.len(text) or #text
end

local function resolve(root, reference)
    if reference:sub(1, 1) ~= "#" then return nil end
    local value = root
    for _, token in ipairs(tokensOf(reference)) do
        value = child(value, token)
        if value == nil then return nil end
    end
    return value
end

--- Nil when `value` meets `schema`, else the keyword that failed and the pointer tokens of the value it failed at.
local function check(root, schema, value, path, depth)
    if type(schema) ~= "table" then return nil end
    if depth > 100 then return "$ref", path end
    local function fail(keyword) return keyword, path end
    if type(schema["$ref"]) == "string" then
        local target = resolve(root, schema["$ref"])
        if target then return check(root, target, value, path, depth + 1) end
    end
    local kinds = schema.type
    if kinds ~= nil then
        local list = type(kinds) == "string" and {kinds} or kinds
        local any = false
        for _, name in ipairs(list) do any = any or hasType(value, name) end
        if not any then return fail("type") end
    end
    if schema.enum ~= nil then
        local any = false
        for _, member in ipairs(schema.enum) do any = any or equal(member, value) end
        if not any then return fail("enum") end
    end
    for _, keyword in ipairs {"allOf", "anyOf", "oneOf"} do
        local list = schema[keyword]
        if type(list) == "table" then
            local passed = 0
            for _, sub in ipairs(list) do
                local failed, at = check(root, sub, value, path, depth + 1)
                if not failed then
                    passed = passed + 1
                elseif keyword == "allOf" then
                    return failed, at
                end
            end
            if keyword == "anyOf" and passed == 0 then return fail("anyOf") end
            if keyword == "oneOf" and passed ~= 1 then return fail("oneOf") end
        end
    end
    if type(schema["not"]) == "table" and not check(root, schema["not"], value, path, depth + 1) then
        return fail("not")
    end
    local kind = typeOf(value)
    if kind == "integer" or kind == "number" then
        if schema.minimum ~= nil and (value < schema.minimum or (schema.exclusiveMinimum == true and value == schema.minimum)) then
            return fail("minimum")
        end
        if schema.maximum ~= nil and (value > schema.maximum or (schema.exclusiveMaximum == true and value == schema.maximum)) then
            return fail("maximum")
        end
        local divisor = schema.multipleOf
        if type(divisor) == "number" and divisor > 0 then
            local quotient = value / divisor
            if quotient ~= floor(quotient) or quotient == huge then return fail("multipleOf") end
        end
    elseif kind == "string" then
        if schema.minLength ~= nil and length(value) < schema.minLength then return fail("minLength") end
        if schema.maxLength ~= nil and length(value) > schema.maxLength then return fail("maxLength") end
        if type(schema.pattern) == "string" and not matches(value, schema.pattern) then return fail("pattern") end
    elseif kind == "array" then
        local count = rawlen(value)
        if schema.minItems ~= nil and count < schema.minItems then return fail("minItems") end
        if schema.maxItems ~= nil and count > schema.maxItems then return fail("maxItems") end
        if schema.uniqueItems == true then
            for i = 1, count do
                for j = i + 1, count do
                    if equal(value[i], value[j]) then return fail("uniqueItems") end
                end
            end
        end
        local items = schema.items
        for index = 1, count do
            local sub
            if kindOf(items) == "array" then
                sub = items[index]
                if sub == nil then
                    if schema.additionalItems == false then return fail("additionalItems") end
                    sub = type(schema.additionalItems) == "table" and schema.additionalItems or nil
                end
            else
                sub = items
            end
            if sub ~= nil then
                path[#path + 1] = tostring(index - 1)
                local failed, at = check(root, sub, value[index], path, depth + 1)
                if failed then return failed, at end
                path[#path] = nil
            end
        end
    elseif kind == "object" then
        local count = 0
        for _ in pairs(value) do count = count + 1 end
        if schema.minProperties ~= nil and count < schema.minProperties then return fail("minProperties") end
        if schema.maxProperties ~= nil and count > schema.maxProperties then return fail("maxProperties") end
        if type(schema.required) == "table" then
            for _, name in ipairs(schema.required) do
                if value[name] == nil then return fail("required") end
            end
        end
        if type(schema.dependencies) == "table" then
            for name, needed in pairs(schema.dependencies) do
                if value[name] ~= nil then
                    if kindOf(needed) == "array" then
                        for _, other in ipairs(needed) do
                            if value[other] == nil then return fail("dependencies") end
                        end
                    elseif check(root, needed, value, path, depth + 1) then
                        return fail("dependencies")
                    end
                end
            end
        end
        local properties = type(schema.properties) == "table" and schema.properties or {}
        local patterns = type(schema.patternProperties) == "table" and schema.patternProperties or {}
        local names = {}
        for name in pairs(value) do names[#names + 1] = name end
        table.sort(names)
        for _, name in ipairs(names) do
            local subs, known = {}, false
            if properties[name] ~= nil then
                subs[#subs + 1], known = properties[name], true
            end
            for pattern, sub in pairs(patterns) do
                if matches(name, pattern) then subs[#subs + 1], known = sub, true end
            end
            if not known then
                if schema.additionalProperties == false then return fail("additionalProperties") end
                if type(schema.additionalProperties) == "table" then subs[1] = schema.additionalProperties end
            end
            for _, sub in ipairs(subs) do
                path[#path + 1] = name
                local failed, at = check(root, sub, value[name], path, depth + 1)
                if failed then return failed, at end
                path[#path] = nil
            end
        end
    end
    return nil
end

local function fragment(tokens)
    local parts = {"#"}
    for _, token in ipairs(tokens) do
        parts[#parts + 1] = "/" .. escape(token):gsub("[^%w%-%._~!%$&'%(%)%*%+,;=:@/]", function(c)
            return ("%%%02X"):format(c:byte())
        end)
    end
    return table.concat(parts)
end

--- True, or false and the keyword that failed with the place in the document.
function SchemaValidator:validate(document)
    if getmetatable(self) ~= SchemaValidator then error("bad argument #1 (rapidjson.SchemaValidator expected)", 2) end
    if getmetatable(document) ~= Document then error("bad argument #2 (rapidjson.Document expected)", 2) end
    local root = self.schema.root
    local failed, at = check(root, root, document.value, {}, 0)
    if not failed then return true end
    return false, ('invalid "%s" in docuement at pointer "%s"'):format(failed, fragment(at))
end
