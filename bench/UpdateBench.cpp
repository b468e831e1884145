/*
 * Measures the downloader against a hand-written libcurl loop on the same files, and the memory
 * that one very large download adds. Nginx serves a scratch folder on loopback. In the update,
 * DownloadManager fetches 200 files and saves its manifest, while FetchStreamed drives five
 * transfers at a time and hands the pieces to a StreamedFile for each. A set-up step checks the
 * manager's files and clears both target folders between runs. The large download goes through a
 * WebRequest into a file while the peak memory of the process is watched.
 */
#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/socket.h>

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include "bench/Bench.h"
#include "core/File.h"
#include "core/Format.h"
#include "core/Text.h"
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

// Binding to port 0 lets the kernel pick an unused port, and getsockname reads back which one. The
// probe is closed before returning so that nginx can bind the port itself.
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
        // Doubled braces come out as single ones, since Format uses single braces for its
        // arguments. With the daemon off, nginx stays the process that was spawned, so m_pid is
        // the right one to signal and wait for. The temp paths keep its working files inside the
        // folder.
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
        // The spawn returns before nginx listens, so the pause gives it time to open the port.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    ~Nginx() {
        // Waiting after the signal reaps the child, so nginx has exited and left no zombie when
        // the caller goes on.
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    const int port;

private:
    // If the spawn fails, the constructor throws and the destructor does not run. That matters
    // because kill with a pid of 0 would signal the whole process group.
    pid_t m_pid = 0;
};

int Run(const std::string& command) {
    return std::system(command.c_str());
}

/// One file on its way from the server to the disk, as a careful hand fetches it: each piece goes through the hash
/// and into the file as it arrives, the write-back of each megabyte starts as it is complete, and the file is
/// flushed and put in place at the end.
class StreamedFile {
public:
    // Data goes to a .part name beside the target, so the final name appears only when Finish
    // renames it. A leftover partial file is truncated.
    explicit StreamedFile(const std::string& path)
        : m_path(path), m_descriptor(open((path + ".part").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)),
          m_hash(EVP_MD_CTX_new()) {
        EVP_DigestInit_ex(m_hash, EVP_md5(), nullptr);
    }

    ~StreamedFile() {
        if (m_descriptor >= 0)
            close(m_descriptor);
        EVP_MD_CTX_free(m_hash);
    }

    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // Has the shape of a libcurl write callback, with the file passed through context. Returning
    // anything but the length makes curl end the transfer with an error, which is what the 0 after
    // a failed write does.
    static size_t Receive(char* data, size_t size, size_t count, void* context) {
        auto& file = *static_cast<StreamedFile*>(context);
        const size_t length = size * count;
        EVP_DigestUpdate(file.m_hash, data, length);
        // write may take fewer bytes than offered, so the rest is offered again from where it
        // stopped.
        for (size_t written = 0; written < length;) {
            const ssize_t done = write(file.m_descriptor, data + written, length - written);
            if (done <= 0)
                return 0;
            written += static_cast<size_t>(done);
        }
        constexpr off_t kWriteBack = 1 << 20;
        // Counts whole megabytes before and after the piece. A piece of 16,384 bytes that starts
        // at 1,040,000 ends at 1,056,384, so before is 0, after is 1, and the first 1,048,576
        // bytes start their write-back. The 7,808 bytes beyond wait for a later boundary. Starting
        // early leaves less for the final fsync to do.
        const off_t before = file.m_size / kWriteBack;
        file.m_size += static_cast<off_t>(length);
        if (const off_t after = file.m_size / kWriteBack; after > before)
            sync_file_range(file.m_descriptor, before * kWriteBack, (after - before) * kWriteBack,
                            SYNC_FILE_RANGE_WRITE);
        return length;
    }

