local t = require "testing"
local Engine = CS.Engine
local SceneObject, Primitives = Engine.SceneObject, Engine.Primitives

local keep, clear = t.keeper()

t.case("a render layer component gives its renderer a sorting layer and order, and does nothing without one", function()
    local object = keep(Primitives.Create(Engine.PrimitiveType.Quad))
    object:SetActive(false)
    local layer = object:AddComponent(CS.CustomRenderLayer)
    layer._customSortingOrder = 7
    object:SetActive(true)
    local renderer = object:GetComponent(Engine.MeshRenderer)
    t.equal({layer.Renderer, renderer.sortingLayerName, renderer.sortingOrder}, {renderer, "Default", 7})
    layer._customSortingOrder = -3
    layer:UpdateLayer()
    t.equal(renderer.sortingOrder, -3)
    local bare = keep(SceneObject("bare")):AddComponent(CS.CustomRenderLayer)
    bare:UpdateLayer()
    t.equal(bare.Renderer, nil)
    local settings = keep(SceneObject("time")):AddComponent(CS.SetShaderTime)
    t.equal({settings.scaleFlag, settings.timeScale, settings.initSkybox}, {false, 1, true})
    clear()
end)

t.case("a texture scroller moves the shared material's offset and tiling, and a setter holds them", function()
    local object = keep(Primitives.Create(Engine.PrimitiveType.Quad))
    local material = object:GetComponent(Engine.MeshRenderer).sharedMaterial
    local other = keep(Primitives.Create(Engine.PrimitiveType.Quad))
    other:GetComponent(Engine.MeshRenderer).sharedMaterial = material
    local scroller = object:AddComponent(CS.morvane.Sfx.UV_Animation)
    scroller.m_offset = {x = 1, y = 0}
    scroller.m_offsetSpeed = 0.5
    scroller.m_tiling = {x = 0, y = 2}
    scroller.m_tileSpeed = 1
    -- At 0.02 s a frame: 0.01 of offset and 0.04 of tiling a frame, from 0.
    t.frames(2)
    local start = material:GetTextureOffset("_MainTex").x
    t.frames(10)
    t.near(material:GetTextureOffset("_MainTex").x - start, 0.1, 1e-4)
    t.near(material:GetTextureScale("_MainTex").y, (material:GetTextureOffset("_MainTex").x / 0.01) * 0.04, 1e-3,
           "the tiling grows from 0, only along y")
    t.equal(material:GetTextureScale("_MainTex").x, 0)
    local seen = {}
    for _ = 1, 110 do
        t.frames(1)
        seen[#seen + 1] = material:GetTextureOffset("_MainTex").x
    end
    local jumped = false
    for i = 2, #seen do
        if seen[i] < seen[i - 1] then
            t.equal({seen[i - 1] > 0.98 and seen[i - 1] < 1, seen[i]}, {true, -1}, "jumps to -1 on reaching 1")
            jumped = true
        end
    end
    t.equal(jumped, true)

    local setter = other:AddComponent(CS.morvane.Sfx.UV_Set)
    setter.m_offsetFlag = true
    setter.m_offset = {x = 0.25, y = 0.5}
    Engine.Object.Destroy(scroller)
    t.frames(2)
    t.equal({material:GetTextureOffset("_MainTex").x, material:GetTextureOffset("_MainTex").y}, {0.25, 0.5},
            "shared: every renderer of the material shows it")
    clear()
end)

t.case("a vertex-stream setup turns on custom data in vector mode, and gives the renderer its mesh and streams", function()
    local object = keep(SceneObject("sparks"))
    object:SetActive(false)
    local system = object:AddComponent(Engine.ParticleSystem)
    local renderer = object:AddComponent(Engine.ParticleSystemRenderer)
    local setup = object:AddComponent(CS.ParticlesVertStream)
    local quad = keep(Primitives.Create(Engine.PrimitiveType.Quad))
    setup.ParSysMesh = quad:GetComponent(Engine.MeshFilter).sharedMesh
    setup.CustomData0 = {{constant = 0.25}, {curve = Engine.AnimationCurve.Linear(0, 0, 1, 2), curveMultiplier = 0.5}}
    local Stream = Engine.ParticleSystemVertexStream
    setup.CustomParSysVerStream = {Stream.Position, Stream.Custom1XYZW}
    object:SetActive(true)
    local Custom = Engine.ParticleSystemCustomData
    t.equal({system.customDataEnabled, system:GetCustomDataMode(Custom.Custom1),
             system:GetVectorComponentCount(Custom.Custom1), system:GetCustomDataMode(Custom.Custom2),
             system:GetVectorComponentCount(Custom.Custom2)},
            {true, Engine.ParticleSystemCustomDataMode.Vector, 2, Engine.ParticleSystemCustomDataMode.Vector, 0})
    t.near({system:GetVector(Custom.Custom1, 0).constant, system:GetVector(Custom.Custom1, 1):Evaluate(0.5)},
           {0.25, 0.5}, 1e-6)
    t.equal({renderer.mesh, #renderer:GetActiveVertexStreams()}, {setup.ParSysMesh, 2})
    t.raises("custom data", function() system:GetVector(5, 0) end)

    -- Empty lists still switch custom data on, with no components, and clear the streams.
    setup.CustomData0, setup.CustomParSysVerStream = {}, {}
    object:SetActive(false)
    object:SetActive(true)
    t.equal({system:GetVectorComponentCount(Custom.Custom1), #renderer:GetActiveVertexStreams()}, {0, 0})
    local bare = keep(SceneObject("bare")):AddComponent(CS.ParticlesVertStream)
    t.equal(bare.enabled, true, "nothing happens without a particle system")
    clear()
end)

t.run()
