#include <sys/socket.h>

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "bench/Bench.h"
#include "core/File.h"
#include "core/Format.h"
#include "engine/http/WebRequest.h"
#include "engine/scene/Application.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "host/resources/download/DownloadManager.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/resources/manifest/ManifestManager.h"
#include "host/services/config/ConfigManager.h"

extern char** environ;

namespace {

constexpr int kFiles = 200;
constexpr int kFileBytes = 5 << 20;

int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

/// nginx serving `root` on loopback, for as long as this lives.
class Nginx {
public:
    Nginx(const std::string& folder, const std::string& root) : port(FreePort()) {
        const std::string config = folder + "/nginx.conf";
        file::WriteAtomically(
            config, text::Format("daemon off; worker_processes 1; pid {0}/nginx.pid; error_log {0}/error.log;\n"
                                 "events {{ worker_connections 64; }}\n"
                                 "http {{ access_log off; sendfile on; client_body_temp_path {0}; proxy_temp_path {0};"
                                 " fastcgi_temp_path {0}; uwsgi_temp_path {0}; scgi_temp_path {0};\n"
                                 "  server {{ listen 127.0.0.1:{1}; root {2}; }} }}\n",
                                 folder, port, root));
        std::vector<std::string> words = {"nginx", "-p", folder, "-c", config};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, "/usr/sbin/nginx", nullptr, nullptr, argv.data(), environ) != 0)
            throw IoError("cannot start nginx");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    ~Nginx() {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    const int port;

private:
    pid_t m_pid = 0;
};

int Run(const std::string& command) {
    return std::system(command.c_str());
}

} // namespace

BENCH(Update) {
    const std::string folder = bench::ScratchFolder();
    const std::string served = folder + "/served";
    const std::string store = served + "/AssetBundles/NetFiles/";
    std::minstd_rand random(5);
    std::vector<Ref<ManifestTool::ResInfo>> entries;
    for (int index = 0; index < kFiles; ++index) {
        Bytes content(kFileBytes);
        for (uint8_t& byte : content)
            byte = static_cast<uint8_t>(random());
        const auto entry = New<ManifestTool::ResInfo>(true);
        entry->URL = entry->Name = "file" + std::to_string(index) + ".bin";
        entry->MD5 = MD5Util::GetBufferMD5(content);
        entry->Size = kFileBytes;
        entry->Step = 0;
        file::WriteAtomically(store + entry->URL, content);
        entries.push_back(entry);
    }
    const Nginx nginx(folder, served);
    const std::string base = text::Format("http://127.0.0.1:{0}/", nginx.port);

    file::WriteAtomically(Application::launch.packagePath + "/Config.txt", "{\"PackageVersion\": \"1\"}");
    ConfigManager::InitLocal();
    bench::Check(
        ConfigManager::InitNet(text::Format(
            "{{\"latestVersion\": \"1\", \"lowestVersion\": \"1\", \"latestCfgUrl\": \"{0}AssetBundles/NetFiles/\","
            " \"lowestCfgUrl\": \"{0}AssetBundles/NetFiles/\", \"resourcePath\": \"[\\\"{0}\\\"]\"}}",
            base)),
        "the configuration is read");
    const auto manager = New<SceneObject>("boot")->AddComponent<DownloadManager>();
    const std::string fetched = folder + "/fetched";

    bench::Compare(
        "update of 200 files of 5 MB from nginx on loopback", 1.25,
        [&] {
            ManifestManager::m_localCfgManifest = ManifestManager::LoadManifest(
                Tessik::Utility::ConfigsPath() + std::string(ManifestTool::ABManifestName), true);
            ManifestManager::m_localCfgManifest->CreateSimple();
            for (const auto& entry : entries)
                manager->AddNeedDownload(*entry);
            manager->CheckContainsDownload();
            // The run as the player starts it, without the size prompt; it ends with the manifest saved.
            manager->DoStartDonwload();
            const std::string manifest = ManifestManager::m_localCfgManifest->fullPath;
            constexpr double kTotal = double{kFiles} * kFileBytes;
            while (manager->ContainsDownloadQueue() || manager->GetTotalDownloadedCount() < kTotal ||
                   manager->UpdateDownloadingCount() > 0)
                frame::Run(0.0);
            while (ManifestManager::LoadManifest(manifest, true)->resMap.Count() < kFiles)
                frame::Run(0.0);
        },
        [&] {
            // The placeholder must appear nowhere else in the command, where xargs would replace it too.
            bench::Check(
                Run(text::Format("cd {0} && ls {1} | xargs -P 5 -I @ curl -sf -o @ {2}AssetBundles/NetFiles/@ && "
                                 "md5sum * > /dev/null && sync",
                                 fetched, store, base)) == 0,
                "the floor fetches every file");
        },
        1,
        [&] {
            // Runs before the floor too, so the update's files are checked untimed before they go.
            if (file::Exists(Tessik::Utility::ConfigsPath())) {
                for (const auto& entry : entries)
                    bench::Check(MD5Util::GetFileMD5(Tessik::Utility::ConfigsPath() + entry->URL) == entry->MD5,
                                 entry->URL);
            }
            if (file::Exists(fetched + "/" + entries.front()->URL)) {
                for (const auto& entry : entries)
                    bench::Check(file::Size(fetched + "/" + entry->URL) == kFileBytes, "the floor's " + entry->URL);
            }
            file::RemoveAll(Tessik::Utility::ConfigsPath());
            file::RemoveAll(fetched);
            file::CreateDirectories(fetched);
        });
}

BENCH(LargeDownload) {
    // A gigabyte saved through a request adds little to the process: the body goes to the file as it arrives.
    const std::string folder = bench::ScratchFolder();
    const std::string served = folder + "/served";
    constexpr int64_t kBytes = int64_t{1} << 30;
    file::CreateDirectories(served);
    bench::Check(Run(text::Format("truncate -s {0} {1}/large.bin", kBytes, served)) == 0, "the large file is made");
    const Nginx nginx(folder, served);
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    const auto request = New<WebRequest>(text::Format("http://127.0.0.1:{0}/large.bin", nginx.port));
    request->maxResponseBytes = kBytes;
    request->SaveTo(folder + "/fetched.bin");
    request->Send();
    request->Wait();
    bench::Check(!request->error() && file::Size(folder + "/fetched.bin") == kBytes, "the file is saved whole");
    bench::Report("memory added by saving a 1 GB download", static_cast<double>(peakKilobytes() - before) / 1024.0,
                  32.0, " MB");
}
