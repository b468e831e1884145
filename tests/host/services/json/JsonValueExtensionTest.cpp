#include "host/services/json/JsonValueExtension.h"

#include "support/TestSupport.h"

namespace {

using J = JsonValueExtension;
using EditableMap::Node2;

Ref<JToken> Parse(std::string_view text) {
    return JToken::Parse(text);
}

TEST(JsonValueExtension, WritesValuesAsComponentArrays) {
    EXPECT_EQ(J::ToCompatString(*J::ToJson(Vector3(1, 2.5f, -3))), "[1.0,2.5,-3.0]");
    EXPECT_EQ(J::ToCompatString(*J::ToJson(Vector2(0.1f, 0))), "[0.1,0.0]") << "floats keep their own digits";
    EXPECT_EQ(J::ToCompatString(*J::ToJson(Color(1, 0.5f, 0, 1))), "[1.0,0.5,0.0,1.0]");
    EXPECT_EQ(J::ToCompatString(*J::ToJson(Node2(3, -2))), "[3,-2]");
    EXPECT_EQ(J::ToCompatString(*J::ToJson(Vector3Int(1, 2, 3))), "[1,2,3]");
    EXPECT_EQ(J::ToCompatString(*J::ToJson(Array<Vector2>{{1, 2}, {3, 4}})), "[[1.0,2.0],[3.0,4.0]]");
    EXPECT_EQ(J::ToCompatString(*J::ToJson(Array<int>{1, 2})), "[1,2]");
    EXPECT_EQ(J::ToCompatString(*J::ToJson(Ref<AnimationCurve>())), "[]");
    EXPECT_EQ(J::ToCompatString(*Parse("{ \"a\" : [ 1 ,\n 2 ] }")), R"({"a":[1,2]})");
}

TEST(JsonValueExtension, VectorReadersNeedAnArray) {
    EXPECT_EQ(J::AsVector3(Parse(R"({"x":1})")), Vector3::zero);
    EXPECT_EQ(J::AsVector3(nullptr, Vector3::one), Vector3::one);
    EXPECT_THROW(J::AsVector3(Parse("[1, 2]")), Error);
    EXPECT_EQ(J::AsVector4(Parse("[1, 2, 3, 4, 5]")), Vector4(1, 2, 3, 4));
    EXPECT_EQ(J::AsColor(nullptr), Color::white);
    EXPECT_EQ(J::AsColor(Parse("[0, 0.5, 1, 0]")), Color(0, 0.5f, 1, 0));
    EXPECT_EQ(J::AsNode2(Parse("[4, -5]")), Node2(4, -5));
    EXPECT_EQ(J::AsNode2(Parse("7"), Node2::one), Node2::one);
    EXPECT_EQ(J::AsVector2Int(Parse("[1.5, 2.5]")), Vector2Int(2, 2)) << "halves go to the even integer";
}

TEST(JsonValueExtension, ScalarReadersDefaultOnlyWhenAbsent) {
    EXPECT_EQ(J::AsInt(nullptr, 7), 7);
    EXPECT_EQ(J::AsInt(Parse(R"("12")"), 7), 12);
    EXPECT_THROW(J::AsInt(Parse("null"), 7), Error);
    EXPECT_THROW(J::AsInt(Parse(R"("twelve")"), 7), Error);
    EXPECT_EQ(J::AsString(Parse("null"), "d"), std::nullopt);
    EXPECT_EQ(J::AsString(Parse("12"), "d"), "12");
    EXPECT_EQ(J::AsBoolean(Parse("true")), true);
    EXPECT_EQ(J::AsByte(nullptr, 9), 9);
    EXPECT_THROW(J::AsByte(Parse("300")), Error);
    EXPECT_EQ(J::AsDouble(Parse("0.1")), 0.1);
}

TEST(JsonValueExtension, ArrayReadersMapEachElement) {
    const Array<std::optional<std::string>> fallback{"fallback"};
    EXPECT_EQ(J::AsStringArray(Parse(R"("a")"), fallback), fallback);
    const auto empty = J::AsStringArray(Parse("[]"), fallback);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.Count(), 0);
    const auto texts = J::AsStringArray(Parse(R"(["a", 1, null])"), nullptr, "d");
    EXPECT_EQ(texts.items(), (std::vector<std::optional<std::string>>{"a", "1", std::nullopt}));
    EXPECT_EQ(J::AsIntArray(Parse("[1, 2]")).items(), (std::vector<int>{1, 2}));
    EXPECT_EQ(J::AsBoolArray(Parse("[true, false]")).items(), (std::vector<bool>{true, false}));
    EXPECT_EQ(J::AsVector4Array(Parse("[[1,2,3,4]]")).items(), (std::vector<Vector4>{{1, 2, 3, 4}}));
    EXPECT_FALSE(J::AsIntArray(nullptr));
}

TEST(JsonValueExtension, CurvesRoundTripTheirKeys) {
    const Ref<AnimationCurve> fallback = AnimationCurve::Constant(0, 1, 3);
    const Ref<AnimationCurve> read = J::AsAnimationCurve(Parse(R"([5, {"time":1}])"), fallback);
    ASSERT_EQ(read->keys().size(), 1U);
    const Keyframe& key = read->keys()[0];
    EXPECT_EQ(std::tie(key.time, key.value, key.inTangent, key.outTangent, key.inWeight, key.outWeight),
              std::make_tuple(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(key.weightedMode, WeightedMode::None);
    EXPECT_EQ(J::AsAnimationCurve(Parse("[]"), fallback), fallback);
    EXPECT_EQ(J::AsAnimationCurve(Parse("{}"), fallback), fallback);

    const auto curve = New<AnimationCurve>();
    Keyframe weighted(0, 1, 2, 3, 0.25f, 0.75f);
    weighted.weightedMode = WeightedMode::Both;
    curve->AddKey(weighted);
    curve->AddKey(Keyframe(2, 5));
    curve->set_postWrapMode(WrapMode::Loop);
    const Ref<JArray> json = J::ToJson(curve);
    EXPECT_EQ(J::ToCompatString(json->Get(0)), R"({"time":0.0,"value":1.0,"inTangent":2.0,"outTangent":3.0,)"
                                               R"("inWeight":0.25,"outWeight":0.75,"weightedMode":3})");
    const Ref<AnimationCurve> back = J::AsAnimationCurve(json, fallback);
    EXPECT_EQ(back->keys(), curve->keys());
    EXPECT_NE(back->postWrapMode(), WrapMode::Loop) << "wrap modes are not written";
    EXPECT_EQ(J::AsAnimationCurve(J::ToJson(New<AnimationCurve>()), fallback), fallback);
}

TEST(JsonValueExtension, ObjectsAndBson) {
    const Ref<JObject> object = JObject::Parse(R"({"b":1,"a":{"c":[true]}})");
    EXPECT_TRUE(J::ContainsKey(*object, "a"));
    EXPECT_FALSE(J::ContainsKey(*object, "A"));
    EXPECT_EQ(J::GetKeys(*object).items(), (std::vector<std::string>{"b", "a"}));

    const Ref<JToken> loaded = J::LoadFromData(object->ToBson());
    EXPECT_TRUE(loaded->DeepEquals(*object));
    EXPECT_THROW(J::LoadFromData(Bytes{1, 2, 3}), Error);
}

} // namespace
