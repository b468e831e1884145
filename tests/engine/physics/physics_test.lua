local t = require "testing"
local Engine = CS.Engine
local SceneObject, Physics = Engine.SceneObject, Engine.Physics

local function place(name, class, position, scale)
    local object = SceneObject(name)
    object.transform.position = position
    if scale then object.transform.localScale = scale end
    return object:AddComponent(class)
end

t.case("a falling body lands on a floor", function()
    local floor = place("floor", Engine.BoxCollider, {x = 0, y = -0.5, z = 0}, {x = 20, y = 1, z = 20})
    local ball = place("ball", Engine.SphereCollider, {x = 0, y = 2, z = 0})
    local body = ball.gameObject:AddComponent(Engine.Rigidbody)
    t.equal(ball.attachedRigidbody, body)
    t.frames(20)
    t.equal(ball.transform.position.y < 1.8, true, "it falls")
    t.equal(body.velocity.y < 0, true)
    t.frames(80)
    t.near(ball.transform.position.y, 0.5, 0.05, "it rests on the floor")
    Engine.Object.DestroyImmediate(floor.gameObject)
    Engine.Object.DestroyImmediate(ball.gameObject)
end)

t.case("rays and spheres are cast through the colliders", function()
    local wall = place("wall", Engine.BoxCollider, {x = 0, y = 0, z = 10}, {x = 10, y = 10, z = 1})
    local zone = place("zone", Engine.SphereCollider, {x = 0, y = 0, z = 5})
    zone.isTrigger = true
    local hit, info = Physics.Raycast({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 2})
    t.equal(hit, true)
    t.equal(info.collider, zone)
    t.near(info.distance, 4.5)
    hit, info = Physics.Raycast({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 1}, Engine.Mathf.Infinity,
        Physics.DefaultRaycastLayers, Engine.QueryTriggerInteraction.Ignore)
    t.equal(info.collider, wall)
    t.near(info.point, {x = 0, y = 0, z = 9.5})

    hit, info = Physics.SphereCast({x = 0, y = 0, z = 0}, 1, {x = 0, y = 0, z = 1}, 20, 0)
    t.equal(hit, false, "no layer in the mask")
    t.equal(info.collider, nil)
    local all = Physics.RaycastAll(Engine.Ray({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 1}))
    t.equal({#all, all[0].collider, all[1].collider}, {2, zone, wall})

    wall.gameObject.layer = 9
    zone.gameObject.layer = 9
    t.equal(Physics.Raycast({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 1}, 100, 1 << 0), false)
    t.raises("layer", Physics.IgnoreLayerCollision, 40, 0)
    Engine.Object.DestroyImmediate(wall.gameObject)
    Engine.Object.DestroyImmediate(zone.gameObject)
end)

t.case("a character controller slides and reports what it hits", function()
    place("ground", Engine.BoxCollider, {x = 0, y = -0.5, z = 0}, {x = 40, y = 1, z = 40})
    local walker = place("walker", Engine.CharacterController, {x = 0, y = 1.5, z = 0})
    t.equal(walker:Move({x = 0, y = -2, z = 0}), Engine.CollisionFlags.Below)
    t.equal(walker.isGrounded, true)
    t.near(walker.transform.position.y, 1 + walker.skinWidth, 0.02)
    local flags = walker:Move({x = 3, y = -0.1, z = 0})
    t.equal(flags, Engine.CollisionFlags.Below)
    t.near(walker.transform.position, {x = 3, y = 1 + walker.skinWidth, z = 0}, 0.02)
    t.near(walker.velocity, {x = 3 / Engine.Time.deltaTime, y = 0, z = 0}, 1)
    t.raises("not finite", walker.Move, walker, {x = 0 / 0, y = 0, z = 0})
end)

t.run()
