// The host bridge over JNI against a real Java VM. Stand-in host classes of
// ours (tests/platform/java) record every call; the player class is the
// Android project's own.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdEmpty.h"
#include "ads/ExtraInfoModule.h"
#include "engine/core/Engine.h"
#include "engine/platform/HostMediaStore.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/jni/HostMessages.h"
#include "engine/platform/jni/JniHostBridge.h"
#include "tests/support/TestWorld.h"

namespace tumbletop {
namespace {

using engine::HostObject;
using engine::HostRef;
using engine::JniHostBridge;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Both pointers are filled once by JavaVmEnvironment before the first test and shared by every
// helper and test below. Tests outside the fixture assert vm themselves, because only
// BridgeFixture::SetUp does it for them.
JavaVM* vm = nullptr;
// A JNIEnv belongs to one thread. This one is for the thread that created the VM, which also runs
// the test bodies; code inside a std::thread must use the bridge or ask vm for its own.
JNIEnv* env = nullptr;

// One Java VM for the whole run: a process can create only one.
class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A named string, not a temporary, because the option keeps a bare char pointer that must
        // stay valid until JNI_CreateJavaVM returns.
        std::string classPath = "-Djava.class.path=" TUMBLETOP_TEST_CLASSPATH;
        std::string noSignals = "-Xrs";  // the VM leaves SIGINT and SIGTERM to the test runner
        JavaVMOption options[] = {{classPath.data(), nullptr}, {noSignals.data(), nullptr}};
        // The count 2 must match the options array. JNI_FALSE means an option the VM does not know
        // makes creation fail instead of being skipped.
        JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
        // A fatal assertion, so a failed creation leaves SetUp here and env is not used on the
        // next line.
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        ASSERT_TRUE(engine::registerHostMessages(env));
    }
    // The VM is left to the process's end: DestroyJavaVM would wait for its threads.
};
// Runs during static initialisation, ahead of main; GoogleTest owns the environment and deletes
// it. The variable exists only to carry the call, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const javaVm = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// Plain JNI for the test's own look at the Java side.
jclass javaClass(const char* name) {
    // JNI wants slashes in the name, and $ before a nested class, while the bridge is given dotted
    // names. A missing class yields null with a Java error pending, and EXPECT only reports it, so
    // the caller still goes on.
    jclass c = env->FindClass(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Taking the log also empties it, which callers use to drop lines from earlier steps. Each entry
// is one line: "a\nb\n" gives two strings, the last newline adds no empty third, and an empty log
// gives an empty vector.
Strings hostLog() {
    jclass log = javaClass("org/tumbletop/testhost/HostLog");
    jmethodID take = env->GetStaticMethodID(log, "take", "()Ljava/lang/String;");
    std::string all = engine::fromJavaString(env, static_cast<jstring>(env->CallStaticObjectMethod(log, take)));
    Strings lines;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Static fields of GameActivity belong to the VM, not to a test, so a value set here lasts until
// something sets it again.
void setActivityString(const char* field, const std::string& value) {
    jclass activity = javaClass("org/tumbletop/app/GameActivity");
    env->SetStaticObjectField(activity, env->GetStaticFieldID(activity, field, "Ljava/lang/String;"),
                              engine::newJavaString(env, value));
}

// The host as a device has it: a GameActivity in TumbletopPlayer.currentActivity.
void startHostActivity(const std::string& platformName) {
    jclass activityClass = javaClass("org/tumbletop/app/GameActivity");
    jobject activity = env->NewObject(activityClass, env->GetMethodID(activityClass, "<init>", "()V"));
    jclass player = javaClass("org/tumbletop/engine/TumbletopPlayer");
    env->SetStaticObjectField(player, env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;"),
                              activity);
    // Both fields are static and may hold what an earlier test left, so they are set anew for each
    // start.
    setActivityString("platformName", platformName);
    setActivityString("failing", "");
    // The result is dropped on purpose: this clears the log, so a test sees only the calls made
    // after the host started.
    hostLog();
}

struct BridgeFixture : ::testing::Test {
    Strings logged;
    // The logger writes into logged, which is declared first and so outlives the fixture's own
    // hold on the bridge. The push takes no lock; tests that call the bridge from another thread
    // join it before they touch logged.
    std::shared_ptr<JniHostBridge> bridge =
        std::make_shared<JniHostBridge>(vm, [this](const std::string& line) { logged.push_back(line); });
    void SetUp() override {
        ASSERT_NE(vm, nullptr);
        startHostActivity("MI");
    }
    void TearDown() override {
        // The test body's HostRef objects are destroyed before TearDown runs, so a count above
        // zero means a handle was taken and not given back.
        EXPECT_EQ(bridge->openHandles(), 0u) << "every handle is released exactly once";
        // A pending exception would spoil the JNI calls of the next test, since most JNI functions
        // must not be called while one is pending. This looks at the main thread only.
        EXPECT_FALSE(env->ExceptionCheck()) << "no Java exception is left pending";
    }
};

TEST_F(BridgeFixture, TheScanBroadcastReachesTheActivityWithTheFilesUri) {
    {
        HostRef player(*bridge, bridge->openClass(engine::kHostPlayerClass));
        HostRef activity(*bridge, bridge->getStaticObject(player.get(), engine::kHostCurrentActivityField));
        EXPECT_EQ(activity.get().className, "android.app.Activity");  // the field's declared type
        HostRef uriClass(*bridge, bridge->openClass("android.net.Uri"));
        // The result type is passed along because JNI finds a method by its full signature, return
        // type included.
        HostRef uri(*bridge, bridge->callStaticObject(uriClass.get(), "parse", {"file:///pictures/画 1.png"},
                                                      "android.net.Uri"));
        HostRef intent(*bridge, bridge->construct("android.content.Intent",
                                                  {"android.intent.action.MEDIA_SCANNER_SCAN_FILE", uri.get()}));
        bridge->callInstance(activity.get(), "sendBroadcast", {intent.get()});
        // The five are player, activity, uriClass, uri and intent; sendBroadcast returns nothing
        // and adds none. The inner block then ends and releases them all, so TearDown finds zero.
        EXPECT_EQ(bridge->openHandles(), 5u);
    }
    // The log's order proves the order of the calls, and the URI text in the last two lines shows
    // that the same Uri object went through the Intent to the activity.
    EXPECT_EQ(hostLog(),
              (Strings{"Uri.parse file:///pictures/画 1.png",
                       "new Intent android.intent.action.MEDIA_SCANNER_SCAN_FILE file:///pictures/画 1.png",
                       "sendBroadcast android.intent.action.MEDIA_SCANNER_SCAN_FILE file:///pictures/画 1.png"}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(BridgeFixture, StringsKeepEveryCharacterBothWays) {
    // The mix covers characters of one to four bytes in UTF-8. The four-byte ones matter most:
    // JNI's own UTF functions use a modified form that writes such a character as two three-byte
    // surrogates, so passing plain UTF-8 straight through them would not keep the text.
    const std::string text = "Bär ÇA 熊猫 🐼 \xF0\x9F\x8E\x88";
    setActivityString("platformName", text);
    HostRef activityClass(*bridge, bridge->openClass("org.tumbletop.app.GameActivity"));
    // This is the way from Java to C++; the ADShowReward call below covers the way from C++ to
    // Java, with the log bringing the argument back for comparison.
    EXPECT_EQ(bridge->getStaticString(activityClass.get(), "platformName"), text);
    HostRef player(*bridge, bridge->openClass(engine::kHostPlayerClass));
    HostRef activity(*bridge, bridge->getStaticObject(player.get(), engine::kHostCurrentActivityField));
    bridge->callInstance(activity.get(), "ADShowReward", {text});
    EXPECT_EQ(hostLog(), Strings{"ADShowReward " + text});
}

// Each failure is a HostError with one log line, leaves no Java exception
// pending and no handle open, and the next call works.
TEST_F(BridgeFixture, FailuresBecomeHostErrorsAndTheBridgeCarriesOn) {
    // Each case runs call on the shared bridge, expects it to throw, then looks for logs as a
    // substring of the single line written.
    struct Case {
        const char* what;
        std::function<void(JniHostBridge&)> call;
        const char* logs;
    };
    const Case cases[] = {
        {"a missing class", [](JniHostBridge& b) { b.openClass("org.tumbletop.NoSuchClass"); }, "NoSuchClass"},
        {"a missing method",
         [](JniHostBridge& b) {
             // The HostRef is released as the exception unwinds the lambda, which is why the loop
             // can expect zero open handles after the throw.
             HostRef c(b, b.openClass("android.net.Uri"));
             b.callStatic(c.get(), "noSuchMethod", {});
         },
         "no method android.net.Uri.noSuchMethod()V"},
        {"a missing field",
         [](JniHostBridge& b) {
             HostRef c(b, b.openClass(engine::kHostPlayerClass));
             b.getStaticString(c.get(), "noSuchField");
         },
         "NoSuchFieldException"},
        {"a Java exception",
         [](JniHostBridge& b) {
             // This method throws in Java because the test names ADShowBanner in the activity's
             // failing field before the loop.
             HostRef player(b, b.openClass(engine::kHostPlayerClass));
             HostRef activity(b, b.getStaticObject(player.get(), engine::kHostCurrentActivityField));
             b.callInstance(activity.get(), "ADShowBanner", {});
         },
         "java.lang.IllegalStateException: ADShowBanner is broken"},
        {"a released handle",
         [](JniHostBridge& b) {
             // A plain HostObject, not a HostRef, because the case releases the handle by hand and
             // a HostRef would release it a second time. The copy in c still looks valid, so the
             // bridge has to notice that its handle is closed.
             HostObject c = b.openClass("android.net.Uri");
             b.release(c);
             b.callStatic(c, "parse", {"x"});
         },
         "is not open"},
    };
    setActivityString("failing", "ADShowBanner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one below covers this failure alone.
        logged.clear();
        EXPECT_THROW(c.call(*bridge), engine::HostError);
        // Fatal, because the next line indexes the first element.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.logs), std::string::npos) << logged[0];
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(bridge->openHandles(), 0u);
    }
    // With the failure switched off, the same method on the same bridge must now succeed, which
    // shows that the earlier errors left nothing behind.
    setActivityString("failing", "");
    hostLog();
    HostRef player(*bridge, bridge->openClass(engine::kHostPlayerClass));
    HostRef activity(*bridge, bridge->getStaticObject(player.get(), engine::kHostCurrentActivityField));
    bridge->callInstance(activity.get(), "ADShowBanner", {});
    EXPECT_EQ(hostLog(), Strings{"ADShowBanner"});
}

// A loader of its own over one folder, as an Android app's classes have:
// FindClass from a thread the VM did not start cannot see them.
jobject ownLoader() {
    jclass fileType = javaClass("java/io/File");
    jobject folder = env->NewObject(fileType, env->GetMethodID(fileType, "<init>", "(Ljava/lang/String;)V"),
                                    engine::newJavaString(env, TUMBLETOP_OWN_LOADER_CLASSES "/"));
    // File drops the trailing slash of its path, and toURI puts one back when the path is an
    // existing folder. The slash matters: URLClassLoader reads a URL ending in one as a folder of
    // classes and any other as a JAR.
    jobject uri = env->CallObjectMethod(folder, env->GetMethodID(fileType, "toURI", "()Ljava/net/URI;"));
    jclass uriType = javaClass("java/net/URI");
    jobject url = env->CallObjectMethod(uri, env->GetMethodID(uriType, "toURL", "()Ljava/net/URL;"));
    jclass urlType = javaClass("java/net/URL");
    // The third argument fills every element, so this array of length one already holds the URL.
    jobjectArray urls = env->NewObjectArray(1, urlType, url);
    jclass loaderType = javaClass("java/net/URLClassLoader");
    // This constructor makes the system class loader the parent, so only classes that one cannot
    // find are looked up in the folder.
    jobject loader = env->NewObject(loaderType, env->GetMethodID(loaderType, "<init>", "([Ljava/net/URL;)V"), urls);
    EXPECT_FALSE(env->ExceptionCheck());
    // A local reference is valid only on the thread that made it; a global one can be used from
    // any thread. The caller must delete it.
    return env->NewGlobalRef(loader);
}

// The game's own thread, attached by the bridge, finds the host's classes
// through the class loader it was given; without it the class is not found.
TEST_F(BridgeFixture, AThreadOfTheGamesFindsClassesOnlyThroughTheGivenLoader) {
    constexpr const char* kHidden = "org.tumbletop.ownloader.OnlyThroughItsLoader";
    std::string greeting;
    // Starts as true and turns false only in the catch block, so a lookup that wrongly succeeds
    // fails the test.
    bool foundWithoutLoader = true;
    std::thread withoutLoader([&] {
        // An exception that leaves a std::thread's function ends the process, so the error is
        // caught here and carried out in a variable, read after the join.
        try {
            HostRef hidden(*bridge, bridge->openClass(kHidden));
        } catch (const engine::HostError&) {
            foundWithoutLoader = false;
        }
    });
    withoutLoader.join();
    EXPECT_FALSE(foundWithoutLoader);

    jobject loader = ownLoader();
    // Given only after the first thread has failed: the same class name is tried before and after,
    // so the loader is the one thing that changed.
    bridge->useClassLoader(loader);
    std::thread game([&] {
        try {
            HostRef hidden(*bridge, bridge->openClass(kHidden));
            greeting = bridge->getStaticString(hidden.get(), "greeting");
        } catch (const engine::HostError& e) {
            // Keeps the error text in greeting, so a failing comparison below prints the reason.
            greeting = e.what();
        }
    });
    game.join();
    EXPECT_EQ(greeting, "found through its loader");
    logged.clear();
    env->DeleteGlobalRef(loader);
}

// A thread the bridge attached is detached as it ends (Android aborts the
// process otherwise): its Java thread is no longer alive once it is joined.
TEST_F(BridgeFixture, AThreadTheBridgeAttachedIsDetachedWhenItEnds) {
    jobject javaThread = nullptr;
    std::thread game([&] {
        // The first bridge call is what attaches this thread. Without it GetEnv would report the
        // thread as detached.
        HostRef player(*bridge, bridge->openClass(engine::kHostPlayerClass));
        JNIEnv* mine = nullptr;
        // A fatal assertion inside the lambda leaves only the lambda, not the test, so the test
        // checks javaThread for null after the join.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&mine), JNI_VERSION_1_6), JNI_OK) << "attached by the bridge";
        jclass threadType = mine->FindClass("java/lang/Thread");
        jobject current = mine->CallStaticObjectMethod(
            threadType, mine->GetStaticMethodID(threadType, "currentThread", "()Ljava/lang/Thread;"));
        // The local reference ends when the thread detaches, and the main thread needs the object
        // after that.
        javaThread = mine->NewGlobalRef(current);
    });
    game.join();
    ASSERT_NE(javaThread, nullptr);
    jclass threadType = javaClass("java/lang/Thread");
    // An attached thread's Java object counts as alive until it detaches, even if the native
    // thread has ended, so false here proves the detach.
    const bool alive = env->CallBooleanMethod(javaThread, env->GetMethodID(threadType, "isAlive", "()Z"));
    EXPECT_FALSE(alive) << "the thread ended still attached to the Java VM";
    env->DeleteGlobalRef(javaThread);

    // The VM's own thread (this one) stays attached: the bridge did not attach it.
    HostRef player(*bridge, bridge->openClass(engine::kHostPlayerClass));
    JNIEnv* here = nullptr;
    EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&here), JNI_VERSION_1_6), JNI_OK);
}

TEST_F(BridgeFixture, ANullAnswerIsLoggedOnceAndUsingItFails) {
    jclass player = javaClass("org/tumbletop/engine/TumbletopPlayer");
    // Later tests are not affected, because startHostActivity puts a new activity in this field.
    env->SetStaticObjectField(player, env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;"),
                              nullptr);
    HostRef playerClass(*bridge, bridge->openClass(engine::kHostPlayerClass));
    HostObject activity = bridge->getStaticObject(playerClass.get(), engine::kHostCurrentActivityField);
    // A null field is an answer, not an error: the bridge returns an empty HostObject and does not
    // throw.
    EXPECT_FALSE(activity);
    EXPECT_THROW(bridge->callInstance(activity, "ADShowBanner", {}), engine::HostError);
    // Compares the whole log, so the failed call on the empty object must add no second line,
    // unlike the failures in the test above.
    EXPECT_EQ(logged, Strings{"host field currentActivity is null"});
}

// The gallery on Android: the host's media store over JNI, with the
// Android project's own GalleryStore and a stand-in store that keeps each
// entry's bytes in the photo folder (hidden while pending).
void setStaticObject(const char* className, const char* field, const char* type, jobject value) {
    jclass c = javaClass(className);
    env->SetStaticObjectField(c, env->GetStaticFieldID(c, field, type), value);
}

jobject javaFile(const fs::path& path) {
    jclass file = javaClass("java/io/File");
    return env->NewObject(file, env->GetMethodID(file, "<init>", "(Ljava/lang/String;)V"),
                          engine::newJavaString(env, path.string()));
}

// Member order matters: the paths and the store are built from w, so w comes first. The store
// exists before SetUp provides the bridge to the engine, so publish belongs after SetUp.
struct MediaStoreFixture : BridgeFixture {
    testing::TestWorld w;
    fs::path photos = w.dataDir() / "DCIM/Lumora", picture = w.dataDir() / "screenshots/picture_2024-03-09_17-05-42.png";
    std::vector<std::uint8_t> bytes;
    engine::HostMediaStore store{w.engine()};

    void SetUp() override {
        BridgeFixture::SetUp();
        w.engine().provide<engine::HostBridge>(bridge);
        w.engine().platform().galleryPath = photos.string();
        fs::create_directories(photos);
        fs::create_directories(picture.parent_path());
        // The i * 7 part alone repeats every 256 bytes; i / 977 shifts it as the file goes on.
        // Byte 0 is 0 but byte 65536 is 67, so a block that is lost, repeated or swapped shows up
        // in the comparison.
        for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7 + i / 977));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test publishes it.
        std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        setStaticObject("android/content/ContentResolver", "storage", "Ljava/io/File;", javaFile(photos));
        // ContentResolver's fields are static and keep the last case of a failing test, so they
        // are set back before each test.
        failAt("", 0);
        sdk(35);
    }
    void TearDown() override {
        // SDK_INT is static as well; a test that lowered it must not change the Android level for
        // the tests after it.
        sdk(35);
        BridgeFixture::TearDown();
    }
    void failAt(const char* step, long long bytesBefore) {
        setStaticObject("android/content/ContentResolver", "failing", "Ljava/lang/String;",
                        engine::newJavaString(env, step));
        jclass c = javaClass("android/content/ContentResolver");
        env->SetStaticLongField(c, env->GetStaticFieldID(c, "bytesBeforeFailure", "J"), bytesBefore);
    }
    void sdk(int level) {
        jclass c = javaClass("android/os/Build$VERSION");
        env->SetStaticIntField(c, env->GetStaticFieldID(c, "SDK_INT", "I"), level);
    }
    // Recursive and unfiltered, so hidden files and entries in subfolders count too. Sorted
    // because a directory iterator gives no fixed order.
    std::vector<fs::path> photoFiles() {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(photos)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    // A file that cannot be opened reads as an empty vector, which differs from the 200000 bytes
    // the tests expect.
    std::vector<std::uint8_t> read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(MediaStoreFixture, APictureIsWrittenPendingThenPublishedAndTheNextOfTheSecondGetsANumber) {
    std::string why;
    auto entry = store.publish(picture, "picture_2024-03-09_17-05-42.png", why);
    ASSERT_TRUE(entry) << why;
    EXPECT_EQ(entry->name, "picture_2024-03-09_17-05-42.png");
    EXPECT_FALSE(entry->announce) << "the media store indexes it: no scan broadcast";
    const std::string item = "content://media/external/images/media/1";
    // The order is the point: the entry is inserted with is_pending=1, all bytes are written, and
    // only then is it set to 0, so a half-written picture is never shown.
    EXPECT_EQ(hostLog(), (Strings{"insert content://media/external/images/media {_display_name=picture_2024-03-09_17-05-42.png, "
                                  "mime_type=image/png, relative_path=DCIM/Lumora/, is_pending=1}",
                                  "Uri.parse " + item, "wrote 200000 bytes to " + item,
                                  "update " + item + " {is_pending=0}"}));
    ASSERT_EQ(photoFiles(), std::vector<fs::path>{photos / entry->name});
    EXPECT_EQ(read(photos / entry->name), bytes);
    EXPECT_FALSE(fs::exists(picture)) << "the host holds the picture now";

    // Publishing removed the private file, so the same picture is written again for the second
    // try.
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    entry = store.publish(picture, "picture_2024-03-09_17-05-42.png", why);
    ASSERT_TRUE(entry) << why;
    // The first entry still holds the plain name, so the number goes in before the extension.
    EXPECT_EQ(entry->name, "picture_2024-03-09_17-05-42-2.png");
    EXPECT_EQ(read(photos / entry->name), bytes);
}

// Whatever step fails, the photo folder shows nothing (the pending entry is
// deleted) and the game keeps its private copy.
TEST_F(MediaStoreFixture, AFailingStoreLeavesNoEntryAndThePrivateCopy) {
    struct Case {
        const char* step;
        long long bytesBefore;
        const char* why;
    };
    // The write cases fail before the first byte, part of the way through, and one byte short of
    // the 200000. A failed insert makes no entry, while a failed update comes after every byte was
    // written.
    const Case cases[] = {
        {"insert", 0, "the media store made no entry for picture_2024-03-09_17-05-42.png"},
        {"write", 0, "java.io.IOException: No space left on device"},
        {"write", 131072, "java.io.IOException: No space left on device"},
        {"write", 199999, "java.io.IOException: No space left on device"},
        {"update", 0, "the media store did not publish picture_2024-03-09_17-05-42.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " after " + std::to_string(c.bytesBefore));
        failAt(c.step, c.bytesBefore);
        std::string why;
        EXPECT_FALSE(store.publish(picture, "picture_2024-03-09_17-05-42.png", why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_TRUE(photoFiles().empty());
        // Each failure leaves the private picture whole, so the next case can publish the same
        // file without writing it again.
        EXPECT_EQ(read(picture), bytes);
        const Strings calls = hostLog();
        // Two truths are compared: whether the last call starts with "delete ", and whether the
        // step was other than insert. A failed insert has no entry to delete, so there both are
        // false; for write and update both are true.
        EXPECT_EQ(calls.back().rfind("delete ", 0) == 0, std::string(c.step) != "insert") << calls.back();
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(bridge->openHandles(), 0u);
    }
}

// Before Android 10 the host copies under a hidden name, renames it into the
// shared photo folder and hands it to the media scanner.
TEST_F(MediaStoreFixture, BeforeAndroidTenTheFileIsRenamedIntoThePhotoFolderAndScanned) {
    // Level 28 is Android 9, the last one before Android 10 (level 29).
    sdk(28);
    // Makes the test's data folder the shared storage root, so the photo folder DCIM/Lumora lies
    // inside it.
    setStaticObject("android/os/Environment", "root", "Ljava/io/File;", javaFile(w.dataDir()));
    std::string why;
    auto entry = store.publish(picture, "picture_2024-03-09_17-05-42.png", why);
    ASSERT_TRUE(entry) << why;
    // The listing includes hidden files, so one exact entry also proves that the copy's temporary
    // name is gone.
    ASSERT_EQ(photoFiles(), std::vector<fs::path>{photos / "picture_2024-03-09_17-05-42.png"});
    EXPECT_EQ(read(photos / "picture_2024-03-09_17-05-42.png"), bytes);
    // The scan is the only line: no insert or update reached the media store on this path.
    EXPECT_EQ(hostLog(), Strings{"scanFile " + (photos / "picture_2024-03-09_17-05-42.png").string() + " image/png"});
}

// The game's whole ad facade over JNI: every operation under every store
// reaches the Java activity as the same calls the recording host sees.
struct FacadeRun {
    Strings calls;
    std::size_t openHandles = 0;
};

// Plays one fixed script against whichever bridge it is given, in a fresh world, so two runs
// differ only in the host. hostCalls turns that host's record into lines both runs can compare.
FacadeRun runFacade(std::shared_ptr<engine::HostBridge> bridge, const std::function<Strings()>& hostCalls) {
    // These classes keep static state that outlives a world, so without the resets one run would
    // start from what the last one left.
    AdEmpty::resetClassState();
    ExtraInfoModule::resetClassState();
    testing::TestWorldOptions o;
    o.registerScenes = [](engine::Engine& e) {
        e.scenes().add("FirstScene", 0, [](engine::Engine& en) { createAdFacadeObject(en); });
    };
    testing::TestWorld w(o);
    // Provided before the scene loads, so the facade object the scene creates meets this bridge
    // from the start.
    w.engine().provide<engine::HostBridge>(bridge);
    w.load("FirstScene");
    w.frame();
    AdEmpty& facade = *AdEmpty::Instance;
    const std::pair<const char*, engine::Arg> operations[] = {
        {"ADShowKaiPing", {}},
        {"ADShowBanner", {}},
        {"ADShowNative", engine::Arg{true}},
        {"ADShowNative", engine::Arg{false}},
        {"ADShowNative_IntervalTime", {}},
        {"ADShowNative_IntervalNumber", {}},
        {"ADShowChaPing", {}},
        {"ADShowQuit", {}},
        {"ADShowMoreExciting", {}},
        {"ADShowMobileType", {}},
        {"YinSiZhengCe", {}},
        {"OpenAD", {}},
        {"CloseAD", {}},
        {"SignoutOnlyAccount", {}},
        {"Btn_DisableShowBanner", {}},
        {"Btn_EnableShowBanner", {}},
        {"Btn_CloseNativeAd", {}},
        {"SetAdTagToTrue", {}},
        {"ADShowReward", engine::Arg{std::string("coins")}},
    };
    for (const auto& [operation, arg] : operations) {
        EXPECT_TRUE(facade.call(operation, arg)) << operation;
        // A frame after each operation lets work put off to the next frame reach the host before
        // the following operation, in both runs alike.
        w.frame();
    }
    // Read while the world still exists, so calls made as it is torn down are not part of the
    // result.
    FacadeRun run{hostCalls(), 0};
    return run;
}

TEST(JniAdFacade, EveryOperationUnderEveryStoreReachesTheActivityAsTheRecordingHostSeesIt) {
    ASSERT_NE(vm, nullptr);
    for (const char* store : {"MI", "VIVO", "OPPO"}) {
        SCOPED_TRACE(store);
        auto recording = std::make_shared<engine::RecordingHostBridge>();
        recording->setStaticString("platformName", store);
        const FacadeRun expected = runFacade(recording, [&] {
            Strings calls;
            // Only instance calls are kept, since those are what the Java activity logs. Each is
            // written in the log's format, so ADShowReward with its argument becomes "ADShowReward
            // coins".
            for (const engine::HostCall& c : recording->calls())
                if (c.kind == engine::HostCallKind::CallInstance)
                    calls.push_back(c.argument() ? c.name + " " + *c.argument() : c.name);
            return calls;
        });
        // Checked after runFacade has returned, when its world and everything in it has been
        // destroyed.
        EXPECT_EQ(recording->openHandles(), 0u);

        // Sets the same store name the recording host was given and empties the Java log, so the
        // previous store's calls are not counted.
        startHostActivity(store);
        auto jni = std::make_shared<JniHostBridge>(vm);
        const FacadeRun seen = runFacade(jni, [] { return hostLog(); });
        // Two empty lists would be equal, so this makes sure the comparison below has something to
        // compare.
        EXPECT_FALSE(seen.calls.empty());
        EXPECT_EQ(seen.calls, expected.calls);
        EXPECT_EQ(jni->openHandles(), 0u);
    }
}

// Host messages sent from Java threads are queued for the game's thread (the
// engine delivers its queue between frames); with no game attached they are dropped.
TEST(JniHostMessages, MessagesFromJavaThreadsAreQueuedForTheGameAndDroppedOnceItStops) {
    ASSERT_NE(vm, nullptr);
    testing::TestWorld w;
    jclass threads = javaClass("org/tumbletop/testhost/HostThreads");
    jmethodID send =
        env->GetStaticMethodID(threads, "sendFromThreads", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    auto sendFromJava = [&](const char* object, const char* operation, const char* argument) {
        env->CallStaticVoidMethod(threads, send, engine::newJavaString(env, object),
                                  engine::newJavaString(env, operation), engine::newJavaString(env, argument));
        ASSERT_FALSE(env->ExceptionCheck());
    };
    {
        // The queue accepts messages only while this object lives; the end of the block detaches
        // it, and the second send finds no target.
        engine::HostMessageTarget target(w.engine().hostMessages());
        sendFromJava("Nobody", "ReceiveRewardFromAndroid", "Reward");
        EXPECT_EQ(w.engine().hostMessages().take().size(), 4u);  // four threads, none lost
    }
    sendFromJava("Nobody", "ReceiveRewardFromAndroid", "Reward");
    // The take inside the block emptied the queue, so anything found here could only come from the
    // second send.
    EXPECT_TRUE(w.engine().hostMessages().take().empty());
}

}  // namespace
}  // namespace tumbletop
