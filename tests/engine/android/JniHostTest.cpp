/*
 * Drives Java objects from C++ through AndroidJavaObject against a running virtual machine and a
 * Java class made for probing. A class handle serves static calls and fields, and an object from
 * Create serves instance ones. Arguments travel as Variants, and the caller names only the result
 * type, from which the member is looked up. Failed lookups and Java exceptions both arrive as
 * JavaException.
 */
#include "engine/android/AndroidJavaObject.h"
#include "support/Jvm.h"
#include "support/TestSupport.h"

namespace {

using enum JavaType;

// The virtual machine is shared by all the tests here, so a test that changes static state has to
// put it back.
class JniHost : public testing::Test {
protected:
    void SetUp() override { test::StartJvm(); }

    // Looks the class up anew on each call and gives a handle for the class, not an instance.
    static Ref<AndroidJavaObject> Probe() { return AndroidJavaObject::FindClass("org.morvane.probe.Probe"); }
};

TEST_F(JniHost, FindsClassesByEitherNameAndMissesUnknownOnes) {
    ASSERT_TRUE(Probe());
    EXPECT_EQ(Probe()->className(), "org/morvane/probe/Probe");
    EXPECT_TRUE(Probe()->isClass());
    EXPECT_TRUE(AndroidJavaObject::FindClass("org/morvane/probe/Probe"));
    EXPECT_FALSE(AndroidJavaObject::FindClass("org.morvane.probe.Missing"));
    // FindClass answers an unknown name with null, but Create has nothing to construct from and
    // throws.
    EXPECT_THROW(AndroidJavaObject::Create("org.morvane.probe.Missing"), NullError);
}

TEST_F(JniHost, ChoosesOverloadsByTheArguments) {
    const Ref<AndroidJavaObject> probe = Probe();
    const Ref<AndroidJavaObject> instance = AndroidJavaObject::Create("org.morvane.probe.Probe");
    // 1 << 40 does not fit 32 bits, so it must select the long overload, while 3 selects the int
    // one.
    const struct {
        Variant argument;
        const char* chosen;
    } cases[] = {
        {Variant(3), "int"},          {Variant::FromInteger(int64_t{1} << 40), "long"},
        {Variant(2.5), "double"},     {Variant("x"), "String"},
        {Variant(instance), "Probe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(probe->CallStatic("pick", String, {c.argument}).ToText(), c.chosen) << c.chosen;
    EXPECT_EQ(probe->CallStatic("twice", Long, {Variant(21)}).ToInteger(), 42);
    EXPECT_FLOAT_EQ(static_cast<float>(probe->CallStatic("half", Float, {Variant(3)}).ToDouble()), 1.5f);
    EXPECT_TRUE(probe->CallStatic("isNull", Bool, {Variant()}).ToBool());
    // No overload accepts a boolean. In the next line the argument fits, but the overload returns
    // a String, and the result type is part of the lookup.
    EXPECT_THROW(probe->CallStatic("pick", String, {Variant(true)}), JavaException);
    EXPECT_THROW(probe->CallStatic("pick", Int, {Variant(3)}), JavaException);
    EXPECT_THROW(probe->CallStatic("absent", Void, {}), JavaException);
}

TEST_F(JniHost, CallsInstancesAndKeepsTheirState) {
    const Ref<AndroidJavaObject> named = AndroidJavaObject::Create("org.morvane.probe.Probe", {Variant("crate")});
    EXPECT_FALSE(named->isClass());
    EXPECT_EQ(named->Call("add", Int, {Variant(2)}).ToInteger(), 2);
    // The sum 5 shows that both calls reached the same Java object; a new one would answer 3.
    EXPECT_EQ(named->Call("add", Int, {Variant(3)}).ToInteger(), 5);
    EXPECT_EQ(named->Call("describe", String).ToText(), "crate:5");
    const Variant copy = named->Call("copy", Object);
    // A returned Java object comes wrapped in a Variant, and its handle knows the class. A Java
    // null becomes nil instead.
    const auto* copied = dynamic_cast<AndroidJavaObject*>(copy.object());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->className(), "org/morvane/probe/Probe");
    EXPECT_TRUE(named->Call("nothing", Object).IsNil());
    // An instance call on a class handle is an argument mistake, whereas a static call to an
    // instance method is a lookup that fails in Java.
    EXPECT_THROW(Probe()->Call("describe", String), ArgumentError);
    EXPECT_THROW(named->CallStatic("describe", String), JavaException);
}

TEST_F(JniHost, ReadsAndWritesFields) {
    const Ref<AndroidJavaObject> probe = Probe();
    EXPECT_EQ(probe->GetStatic("greeting", String).ToText(), "hello");
    probe->SetStatic("greeting", String, Variant("bye"));
    EXPECT_EQ(probe->GetStatic("greeting", String).ToText(), "bye");
    // The machine lives as long as the process: later tests find the class as it started.
    probe->SetStatic("greeting", String, Variant("hello"));
    EXPECT_EQ(probe->GetStatic("LIMIT", Int).ToInteger(), 7);

    const Ref<AndroidJavaObject> instance = AndroidJavaObject::Create("org.morvane.probe.Probe");
    instance->Set("count", Int, Variant(9));
    EXPECT_EQ(instance->Get("count", Int).ToInteger(), 9);
    EXPECT_EQ(instance->Get("name", String).ToText(), "unnamed");

    // "count" exists only as an instance field, so the static lookup misses it. Below, asking for
    // it as a String fails because the type is part of the lookup.
    EXPECT_THROW(probe->GetStatic("count", Int), JavaException);
    EXPECT_THROW(instance->Get("count", String), JavaException);
    EXPECT_THROW(instance->Get("absent", Int), JavaException);
}

TEST_F(JniHost, KeepsTextOutsideTheBasicPlane) {
    // JNI's own string encoding writes characters beyond U+FFFF as two surrogates of three bytes
    // each, so ordinary four-byte UTF-8 has to be converted both ways.
    const std::string text = "caf\xC3\xA9 \xF0\x9D\x84\x9E \xF0\x9F\x98\x80 \xE4\xB8\xAD";
    EXPECT_EQ(Probe()->CallStatic("echo", String, {Variant(text)}).ToText(), text);
    // Nine characters, two of them a surrogate pair each.
    EXPECT_EQ(Probe()->CallStatic("units", Int, {Variant(text)}).ToInteger(), 12);
}

TEST_F(JniHost, TurnsJavaExceptionsIntoErrors) {
    try {
        // JNI allows very few calls while a Java exception is pending, so it has to be cleared as
        // it becomes a C++ error; the last call of this test depends on that.
        Probe()->CallStatic("fail", Void, {Variant("boom")});
        // FAIL records the failure and returns from the test; it does not throw into the handler
        // below.
        FAIL() << "no error";
    } catch (const JavaException& error) {
        EXPECT_STREQ(error.what(), "java.lang.IllegalStateException: boom");
    }
    // The virtual machine is usable afterwards.
    EXPECT_EQ(Probe()->CallStatic("echo", String, {Variant("ok")}).ToText(), "ok");
}

} // namespace
