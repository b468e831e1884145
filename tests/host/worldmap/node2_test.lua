local t = require "testing"
local Node2 = CS.EditableMap.Node2

t.case("cells compare, copy and print as values", function()
    local a = Node2(3, -2)
    t.equal({a == Node2(3, -2), a ~= Node2(3, 2), a == Node2.zero}, {true, true, false})
    local copy = Node2(a)
    copy:Set(4, 5)
    t.equal({tostring(a), tostring(copy), copy:ToString()}, {"Node2(3,-2)", "Node2(4,5)", "Node2(4,5)"})
    t.equal({a:Equals(3, -2), a:Equals(Node2(3, -2)), a:Equals(CS.Engine.Vector2Int(3, -2)), a:Equals(nil)},
            {true, true, false, false})
    t.equal({a:GetHashCode(), Node2(1, 1):GetHashCode()}, {3 ~ (-2 << 2), 1 ~ 4})
end)

t.case("arithmetic, clamping and the named cells", function()
    t.equal({Node2(7, -7) / 2 == Node2(3, -3), Node2(7, -7) / 0 == Node2.zero, -Node2(1, -2) == Node2(-1, 2)},
            {true, true, true})
    t.equal({Node2.up + Node2.right == Node2.one, Node2.leftUp - Node2.rightDown == Node2(-2, 2),
             Node2.down * 3 == Node2(0, -3), Node2.minusOne == -Node2.one, Node2.left.x}, {true, true, true, true, -1})
    local cell = Node2(5, 9)
    t.equal({cell:Clamp(0, 3, 0, 3) == Node2(3, 3), cell == Node2(3, 3)}, {true, true})
    t.equal(Node2(-5, 1):Clamp(Node2.zero, Node2(2, 2)) == Node2(0, 1), true)
    local wide = Node2(-3, 70000)
    t.equal({wide.shortX, wide.shortY, wide.Multiply, wide.Abs == Node2(3, 70000), wide.MaxDimen, wide.MinDimen},
            {-3, 4464, -210000, true, 70000, -3})
    t.equal({Node2.ManhattanDistance(1, 2, -2, 6), Node2.ChebyshevDistance(Node2(1, 2), Node2(-2, 6))}, {7, 4})
end)

t.run()
