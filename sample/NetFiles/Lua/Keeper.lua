-- The home base's keeper: a skinned figure from a glTF file, with its clips in an animator, delayed waves while it
-- idles, forearm twist fixing, eyes and head that follow a gaze spot, and feet kept on the ground by IK chains that
-- the character handler moves.
local Engine = CS.Engine
local V = Engine.Vector3

local Keeper = {}
Keeper.__index = Keeper

local MODEL = "Characters/Keeper_skin"

local function clip(name)
    local loaded = assert(Engine.Resources.Load(MODEL .. "#" .. name, Engine.AnimationClip), "no clip " .. name)
    return loaded
end

--- Idle and walking carry the tag "gaze", so the head follows the spot in them; idling waves every few seconds.
local function controller(waveDelay)
    local base = Engine.AnimatorController()
    base.name = "KeeperBase"
    base:AddState("idle", clip("idle"), 0, "gaze")
    base:AddState("walk", clip("walk"), 0, "gaze")
    base:AddState("wave", clip("wave"))
    base:AddTransition("idle", "wave", "wave")
    base:AddTransition("wave", "idle")
    local delay = CS.AnimDelay()
    delay.delayMaxTime, delay.nextTriggerName = waveDelay, "wave"
    base:AddStateBehaviour("idle", delay)
    return base
end

--- A keeper under `parent`. `heightAt(x, z)` gives the ground's height for the feet; `waveDelay` the seconds of
--- idling before each wave.
function Keeper.new(parent, heightAt, waveDelay)
    local self = setmetatable({heightAt = heightAt or function() return 0 end, chains = {}}, Keeper)
    self.root = Engine.SceneObject("Keeper")
    if parent then self.root.transform:SetParent(parent, false) end
    local template = assert(Engine.Resources.Load(MODEL, Engine.SceneObject), "no keeper model")
    self.model = Engine.Object.Instantiate(template, self.root.transform)
    self.model.name = "Keeper_skin"
    self.body = self.model.transform:Find("Keeper_body"):GetComponent(Engine.SkinnedMeshRenderer)
    self.animator = self.model:AddComponent(Engine.Animator)
    self.animator.runtimeAnimatorController = controller(waveDelay or 4)

    self.twist = self.root:AddComponent(CS.RoleAnimationRotationSync)
    local hips = self.model.transform:Find("Bip001")
    -- The goals' frame has its z axis up, the axis along which the character handler moves them.
    local goals = Engine.SceneObject("FloorGoals")
    goals.transform:SetParent(self.root.transform, false)
    goals.transform.localEulerAngles = V(-90, 0, 0)
    for _, side in ipairs {"L", "R"} do
        local foot = hips:Find(side .. " Thigh/" .. side .. " Calf/" .. side .. " Foot")
        local object = Engine.SceneObject(side .. " Leg_Floor")
        object.transform:SetParent(self.model.transform, false)
        local chain = object:AddComponent(Engine.IKChain)
        chain.tip, chain.chainLength = foot, 2
        chain.origin = foot:Find(side .. " Leg_Floor_Target")
        local goal = Engine.SceneObject(side .. " Leg_Floor_Goal")
        goal.transform:SetParent(goals.transform, false)
        chain.goal = goal.transform
        self.chains[side] = chain
    end
    -- Floor IK: after animation and before the chains solve, the handler moves each goal by the height of the ground
    -- under it above the ground under the keeper.
    self.handler = self.root:AddComponent(CS.RoleHandler)
    self.handler:SetFloorIKEnable(true, function(x, z) return self.heightAt(x, z) end)

    -- A scarf from the neck: two chains of three beads that the cloth swings behind the keeper as it moves. Each bead
    -- is a particle, so the beads carry their own meshes; the first of a chain is scaled down, the rest inherit it.
    local neck = hips:Find("Bip001 Spine/Bip001 Neck")
    local scarf = Engine.SceneObject("Scarf")
    scarf.transform:SetParent(neck, false)
    scarf.transform.localPosition = V(0, 0, -0.06)
    local material = Engine.Material(Engine.Shader.Find("Morvane/Lit"))
    material.color = {r = 0.85, g = 0.7, b = 0.2, a = 1}
    for _, x in ipairs {-0.04, 0.04} do
        local parent = scarf.transform
        for link = 1, 3 do
            local bead = Engine.Primitives.Create(Engine.PrimitiveType.Sphere)
            bead.name = "ScarfBead"
            bead.transform:SetParent(parent, false)
            bead.transform.localPosition = link == 1 and V(x, 0, 0) or V(0, -1.6, 0)
            if link == 1 then bead.transform.localScale = V(0.05, 0.05, 0.05) end
            bead:GetComponent(Engine.MeshRenderer).sharedMaterial = material
            parent = bead.transform
        end
    end
    self.scarf = scarf:AddComponent(Engine.Cloth)
    self.scarf.rootBone = scarf.transform

    self.spot = Engine.SceneObject("KeeperGazeSpot")
    if parent then self.spot.transform:SetParent(parent, false) end
    self.gaze = CS.RoleGazeController.BindGazeController("keeper", self.root.transform, self.spot.transform)
    return self
end

--- Walking or standing: the state and the gaze posture change together.
function Keeper:SetWalking(walking)
    if walking == self.walking then return end
    self.walking = walking
    self.animator:Play(walking and "walk" or "idle")
    self.gaze:ChangeGazeData(not walking)
end

function Keeper:Destroy()
    Engine.Object.Destroy(self.root)
    Engine.Object.Destroy(self.spot)
end

return Keeper
