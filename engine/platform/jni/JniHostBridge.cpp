/*
 * Carries the game's host calls into Java over JNI. Each call gets the current thread's JNIEnv,
 * opens a frame for its local references, resolves the handle to a held Java reference, and looks
 * the member up by a signature built from the arguments. Java exceptions are cleared, logged and
 * raised again as HostError. Objects that outlive a call are kept as global references in a table
 * keyed by handle id until release or the bridge's destructor drops them.
 */
#include "engine/platform/jni/JniHostBridge.h"

#include <cstdio>
#include <vector>

namespace engine {

namespace {

// Local references made during one call die with it, however it ends.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, std::size_t capacity) : env_(env) { env_->PushLocalFrame(static_cast<jint>(capacity)); }
    // Popping with null carries no reference out of the frame. A result must therefore become a
    // global reference (keep) or a C++ string before the frame's scope ends.
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

constexpr char32_t kReplacement = 0xFFFD;

// One code point from UTF-8 at s[i], advancing i; broken bytes give U+FFFD.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    // The caller guarantees i < s.size(). At least one byte is consumed on every path, so a loop
    // over the string always ends.
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    // A byte that does not continue the sequence is not consumed; it is decoded afresh as the next
    // lead. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    // Surrogate values and anything past U+10FFFF are no characters of their own. Replacing them
    // here keeps newJavaString from producing half a pair or overflowing its arithmetic.
    return cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? kReplacement : cp;
}

// Lead byte first, then six bits per byte. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2,
// 0x80 | 0x2C, which is E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Must be called with no exception pending, since it calls into Java itself. Should toString throw
// in turn, that second exception is cleared as well and a fixed text is returned.
std::string describeThrowable(JNIEnv* env, jthrowable thrown) {
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    jstring text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "a Java exception";
    }
    return fromJavaString(env, text);
}

}  // namespace

// Converts to UTF-16 by hand because JNI's NewStringUTF expects modified UTF-8, which encodes
// characters above U+FFFF differently. The result is a local reference and belongs to the caller's
// frame.
jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    // The byte count is an upper bound: no sequence yields more UTF-16 units than it has bytes.
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x10000) {
            units.push_back(static_cast<jchar>(cp));
        } else {
            // U+1F600 minus 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower
            // ten, 0x200, give DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

// A null string reads as empty. GetStringRegion copies the units out, so there is no buffer to
// hand back to the VM.
std::string fromJavaString(JNIEnv* env, jstring s) {
    if (!s) return {};
    std::vector<jchar> units(static_cast<std::size_t>(env->GetStringLength(s)));
    env->GetStringRegion(s, 0, static_cast<jsize>(units.size()), units.data());
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // The reverse of the split above: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            // The extra step of i skips the low half just used.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // half a pair
        }
        appendUtf8(out, cp);
    }
    return out;
}

JniHostBridge::JniHostBridge(JavaVM* vm, LogSink log) : vm_(vm), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "tumbletop: %s\n", line.c_str()); };
}

JniHostBridge::~JniHostBridge() {
    // With nothing held there is no need for a JNIEnv, so the thread is not attached just to be
    // torn down.
    if (open_.empty()) return;
    try {
        JNIEnv* e = env();
        for (auto& [id, h] : open_) e->DeleteGlobalRef(h.ref);
    } catch (const HostError&) {
        // The VM is gone: its references went with it.
    }
}

