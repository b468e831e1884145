local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3
local Keeper = dofile(os.getenv("KEEPER_LUA"))

local SLOPE = 0.2
local function ground(x, z) return SLOPE * x end

local function sameTurn(a, b, tolerance, what) t.near(Engine.Quaternion.Angle(a, b), 0, tolerance or 1e-2, what) end

local function baked(renderer)
    local mesh = Engine.Mesh()
    renderer:BakeMesh(mesh)
    return mesh
end

t.case("the glTF figure imports with its skin, blend shapes and clips", function()
    local model = Engine.Resources.Load("Characters/Keeper_skin", Engine.SceneObject)
    local body = model.transform:Find("Keeper_body"):GetComponent(Engine.SkinnedMeshRenderer)
    local face = model.transform:Find("Keeper_face"):GetComponent(Engine.SkinnedMeshRenderer)
    t.equal({#body.bones, body.rootBone.name, #body.sharedMesh.bindposes}, {20, "Bip001", 20})
    t.equal(face.sharedMesh:GetBlendShapeIndex("眼球下拉"), 3)
    t.equal(face.sharedMesh:GetBlendShapeIndex("missing"), -1)
    t.equal(body.sharedMesh.boneWeights[0].weight0, 1)
    -- Bound as modelled: the posed mesh is the mesh.
    local posed, plain = baked(body).vertices, body.sharedMesh.vertices
    t.near({posed[17].x, posed[17].y, posed[17].z}, {plain[17].x, plain[17].y, plain[17].z}, 1e-4)
    local walk = Engine.Resources.Load("Characters/Keeper_skin#walk", Engine.AnimationClip)
    t.near(walk.length, 0.8, 1e-4)
    t.equal(walk.isLooping, true)
end)

t.case("the keeper animates, stands on a slope, gazes, twists its forearms and waves after a delay", function()
    local keeper = Keeper.new(nil, ground, 0.5)
    local root = keeper.root.transform
    root.position = V(0, ground(0, 0), 0)
    local hips = keeper.model.transform:Find("Bip001")
    local foot = {L = keeper.chains.L.tip, R = keeper.chains.R.tip}
    t.frames(2)

    -- Standing on the slope: each foot stays as high above the ground under it as it is animated above the keeper's.
    local function footClearance(side)
        local p = foot[side].position
        return p.y - ground(p.x, p.z)
    end
    t.equal(foot.R.position.x > 0.05 and foot.L.position.x < -0.05, true, "the right foot is uphill")
    t.near(footClearance("R"), footClearance("L"), 2e-3, "both feet on the ground")
    t.near(foot.R.position.y - foot.L.position.y, SLOPE * (foot.R.position.x - foot.L.position.x), 2e-3)

    -- Waving after half a second of idling, then idling again.
    t.equal(keeper.animator:GetCurrentAnimatorStateInfo(0):IsName("idle"), true)
    t.frames(25)
    t.equal(keeper.animator:GetCurrentAnimatorStateInfo(0):IsName("wave"), true, "the delayed trigger")
    t.frames(40)
    t.frames(45)
    t.equal(keeper.animator:GetCurrentAnimatorStateInfo(0):IsName("idle"), true, "back from the wave")
    local delay = keeper.animator:GetCurrentStateBehaviours(0)[0]
    delay.delayMaxTime, delay.delayTime = 100, 100

    -- The eyes and head turn to a spot on the right, and back when it goes away.
    local head = keeper.gaze.headBone
    local spot = keeper.spot.transform
    spot.position = root.position + V(2, 1.55, 1.2)
    local function headYaw() return V.SignedAngle(V.forward, V.ProjectOnPlane(head.up, V.up), V.up) end
    t.frames(100)
    t.equal(keeper.gaze.eyeAzimuth > 0.5, true, "the eyes look right")
    local face = keeper.gaze.faceSkin
    t.equal(face:GetBlendShapeWeight(1) > 50 and face:GetBlendShapeWeight(0) == 0, true)
    t.equal(headYaw() > 25, true, "the head follows")
    spot.position = root.position + V(0, 1.5, 9)
    t.frames(100)
    t.near(headYaw(), 0, 2, "and comes back")
    t.equal(face:GetBlendShapeWeight(1), 0)

    -- Walking twists the forearms; the twist bones follow the forearm after animation, the second two thirds of the
    -- way toward the hand's rest.
    keeper:SetWalking(true)
    t.frames(7)
    local forearm = hips:Find("Bip001 Spine/R UpperArm/R Forearm")
    local twist = forearm:Find("R ForeTwist")
    sameTurn(twist.rotation, forearm.rotation, 0.05, "the first twist bone")
    local assist = forearm:Find("R Hand/assist")
    local second = twist:Find("R ForeTwist1")
    sameTurn(second.rotation, Engine.Quaternion.Lerp(forearm.rotation, assist.rotation, 2 / 3), 0.05, "the second")
    t.equal(Engine.Quaternion.Angle(forearm.localRotation, Engine.Quaternion.identity) > 10, true, "the clip twists")
    local before = baked(keeper.body).vertices[100]
    t.frames(10)
    t.equal((baked(keeper.body).vertices[100] - before).magnitude > 1e-3, true, "the skin moves with the walk")

    -- A collider on the animated body turns with its root bone.
    local shield = Engine.SceneObject("shield")
    local collider = CS.FightCollider.AddCollider(shield, {}, "PlayerObj", true)
    collider:InitRenderer(keeper.body)
    t.frames(3)
    t.equal(shield.transform.parent, hips)
    sameTurn(shield.transform.rotation, hips.rotation, 1e-2)
    Engine.Object.Destroy(shield)
    keeper:Destroy()
end)

t.case("the keeper's scarf settles hanging from its neck and sways behind it as it moves", function()
    local keeper = Keeper.new(nil, ground, 100)
    local root = keeper.root.transform
    root.position = V(0, ground(0, 0), 0)
    local neck = keeper.model.transform:Find("Bip001/Bip001 Spine/Bip001 Neck")
    local cloth = keeper.scarf
    t.equal(cloth.particleCount, 6)
    local function tipFromNeck() return cloth:GetParticlePosition(cloth.particleCount - 1) - neck.position end
    t.frames(150)
    local before = tipFromNeck()
    t.frames(1)
    t.equal(V.Distance(before, tipFromNeck()) < 2e-3, true, "it settles")
    t.equal(before.y < -0.1, true, "hanging below the neck")
    -- Carried sideways, the tip trails behind the neck and then swings back.
    local rest, farthest = tipFromNeck(), 0
    for frame = 1, 20 do
        root.position = root.position + V(0.05, 0.01, 0)
        coroutine.yield()
        farthest = math.max(farthest, V.Distance(rest, tipFromNeck()))
    end
    t.equal(farthest > 0.02, true, "it sways")
    t.frames(200)
    t.near(V.Distance(rest, tipFromNeck()), 0, 0.02, "and settles again")
    keeper:Destroy()
end)

t.run()
