/*
 * Checks that JSON and BSON survive a round trip and that damaged input ends in an Error. Text
 * goes through JToken::Parse or JObject::Parse, and BSON is made from parsed JSON, so the binary
 * tests rely on the parser. Where several checks could refuse the same input, the test matches
 * part of the message to prove which one did. Key order is part of the result throughout.
 */
#include "core/json/JToken.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/TestSupport.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Json, KeepsKeyOrderKindsAndIntegers) {
    const std::string text = R"({"z":1,"a":[true,null,-9223372036854775808,1.5,"\u00e9\ud83d\ude00"],"m":{},"e":[]})";
    const Ref<JObject> object = JObject::Parse(text);
    EXPECT_EQ(object->ToJson(), R"({"z":1,"a":[true,null,-9223372036854775808,1.5,"é😀"],"m":{},"e":[]})");
    EXPECT_EQ(object->Keys()[0], "z");
    EXPECT_EQ(object->GetArray("a")->Get(2).ToLong(), INT64_MIN);
    EXPECT_EQ(object->GetArray("a")->Get(4).ToText(), "é😀");
    EXPECT_TRUE(object->DeepEquals(*object->DeepClone()));

    // Setting a removed key adds it anew at the end instead of restoring its first place.
    object->Remove("z");
    object->Set("z", 2);
    const List<std::string> keys = object->Keys();
    EXPECT_EQ(keys[keys.Count() - 1], "z");
}

TEST(Json, RefusesDamagedAndTooDeepText) {
    // The brackets balance, so only the nesting depth can be the reason to refuse this text.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    for (const std::string text : {"{\"a\":}", "[1,]", "\"\\ud800\"", "{\"a\":1} x", "", deep.c_str(), "[1e999999]"})
        EXPECT_THROW(JToken::Parse(text), Error) << text.substr(0, 20);
}

TEST(Json, RefusesInvalidUtf8AtItsPlace) {
    // In turn: a byte that UTF-8 never uses, a lead byte without its continuation, an encoded
    // surrogate, and an overlong form of "/".
    for (const std::string text : {"[\"ab\xff\"]", "{\"\xc3\":1}", "[\"\xed\xa0\x80\"]", "\"\xc0\xaf\""})
        EXPECT_THAT([&] { JToken::Parse(text); }, ThrowsMessage<Error>(HasSubstr("Invalid encoding"))) << text;
    EXPECT_THAT([&] { JToken::Parse("[1,\n \"a\xff\"]"); }, ThrowsMessage<Error>(HasSubstr("line 2, column")));
}

TEST(Json, ANumberTooSmallForADoubleReadsAsZero) {
    // Some exponents here do not fit an integer type, so the parser must still tell too small from
    // too big. Too small gives zero, too big is an error.
    for (const char* text : {"123e-10000000", "123.456e-789", "0.0001e-99999999999999999999999", "-1e-400"}) {
        const Ref<JToken> token = JToken::Parse(text);
        EXPECT_EQ(static_cast<const JValue&>(*token).value().ToDouble(), 0.0) << text;
    }
    // -0.0 compares equal to 0.0, so the kept sign needs a check of its own.
    EXPECT_TRUE(std::signbit(static_cast<const JValue&>(*JToken::Parse("-1e-400")).value().ToDouble()));
    for (const char* text : {"1e400", "123e10000000", "0.001e99999999999999999999999"})
        EXPECT_THAT([&] { JToken::Parse(text); }, ThrowsMessage<Error>(HasSubstr("too big"))) << text;
}

TEST(Bson, RoundTripsWithTheSameBytes) {
    // "count" fits 32 bits and "big" needs 64; the byte comparison below also notices a number
    // that came back with another width.
    const Ref<JObject> object = JObject::Parse(R"({"name":"oar","count":3,"big":9223372036854775807,"ratio":0.5,
        "flag":false,"none":null,"list":[1,"two",{"three":3}],"inner":{"x":1}})");
    const Bytes bson = object->ToBson();
    const Ref<JObject> back = JObject::FromBson(bson);
    EXPECT_TRUE(back->DeepEquals(*object));
    EXPECT_EQ(back->ToBson(), bson);
    EXPECT_EQ(back->Keys()[0], "name");
}

TEST(Bson, EveryLengthIsCheckedAgainstWhatIsLeft) {
    const Bytes good = JObject::Parse(R"({"text":"abc","inner":{"list":[1,2]}})")->ToBson();
    // Every truncation, and every single byte set to 0xff, is refused or read, never read past the end.
    for (size_t length = 0; length < good.size(); ++length) {
        const Bytes cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_THROW(JObject::FromBson(cut), Error) << length;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        Bytes damaged = good;
        damaged[at] = 0xff;
        // Either outcome is accepted, because a changed byte inside a value can still leave a
        // well-formed document.
        try {
            JObject::FromBson(damaged);
        } catch (const Error&) {
        }
    }
    // Documents nested one level deeper than a tree may be, each {"a": inner}.
    Bytes deep = {5, 0, 0, 0, 0};
    for (int level = 0; level < JToken::MaxDepth; ++level) {
        // The inner document plus 4 length bytes, 3 bytes for type, one-letter key and its
        // terminator, and 1 closing zero. The first level gives 5 + 4 + 3 + 1 = 13.
        const uint32_t size = static_cast<uint32_t>(deep.size()) + 4 + 3 + 1;
        // The length is little-endian. Its top byte is fixed at 0, which holds while the document
        // stays below 16 MiB. The 3 is the BSON type of an embedded document.
        Bytes outer = {static_cast<uint8_t>(size),
                       static_cast<uint8_t>(size >> 8),
                       static_cast<uint8_t>(size >> 16),
                       0,
                       3,
                       'a',
                       0};
        outer.insert(outer.end(), deep.begin(), deep.end());
        outer.push_back(0);
        deep = std::move(outer);
    }
    // Every length is correct, so the message must come from the depth check.
    EXPECT_THAT([&] { JObject::FromBson(deep); }, ThrowsMessage<Error>(HasSubstr("deeper")));
}

TEST(Bson, RefusesTrailingBytesAndTextThatIsNotUtf8) {
    Bytes trailing = JObject::Parse(R"({"a":1})")->ToBson();
    // The length in the header still counts the document without this byte.
    trailing.push_back(0);
    EXPECT_THAT([&] { JObject::FromBson(trailing); }, ThrowsMessage<Error>(HasSubstr("shorter than the data")));

    const Bytes good = JObject::Parse(R"({"key":"text"})")->ToBson();
    // Overwrites the first byte of the first place where `part` occurs; `part` must occur in the
    // document. The lengths stay right, so only the UTF-8 check can object.
    const auto damaged = [&](std::string_view part) {
        Bytes bytes = good;
        const auto at = std::search(bytes.begin(), bytes.end(), part.begin(), part.end());
        *at = 0xff;
        return bytes;
    };
    EXPECT_THAT([&] { JObject::FromBson(damaged("text")); }, ThrowsMessage<Error>(HasSubstr("a string is not UTF-8")));
    EXPECT_THAT([&] { JObject::FromBson(damaged("key")); }, ThrowsMessage<Error>(HasSubstr("a key is not UTF-8")));
}

} // namespace