std::string JniHostBridge::internalName(const std::string& className) {
    std::string name = className;
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

// JNI matches a signature exactly and does no overload resolution. An object's className must
// therefore be the parameter type the Java method declares, not a subclass of it. One string
// argument and no result class gives "(Ljava/lang/String;)V".
std::string JniHostBridge::methodSignature(const HostArgs& args, const std::string& resultClass) {
    std::string sig = "(";
    for (const HostArg& a : args) {
        if (std::holds_alternative<std::string>(a))
            sig += "Ljava/lang/String;";
        else
            sig += "L" + internalName(std::get<HostObject>(a).className) + ";";
    }
    sig += resultClass.empty() ? ")V" : ")L" + internalName(resultClass) + ";";
    return sig;
}

// Does not return, so callers need no return of their own after it.
void JniHostBridge::fail(const std::string& message) {
    log_("host call failed: " + message);
    throw HostError(message);
}

namespace {
// A thread the bridge attached is detached when it exits: Android's runtime
// aborts the process when a thread ends still attached. Threads attached by
// someone else (SDL's, the VM's own) are theirs to detach.
struct AttachedByBridge {
    // Set only by env() on the thread it has just attached; null means there is nothing to detach.
    JavaVM* vm = nullptr;
    ~AttachedByBridge() {
        void* e = nullptr;
        // GetEnv fails if the thread has been detached in the meantime, and it is then left alone.
        if (vm && vm->GetEnv(&e, JNI_VERSION_1_6) == JNI_OK) vm->DetachCurrentThread();
    }
};
thread_local AttachedByBridge attachedByBridge;
}  // namespace

// A JNIEnv is valid only on its own thread, so it is asked for anew in each call and never stored.
JNIEnv* JniHostBridge::env() {
    if (!vm_) fail("no Java VM");
    JNIEnv* e = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
#if defined(__ANDROID__)
        // Android's jni.h declares this parameter as JNIEnv**, the desktop's as void**, hence the
        // two branches.
        if (vm_->AttachCurrentThread(&e, nullptr) != JNI_OK) fail("cannot attach the game's thread to the Java VM");
#else
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK)
            fail("cannot attach the game's thread to the Java VM");
#endif
        attachedByBridge.vm = vm_;
    } else if (state != JNI_OK) {
        fail("the Java VM does not speak JNI 1.6");
    }
    return e;
}

// Goes after each JNI call that can throw, because few JNI functions may be called while an
// exception is pending. For the same reason the exception is cleared before its text is fetched.
void JniHostBridge::checkException(JNIEnv* e, const std::string& context) {
    if (!e->ExceptionCheck()) return;
    jthrowable thrown = e->ExceptionOccurred();
    e->ExceptionClear();
    const std::string text = describeThrowable(e, thrown);
    e->DeleteLocalRef(thrown);
    fail(context + ": " + text);
}

const JniHostBridge::Held& JniHostBridge::held(const HostObject& handle, const char* call) {
    // A null answer was logged when it came back; using it is the caller's error alone.
    if (!handle) throw HostError(std::string(call) + ": no object (a null answer)");
    auto it = open_.find(handle.id);
    // Ids come from a counter that only goes up, so a released handle ends here instead of
    // reaching a newer object.
    if (it == open_.end()) fail(std::string(call) + ": host object " + std::to_string(handle.id) + " is not open");
    return it->second;
}

HostObject JniHostBridge::keep(JNIEnv* e, jobject local, std::string className, bool isClass) {
    // The local reference dies with the caller's LocalFrame; the global one keeps the object alive
    // across calls and threads.
    jobject global = e->NewGlobalRef(local);
    if (!global) fail("out of JNI references keeping " + className);
    const std::uint64_t id = nextId_++;
    open_[id] = Held{global, className, isClass};
    return HostObject{id, std::move(className)};
}

// A class handle stands for the class itself; GetObjectClass on it would answer java.lang.Class.
// For an object this is its runtime class, which may be a subclass of the name in the handle.
jclass JniHostBridge::classOf(JNIEnv* e, const Held& h) {
    return h.isClass ? static_cast<jclass>(h.ref) : e->GetObjectClass(h.ref);
}

