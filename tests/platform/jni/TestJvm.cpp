/*
 * Starts the process's JVM on first use and gathers what it prints in one string behind a mutex.
 * The public methods look up the activity's static fields and methods by name and signature, and
 * pass text through JniString. They all use the environment of the thread that started the JVM, so
 * they belong on that thread, and they need a JVM that did start: tests check vm() or env() for
 * null first.
 */
#include "TestJvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/jni/JniLocalRef.h"
#include "platform/jni/JniString.h"

using jni::JniLocalRef;
using jni::JniString;

/// Makes this program count as the statically linked library "miravel" (the JNI's rule for
/// libraries linked into the program): the JVM then looks the natives up in the program.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_miravel(JavaVM*, void*) {
    // The JNI asks a statically linked library for at least version 1.8.
    return JNI_VERSION_1_8;
}

namespace {

// Guards `output`, since the JVM may print from threads of its own.
std::mutex outputMutex;
std::string output;

void keep(const std::string& text) {
    std::lock_guard<std::mutex> lock(outputMutex);
    output += text;
}

// Stands in for the JVM's vfprintf and formats twice: once to measure, once to write. The first
// pass uses up its va_list, hence the copy. For "%d" with 42 the length is 2, the buffer 3 with
// the terminator, and 2 characters are kept.
jint JNICALL capture(FILE*, const char* format, va_list arguments) {
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (length <= 0) {
        return length;
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    keep(std::string(text.data(), static_cast<std::size_t>(length)));
    return length;
}

// Both pointers stay null when the JVM could not be started.
struct Started {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
};

Started start() {
    // The option strings are locals because JavaVMOption points at their characters; they must
    // live until JNI_CreateJavaVM returns.
    std::string classPath = "-Djava.class.path=" MIRAVEL_JNI_TEST_JAR;
    std::string checks = "-Xcheck:jni";
    std::string printer = "vfprintf";
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = checks.data();
    options[2].optionString = printer.data();
    options[2].extraInfo = reinterpret_cast<void*>(&capture);

    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = 3;
    arguments.options = options;
    // An option the JVM does not know makes the start fail, so the tests cannot run without the
    // checks unnoticed.
    arguments.ignoreUnrecognized = JNI_FALSE;

    Started started;
    void* env = nullptr;
    const jint status = JNI_CreateJavaVM(&started.vm, &env, &arguments);
    if (status != JNI_OK) {
        keep("JNI_CreateJavaVM failed with " + std::to_string(status) + "\n");
        return {};
    }
    started.env = static_cast<JNIEnv*>(env);
    return started;
}

const Started& started() {
    // Initialised once, even with several threads calling; a failed start is remembered and not
    // tried again.
    static const Started jvm = start();
    return jvm;
}

/// A Java exception thrown into the test's own calls goes to the kept output (and is cleared),
/// where the test sees it.
void describeException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
    }
}

// Looks the class up anew for each call; the returned JniLocalRef releases the reference when the
// caller's scope ends.
JniLocalRef<jclass> activity() {
    JNIEnv* env = TestJvm::env();
    return {env, env->FindClass(TestJvm::ACTIVITY)};
}

}  // namespace

JavaVM* TestJvm::vm() {
    return started().vm;
}

JNIEnv* TestJvm::env() {
    return started().env;
}

std::string TestJvm::takeOutput() {
    // Must come before the lock: a starting JVM prints through keep(), which takes the same mutex
    // and would deadlock.
    started();
    std::lock_guard<std::mutex> lock(outputMutex);
    return std::exchange(output, std::string());
}

void TestJvm::setString(const char* field, const std::string& value) {
    JNIEnv* e = env();
    const JniLocalRef<jclass> owner = activity();
    const JniLocalRef<jstring> text = JniString::toJava(e, value);
    e->SetStaticObjectField(
        owner.get(), e->GetStaticFieldID(owner.get(), field, "Ljava/lang/String;"), text.get());
}

void TestJvm::setNull(const char* field) {
    JNIEnv* e = env();
    const JniLocalRef<jclass> owner = activity();
    e->SetStaticObjectField(owner.get(),
                            e->GetStaticFieldID(owner.get(), field, "Ljava/lang/String;"), nullptr);
}

void TestJvm::setBoolean(const char* field, bool value) {
    JNIEnv* e = env();
    const JniLocalRef<jclass> owner = activity();
    e->SetStaticBooleanField(owner.get(), e->GetStaticFieldID(owner.get(), field, "Z"),
                             value ? JNI_TRUE : JNI_FALSE);
}

std::string TestJvm::callString(const char* method) {
    JNIEnv* e = env();
    const JniLocalRef<jclass> owner = activity();
    const JniLocalRef<jobject> answer(
        e, e->CallStaticObjectMethod(
               owner.get(), e->GetStaticMethodID(owner.get(), method, "()Ljava/lang/String;")));
    // Comes before the conversion, which may call into the JNI and must not do so with an
    // exception pending.
    describeException(e);
    return JniString::toUtf8(e, static_cast<jstring>(answer.get()));
}

int TestJvm::callInt(const char* method) {
    JNIEnv* e = env();
    const JniLocalRef<jclass> owner = activity();
    const jint answer =
        e->CallStaticIntMethod(owner.get(), e->GetStaticMethodID(owner.get(), method, "()I"));
    describeException(e);
    return static_cast<int>(answer);
}

void TestJvm::answer(const char* native, int errorCode, bool onNewThread) {
    JNIEnv* e = env();
    const JniLocalRef<jclass> owner = activity();
    const JniLocalRef<jstring> which = JniString::toJava(e, native);
    // The arguments travel as C varargs, which nothing converts to the Java types, so each must
    // already fit the signature: a String, an int (I), a boolean (Z).
    e->CallStaticVoidMethod(
        owner.get(), e->GetStaticMethodID(owner.get(), "answer", "(Ljava/lang/String;IZ)V"),
        which.get(), static_cast<jint>(errorCode), onNewThread ? JNI_TRUE : JNI_FALSE);
    describeException(e);
}