    /// Flushes the file, puts it in place and gives its MD5 in hex; empty when the flush fails.
    std::string Finish() {
        // The flush comes before the rename, so the final name does not stand for data still on
        // its way to the disk. A failed rename gives an empty string too.
        if (fsync(m_descriptor) != 0)
            return {};
        // Setting the member to -1 keeps the destructor from closing the same number again, which
        // could by then belong to another file.
        close(std::exchange(m_descriptor, -1));
        if (std::rename((m_path + ".part").c_str(), m_path.c_str()) != 0)
            return {};
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(m_hash, digest, &length);
        // An MD5 of 16 bytes gives 32 characters. snprintf also writes a zero after each pair: the
        // next pair overwrites it, and the last zero lands on the string's own terminator.
        std::string hex(2 * length, '0');
        for (unsigned int index = 0; index < length; ++index)
            std::snprintf(&hex[2 * index], 3, "%02x", digest[index]);
        return hex;
    }

private:
    std::string m_path;
    int m_descriptor;
    EVP_MD_CTX* m_hash;
    off_t m_size = 0;
};

/// Fetches every entry into `folder`, five at a time through one multi handle on this thread, as the downloader's
/// one worker does, and gives each file's MD5 in entry order.
std::vector<std::string> FetchStreamed(const std::vector<Ref<ManifestTool::ResInfo>>& entries, const std::string& base,
                                       const std::string& folder) {
    constexpr size_t kAtOnce = 5;
    std::vector<std::string> digests(entries.size());
    std::vector<std::unique_ptr<StreamedFile>> files(entries.size());
    std::vector<std::string> urls(entries.size());
    CURLM* multi = curl_multi_init();
    size_t next = 0;
    int running = 0;
    const auto start = [&](CURL* handle) {
        // Claims the next entry. The index travels with the handle as its private pointer, so a
        // finished transfer can find its file and digest whatever the order of completion.
        const size_t index = next++;
        files[index] = std::make_unique<StreamedFile>(folder + "/" + entries[index]->URL);
        urls[index] = base + "AssetBundles/NetFiles/" + entries[index]->URL;
        curl_easy_setopt(handle, CURLOPT_URL, urls[index].c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &StreamedFile::Receive);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, files[index].get());
        curl_easy_setopt(handle, CURLOPT_PRIVATE, reinterpret_cast<void*>(index));
        // Without this, an error page with status 400 or above would count as a success and be
        // hashed as the file.
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
        curl_multi_add_handle(multi, handle);
    };
    for (size_t slot = 0; slot < kAtOnce && next < entries.size(); ++slot)
        start(curl_easy_init());
    do {
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // The handle and the result are copied first, because removing the handle from the
            // multi makes the message invalid.
            CURL* handle = message->easy_handle;
            const CURLcode result = message->data.result;
            void* index = nullptr;
            curl_easy_getinfo(handle, CURLINFO_PRIVATE, &index);
            curl_multi_remove_handle(multi, handle);
            const auto done = reinterpret_cast<size_t>(index);
            if (result == CURLE_OK)
                digests[done] = files[done]->Finish();
            // Dropped after a failure as well, which closes the descriptor; the digest then stays
            // empty and fails the later check.
            files[done].reset();
            if (next < entries.size()) {
                start(handle);
                // The last curl_multi_perform did not count the transfer just added. If five
                // transfers end together, running is 0 and the loop would stop with entries left;
                // raising it by hand keeps the loop going until the next perform sets it.
                ++running;
            } else {
                curl_easy_cleanup(handle);
            }
        }
        if (running > 0)
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    } while (running > 0);
    curl_multi_cleanup(multi);
    return digests;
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
    // resourcePath is a string that itself holds a JSON array, which is why its inner quotes are
    // escaped twice.
    bench::Check(
        ConfigManager::InitNet(text::Format(
            "{{\"latestVersion\": \"1\", \"lowestVersion\": \"1\", \"latestCfgUrl\": \"{0}AssetBundles/NetFiles/\","
            " \"lowestCfgUrl\": \"{0}AssetBundles/NetFiles/\", \"resourcePath\": \"[\\\"{0}\\\"]\"}}",
            base)),
        "the configuration is read");
    const auto manager = New<SceneObject>("boot")->AddComponent<DownloadManager>();
    const std::string fetched = folder + "/fetched";
    std::vector<std::string> digests;

    bench::Compare(
        "update of 200 files of 5 MB from nginx on loopback", 1.25,
        [&] {
            // Loaded anew in each run, because the set-up step has removed the folder, and a
            // manifest kept from the run before could already list the files.
            ManifestManager::m_localCfgManifest = ManifestManager::LoadManifest(
                Tessik::Utility::ConfigsPath() + std::string(ManifestTool::ABManifestName), true);
            ManifestManager::m_localCfgManifest->CreateSimple();
            for (const auto& entry : entries)
                manager->AddNeedDownload(*entry);
            manager->CheckContainsDownload();
            // The run as the player starts it, without the size prompt; it ends with the manifest saved.
            manager->DoStartDonwload();
            const std::string manifest = ManifestManager::m_localCfgManifest->fullPath;
            // The wait lasts until the queue is empty, all 200 x 5,242,880 = 1,048,576,000 bytes
            // are counted and nothing is in flight. Frames are run meanwhile so that the manager
            // can advance.
            constexpr double kTotal = double{kFiles} * kFileBytes;
            while (manager->ContainsDownloadQueue() || manager->GetTotalDownloadedCount() < kTotal ||
                   manager->UpdateDownloadingCount() > 0)
                frame::Run(0.0);
            // Reads the manifest back from the disk until it lists the 200 files, so the time of
            // saving it is included.
            while (ManifestManager::LoadManifest(manifest, true)->resMap.Count() < kFiles)
                frame::Run(0.0);
        },
        [&] { digests = FetchStreamed(entries, base, fetched); }, 1,
        [&] {
            // Runs before the floor too, so the update's files are checked untimed before they go.
            if (file::Exists(Tessik::Utility::ConfigsPath())) {
                for (const auto& entry : entries)
                    bench::Check(MD5Util::GetFileMD5(Tessik::Utility::ConfigsPath() + entry->URL) == entry->MD5,
                                 entry->URL);
            }
            file::RemoveAll(Tessik::Utility::ConfigsPath());
            file::RemoveAll(fetched);
            // StreamedFile opens its files without creating folders, so this one has to exist
            // before the floor runs.
            file::CreateDirectories(fetched);
        });
    // Without this check, an empty digests would let the loop below pass without comparing
    // anything.
    bench::Check(digests.size() == entries.size(), "the floor ran");
    for (size_t index = 0; index < digests.size(); ++index)
        bench::Check(text::EqualsIgnoreCase(digests[index], entries[index]->MD5), "the floor's " + entries[index]->URL);
}

