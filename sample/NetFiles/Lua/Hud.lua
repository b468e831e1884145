-- The screens' widgets: a title, a status line, buttons and the numbers that float up from a hit.
local Toolkit = CS.Toolkit
local Engine = CS.Engine
local Hud = {}
Hud.__index = Hud

local function text(size, color, bold)
    local field = Toolkit.TextField()
    field.fontSize = size
    field.color = color
    field.bold = bold or false
    field.autoSize = Toolkit.AutoSize.Both
    field.strokeWidth = 2
    field.strokeColor = Engine.Color(0.05, 0.08, 0.12, 0.85)
    return field
end

function Hud.new()
    local self = setmetatable({}, Hud)
    self.root = Toolkit.Panel()
    self.root.name = "SampleHud"
    self.root.opaque = false
    Toolkit.Root.inst:AddChild(self.root)
    self.root:MakeFullScreen()
    self.title = text(44, Engine.Color(1, 1, 1, 1), true)
    self.title:SetXY(36, 24)
    self.root:AddChild(self.title)
    self.status = text(26, Engine.Color(0.85, 0.92, 1, 1))
    self.status:SetXY(38, 84)
    self.root:AddChild(self.status)
    self.buttons = {}
    return self
end

function Hud:SetTitle(value) self.title.text = value end
function Hud:SetStatus(value) self.status.text = value end

--- A button with a rounded face, named after its text, at (x, y) from the top left.
function Hud:Button(title, x, y, onClick)
    local button = Toolkit.Button()
    button.name = title
    button:SetSize(260, 64)
    button:SetXY(x, y)
    local face = Toolkit.Shape()
    face.kind = Toolkit.ShapeKind.Rectangle
    face.cornerRadius = 14
    face.color = Engine.Color(0.1, 0.36, 0.6, 0.92)
    face:SetSize(260, 64)
    button:AddChild(face)
    local label = text(30, Engine.Color(1, 1, 1, 1), true)
    label.name = "title"
    label.autoSize = Toolkit.AutoSize.None
    label:SetSize(260, 64)
    label.align = Toolkit.Align.Center
    label.verticalAlign = Toolkit.VerticalAlign.Middle
    button:AddChild(label)
    button.title = title
    button.onClick:Add(onClick)
    self.root:AddChild(button)
    self.buttons[#self.buttons + 1] = button
    return button
end

function Hud:ClearButtons()
    for _, button in ipairs(self.buttons) do button:Dispose() end
    self.buttons = {}
end

--- A number that rises from the screen point of `world` and fades.
function Hud:Float(camera, world, value, color, size)
    local point = camera:WorldToScreenPoint(world)
    if point.z <= 0 then return end
    local field = text(size or 34, color, true)
    field.text = tostring(value)
    field:SetPivot(0.5, 0.5, true)
    field:SetXY(point.x, Engine.Screen.height - point.y)
    self.root:AddChild(field)
    field:TweenMove(Engine.Vector2(point.x, Engine.Screen.height - point.y - 90), 1.2)
    field:TweenFade(0, 1.2):OnComplete(function() field:Dispose() end)
end

function Hud:Dispose()
    self.root:Dispose()
end

return Hud
