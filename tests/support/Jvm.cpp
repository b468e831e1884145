#include "support/Jvm.h"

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
}
