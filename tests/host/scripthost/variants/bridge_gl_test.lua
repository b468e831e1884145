-- options: --headless --screen 64x64
local t = require "testing"
local E = CS.Engine

local shader = E.Shader.FromSource(table.concat({
    "#shader Test/Lines", "#pass", "#vertex", "void main() { gl_Position = vec4(0.0); }",
    "#fragment", "out lowp vec4 color;", "void main() { color = vec4(1.0); }"}, "\n"))

local function camera(name, depth)
    local o = E.SceneObject(name)
    local c = o:AddComponent(E.Camera)
    c.depth = depth
    return o, c
end

t.case("a drawing bridge draws after its own camera, and only with a material", function()
    local object, own = camera("drawing", 0)
    local _, other = camera("other", 1)
    local self = {count = 0}
    function self:OnPostRender()
        self.count = self.count + 1
        self.bhvr:GLPushMatrix()
        self.bhvr:GLLoadPixelMatrix()
        self.bhvr:GLBeginLines()
        self.bhvr:GLColorRgbaByte(255, 0, 0, 255)
        self.bhvr:GLVertex3(0, 0, 0)
        self.bhvr:GLVertex(E.Vector3(10, 10, 0))
        self.bhvr:GLEnd()
        self.bhvr:GLPopMatrix()
    end
    local bridge = CS.BridgeBhvrGL.AddBhvr(object, self)
    t.equal(bridge.cam, own)
    t.frames(3)
    t.equal(self.count, 0)
    bridge.material = E.Material(shader)
    t.frames(3)
    t.equal(self.count, 3)
    bridge.cam = other
    t.frames(2)
    t.equal(self.count, 5)
    bridge.enabled = false
    t.frames(2)
    t.equal(self.count, 5)
    E.Object.Destroy(object)
    E.Object.Destroy(other.gameObject)
end)

t.run()
