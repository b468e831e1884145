#include "pack/Options.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "core/Error.h"

namespace pack {
namespace {

void MakeAbsolute(std::string& path) {
    if (!path.empty())
        path = std::filesystem::weakly_canonical(std::filesystem::absolute(path));
    if (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
}

bool IsWithin(const std::string& path, const std::string& folder) {
    return !folder.empty() && (path + "/").starts_with(folder + "/");
}

/// Packing removes stale files from its outputs, and whatever it reads or writes is published.
void RequireSeparatePlaces(const Options& options) {
    const std::pair<const char*, std::string> folders[] = {
        {"--content", options.content}, {"--package", options.package}, {"--server", options.server}};
    for (const auto& [option, folder] : folders) {
        if (IsWithin(options.key, folder))
            throw ArgumentError(std::string("--key must not lie inside ") + option);
        for (const auto& [otherOption, other] : folders) {
            if (option != otherOption && IsWithin(other, folder))
                throw ArgumentError(std::string(otherOption) + " must not lie inside " + option);
        }
    }
}

} // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    int version = 0;
    CLI::App app("Packs a content folder into an application package and a server folder.", "morvane-pack");
    app.add_option("--content", options.content, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--package", options.package, "The application package to write")->required();
    app.add_option("--key", options.key, "The private signing key; generated when the file is missing")->required();
    CLI::Option* server = app.add_option("--server", options.server, "The server folder to write");
    CLI::Option* urls = app.add_option("--url", options.urls, "Where the server folder is served; once a mirror");
    server->needs(urls);
    urls->needs(server);
    const CLI::Option* versionGiven =
        app.add_option("--version", version, "The stores' version, in place of Pack.json's");
    app.add_flag("--all-in-package", options.allInPackage, "Puts every file into the package too");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        app.exit(help);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw ArgumentError(error.what());
    }

    if (*versionGiven)
        options.version = version;
    options.allInPackage |= options.server.empty();
    for (std::string& url : options.urls) {
        if (!url.starts_with("http://") && !url.starts_with("https://"))
            throw ArgumentError("--url: an http or https address expected, got " + url);
        url += url.ends_with('/') ? "" : "/";
    }
    for (std::string* path : {&options.content, &options.package, &options.key, &options.server})
        MakeAbsolute(*path);
    RequireSeparatePlaces(options);
    return options;
}

} // namespace pack
