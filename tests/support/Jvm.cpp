#include "support/Jvm.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/android/JavaHost.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kJavaHome = "/usr/lib/jvm/default-java";

} // namespace

namespace {

JavaVM* running = nullptr;

} // namespace

void test::StartJvm() {
    // A process can start one machine only: later tests make the running one the host again, since each test
    // ends with the desktop host.
    if (running) {
        java::UseJni(running);
        return;
    }
    const std::string classes = ScratchFolder() + "/classes";
    std::string command = std::string(kJavaHome) + "/bin/javac -encoding UTF-8 -d " + classes;
    for (const char* root : {"src/engine/android/java", "tests/engine/android/java"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() == ".java")
                command += " " + entry.path().string();
        }
    }
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("javac failed: " + command);
    // The machine starts on a thread of its own, and the main thread leaves it after each test: while the main
    // thread is the machine's, its stack is guarded so that the deep recursion of other tests overruns it.
    std::exception_ptr failure;
    std::thread([&] {
        try {
            java::StartJvm(std::string(kJavaHome) + "/lib/server/libjvm.so", {"-Djava.class.path=" + classes, "-Xrs"});
            using Created = jint (*)(JavaVM**, jsize, jsize*);
            const auto created = reinterpret_cast<Created>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
            jsize count = 0;
            if (!created || created(&running, 1, &count) != JNI_OK || count != 1)
                throw std::runtime_error("the Java virtual machine that was started cannot be found");
            running->DetachCurrentThread();
        } catch (...) {
            failure = std::current_exception();
        }
    }).join();
    if (failure)
        std::rethrow_exception(failure);
}

void test::LeaveJvm() {
    if (running)
        running->DetachCurrentThread();
}