BENCH(LargeDownload) {
    // A gigabyte saved through a request adds little to the process: the body goes to the file as it arrives.
    const std::string folder = bench::ScratchFolder();
    const std::string served = folder + "/served";
    constexpr int64_t kBytes = int64_t{1} << 30;
    file::CreateDirectories(served);
    // truncate only sets the length, so the gigabyte is a sparse file that reads as zeros and is
    // quick to make.
    bench::Check(Run(text::Format("truncate -s {0} {1}/large.bin", kBytes, served)) == 0, "the large file is made");
    const Nginx nginx(folder, served);
    // On Linux this is the peak in kilobytes, and it does not fall again, so the later difference
    // counts only growth beyond the earlier peak. nginx is a separate process and is not included.
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    const auto request = New<WebRequest>(text::Format("http://127.0.0.1:{0}/large.bin", nginx.port));
    // The limit and the target file are set before Send, and the limit equals the size of the file
    // exactly.
    request->maxResponseBytes = kBytes;
    request->SaveTo(folder + "/fetched.bin");
    request->Send();
    request->Wait();
    bench::Check(!request->error() && file::Size(folder + "/fetched.bin") == kBytes, "the file is saved whole");
    bench::Report("memory added by saving a 1 GB download", static_cast<double>(peakKilobytes() - before) / 1024.0,
                  32.0, " MB");
}
