/*
 * Drives Java objects through JNI for the engine's handles. `UseJni` stores the virtual machine,
 * loads the reflection tables and installs `Jni` as the host, and `StartJvm` ends in that same
 * step. From there `Jni::FindClass` gives class handles backed by `JniPeer`, whose operations take
 * the thread's `JNIEnv`, open a `LocalFrame`, find the member by reflection and then use it
 * through plain JNI. Object results become new handles with peers of their own. `g_vm` and
 * `g_reflection` are shared by this whole path, so `UseJni` has to come first.
 */
#include <dlfcn.h>
#include <jni.h>

#include <climits>
#include <cmath>

#include "core/Log.h"
#include "core/Text.h"
#include "engine/android/JavaHost.h"

// Members are found through reflection, so that overloads are chosen from the arguments as Java chooses them, and
// a member that does not exist is a Java error rather than a crash.

namespace {

// Set by `UseJni`. `Env` reads it without a test, so nothing that needs an environment may run
// before that.
JavaVM* g_vm = nullptr;

// A `JNIEnv` belongs to one thread, so it is asked for anew in each operation instead of being
// stored. A thread the virtual machine does not know yet is attached on its first use; later calls
// on it succeed at `GetEnv`.
JNIEnv& Env() {
    JNIEnv* env = nullptr;
    if (g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED)
        g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    // Still null when attaching failed or when the machine does not support the requested JNI
    // version.
    if (!env)
        throw StateError("the Java virtual machine cannot be reached from this thread");
    return *env;
}

/// Local references made inside one operation are released when it ends.
class LocalFrame {
public:
    // 32 is the room asked for in local references. Loops that may meet more members than that
    // delete their references as they go.
    explicit LocalFrame(JNIEnv& env) : m_env(env) { m_env.PushLocalFrame(32); }
    // Passing null means that no reference is carried out of the frame. Whatever must outlive the
    // operation needs a global reference before this runs, as `JniPeer` takes one.
    ~LocalFrame() { m_env.PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv& m_env;
};

// Reads UTF-16 units and converts those, because JNI's own UTF functions use a modified UTF-8 that
// splits a character outside the basic plane into two surrogates. A null string gives an empty
// text, so callers cannot tell the two apart.
std::string ToUtf8(JNIEnv& env, jstring text) {
    if (!text)
        return {};
    const jsize length = env.GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // The region is copied into `units`, so there is no pinned buffer to release. The length
    // counts UTF-16 units, not characters: one emoji outside the basic plane counts as 2.
    env.GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return text::FromUtf16(units);
}

// The result is a local reference, which lives until the enclosing frame ends. The length is
// passed on, so a zero character within the text does not cut it short.
jstring ToJava(JNIEnv& env, std::string_view text) {
    const std::u16string units = text::ToUtf16(text);
    return env.NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

/// The classes and methods of reflection, looked up once.
struct Reflection {
    // The classes are global references, since local ones would die with the frame or native call
    // that made them. They also keep the classes loaded, and a method ID is valid only while its
    // class is.
    jclass objectClass, stringClass, classClass, methodClass, constructorClass, fieldClass;
    jmethodID getName, getMethods, getConstructors, getField;
    jmethodID methodName, methodParameters, methodReturn, methodModifiers;
    jmethodID constructorParameters;
    jmethodID fieldType, fieldModifiers;
    jmethodID toString, getClass;
    /// Indexed by the code of `Primitive`.
    jclass primitives[9];
};

// Null until `LoadReflection` has returned; `Check` tests for this, the other functions rely on it
// being set.
Reflection* g_reflection = nullptr;

// The order is that of `boxes` in `LoadReflection`: 0 to 8 index `Reflection::primitives`.
// `kReference` is 9, one past the end of that array, so it must not be used as an index.
enum Primitive { kBoolean, kByte, kChar, kShort, kInt, kLong, kFloat, kDouble, kVoid, kReference };

// The local reference stays the caller's to delete.
jclass Global(JNIEnv& env, jclass local) {
    return static_cast<jclass>(env.NewGlobalRef(local));
}

/// A Java exception that is pending becomes a `JavaException`.
void Check(JNIEnv& env) {
    // Has to follow a JNI call that can throw before the next ordinary JNI call, because most of
    // JNI may not be used while an exception is pending.
    if (!env.ExceptionCheck())
        return;
    jthrowable thrown = env.ExceptionOccurred();
    // Cleared before `toString` is called on it, since calling Java with an exception pending is
    // not allowed.
    env.ExceptionClear();
    std::string text = "java exception";
    // While the tables are still loading there is no method ID for `toString`, and the general
    // text is used.
    if (g_reflection) {
        auto described = static_cast<jstring>(env.CallObjectMethod(thrown, g_reflection->toString));
        // `toString` can be overridden and may throw itself. That second exception is dropped and
        // the general text stands for the first.
        if (env.ExceptionCheck())
            env.ExceptionClear();
        else
            text = ToUtf8(env, described);
        env.DeleteLocalRef(described);
    }
    env.DeleteLocalRef(thrown);
    throw JavaException(text);
}

// Runs while `g_reflection` is still null. The local references are deleted by hand, because
// `UseJni` opens no `LocalFrame` around this call.
Reflection* LoadReflection(JNIEnv& env) {
    auto* r = new Reflection{};
    const auto find = [&](const char* name) {
        // Works for these names on whichever thread calls, since they are classes of the Java core
        // library.
        jclass local = env.FindClass(name);
        Check(env);
        jclass global = Global(env, local);
        env.DeleteLocalRef(local);
        return global;
    };
    const auto method = [&](jclass owner, const char* name, const char* signature) {
        jmethodID id = env.GetMethodID(owner, name, signature);
        Check(env);
        return id;
    };
    r->objectClass = find("java/lang/Object");
    r->stringClass = find("java/lang/String");
    r->classClass = find("java/lang/Class");
    r->methodClass = find("java/lang/reflect/Method");
    r->constructorClass = find("java/lang/reflect/Constructor");
    r->fieldClass = find("java/lang/reflect/Field");
    r->getName = method(r->classClass, "getName", "()Ljava/lang/String;");
    r->getMethods = method(r->classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    r->getConstructors = method(r->classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    r->getField = method(r->classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    r->methodName = method(r->methodClass, "getName", "()Ljava/lang/String;");
    r->methodParameters = method(r->methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    r->methodReturn = method(r->methodClass, "getReturnType", "()Ljava/lang/Class;");
    r->methodModifiers = method(r->methodClass, "getModifiers", "()I");
    r->constructorParameters = method(r->constructorClass, "getParameterTypes", "()[Ljava/lang/Class;");
    r->fieldType = method(r->fieldClass, "getType", "()Ljava/lang/Class;");
    r->fieldModifiers = method(r->fieldClass, "getModifiers", "()I");
    r->toString = method(r->objectClass, "toString", "()Ljava/lang/String;");
    r->getClass = method(r->objectClass, "getClass", "()Ljava/lang/Class;");
    // Must keep the order of `Primitive`: "java/lang/Integer" stands at index 4, which is `kInt`.
    const char* boxes[] = {"java/lang/Boolean", "java/lang/Byte",    "java/lang/Character",
                           "java/lang/Short",   "java/lang/Integer", "java/lang/Long",
                           "java/lang/Float",   "java/lang/Double",  "java/lang/Void"};
    for (int i = 0; i < 9; ++i) {
        jclass box = env.FindClass(boxes[i]);
        Check(env);
        // `FindClass` cannot look up a primitive type, so its class object is read from the box:
        // `Integer.TYPE` is the same object as `int.class`.
        jfieldID type = env.GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
        Check(env);
        jobject primitive = env.GetStaticObjectField(box, type);
        r->primitives[i] = Global(env, static_cast<jclass>(primitive));
        env.DeleteLocalRef(primitive);
        env.DeleteLocalRef(box);
    }
    return r;
}

// Two references to one class may differ as pointers, hence `IsSameObject`. The class `int` gives
// `kInt`, while its box `java.lang.Integer` equals no entry and counts as `kReference`.
Primitive PrimitiveOf(JNIEnv& env, jclass type) {
    for (int i = 0; i < 9; ++i) {
        if (env.IsSameObject(type, g_reflection->primitives[i]))
            return static_cast<Primitive>(i);
    }
    return kReference;
}

// Java's `getName` puts dots between packages: "java.lang.String" comes out as "java/lang/String",
// the form in which `FindClass` takes names.
std::string ClassName(JNIEnv& env, jclass type) {
    auto name = static_cast<jstring>(env.CallObjectMethod(type, g_reflection->getName));
    Check(env);
    return java::SlashedName(ToUtf8(env, name));
}

// The bit of `java.lang.reflect.Modifier.STATIC`. A public static member has the modifiers 0x0001
// | 0x0008 = 9, and 9 & 8 is not zero.
constexpr int kStaticModifier = 0x0008;

Ref<AndroidJavaObject> Wrap(JNIEnv& env, jobject object, bool isClass);

/// How well an argument fits a parameter: 0 exactly, more for a widening, -1 not at all.
int Fit(JNIEnv& env, jclass parameter, const Variant& value) {
    // `Choose` adds these costs over the arguments, so their order sets the preference between
    // overloads. The integer 5 costs 0 for `int`, 1 for `long`, 2 for `float` or `double` and 3
    // for `short` or `byte`.
    const Primitive primitive = PrimitiveOf(env, parameter);
    switch (value.kind()) {
    case Variant::Kind::Nil:
        // Nil becomes a Java null, which a primitive cannot hold.
        return primitive == kReference ? 0 : -1;
    case Variant::Kind::Bool:
        return primitive == kBoolean ? 0 : -1;
    case Variant::Kind::Integer: {
        const int64_t number = value.ToInteger();
        // Decides whether `int` is possible at all: 3000000000 is above 2147483647, so `int` gives
        // -1 and `long` wins with 1.
        const bool fitsInt = number >= INT32_MIN && number <= INT32_MAX;
        if (primitive == kInt)
            return fitsInt ? 0 : -1;
        if (primitive == kLong)
            return 1;
        if (primitive == kFloat || primitive == kDouble)
            return 2;
        // Narrowing depends on the value: 300 can go to a `short` but not to a `byte`, while 100
        // fits both at the same cost.
        if ((primitive == kShort && number >= INT16_MIN && number <= INT16_MAX) ||
            (primitive == kByte && number >= INT8_MIN && number <= INT8_MAX))
            return 3;
        return -1;
    }
    case Variant::Kind::Float:
        // A float prefers `float` and a double prefers `double`, with the other at cost 1.
        // `Convert` casts a double down when `float` is what was chosen.
        return primitive == kFloat ? 0 : primitive == kDouble ? 1 : -1;
    case Variant::Kind::Double:
        return primitive == kDouble ? 0 : primitive == kFloat ? 1 : -1;
    case Variant::Kind::String:
    case Variant::Kind::Bytes:
        // Asks whether a `String` can be assigned to the parameter, so `CharSequence` and `Object`
        // parameters take text as well, at the same cost as `String`.
        return primitive == kReference && env.IsAssignableFrom(g_reflection->stringClass, parameter) ? 0 : -1;
    case Variant::Kind::Object: {
        if (primitive != kReference)
            return -1;
        const auto* handle = dynamic_cast<const AndroidJavaObject*>(value.object());
        if (!handle)
            return -1;
        // Says just that the value is a Java handle. Whether its class suits the parameter is
        // tested by `Choose`, which has the object at hand.
        return 0;
    }
    default:
        return -1;
    }
}

jobject ObjectOf(const AndroidJavaObject& handle);

// Expects a pair that `Fit` has accepted. The parameter's type decides which member of the union
// is filled, as JNI reads the one that the Java signature names.
jvalue Convert(JNIEnv& env, jclass parameter, const Variant& value) {
    jvalue result{};
    switch (PrimitiveOf(env, parameter)) {
    case kBoolean:
        result.z = value.ToBool() ? JNI_TRUE : JNI_FALSE;
        break;
    case kByte:
        result.b = static_cast<jbyte>(value.ToInteger(INT8_MIN, INT8_MAX));
        break;
    case kShort:
        result.s = static_cast<jshort>(value.ToInteger(INT16_MIN, INT16_MAX));
        break;
    case kChar:
        result.c = static_cast<jchar>(value.ToInteger(0, UINT16_MAX));
        break;
    case kInt:
        result.i = static_cast<jint>(value.ToInteger(INT32_MIN, INT32_MAX));
        break;
    case kLong:
        result.j = value.ToInteger();
        break;
    case kFloat:
        result.f = static_cast<float>(value.ToDouble());
        break;
    case kDouble:
        result.d = value.ToDouble();
        break;
    default:
        // Nil matches neither branch and leaves `result.l` null from the initialisation above. The
        // cast of the object relies on the `dynamic_cast` that `Fit` made.
        if (value.IsText())
            result.l = ToJava(env, value.ToText());
        else if (value.kind() == Variant::Kind::Object)
            result.l = ObjectOf(*static_cast<const AndroidJavaObject*>(value.object()));
        break;
    }
    return result;
}

/// Whether a member of type `type` gives or holds values of the requested kind.
bool Matches(JNIEnv& env, jclass type, JavaType wanted) {
    // Primitive kinds must agree exactly, with no widening: a method that returns `int` is not
    // found when `Long` is asked for. The typed JNI calls and field accessors depend on this.
    const Primitive primitive = PrimitiveOf(env, type);
    switch (wanted) {
    case JavaType::Void:
        return primitive == kVoid;
    case JavaType::Bool:
        return primitive == kBoolean;
    case JavaType::Int:
        return primitive == kInt;
    case JavaType::Long:
        return primitive == kLong;
    case JavaType::Float:
        return primitive == kFloat;
    case JavaType::Double:
        return primitive == kDouble;
    case JavaType::String:
        // The direction is the reverse of that in `Fit`: the member's own type must be `String`.
        // One declared as `Object` does not match, even if it holds a string.
        return primitive == kReference && env.IsAssignableFrom(type, g_reflection->stringClass);
    case JavaType::Object:
        // Takes every reference type, `String` and arrays included; a string asked for as `Object`
        // comes back as a handle, not as text.
        return primitive == kReference;
    default:
        return false;
    }
}

/// The best overload among `members` (methods or constructors) for the arguments; null when none fits.
struct Chosen {
    // Both are local references, valid until the caller's frame ends. `parameters` belongs to
    // `member` and saves asking for its types again.
    jobject member = nullptr;
    jobjectArray parameters = nullptr;
};

// Members are sieved by name, static modifier and result, then by argument count, and the cheapest
// total wins. For the integer 7 and the float 1.5, (int, double) costs 0 + 1 and (long, float)
// costs 1 + 0: a tie, which goes to the one listed first. For constructors, `name`, `isStatic` and
// `result` are not looked at.
Chosen Choose(JNIEnv& env, jobjectArray members, bool methods, const std::string& name, bool isStatic, JavaType result,
              std::span<const Variant> args) {
    Chosen best;
    int bestCost = INT_MAX;
    const jsize count = env.GetArrayLength(members);
    for (jsize i = 0; i < count; ++i) {
        jobject member = env.GetObjectArrayElement(members, i);
        if (methods) {
            auto memberName = static_cast<jstring>(env.CallObjectMethod(member, g_reflection->methodName));
            const bool named = ToUtf8(env, memberName) == name;
            env.DeleteLocalRef(memberName);
            const bool staticMember = (env.CallIntMethod(member, g_reflection->methodModifiers) & kStaticModifier) != 0;
            if (!named || staticMember != isStatic) {
                // A class can have far more methods than the frame has room for, so each rejected
                // member is released at once.
                env.DeleteLocalRef(member);
                continue;
            }
            auto returned = static_cast<jclass>(env.CallObjectMethod(member, g_reflection->methodReturn));
            const bool fits = Matches(env, returned, result);
            env.DeleteLocalRef(returned);
            if (!fits) {
                env.DeleteLocalRef(member);
                continue;
            }
        }
        auto parameters = static_cast<jobjectArray>(env.CallObjectMethod(
            member, methods ? g_reflection->methodParameters : g_reflection->constructorParameters));
        Check(env);
        // A cost of -1 marks the member as unfit and also stops the loop below. With no arguments,
        // a member without parameters fits at cost 0.
        int cost = env.GetArrayLength(parameters) == static_cast<jsize>(args.size()) ? 0 : -1;
        for (size_t a = 0; cost >= 0 && a < args.size(); ++a) {
            auto parameter = static_cast<jclass>(env.GetObjectArrayElement(parameters, static_cast<jsize>(a)));
            const int fit = Fit(env, parameter, args[a]);
            // `fit` is tested first: for an object it is 0 or more only if the value is an
            // `AndroidJavaObject`, which the cast needs. `ObjectOf` throws for a handle of another
            // host, which ends the whole search.
            if (fit >= 0 && args[a].kind() == Variant::Kind::Object &&
                !env.IsInstanceOf(ObjectOf(*static_cast<const AndroidJavaObject*>(args[a].object())), parameter))
                cost = -1;
            else
                cost = fit < 0 ? -1 : cost + fit;
            env.DeleteLocalRef(parameter);
        }
        // Strictly less, so the earlier of two equal members is kept.
        if (cost >= 0 && cost < bestCost) {
            bestCost = cost;
            best = {member, parameters};
        } else {
            env.DeleteLocalRef(parameters);
            env.DeleteLocalRef(member);
        }
    }
    return best;
}

// One value per parameter, in order. The references made here, the texts among them, stay alive
// until the caller's frame ends, which must be after the Java call.
std::vector<jvalue> ConvertAll(JNIEnv& env, jobjectArray parameters, std::span<const Variant> args) {
    std::vector<jvalue> values;
    for (size_t a = 0; a < args.size(); ++a) {
        auto parameter = static_cast<jclass>(env.GetObjectArrayElement(parameters, static_cast<jsize>(a)));
        values.push_back(Convert(env, parameter, args[a]));
    }
    return values;
}

// Java's null becomes an empty `Variant`, for text as for objects, so a null string differs from
// an empty one here.
Variant FromObject(JNIEnv& env, jobject object, JavaType type) {
    if (!object)
        return {};
    if (type == JavaType::String) {
        if (!env.IsInstanceOf(object, g_reflection->stringClass))
            throw JavaException("java.lang.ClassCastException: the result is no java.lang.String");
        return Variant(ToUtf8(env, static_cast<jstring>(object)));
    }
    return Variant(Wrap(env, object, false));
}

class JniPeer final : public java::Peer {
public:
    // Holds global references, so the peer outlives the frame it was made in and can be used from
    // other threads.
    JniPeer(JNIEnv& env, jobject object, jclass type)
        : m_object(env.NewGlobalRef(object)), m_class(Global(env, type)) {}

    // Fetches the environment of the thread it runs on, since the one that built the peer may
    // belong to another thread. It does so without `Env`, which can throw.
    ~JniPeer() override {
        if (!g_vm)
            return;
        JNIEnv* env = nullptr;
        if (g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env)
            return;
        env->DeleteGlobalRef(m_object);
        env->DeleteGlobalRef(m_class);
    }

    // Lends the peer's reference: it must not be deleted and is valid while the peer lives.
    jobject object() const { return m_object; }

    // `getConstructors` lists public constructors only, so a class without one ends in the error
    // below.
    Ref<AndroidJavaObject> New(std::span<const Variant> args) override {
        JNIEnv& env = Env();
        const LocalFrame frame(env);
        auto constructors = static_cast<jobjectArray>(env.CallObjectMethod(m_class, g_reflection->getConstructors));
        Check(env);
        const Chosen chosen = Choose(env, constructors, false, "<init>", false, JavaType::Void, args);
        if (!chosen.member)
            throw JavaException("java.lang.NoSuchMethodError: no constructor of " + ClassName(env, m_class) +
                                " takes these arguments");
        const std::vector<jvalue> values = ConvertAll(env, chosen.parameters, args);
        // Reflection serves to choose; the call itself goes through the ID, so arguments need no
        // boxing. A constructor's ID comes from this function too.
        jmethodID id = env.FromReflectedMethod(chosen.member);
        jobject made = env.NewObjectA(m_class, id, values.data());
        Check(env);
        // `Wrap` takes its global references before `frame` closes and releases `made`.
        return Wrap(env, made, false);
    }

    // `getMethods` gives the public methods, inherited ones included. For an instance, `m_class`
    // is the object's runtime class, so methods its declared type lacks are found as well.
    Variant Call(bool isStatic, const std::string& method, JavaType result, std::span<const Variant> args) override {
        JNIEnv& env = Env();
        const LocalFrame frame(env);
        auto methods = static_cast<jobjectArray>(env.CallObjectMethod(m_class, g_reflection->getMethods));
        Check(env);
        const Chosen chosen = Choose(env, methods, true, method, isStatic, result, args);
        if (!chosen.member)
            throw JavaException("java.lang.NoSuchMethodError: " + ClassName(env, m_class) + "." + method +
                                " with these arguments and result");
        const std::vector<jvalue> values = ConvertAll(env, chosen.parameters, args);
        jmethodID id = env.FromReflectedMethod(chosen.member);
        const jvalue* v = values.data();
        // Stays empty for `Void`. For the other kinds the value means nothing if Java threw, and
        // the `Check` at the end throws before it can be returned.
        Variant answer;
        switch (result) {
        case JavaType::Void:
            isStatic ? env.CallStaticVoidMethodA(m_class, id, v) : env.CallVoidMethodA(m_object, id, v);
            break;
        case JavaType::Bool:
            answer = Variant::FromBool(isStatic ? env.CallStaticBooleanMethodA(m_class, id, v)
                                                : env.CallBooleanMethodA(m_object, id, v));
            break;
        case JavaType::Int:
            answer = Variant::FromInteger(isStatic ? env.CallStaticIntMethodA(m_class, id, v)
                                                   : env.CallIntMethodA(m_object, id, v));
            break;
        case JavaType::Long:
            answer = Variant::FromInteger(isStatic ? env.CallStaticLongMethodA(m_class, id, v)
                                                   : env.CallLongMethodA(m_object, id, v));
            break;
        case JavaType::Float:
            answer = Variant::FromFloat(isStatic ? env.CallStaticFloatMethodA(m_class, id, v)
                                                 : env.CallFloatMethodA(m_object, id, v));
            break;
        case JavaType::Double:
            answer = Variant::FromDouble(isStatic ? env.CallStaticDoubleMethodA(m_class, id, v)
                                                  : env.CallDoubleMethodA(m_object, id, v));
            break;
        default: {
            jobject returned =
                isStatic ? env.CallStaticObjectMethodA(m_class, id, v) : env.CallObjectMethodA(m_object, id, v);
            // Comes before `FromObject`, which makes further JNI calls and would take the null of
            // a failed call for a real result.
            Check(env);
            return FromObject(env, returned, result);
        }
        }
        Check(env);
        return answer;
    }

    Variant Get(bool isStatic, const std::string& field, JavaType type) override {
        JNIEnv& env = Env();
        const LocalFrame frame(env);
        // Tests existence, static modifier and type in one go, because JNI itself does not check
        // that an ID suits the accessor it is used with.
        jfieldID id = FindField(env, isStatic, field, type);
        switch (type) {
        case JavaType::Bool:
            return Variant::FromBool(isStatic ? env.GetStaticBooleanField(m_class, id)
                                              : env.GetBooleanField(m_object, id));
        case JavaType::Int:
            return Variant::FromInteger(isStatic ? env.GetStaticIntField(m_class, id) : env.GetIntField(m_object, id));
        case JavaType::Long:
            return Variant::FromInteger(isStatic ? env.GetStaticLongField(m_class, id)
                                                 : env.GetLongField(m_object, id));
        case JavaType::Float:
            return Variant::FromFloat(isStatic ? env.GetStaticFloatField(m_class, id)
                                               : env.GetFloatField(m_object, id));
        case JavaType::Double:
            return Variant::FromDouble(isStatic ? env.GetStaticDoubleField(m_class, id)
                                                : env.GetDoubleField(m_object, id));
        default:
            return FromObject(env, isStatic ? env.GetStaticObjectField(m_class, id) : env.GetObjectField(m_object, id),
                              type);
        }
    }

    void Set(bool isStatic, const std::string& field, JavaType type, const Variant& value) override {
        JNIEnv& env = Env();
        const LocalFrame frame(env);
        // Done before the value is converted, so an unknown field is reported ahead of an
        // unsuitable value.
        jfieldID id = FindField(env, isStatic, field, type);
        switch (type) {
        case JavaType::Bool: {
            const jboolean v = value.ToBool() ? JNI_TRUE : JNI_FALSE;
            isStatic ? env.SetStaticBooleanField(m_class, id, v) : env.SetBooleanField(m_object, id, v);
            break;
        }
        case JavaType::Int: {
            const auto v = static_cast<jint>(value.ToInteger(INT32_MIN, INT32_MAX));
            isStatic ? env.SetStaticIntField(m_class, id, v) : env.SetIntField(m_object, id, v);
            break;
        }
        case JavaType::Long: {
            const jlong v = value.ToInteger();
            isStatic ? env.SetStaticLongField(m_class, id, v) : env.SetLongField(m_object, id, v);
            break;
        }
        case JavaType::Float: {
            const auto v = static_cast<jfloat>(value.ToDouble());
            isStatic ? env.SetStaticFloatField(m_class, id, v) : env.SetFloatField(m_object, id, v);
            break;
        }
        case JavaType::Double: {
            const jdouble v = value.ToDouble();
            isStatic ? env.SetStaticDoubleField(m_class, id, v) : env.SetDoubleField(m_object, id, v);
            break;
        }
        default: {
            jobject v = nullptr;
            // Nil of either kind skips both branches and stores a Java null.
            if (type == JavaType::String && !value.IsNil())
                v = ToJava(env, value.ToText());
            else if (type == JavaType::Object && !value.IsNil()) {
                const auto* handle = dynamic_cast<const AndroidJavaObject*>(value.object());
                if (!handle)
                    throw ArgumentError("Set: the value of '" + field + "' must be a Java object handle or nil");
                v = ObjectOf(*handle);
            }
            // `SetObjectField` does not test the class of the value, so it is done here; a wrong
            // one would leave a field holding an object of a foreign type. Null fits every
            // reference field and skips the test.
            if (v && !env.IsInstanceOf(v, FieldType(env, isStatic, field)))
                throw JavaException("java.lang.IllegalArgumentException: the value does not fit " + field);
            isStatic ? env.SetStaticObjectField(m_class, id, v) : env.SetObjectField(m_object, id, v);
            break;
        }
        }
        Check(env);
    }

private:
    // `getField` finds public fields, inherited ones included. A missing name raises
    // `NoSuchFieldException` in Java, which `Check` turns into a `JavaException`.
    jobject Field(JNIEnv& env, bool isStatic, const std::string& name) {
        jobject reflected = env.CallObjectMethod(m_class, g_reflection->getField, ToJava(env, name));
        Check(env);
        const bool staticField = (env.CallIntMethod(reflected, g_reflection->fieldModifiers) & kStaticModifier) != 0;
        // An ID of a static field may not be used with the instance accessors, nor the reverse, so
        // a mismatch stops here.
        if (staticField != isStatic)
            throw JavaException("java.lang.NoSuchFieldError: " + name + (isStatic ? " is not static" : " is static"));
        return reflected;
    }

    jclass FieldType(JNIEnv& env, bool isStatic, const std::string& name) {
        return static_cast<jclass>(env.CallObjectMethod(Field(env, isStatic, name), g_reflection->fieldType));
    }

    jfieldID FindField(JNIEnv& env, bool isStatic, const std::string& name, JavaType type) {
        jobject reflected = Field(env, isStatic, name);
        auto fieldType = static_cast<jclass>(env.CallObjectMethod(reflected, g_reflection->fieldType));
        if (type == JavaType::Void || !Matches(env, fieldType, type))
            throw JavaException("java.lang.NoSuchFieldError: " + name + " does not hold that type");
        return env.FromReflectedField(reflected);
    }

    jobject m_object;
    jclass m_class;
};

// The reference is borrowed from the peer, so the handle must outlive its use. Peers of other
// hosts, such as the desktop one, hold no JNI reference and are refused.
jobject ObjectOf(const AndroidJavaObject& handle) {
    auto* peer = dynamic_cast<JniPeer*>(&handle.peer());
    if (!peer)
        throw ArgumentError("the handle of '" + handle.className() + "' belongs to another Java host");
    return peer->object();
}

// For a class handle the object and its type are the same `Class`; for an instance the type is its
// runtime class. `object` must not be null.
Ref<AndroidJavaObject> Wrap(JNIEnv& env, jobject object, bool isClass) {
    jclass type = isClass ? static_cast<jclass>(object)
                          : static_cast<jclass>(env.CallObjectMethod(object, g_reflection->getClass));
    return New<AndroidJavaObject>(std::make_shared<JniPeer>(env, object, type), ClassName(env, type), isClass);
}

class Jni final : public java::Host {
public:
    Ref<AndroidJavaObject> FindClass(const std::string& className) override {
        JNIEnv& env = Env();
        const LocalFrame frame(env);
        jclass found = env.FindClass(className.c_str());
        // A class that does not exist leaves a Java exception pending. It is cleared and answered
        // with null, since `Host` treats absence as an ordinary result.
        if (env.ExceptionCheck()) {
            env.ExceptionClear();
            return nullptr;
        }
        return found ? Wrap(env, found, true) : nullptr;
    }
};

void JNICALL SendFromJava(JNIEnv* env, jclass, jstring objectName, jstring method, jstring message) {
    // Nothing may unwind into the virtual machine.
    try {
        java::SendMessage(ToUtf8(*env, objectName), ToUtf8(*env, method), ToUtf8(*env, message));
    } catch (const std::exception& error) {
        logging::Error(error.what());
    }
}

// The class is optional: without it the exception is cleared and Java simply has no way to send
// messages. If the class exists but lacks a matching `send`, `Check` throws.
void RegisterMessages(JNIEnv& env) {
    jclass messages = env.FindClass("org/morvane/engine/SceneMessages");
    if (env.ExceptionCheck() || !messages) {
        env.ExceptionClear();
        return;
    }
    JNINativeMethod send = {const_cast<char*>("send"),
                            const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                            reinterpret_cast<void*>(&SendFromJava)};
    env.RegisterNatives(messages, &send, 1);
    Check(env);
    env.DeleteLocalRef(messages);
}

} // namespace

// The order matters: `Env` needs `g_vm`, and `Check` can describe a failed registration once the
// tables are loaded. `Install` comes last, so the earlier host stays in force if a step before it
// throws. The tables are loaded once and kept on later calls.
void java::UseJni(JavaVM_* vm) {
    g_vm = vm;
    JNIEnv& env = Env();
    if (!g_reflection)
        g_reflection = LoadReflection(env);
    RegisterMessages(env);
    Install(std::make_shared<Jni>());
}

void java::StartJvm(const std::string& libraryPath, const std::vector<std::string>& options) {
    if (g_vm)
        throw StateError("a Java virtual machine is running already");
    // The library is not closed after a successful start, as the machine's code has to stay mapped
    // while it runs.
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library)
        throw StateError("cannot load the Java virtual machine: " + std::string(dlerror()));
    using Create = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<Create>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create)
        throw StateError("'" + libraryPath + "' has no JNI_CreateJavaVM");
    // The entries point into the strings of `options`, which the caller keeps alive throughout
    // this call.
    std::vector<JavaVMOption> vmOptions;
    for (const std::string& option : options)
        vmOptions.push_back({const_cast<char*>(option.c_str()), nullptr});
    // With `ignoreUnrecognized` false, an option the machine does not know makes the start fail
    // rather than pass unnoticed.
    JavaVMInitArgs arguments{.version = JNI_VERSION_1_8,
                             .nOptions = static_cast<jint>(vmOptions.size()),
                             .options = vmOptions.data(),
                             .ignoreUnrecognized = JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
        throw StateError("the Java virtual machine did not start");
    // The creating thread is attached already, so `Env` finds its environment without attaching.
    UseJni(vm);
}
