local t = require "testing"
local Engine = CS.Engine
local SceneObject, Object, Scenes = Engine.SceneObject, Engine.Object, Engine.SceneManager

local function child(name, parent)
    local object = SceneObject(name)
    object.transform:SetParent(parent.transform, false)
    return object
end

t.case("world values follow every ancestor", function()
    local root = SceneObject("root")
    local leaf = child("leaf", child("middle", root)).transform
    leaf.localPosition = {x = 0, y = 0, z = 1}
    t.near(leaf.position, {x = 0, y = 0, z = 1})
    root.transform.position = {x = 1, y = 2, z = 3}
    root.transform.eulerAngles = {y = 90}
    root.transform.localScale = {x = 2, y = 2, z = 2}
    t.near(leaf.position, {x = 3, y = 2, z = 3})
    t.near(leaf.forward, {x = 1, y = 0, z = 0})
    t.near(leaf.lossyScale, {x = 2, y = 2, z = 2})
    t.near(leaf:InverseTransformPoint(leaf:TransformPoint({x = 4, y = 5, z = 6})), {x = 4, y = 5, z = 6})
    t.equal(SceneObject.Find("root/middle/leaf"), leaf.gameObject)

    leaf.parent = nil
    t.near(leaf.position, {x = 3, y = 2, z = 3})
    t.near(leaf.localScale, {x = 2, y = 2, z = 2})
    t.near(leaf.localEulerAngles, {y = 90}, 1e-3)
    leaf:LookAt(leaf.position)
    t.near(leaf.eulerAngles, {y = 90}, 1e-3, "looking along zero")
end)

t.case("a hierarchy has no cycles and a limited depth", function()
    local root = SceneObject("root")
    local last = child("a", root)
    t.raises("descendant", root.transform.SetParent, root.transform, last.transform)
    t.raises("levels deep", function()
        for _ = 1, Engine.Transform.MaxDepth do last = child("a", last) end
    end)
    Object.DestroyImmediate(root)
    t.equal(last.alive, false)
end)

t.case("destruction is deferred, may be delayed, and leaves a husk", function()
    local soon, later = SceneObject("soon"), SceneObject("later")
    local inner = child("inner", soon).transform
    Object.Destroy(soon)
    Object.Destroy(later, 0.09)
    t.equal(soon.alive, true)
    t.frames(1)
    t.equal({soon.alive, inner.alive, inner.name, later.alive}, {false, false, "inner", true})
    t.raises("Engine.Transform.position: bad self (the Engine.Transform has been destroyed)", function()
        return inner.position
    end)
    t.raises("destroyed", later.transform.SetParent, later.transform, inner)
    t.frames(6)
    t.equal(later.alive, false)
end)

t.case("a single scene load spares only the objects that are kept", function()
    local lost, kept = SceneObject("lost"), SceneObject("kept")
    Object.DontDestroyOnLoad(child("part", kept))
    local old = Scenes.GetActiveScene()
    local scene = Scenes.CreateScene("next", Engine.LoadSceneMode.Single)
    t.equal({lost.alive, kept.alive, old.isLoaded, Scenes.sceneCount}, {false, true, false, 1})
    t.equal(SceneObject("new").scene, scene)
end)

t.case("objects that a script made and destroyed are freed", function()
    local function round()
        for _ = 1, 500 do Object.Destroy(Object.Instantiate(child("b", SceneObject("a")).transform.parent).gameObject) end
        Scenes.CreateScene("empty", Engine.LoadSceneMode.Single)
        return t.settle()
    end
    local objects = round()
    t.equal(round(), objects)
end)

t.case("the object census counts by class what was made since it started and is still alive", function()
    local Diagnostics = Engine.Diagnostics
    local function counts()
        local lines, found = Diagnostics.ObjectCensus(), {}
        for index = 0, #lines - 1 do
            local count, name = lines[index]:match("^(%d+) (.+)$")
            found[name] = tonumber(count)
        end
        return found
    end
    local before = SceneObject("before")
    Diagnostics.StartObjectCensus()
    local kept = {SceneObject("one"), SceneObject("two")}
    Object.Destroy(SceneObject("gone"))
    t.settle()
    local found = counts()
    t.equal({found.SceneObject, found.Transform}, {2, 2})
    Object.Destroy(kept[1])
    kept[1] = nil
    t.settle()
    t.equal(counts().SceneObject, 1)
    Diagnostics.StartObjectCensus()
    t.equal(counts().SceneObject, nil, "a new census forgets what the last one noted")
    Object.Destroy(before)
    Object.Destroy(kept[2])
end)

t.run()
