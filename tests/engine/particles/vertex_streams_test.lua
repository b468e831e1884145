-- options: --headless --screen 32x32
local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

-- Colours a particle by its custom data channel 1, which comes in texture channel 3.
local shader = Engine.Shader.FromSource([[
#shader Test/CustomData
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 6) in vec4 a_custom1;
out vec4 v_custom;
void main() { v_custom = a_custom1; gl_Position = WorldToClip(a_position); }
#fragment
in vec4 v_custom;
out vec4 fragColor;
void main() { fragColor = vec4(v_custom.xyz, 1.0); }
]], "custom_data.shader")

t.case("a mesh particle brings its custom data to the shader through the listed streams", function()
    local eye = Engine.SceneObject("eye")
    eye.transform.position = V(0, 0, -5)
    local camera = eye:AddComponent(Engine.Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = Engine.Color(0, 0, 0, 1)
    local object = Engine.SceneObject("spark")
    local renderer = object:AddComponent(Engine.ParticleSystemRenderer)
    renderer.sharedMaterial = Engine.Material(shader)
    local quad = Engine.Primitives.Create(Engine.PrimitiveType.Quad)
    renderer.mesh = quad:GetComponent(Engine.MeshFilter).sharedMesh
    quad:SetActive(false)
    local system = object:AddComponent(Engine.ParticleSystem)
    system.playOnAwake, system.rateOverTime = false, 0
    system.shape, system.shapeSize = Engine.ParticleShape.Box, V(0, 0, 0)
    system.startSpeed, system.startSize, system.startLifetime = 0, 3, 10
    local Custom = Engine.ParticleSystemCustomData
    system.customDataEnabled = true
    system:SetCustomDataMode(Custom.Custom1, Engine.ParticleSystemCustomDataMode.Vector)
    system:SetVectorComponentCount(Custom.Custom1, 3)
    system:SetVector(Custom.Custom1, 0, {constant = 1})
    system:SetVector(Custom.Custom1, 2, {constant = 0.5})
    renderer:SetActiveVertexStreams({Engine.ParticleSystemVertexStream.Position,
                                     Engine.ParticleSystemVertexStream.Custom1XYZW})
    system:Emit(1)
    t.frames(1)
    local centre = Engine.ScreenCapture.GetPixel(16, 16)
    t.near({centre.r, centre.g, centre.b}, {1, 0, Engine.Mathf.LinearToGammaSpace(0.5)}, 0.02, "custom data 1, 0, 0.5")
    t.near(Engine.ScreenCapture.GetPixel(2, 2).r, 0, 0.01, "the quad mesh, 3 m wide, and nothing round it")
    renderer:SetActiveVertexStreams({Engine.ParticleSystemVertexStream.Position})
    t.frames(1)
    t.near(Engine.ScreenCapture.GetPixel(16, 16).r, 0, 0.01, "not sent when not listed")
    for _, o in ipairs({eye, object, quad}) do Engine.Object.Destroy(o) end
end)

t.run()
