/*
 * Carries each platform operation to its static Java method: look it up with JniCaller::find, pack
 * the arguments as jvalues, call, and turn a missing answer into a plain default. Operations
 * without object arguments do this in one chain, since an empty Method simply answers that no call
 * was made. The two logEvent forms go step by step, because their Java strings and map are built
 * in the looked-up method's environment and must stay alive until the call returns.
 */
#include "platform/jni/JniPlatformBackend.h"

#include <utility>

#include "engine/base/Log.h"
#include "platform/jni/JniLocalRef.h"
#include "platform/jni/JniString.h"

namespace jni {
namespace {

constexpr char LOG_EVENT[] = "logEvent";
constexpr char LOG_EVENT_SIGNATURE[] = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr char LOG_EVENT_WITH_MAP_SIGNATURE[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/util/Map;)V";

jvalue intArgument(int value) {
    jvalue argument{};
    argument.i = value;
    return argument;
}

jvalue objectArgument(jobject value) {
    jvalue argument{};
    argument.l = value;
    return argument;
}

/// A new java.util.HashMap holding the parameters, filled with one put per entry; every key,
/// value and put's answer is released as soon as it is in. Null when the JVM failed on the
/// way (its exception is then pending).
JniLocalRef<jobject> newHashMap(JNIEnv* env, const std::map<std::string, std::string>& parameters) {
    JniLocalRef<jclass> type(env, env->FindClass("java/util/HashMap"));
    if (!type) {
        return {};
    }
    // The JNI names a constructor <init> and gives it the return type V.
    const jmethodID construct = env->GetMethodID(type.get(), "<init>", "()V");
    if (construct == nullptr) {
        return {};
    }
    const jmethodID put = env->GetMethodID(
        type.get(), "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    if (put == nullptr) {
        return {};
    }
    JniLocalRef<jobject> map(env, env->NewObject(type.get(), construct));
    if (!map) {
        return {};
    }
    for (const auto& [name, value] : parameters) {
        const JniLocalRef<jstring> javaName = JniString::toJava(env, name);
        const JniLocalRef<jstring> javaValue = JniString::toJava(env, value);
        // Returning early also releases the partly filled map, through its JniLocalRef.
        if (!javaName || !javaValue) {
            return {};
        }
        // put answers the value it replaced (none: the keys are distinct); released too.
        const JniLocalRef<jobject> replaced(
            env, env->CallObjectMethod(map.get(), put, javaName.get(), javaValue.get()));
        // put can throw, and the next turn's JNI calls must not run with that exception pending.
        if (env->ExceptionCheck()) {
            return {};
        }
    }
    return map;
}

/// A report that could not be put together is dropped, with a word in the log.
void dropReport(JNIEnv* env, const std::string& event) {
    // toJava gives null without an exception for a string too long for Java. clearException then
    // logs nothing, so the second message is the only trace of the lost report.
    if (!JniCaller::clearException(env, "making the report " + event)) {
        engine::log("JNI: the report %s cannot be made; it is dropped", event.c_str());
    }
}

}  // namespace

const char* const JniPlatformBackend::ACTIVITY_CLASS = MIRAVEL_JNI_ACTIVITY_CLASS;

JniPlatformBackend::JniPlatformBackend(JavaVM* vm, std::string activityClass)
    : caller_(vm, std::move(activityClass)) {}

std::string JniPlatformBackend::getDeviceUID() {
    // callString is empty both when the look-up failed and when Java threw, so either case ends as
    // "", the same as a null string.
    return caller_.find("getDeviceUID", "()Ljava/lang/String;").callString().value_or("");
}

bool JniPlatformBackend::unlockAchievement(int achievement) {
    const jvalue arguments[] = {intArgument(achievement)};
    return caller_.find("unlockAchievement", "(I)Z").callBoolean(arguments).value_or(false);
}

bool JniPlatformBackend::submitLeaderboardScore(int leaderboard, int madeNow, int madeInAll) {
    // The order must match the Java method's parameters. All three are ints, so a swap would still
    // fit (III)Z and go unnoticed.
    const jvalue arguments[] = {intArgument(leaderboard), intArgument(madeNow),
                                intArgument(madeInAll)};
    return caller_.find("submitLeaderboardScore", "(III)Z").callBoolean(arguments).value_or(false);
}

void JniPlatformBackend::gameServiceSignIn() {
    caller_.find("gameServiceSignIn", "()V").callVoid();
}

void JniPlatformBackend::gameServiceSignOut() {
    caller_.find("gameServiceSignOut", "()V").callVoid();
}

bool JniPlatformBackend::isGameServiceSignedIn() {
    return caller_.find("isGameServiceSignedIn", "()Z").callBoolean().value_or(false);
}

void JniPlatformBackend::openAchievements() {
    caller_.find("openAchievements", "()V").callVoid();
}

void JniPlatformBackend::openLeaderboard(int leaderboard) {
    const jvalue arguments[] = {intArgument(leaderboard)};
    caller_.find("openLeaderboard", "(I)V").callVoid(arguments);
}

bool JniPlatformBackend::initFacebookInvite() {
    return caller_.find("initFacebookInvite", "()V").callVoid();
}

void JniPlatformBackend::completeInit() {
    caller_.find("completeInit", "()V").callVoid();
}

void JniPlatformBackend::logEvent(const std::string& category, const std::string& event) {
    const JniCaller::Method method = caller_.find(LOG_EVENT, LOG_EVENT_SIGNATURE);
    if (!method) {
        return;
    }
    JNIEnv* env = method.getEnv();
    const JniLocalRef<jstring> javaCategory = JniString::toJava(env, category);
    const JniLocalRef<jstring> javaEvent = JniString::toJava(env, event);
    if (!javaCategory || !javaEvent) {
        dropReport(env, event);
        return;
    }
    // The jvalues hold bare handles; javaCategory and javaEvent own the references and outlive the
    // call.
    const jvalue arguments[] = {objectArgument(javaCategory.get()),
                                objectArgument(javaEvent.get())};
    method.callVoid(arguments);
}

void JniPlatformBackend::logEvent(const std::string& category, const std::string& event,
                                  const std::map<std::string, std::string>& parameters) {
    // Looked up first: without the method, nothing is built.
    const JniCaller::Method method = caller_.find(LOG_EVENT, LOG_EVENT_WITH_MAP_SIGNATURE);
    if (!method) {
        return;
    }
    JNIEnv* env = method.getEnv();
    const JniLocalRef<jstring> javaCategory = JniString::toJava(env, category);
    const JniLocalRef<jstring> javaEvent = JniString::toJava(env, event);
    // The map is tried only when both strings exist, so newHashMap does not start with a failed
    // conversion's exception pending. Empty parameters still give a map, one without entries, and
    // the report is sent.
    const JniLocalRef<jobject> map =
        javaCategory && javaEvent ? newHashMap(env, parameters) : JniLocalRef<jobject>();
    if (!map) {
        dropReport(env, event);
        return;
    }
    const jvalue arguments[] = {objectArgument(javaCategory.get()), objectArgument(javaEvent.get()),
                                objectArgument(map.get())};
    method.callVoid(arguments);
}

}  // namespace jni
