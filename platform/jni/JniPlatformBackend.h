#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "platform/jni/JniCaller.h"
#include "shell/PlatformBackend.h"

namespace jni {

/// The phone's platform side: every operation is a static method of the app's activity
/// class, called through the JNI on the calling thread.
///
/// | operation                      | Java method (signature)                                  |
/// |--------------------------------|----------------------------------------------------------|
/// | getDeviceUID                   | getDeviceUID ()Ljava/lang/String;                        |
/// | unlockAchievement              | unlockAchievement (I)Z                                   |
/// | submitLeaderboardScore         | submitLeaderboardScore (III)Z                            |
/// | gameServiceSignIn / SignOut    | gameServiceSignIn ()V, gameServiceSignOut ()V            |
/// | isGameServiceSignedIn          | isGameServiceSignedIn ()Z                                |
/// | openAchievements               | openAchievements ()V                                     |
/// | openLeaderboard                | openLeaderboard (I)V                                     |
/// | initFacebookInvite             | initFacebookInvite ()V                                   |
/// | completeInit                   | completeInit ()V                                         |
/// | logEvent                       | logEvent (Ljava/lang/String;Ljava/lang/String;)V         |
/// | logEvent with parameters       | logEvent
/// (Ljava/lang/String;Ljava/lang/String;Ljava/util/Map;)V |
///
/// A method the class lacks, or one that throws, is a call not made (logged): the game gets
/// false, "" for the device id, and nothing else happens. `initFacebookInvite` answers true
/// exactly when the request was handed over (the Java method returns nothing). The
/// parameters of a report go as a new java.util.HashMap, one put per entry.
class JniPlatformBackend : public PlatformBackend {
public:
    /// The activity's class path as the build names it (MIRAVEL_JNI_ACTIVITY_CLASS).
    static const char* const ACTIVITY_CLASS;

    explicit JniPlatformBackend(JavaVM* vm, std::string activityClass = ACTIVITY_CLASS);

    std::string getDeviceUID() override;
    bool unlockAchievement(int achievement) override;
    bool submitLeaderboardScore(int leaderboard, int madeNow, int madeInAll) override;
    void gameServiceSignIn() override;
    void gameServiceSignOut() override;
    bool isGameServiceSignedIn() override;
    void openAchievements() override;
    void openLeaderboard(int leaderboard) override;
    bool initFacebookInvite() override;
    void completeInit() override;
    void logEvent(const std::string& category, const std::string& event) override;
    void logEvent(const std::string& category, const std::string& event,
                  const std::map<std::string, std::string>& parameters) override;

private:
    JniCaller caller_;
};

}  // namespace jni
