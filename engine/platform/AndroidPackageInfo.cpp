/*
 * Asks Android's PackageManager about the running app through JNI, and answers false with a fixed
 * message on other platforms. Both queries take the JNI environment and activity from SDL, open a
 * local reference frame, then go from the activity to its package manager and package name and on
 * to the fact wanted. Each step needs the one before it, so a Java exception ends the chain, and
 * TakeException turns it into the error text. The output is reset first, so a failed query leaves
 * zero or an empty string.
 */
#include "engine/platform/AndroidPackageInfo.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif

namespace Kestrum::Engine {

#ifdef __ANDROID__
namespace {

/// Takes a pending Java exception, clears it and answers its message.
bool TakeException(JNIEnv* env, std::string& message) {
    // With nothing pending, `message` keeps what it held, so this can follow every call as a plain
    // check.
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // JNI permits very few calls while an exception is pending, so it is cleared before the
    // lookups below; `error` still refers to the object.
    env->ExceptionClear();
    message = "Java exception";
    if (error != nullptr) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID getMessage = throwable ? env->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;") : nullptr;
        auto text = getMessage ? static_cast<jstring>(env->CallObjectMethod(error, getMessage)) : nullptr;
        // Looking up or calling getMessage can itself throw. That second exception is dropped, and
        // the generic text set above remains, as it does when getMessage answers null.
        if (env->ExceptionCheck()) env->ExceptionClear();
        if (text != nullptr) {
            const char* chars = env->GetStringUTFChars(text, nullptr);
            if (chars) {
                message = chars;
                env->ReleaseStringUTFChars(text, chars);
            }
            env->DeleteLocalRef(text);
        }
        if (throwable) env->DeleteLocalRef(throwable);
        env->DeleteLocalRef(error);
    }
    return true;
}

}  // namespace

bool AndroidPackageInfo::TryGetFirstInstallTime(std::int64_t& milliseconds, std::string& errorMessage) {
    milliseconds = 0;
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (env == nullptr || activity == nullptr) {
        errorMessage = "no activity";
        return false;
    }
    // Reserves a frame for at least 16 local references. On failure no frame exists to pop, but an
    // exception is pending and must be cleared before returning.
    if (env->PushLocalFrame(16) != 0) {
        TakeException(env, errorMessage);
        env->DeleteLocalRef(activity);
        return false;
    }
    bool ok = false;
    // A loop that runs once: `break` leaves at any failed step and still reaches the cleanup
    // below.
    do {
        jclass activityClass = env->GetObjectClass(activity);
        jmethodID getPackageManager =
            env->GetMethodID(activityClass, "getPackageManager", "()Landroid/content/pm/PackageManager;");
        // A failed lookup yields a null method ID, which must not reach CallObjectMethod, so the
        // check comes between the two.
        if (TakeException(env, errorMessage)) break;
        jobject packageManager = env->CallObjectMethod(activity, getPackageManager);
        if (TakeException(env, errorMessage)) break;
        jmethodID getPackageName = env->GetMethodID(activityClass, "getPackageName", "()Ljava/lang/String;");
        if (TakeException(env, errorMessage)) break;
        auto packageName = static_cast<jstring>(env->CallObjectMethod(activity, getPackageName));
        if (TakeException(env, errorMessage)) break;
        if (packageName == nullptr) packageName = env->NewStringUTF("");
        jclass managerClass = env->GetObjectClass(packageManager);
        jmethodID getPackageInfo =
            env->GetMethodID(managerClass, "getPackageInfo", "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;");
        if (TakeException(env, errorMessage)) break;
        jobject packageInfo = env->CallObjectMethod(packageManager, getPackageInfo, packageName, 0);
        if (TakeException(env, errorMessage)) break;
        // A null result without an exception leaves TakeException nothing to report, so the
        // message is set here.
        if (packageInfo == nullptr) {
            errorMessage = "packageInfo is null";
            break;
        }
        jclass infoClass = env->GetObjectClass(packageInfo);
        jfieldID firstInstallTime = env->GetFieldID(infoClass, "firstInstallTime", "J");
        if (TakeException(env, errorMessage)) break;
        milliseconds = static_cast<std::int64_t>(env->GetLongField(packageInfo, firstInstallTime));
        ok = true;
    } while (false);
    // Popping the frame frees the references made inside it. `activity` was obtained before the
    // push, so it needs its own delete.
    env->PopLocalFrame(nullptr);
    env->DeleteLocalRef(activity);
    return ok;
}

// Follows the same route as TryGetFirstInstallTime, with the same frame and cleanup rules, up to
// the package manager call.
bool AndroidPackageInfo::TryGetInstallerPackageName(std::string& installer, std::string& errorMessage) {
    installer.clear();
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (env == nullptr || activity == nullptr) {
        errorMessage = "no activity";
        return false;
    }
    if (env->PushLocalFrame(16) != 0) {
        TakeException(env, errorMessage);
        env->DeleteLocalRef(activity);
        return false;
    }
    bool ok = false;
    do {
        jclass activityClass = env->GetObjectClass(activity);
        jmethodID getPackageManager =
            env->GetMethodID(activityClass, "getPackageManager", "()Landroid/content/pm/PackageManager;");
        if (TakeException(env, errorMessage)) break;
        jobject packageManager = env->CallObjectMethod(activity, getPackageManager);
        if (TakeException(env, errorMessage)) break;
        jmethodID getPackageName = env->GetMethodID(activityClass, "getPackageName", "()Ljava/lang/String;");
        if (TakeException(env, errorMessage)) break;
        auto packageName = static_cast<jstring>(env->CallObjectMethod(activity, getPackageName));
        if (TakeException(env, errorMessage)) break;
        if (packageName == nullptr) packageName = env->NewStringUTF("");
        jclass managerClass = env->GetObjectClass(packageManager);
        jmethodID getInstaller =
            env->GetMethodID(managerClass, "getInstallerPackageName", "(Ljava/lang/String;)Ljava/lang/String;");
        if (TakeException(env, errorMessage)) break;
        auto name = static_cast<jstring>(env->CallObjectMethod(packageManager, getInstaller, packageName));
        if (TakeException(env, errorMessage)) break;
        // No recorded installer is a valid answer, not a failure: `installer` stays empty and the
        // method returns true.
        if (name != nullptr) {
            const char* chars = env->GetStringUTFChars(name, nullptr);
            if (chars) {
                installer = chars;
                env->ReleaseStringUTFChars(name, chars);
            }
        }
        ok = true;
    } while (false);
    env->PopLocalFrame(nullptr);
    env->DeleteLocalRef(activity);
    return ok;
}

#else

// Resets the output as the Android branch does, so callers see the same result on failure on every
// platform.
bool AndroidPackageInfo::TryGetFirstInstallTime(std::int64_t& milliseconds, std::string& errorMessage) {
    milliseconds = 0;
    errorMessage = "not an Android build";
    return false;
}

bool AndroidPackageInfo::TryGetInstallerPackageName(std::string& installer, std::string& errorMessage) {
    installer.clear();
    errorMessage = "not an Android build";
    return false;
}

#endif

}  // namespace Kestrum::Engine
