#include "support/Jvm.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/android/JavaHost.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kJavaHome = "/usr/lib/jvm/default-java";

} // namespace

void test::StartJvm() {
    // A process can start one machine only: later tests make the running one the host again, since each test
    // ends with the desktop host.
    static JavaVM_* running = nullptr;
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
    java::StartJvm(std::string(kJavaHome) + "/lib/server/libjvm.so", {"-Djava.class.path=" + classes, "-Xrs"});
    using Created = int (*)(JavaVM_**, int, int*);
    const auto created = reinterpret_cast<Created>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
    int count = 0;
    if (!created || created(&running, 1, &count) != 0 || count != 1)
        throw std::runtime_error("the Java virtual machine that was started cannot be found");
}
