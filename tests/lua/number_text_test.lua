local t = require "testing"

t.case("a NaN is written without its sign, which the processors set differently", function()
    local zero = 0
    local nan = 0 / zero
    t.equal({tostring(nan), tostring(-nan), nan .. "", string.format("%f|%5.1f|%g", nan, -nan, nan)},
            {"nan", "nan", "nan", "nan|  nan|nan"})
    t.equal({tostring(1 / zero), tostring(-1 / zero), tostring(0.1), string.format("%.3f %d %s%%", 2.5, 7, "x")},
            {"inf", "-inf", "0.1", "2.500 7 x%"})
end)

t.run()
