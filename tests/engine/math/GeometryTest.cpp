/*
 * Checks the maths types against results that can be worked out by hand: angles, vectors,
 * quaternions, matrices, ray tests and colours. Many cases sit where a plain formula breaks down,
 * such as zero lengths, opposite directions, the poles of Euler angles and singular matrices. Near
 * compares points by distance where rounding is expected; other checks use the types' own
 * equality.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace {

// A NaN distance fails the comparison, so a result with NaN in it counts as not near.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

} // namespace

TEST(Mathf, AnglesWrapAndPowersOfTwoSaturate) {
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // The difference of -180 is reported as 180, so the range leaves out its lower end.
    EXPECT_EQ(Mathf::DeltaAngle(180, 0), 180);
    // The short way from 10 to 350 is -20 and the factor is held to 1, giving -10; the result is
    // not wrapped back to 350.
    EXPECT_EQ(Mathf::LerpAngle(10, 350, 2), -10);
    EXPECT_EQ(Mathf::PingPong(-1.5f, 1), 0.5f);
    // The next power, 2 to the 31st, does not fit in an int, so the largest that does is returned.
    EXPECT_EQ(Mathf::NextPowerOfTwo(INT32_MAX), 1 << 30);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(1), 1);
}

TEST(Mathf, SmoothDampArrivesWithinItsSpeedLimit) {
    float position = 0;
    float velocity = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const float next = Mathf::SmoothDamp(position, 10, velocity, 0.3f, 5, 0.02f);
        // A speed of 5 over 0.02 seconds allows 0.1 a frame, plus a little for rounding.
        ASSERT_LE(next - position, 5 * 0.02f + 1e-4f);
        ASSERT_LE(next, 10);
        position = next;
    }
    EXPECT_NEAR(position, 10, 1e-3);
}

TEST(Vector3, TinyLengthsCountAsZero) {
    // Equals is used here because == has a tolerance of its own and would take the unchanged 9e-6
    // for zero as well.
    EXPECT_TRUE(Vector3(9e-6f, 0, 0).normalized().Equals(Vector3::zero));
    EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized(), Vector3::right);
    EXPECT_EQ(Vector3(9e-6f, 0, 0), Vector3::zero);
    EXPECT_NE(Vector3(2e-5f, 0, 0), Vector3::zero);
    // Infinity minus infinity is NaN, so equality cannot rest on the difference alone.
    EXPECT_EQ(Vector3::positiveInfinity, Vector3::positiveInfinity);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, -Vector3::one), 0);
}

TEST(Vector3, Turning) {
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90);
    // Length is interpolated along with direction: halfway between 1 and 3 is 2, and at 45 degrees
    // that puts √2 on both axes.
    EXPECT_TRUE(Near(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f), Vector3(1, 1, 0) * Mathf::Sqrt(2)));
    // Opposite vectors fix no plane to turn in, so just the angle is checked.
    EXPECT_NEAR(Vector3::Angle(Vector3::Slerp(Vector3::up, Vector3::down, 0.5f), Vector3::up), 90, 1e-3);
    // Nine radians is more than the quarter turn needed and stops at the target, while the length
    // may grow by just 1, from 2 to 3.
    EXPECT_TRUE(Near(Vector3::RotateTowards({2, 0, 0}, {0, 0, 5}, 9, 1), {0, 0, 3}));
}

TEST(Quaternion, EulerAnglesApplyZThenXThenY) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
    // Z first turns right to up, then X turns up to forward. In the other order X would leave
    // right alone and the result would be up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right, Vector3::forward));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::up, Vector3::right));
}

TEST(Quaternion, EulerAnglesReadBackInRange) {
    // Reading back keeps the pitch within 90 degrees of level, so 120 becomes 60 with the other
    // two angles turned by 180. Looking straight down, yaw and roll share an axis and are joined
    // into yaw: 50 - 20 = 30; straight up they add to 70.
    const std::pair<Vector3, Vector3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}},  {{-10, -20, 390}, {350, 340, 30}}, {{0, 360, 0}, {0, 0, 0}},
        {{30, 200, 0}, {30, 200, 0}},  {{120, 0, 0}, {60, 180, 180}},     {{90, 50, 20}, {90, 30, 0}},
        {{-90, 50, 20}, {270, 70, 0}}, {{89.9f, 40, 0}, {89.9f, 40, 0}},
    };
    for (const auto& [written, read] : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(written).eulerAngles(), read, 0.01f));
    EXPECT_EQ(Quaternion().eulerAngles(), Vector3::zero);
}

TEST(Quaternion, LookingAndTurningReachEveryDirection) {
    // Straight up and down are parallel to the default up vector, and down is also opposite to the
    // start of the turn, so in neither case does a cross product give an axis.
    for (const Vector3 direction : {Vector3::up, Vector3::down, Vector3::back, Vector3(1, -2, 3).normalized()}) {
        EXPECT_TRUE(Near(Quaternion::LookRotation(direction) * Vector3::forward, direction));
        EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, direction) * Vector3::up, direction));
    }
    Quaternion rotation = Quaternion::LookRotation({1, -Mathf::Sqrt(2), 1});
    // A zero direction leaves the rotation as it was.
    rotation.SetLookRotation(Vector3::zero);
    EXPECT_TRUE(Near(rotation.eulerAngles(), {45, 45, 0}));
}

TEST(Quaternion, Interpolation) {
    const Quaternion from = Quaternion::Euler(0, 10, 0);
    const Quaternion to = Quaternion::Euler(0, 290, 0);
    EXPECT_EQ(Quaternion::Angle(to, to), 0);
    // A turn of 370 degrees has the negated quaternion of 10; both signs must count as one
    // rotation.
    EXPECT_EQ(Quaternion::Angle(from, Quaternion::Euler(0, 370, 0)), 0);
    EXPECT_NEAR(Quaternion::Angle(from, to), 80, 1e-3);
    // The short way from 10 to 290 is -80, and a quarter of that ends at -10, read as 350.
    EXPECT_NEAR(Quaternion::Slerp(from, to, 0.25f).eulerAngles().y, 350, 1e-3);
    EXPECT_NEAR(Quaternion::RotateTowards(from, to, 5).eulerAngles().y, 5, 1e-3);
    EXPECT_EQ(Quaternion::Angle(Quaternion::Slerp(from, to, 7), to), 0);
    for (const float t : {0.0f, 0.3f}) {
        // A default-made quaternion is no rotation to start from, so the target comes back even at
        // t = 0.
        EXPECT_EQ(Quaternion::Slerp({}, to, t), to);
        EXPECT_EQ(Quaternion::Lerp({}, to, t), to);
    }
}

TEST(Matrix4x4, ComposesAndDecomposes) {
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 pose = Matrix4x4::TRS({1, 2, 3}, rotation, {-2, 3, 4});
    // Scale, then rotation, then translation: forward becomes (0, 0, 4), then (4, 0, 0), then (5,
    // 2, 3).
    EXPECT_TRUE(Near(pose.MultiplyPoint3x4(Vector3::forward), {5, 2, 3}));
    EXPECT_EQ(pose, Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale({-2, 3, 4}));
    // Storage is by column, so row 1 of column 3 is at 3 * 4 + 1 = 13.
    EXPECT_EQ(pose.data()[13], 2);
    EXPECT_EQ(pose.Get(1, 3), 2);
    EXPECT_TRUE((pose * pose.inverse()).isIdentity());
    EXPECT_EQ(pose.rotation(), rotation);
    // A mirrored matrix does not tell which axis was flipped; the expected answer puts the minus
    // sign on x.
    EXPECT_TRUE(Near(pose.lossyScale(), {-2, 3, 4}));
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero);
    EXPECT_THROW(pose.GetRow(4), RangeError);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToTheUnitCube) {
    // The view looks along -z. At depth 10 a 90-degree field reaches 10 up and, at aspect 2, 20
    // sideways, so this point is the far corner.
    EXPECT_TRUE(Near(Matrix4x4::Perspective(90, 2, 1, 10).MultiplyPoint({20, 10, -10}), Vector3::one));
    EXPECT_TRUE(Near(Matrix4x4::Ortho(1, 5, 2, 4, 1, 10).MultiplyPoint({1, 2, -1}), -Vector3::one));
}

TEST(Shapes, Raycasts) {
    const Bounds box({0, 0, 5}, {2, 2, 2});
    float distance = 0;
    // The box spans z from 4 to 6, so the ray from 10 meets it after 4. It runs along the face x =
    // 1, which still counts as a hit.
    EXPECT_TRUE(box.IntersectRay({{1, 0, 10}, Vector3::back}, distance));
    EXPECT_EQ(distance, 4);
    EXPECT_FALSE(box.IntersectRay({{0, 0, 10}, Vector3::forward}, distance));
    EXPECT_FALSE(box.IntersectRay({{2, 0, 0}, Vector3::forward}, distance));
    // The ray leaves the box's x range at z = 1, before it reaches the z range at 4.
    EXPECT_FALSE(box.IntersectRay({{0, 0, 0}, {1, 0, 1}}, distance));

    const Plane ground(Vector3::up, Vector3(0, 1, 0));
    // The direction is normalised first, so the distance is 3 units and not a fraction of 9.
    EXPECT_TRUE(ground.Raycast({{0, 4, 0}, {0, -9, 0}}, distance));
    EXPECT_EQ(distance, 3);
    EXPECT_FALSE(ground.Raycast({{0, 4, 0}, Vector3::up}, distance));
    EXPECT_FALSE(ground.Raycast({{0, 4, 0}, Vector3::right}, distance));
}

TEST(Color, Conversions) {
    // Channels are clamped and rounded: 127.5 becomes 128, and NaN becomes 0.
    EXPECT_EQ(Color32(Color(2, 0.5f, -1, NAN)), Color32(255, 128, 0, 0));
    EXPECT_NEAR(Color::gray.linear().r, 0.21404, 1e-5);
    EXPECT_EQ(Color::gray.linear().gamma(), Color::gray);
    // Red, green and blue each lead once, as the hue formula depends on the largest channel; black
    // has no hue at all.
    for (const Color color :
         {Color(0.8f, 0.1f, 0.3f), Color(0.2f, 0.7f, 0.3f), Color(0.2f, 0.1f, 0.9f), Color::black}) {
        float hue, saturation, value;
        Color::RGBToHSV(color, hue, saturation, value);
        EXPECT_EQ(Color::HSVToRGB(hue, saturation, value), color);
    }
    Color parsed;
    EXPECT_TRUE(Color::TryParseHtml("#f08", parsed));
    // Short notation doubles each digit, so 8 becomes 0x88.
    EXPECT_EQ(Color32(parsed), Color32(255, 0, 0x88));
    for (const char* bad : {"#", "#12345", "#12345g", "ff0000"})
        EXPECT_FALSE(Color::TryParseHtml(bad, parsed)) << bad;
}