jclass JniHostBridge::findClass(JNIEnv* e, const std::string& className) {
    jclass found = nullptr;
    // On a thread attached from native code FindClass sees only the system's classes, so the
    // application's own loader is preferred. loadClass takes the dotted name, FindClass the one
    // with slashes.
    if (classLoader_) {
        jclass loaderType = e->FindClass("java/lang/ClassLoader");
        jmethodID loadClass = e->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        found = static_cast<jclass>(e->CallObjectMethod(classLoader_, loadClass, newJavaString(e, className)));
    } else {
        found = e->FindClass(internalName(className).c_str());
    }
    checkException(e, "no class " + className);
    if (!found) fail("no class " + className);
    return found;
}

HostObject JniHostBridge::openClass(const std::string& className) {
    JNIEnv* e = env();
    LocalFrame frame(e, 8);
    return keep(e, findClass(e, className), className, true);
}

// Goes through java.lang.reflect because JNI's own field lookup needs the field's type, which
// callers do not give. getField finds public fields only, inherited ones included. The value
// returned is a local reference, so the caller must have a frame open.
jobject JniHostBridge::staticField(JNIEnv* e, const HostObject& classOrObject, const std::string& field,
                                   std::string* declaredClass) {
    const Held& h = held(classOrObject, "read a static field");
    const std::string where = field + " of " + h.className;
    jclass cls = classOf(e, h);
    jclass classType = e->FindClass("java/lang/Class");
    jclass fieldType = e->FindClass("java/lang/reflect/Field");
    checkException(e, "reflection");
    jmethodID getField = e->GetMethodID(classType, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    jmethodID get = e->GetMethodID(fieldType, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    jmethodID getType = e->GetMethodID(fieldType, "getType", "()Ljava/lang/Class;");
    jmethodID getName = e->GetMethodID(classType, "getName", "()Ljava/lang/String;");
    checkException(e, "reflection");
    jobject reflected = e->CallObjectMethod(cls, getField, newJavaString(e, field));
    checkException(e, "no field " + where);
    // Field.get ignores its receiver for a static field, so null is passed.
    jobject value = e->CallObjectMethod(reflected, get, nullptr);
    checkException(e, "cannot read " + where);
    // The declared type is reported, not the value's runtime class, because methodSignature later
    // uses it. A field declared as android.app.Activity thus matches a method taking an Activity
    // even when it holds a subclass.
    if (declaredClass) {
        jobject type = e->CallObjectMethod(reflected, getType);
        *declaredClass = fromJavaString(e, static_cast<jstring>(e->CallObjectMethod(type, getName)));
        checkException(e, "type of " + where);
    }
    return value;
}

HostObject JniHostBridge::getStaticObject(const HostObject& classOrObject, const std::string& field) {
    JNIEnv* e = env();
    LocalFrame frame(e, 16);
    std::string declared;
    jobject value = staticField(e, classOrObject, field, &declared);
    // A null field is an answer here, logged and returned as a null handle. getStaticString raises
    // instead, as an empty string could not be told from a real one.
    if (!value) {
        log_("host field " + field + " is null");
        return {};
    }
    return keep(e, value, declared, false);
}

std::string JniHostBridge::getStaticString(const HostObject& classOrObject, const std::string& field) {
    JNIEnv* e = env();
    LocalFrame frame(e, 16);
    jobject value = staticField(e, classOrObject, field, nullptr);
    if (!value) fail("host field " + field + " is null");
    if (!e->IsInstanceOf(value, e->FindClass("java/lang/String"))) fail("host field " + field + " is not a String");
    return fromJavaString(e, static_cast<jstring>(value));
}

// New strings are local references, which is why callers add args.size() to their frame's
// capacity. Objects are passed by the global reference already held; a null or released handle
// raises before any Java method runs.
std::vector<jvalue> JniHostBridge::javaArguments(JNIEnv* e, const HostArgs& args, const char* call) {
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const auto* s = std::get_if<std::string>(&args[i]))
            values[i].l = newJavaString(e, *s);
        else
            values[i].l = held(std::get<HostObject>(args[i]), call).ref;
    }
    return values;
}

