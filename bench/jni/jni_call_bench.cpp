// One host call through the JNI bridge, as the ad facade makes it: open the
// player class, read its activity, call an ad method, release both.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <string>

#include "engine/platform/jni/JniHostBridge.h"

namespace {

JavaVM* startJavaVm() {
    // A process can create only one Java VM, so the static initialiser runs once and both
    // benchmarks share the result. A failed start is remembered too: later calls get the same null
    // and skip.
    static JavaVM* vm = [] {
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        std::string classPath = "-Djava.class.path=" TUMBLETOP_TEST_CLASSPATH;
        std::string noSignals = "-Xrs";
        // The options hold bare pointers into classPath and noSignals, so both strings must live
        // until JNI_CreateJavaVM returns. -Xrs makes the VM use fewer of the process's signals.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {noSignals.data(), nullptr}};
        JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        jclass activityType = env->FindClass("org/tumbletop/app/GameActivity");
        jobject activity = env->NewObject(activityType, env->GetMethodID(activityType, "<init>", "()V"));
        jclass player = env->FindClass("org/tumbletop/engine/TumbletopPlayer");
        // The static field keeps the activity reachable after this lambda ends, and it is where
        // Java code can find it.
        env->SetStaticObjectField(player, env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;"),
                                  activity);
        return made;
    }();
    return vm;
}

// The stand-in activity records each call; the log is emptied now and then.
void emptyHostLog(JavaVM* vm) {
    JNIEnv* env = nullptr;
    // GetEnv only finds the environment of a thread already attached; the thread that created the
    // VM is.
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    jclass log = env->FindClass("org/tumbletop/testhost/HostLog");
    // The benchmark loop does not return to Java, so local references would pile up unless deleted
    // here, the unused returned string included.
    env->DeleteLocalRef(env->CallStaticObjectMethod(log, env->GetStaticMethodID(log, "take", "()Ljava/lang/String;")));
    env->DeleteLocalRef(log);
}

void BM_JniAdCall(benchmark::State& state) {
    JavaVM* vm = startJavaVm();
    if (!vm) {
        state.SkipWithError("no Java VM");
        return;
    }
    engine::JniHostBridge bridge(vm);
    std::size_t calls = 0;
    for (auto _ : state) {
        // Both handles are declared inside the loop, so opening and releasing them is part of each
        // measured call.
        engine::HostRef player(bridge, bridge.openClass(engine::kHostPlayerClass));
        engine::HostRef activity(bridge, bridge.getStaticObject(player.get(), engine::kHostCurrentActivityField));
        bridge.callInstance(activity.get(), "ADShowBanner", {});
        // Emptying is timed as well, but its cost is spread over 4096 calls; the first comes on
        // call 4096.
        if (++calls % 4096 == 0) emptyHostLog(vm);
    }
}
BENCHMARK(BM_JniAdCall)->Unit(benchmark::kMicrosecond);

// The method call alone, on handles held open.
void BM_JniMethodCallOnHeldActivity(benchmark::State& state) {
    JavaVM* vm = startJavaVm();
    if (!vm) {
        state.SkipWithError("no Java VM");
        return;
    }
    engine::JniHostBridge bridge(vm);
    engine::HostRef player(bridge, bridge.openClass(engine::kHostPlayerClass));
    engine::HostRef activity(bridge, bridge.getStaticObject(player.get(), engine::kHostCurrentActivityField));
    std::size_t calls = 0;
    for (auto _ : state) {
        bridge.callInstance(activity.get(), "ADShowReward", {"coins"});
        if (++calls % 4096 == 0) emptyHostLog(vm);
    }
}
BENCHMARK(BM_JniMethodCallOnHeldActivity)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
