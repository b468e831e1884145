#include "host/scripthost/cloning/CloneObject.h"
#include "core/Collections.h"
#include "support/TestSupport.h"

namespace {

TEST(CloneObject, RefusesAnArrayThatContainsItself) {
    const Array<Variant> outer = Array<Variant>::OfLength(1);
    const Array<Variant> inner = Array<Variant>::OfLength(2);
    outer[0] = Variant(inner);
    inner[1] = Variant(outer);
    EXPECT_THROW(CloneObject::ReflectionClone(Variant(outer)), ArgumentError);

    // Without the cycle the same arrays copy deeply.
    inner[1] = Variant();
    const auto copy = Array<Variant>::FromVariant(CloneObject::ReflectionClone(Variant(outer)));
    const auto innerCopy = Array<Variant>::FromVariant(copy[0]);
    EXPECT_FALSE(innerCopy == inner);
    EXPECT_EQ(innerCopy.Count(), 2);
}

} // namespace
