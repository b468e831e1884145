#pragma once

#include "core/Collections.h"
#include "host/services/util/DateTime.h"

/// Holds the package's and the server's configuration, and answers which version and which servers to use.
/// docs/configuration.md describes both records. An index of a gateway or mirror is taken modulo their number.
class ConfigManager {
public:
    /// The package's "Config.txt".
    class SERIALIZABLE LocalConfig : public RefCounted {
    public:
        Array<std::string> Gateways = nullptr;
        std::string PackageVersion;
        std::string PackageID;
        bool Standalone = false;
        bool OpenReporter = false;
        int ChannelID = 0;

        /// Throws `IoError` or `FormatError`, naming the file, when it cannot be used.
        static Ref<LocalConfig> Load();

        void EnsureGateWayEnds();
        PROPERTY int GatewayCount() const;
        /// Empty without gateways.
        std::string GetLBGateway(int index) const;
        std::string GetLBApiUrl(const std::string& api, int index) const;
    };

    /// A gateway's reply to `resourceApi`.
    class SERIALIZABLE NetConfig : public RefCounted {
    public:
        std::string latestVersion;
        std::optional<std::string> latestResUrl;
        std::string latestResTimestamp;
        std::optional<std::string> latestCfgUrl;
        std::string latestCfgTimestamp;
        std::string lowestVersion;
        std::optional<std::string> lowestResUrl;
        std::string lowestResTimestamp;
        std::optional<std::string> lowestCfgUrl;
        std::string lowestCfgTimestamp;
        bool forceUpgrade = false;
        std::string auditVersion;
        std::string auditUrl;
        std::string shopUrl;
        int logSwitch = 0;
        std::string resourcePath;

        /// Derived by `EnsureResourcePaths`: the paths, and a mirror URL for each of them.
        NOT_SERIALIZED Array<std::string> resourcePaths = nullptr;
        NOT_SERIALIZED Array<std::string> latestResUrls = nullptr;
        NOT_SERIALIZED Array<std::string> latestCfgUrls = nullptr;
        NOT_SERIALIZED Array<std::string> lowestResUrls = nullptr;
        NOT_SERIALIZED Array<std::string> lowestCfgUrls = nullptr;

        void EnsureResourcePaths();
        void EnsureResourceUrls();
        /// Mirror i is `configUrl` with `paths[i]` in place of the last of the paths that occurs in it.
        void ReplaceUrl(InOut<Array<std::string>> urls, const std::optional<std::string>& configUrl,
                        const Array<std::string>& paths) const;

        /// The number of mirrors.
        PROPERTY int resourcePathCount() const;
        std::string GetLBResourcePath(int index) const;
        std::string GetLBResourceFilePath(const std::string& relPath, int index) const;
        /// Makes the URL end in "/".
        std::string TrimString(const std::string& url) const;

        std::string GetLatestResUrl() const;
        std::string GetLowestResUrl() const;
        std::string GetLatestCfgUrl() const;
        std::string GetLowestCfgUrl() const;
        std::string GetLBLatestResUrl(int index) const;
        std::string GetLBLowestResUrl(int index) const;
        std::string GetLBLatestCfgUrl(int index) const;
        std::string GetLBLowestCfgUrl(int index) const;
        DateTime GetLatestResTime() const;
        DateTime GetLowestResTime() const;
        DateTime GetLatestCfgTime() const;
        DateTime GetLowestCfgTime() const;
    };

    static inline Ref<LocalConfig> LocalInstance;
    /// Absent until `InitNet` has succeeded.
    static inline Ref<NetConfig> NetInstance;
    /// Seconds.
    static inline int ResourceRequestTimeout = 10;

    /// Loads `LocalInstance` unless it exists.
    static void InitLocal();
    /// False, with nothing changed, for a reply that is empty or is no configuration.
    static bool InitNet(std::string_view json);
    /// Lets the server's `logSwitch` turn `OpenReporter` on.
    static void RefillLogType();

    /// The path and query of the configuration request; built on first use and then kept.
    PROPERTY static std::string resourceApi();
    /// Stores the pair only when neither half is empty.
    static void AppendGetUrlPair(const Map<std::string, std::string>& map, const std::string& key,
                                 const std::string& value);
    /// Empty while there is no SDK manager.
    PROPERTY static std::string sdkTag();
    PROPERTY static std::string sdkChannelID();

    /// Whether this package is the one under store review.
    static bool IsAuditVersion();
    static bool NeedUpdatePackage();
    /// Whether this package is served from the stores of the lowest version.
    static bool CheckGotLowerVersion();
    static bool IsLatestVersion();

    /// Base URLs of the bundle store, which are empty for a standalone package, and of the data-file store.
    static std::string GetNetResUrl();
    static std::string GetLBNetResUrl(int index);
    static std::string GetNetCfgUrl();
    static std::string GetLBNetCfgUrl(int index);
    /// Unparsed.
    static std::string GetNetResUrlTime();

    /// A text file that belongs to the scripts.
    PROPERTY static std::string PersistentPath();
    /// The completed download step. It can only grow.
    static int GetPersistentResStep();
    static void SetPersistentResStep(int step);

    /// The versions of the local bundle store and data-file store; 999 without a loaded manifest.
    static int ResourceVersion();
    static int CfgVersion();

private:
    static inline std::string s_resourceApi;
};