// The one path for all four kinds of method call: resolve the target, find the method by exact
// signature, convert the arguments, call, check for an exception, and only then look at the
// answer.
HostObject JniHostBridge::invoke(const HostObject& target, bool isStatic, const std::string& method,
                                 const HostArgs& args, Result result, const std::string& resultClass) {
    JNIEnv* e = env();
    LocalFrame frame(e, 8 + args.size());
    const Held& h = held(target, method.c_str());
    if (!isStatic && h.isClass) fail(method + ": an instance method needs an object, not the class " + h.className);
    const std::string sig = methodSignature(args, result == Result::Void ? std::string() : resultClass);
    const std::string where = h.className + "." + method + sig;
    jclass cls = classOf(e, h);
    jmethodID id = isStatic ? e->GetStaticMethodID(cls, method.c_str(), sig.c_str())
                            : e->GetMethodID(cls, method.c_str(), sig.c_str());
    checkException(e, "no method " + where);
    if (!id) fail("no method " + where);

    const std::vector<jvalue> values = javaArguments(e, args, method.c_str());
    if (result == Result::Void) {
        // A static method may be called through an object handle too, since cls is then that
        // object's class.
        if (isStatic)
            e->CallStaticVoidMethodA(cls, id, values.data());
        else
            e->CallVoidMethodA(h.ref, id, values.data());
        checkException(e, where);
        return {};
    }
    jobject answer =
        isStatic ? e->CallStaticObjectMethodA(cls, id, values.data()) : e->CallObjectMethodA(h.ref, id, values.data());
    checkException(e, where);
    if (!answer) {
        log_("host method " + where + " answered null");
        return {};
    }
    // Kept under the declared result class the caller named, so the handle fits signatures that
    // use that type.
    return keep(e, answer, resultClass, false);
}

void JniHostBridge::callStatic(const HostObject& classOrObject, const std::string& method, const HostArgs& args) {
    invoke(classOrObject, true, method, args, Result::Void, {});
}

void JniHostBridge::callInstance(const HostObject& object, const std::string& method, const HostArgs& args) {
    invoke(object, false, method, args, Result::Void, {});
}

// resultClass is part of the lookup: it must be the method's declared return type, and an empty
// one would ask for a void method.
HostObject JniHostBridge::callStaticObject(const HostObject& classOrObject, const std::string& method,
                                           const HostArgs& args, const std::string& resultClass) {
    return invoke(classOrObject, true, method, args, Result::Object, resultClass);
}

HostObject JniHostBridge::callInstanceObject(const HostObject& object, const std::string& method, const HostArgs& args,
                                             const std::string& resultClass) {
    return invoke(object, false, method, args, Result::Object, resultClass);
}

HostObject JniHostBridge::construct(const std::string& className, const HostArgs& args) {
    JNIEnv* e = env();
    LocalFrame frame(e, 8 + args.size());
    jclass cls = findClass(e, className);
    // To JNI a constructor is a method named <init> that returns void, hence the empty result
    // class.
    const std::string sig = methodSignature(args, {});
    jmethodID ctor = e->GetMethodID(cls, "<init>", sig.c_str());
    checkException(e, "no constructor " + className + sig);
    const std::vector<jvalue> values = javaArguments(e, args, "construct");
    jobject made = e->NewObjectA(cls, ctor, values.data());
    checkException(e, "new " + className + sig);
    return keep(e, made, className, false);
}

void JniHostBridge::release(const HostObject& handle) {
    if (!handle) return;
    auto it = open_.find(handle.id);
    if (it == open_.end()) {
        log_("release of host object " + std::to_string(handle.id) + ", which is not open: ignored");
        return;
    }
    JNIEnv* e = env();
    e->DeleteGlobalRef(it->second.ref);
    // Erased only after the reference is deleted: if env() raises, the entry stays in the table
    // for a later release or the destructor.
    open_.erase(it);
}

}  // namespace engine
