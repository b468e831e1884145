-- Calls every member that one file of the generated API reference lists, with good and bad arguments, and lets
-- frames run on what that leaves behind. Errors are expected; only a crash or a hang fails. See misuse_test.py.
local Engine = CS.Engine

local excluded = {}
for _, name in ipairs(require "misuse_exclusions") do excluded[name] = true end

local function readReference(path, classes, order)
    local class, parameters = nil, {}
    for line in io.lines(path) do
        local name, base = line:match("^%-%-%-@class (%S+) ?:? ?(%S*)")
        local field, fieldType = line:match("^%-%-%-@field (%S+) (.*)")
        local parameterType = line:match("^%-%-%-@param %S+ (.*)")
        local constructor = line:match("^%-%-%-@overload fun%((.*)%): ")
        local holder, separator, operation = line:match("^function CS%.(.+)([.:])([^.:(]+)%(")
        if name then
            class = {name = name, base = base, fields = {}, operations = {}, constructors = {}}
            classes[name] = class
            order[#order + 1] = class
        elseif field then
            class.fields[#class.fields + 1] = {name = field, type = fieldType:match("^%b()%??") or
                                               fieldType:match("^%a+%b<>") or fieldType:match("%S+")}
        elseif parameterType then
            parameters[#parameters + 1] = parameterType
        elseif constructor then
            local types = {}
            for item in (constructor:gsub("%b()", "(fun)"):gsub("Map%b<>", "Map") .. ", "):gmatch(": (.-), ") do
                types[#types + 1] = item
            end
            class.constructors[#class.constructors + 1] = types
        elseif holder then
            if holder == class.name then
                table.insert(class.operations, {name = operation, method = separator == ":", types = parameters})
            end
            parameters = {}
        end
    end
end

local classes, targets = {}, {}
for path in os.getenv("REFERENCES"):gmatch("[^\n]+") do
    readReference(path, classes, path == os.getenv("TARGET") and targets or {})
end

local function typeAt(path)
    local node = CS
    for name in path:gmatch("[^.]+") do node = node[name] end
    return node
end

local function attempt(action, ...)
    local ok, result = pcall(action, ...)
    if ok then return result end
end

-- The values that calls have given, by type: the way to objects that a script cannot construct.
local seen = {}
local function remember(value)
    local name = type(value) == "userdata" and attempt(function() return tostring(value:GetType()) end)
    while name and classes[name] do
        seen[name] = value
        name = classes[name].base
    end
    return value
end

local good
local function instance(name, depth)
    local class = classes[name]
    local type = attempt(typeAt, name)
    if not class or excluded[name] or depth > 3 then return nil end
    if name == "Engine.Transform" or name == "Engine.Component" then return Engine.SceneObject("x").transform end
    if name == "Engine.Object" then return Engine.SceneObject("x") end
    if #class.constructors == 0 then
        local owner = Engine.SceneObject("x")
        local component = attempt(owner.AddComponent, owner, type)
        if component then return component end
        Engine.Object.DestroyImmediate(owner)
    end
    for _, types in ipairs(class.constructors) do
        local arguments = {}
        for index, parameter in ipairs(types) do arguments[index] = good(parameter, depth + 1) end
        local made = attempt(type, table.unpack(arguments, 1, #types))
        if made then return made end
    end
    return seen[name] or attempt(function() return type.Ins end)
end

local function vector(value)
    return {x = value, y = value, z = value, w = value, r = value, width = value, height = value, m00 = value}
end

local PLAIN = {boolean = true, integer = 2, number = 1.5, string = "x", any = 1}
function good(typeName, depth)
    local name = typeName:gsub("%?$", "")
    local element = name:match("^List<(.*)>$") or name:match("^HashSet<(.*)>$")
    if PLAIN[name] then return PLAIN[name] end
    if typeName == "table?" then return math.random(2) == 1 and Engine.Transform or {} end
    if name == "function" or name:find("^%(fun") then return function() end end
    if element then return {good(element, depth + 1), good(element, depth + 1), good(element, depth + 1)} end
    if name:find("^Engine%.Vector") then return vector(math.random(3)) end
    if name == "table" or name:find("^Map") or name:find("^Array2D") then return {} end
    if not classes[name] then return 1 end
    return instance(name, depth)
end

local function destroyed(typeName)
    local object = good(typeName, 0)
    attempt(function() Engine.Object.DestroyImmediate(object.gameObject) end)
    attempt(Engine.Object.DestroyImmediate, object)
    attempt(function() object:Dispose() end)
    return object
end

local NIL = {}
-- The thread checker keeps several bytes of its own for each byte written, so under it the largest integer, which
-- may be taken for a length, is one whose memory it can hold.
local largest = os.getenv("MORVANE_SANITIZE") == "thread" and 0xffffff or 0x7fffffff
local function bad(typeName)
    local name = typeName:gsub("%?$", "")
    local element = name:match("^List<(.*)>$")
    if name == "number" then return {NIL, "x", 0 / 0, 1 / 0, -1 / 0, 0, -1, 1e30, 1e-30} end
    if name == "string" then return {NIL, {}, "\255\0{9", ("x"):rep(300)} end
    if name == "boolean" then return {false, "x"} end
    if name == "any" then return {NIL, 0 / 0, "x", {}, print, destroyed("Engine.SceneObject")} end
    if name == "function" or name:find("^%(fun") then return {NIL, 1, function() error("on purpose") end} end
    if element then return {NIL, 1, {}, {bad(element)[3]}, {good(element, 0)}, {good(element, 0), bad(element)[3]}} end
    if name == "integer" or not (classes[name] or name:find("[<t]able") or name:find("<")) then
        return {NIL, "x", largest, -0x80000000, -1, 0, 1, 77, 0.5, math.mininteger}
    end
    return {NIL, 1, vector(0 / 0), destroyed(name), vector(0), vector(1e30), vector(0x7fffffff), vector(-0x80000000)}
end

local progress = assert(io.open(os.getenv("PROGRESS"), "w"))
local function report(...)
    progress:seek("set")
    progress:write((table.concat({...}, " ") .. (" "):rep(200)):sub(1, 200))
    progress:flush()
end

--- Calls once with good arguments, and once for each bad value of each argument.
local function exercise(what, types, call)
    local function run(position, value)
        local arguments = {}
        for index, type in ipairs(types) do arguments[index] = good(type, 0) end
        if position then arguments[position] = value ~= NIL and value or nil end
        if value == false then arguments[position] = false end
        report(what, "argument", position or "none", "=", type(value) == "table" and tostring(value.x) or tostring(value))
        remember(attempt(call, table.unpack(arguments, 1, #types)))
    end
    run()
    for position, type in ipairs(types) do
        for _, value in ipairs(bad(type)) do run(position, value) end
    end
end

local function frames(what)
    report("the frames after", what)
    coroutine.yield()
    coroutine.yield()
end

local function clearScene()
    for _, root in pairs(Engine.SceneManager.GetActiveScene():GetRootObjects()) do
        Engine.Object.DestroyImmediate(root)
    end
    Engine.Time.timeScale, Engine.Time.fixedDeltaTime = 1, 0.02
end

local function misuseFields(class, subject)
    for _, field in ipairs(class.fields) do
        local what = class.name .. "." .. field.name
        if not excluded[what] then
            report("reading", what)
            local original = remember(attempt(function() return subject[field.name] end))
            local function assign(value) subject[field.name] = value end
            exercise(what, {field.type}, assign)
            if field.type == "number" then attempt(assign, 0 / 0) end
            frames(what)
            attempt(assign, original)
        end
    end
end

local function misuseOperations(class, subject)
    for _, operation in ipairs(class.operations) do
        local what = class.name .. "." .. operation.name
        if not excluded[what] and (subject == nil) ~= operation.method then
            local action = typeAt(class.name)[operation.name]
            exercise(what, operation.types, subject == nil and action or function(...) return action(subject, ...) end)
            frames(what)
        end
    end
end

local function misuse(class)
    local type = typeAt(class.name)
    for _, types in ipairs(class.constructors) do exercise(class.name, types, type) end
    misuseFields(class, type)
    misuseOperations(class, nil)
    report("making a", class.name)
    for _, subject in pairs({instance(class.name, 0) or false, destroyed(class.name) or false}) do
        if subject then
            misuseOperations(class, subject)
            misuseFields(class, subject)
            misuseOperations(class, subject)
        end
    end
    clearScene()
end

math.randomseed(1)
-- The second round has the objects that the first one came across.
for _ = 1, 2 do
    for _, class in ipairs(targets) do
        if not excluded[class.name] then misuse(class) end
    end
end
report("the shutdown")
