#include "bench/Bench.h"
#include "core/File.h"
#include "engine/io/ZipWriter.h"
#include "host/resources/files/CompressUtil.h"

namespace {

/// A package of `count` small entries, saved under `path`.
void WritePackage(const std::string& path, int count) {
    archive::Entries entries;
    for (int index = 0; index < count; ++index)
        entries["data/entry" + std::to_string(index) + ".txt"] = ToBytes("entry " + std::to_string(index));
    file::WriteAtomically(path, archive::WriteZip(entries));
}

} // namespace

BENCH(PackageEntries) {
    // Reading an entry of a cached package costs about the same however many entries it holds; the larger tables
    // miss the cache more often, while a search through the entries would be thousands of times slower.
    const std::string large = bench::ScratchFolder() + "/large.zip";
    const std::string small = bench::ScratchFolder() + "/small.zip";
    constexpr int kLarge = 100'000;
    constexpr int kSmall = 10;
    WritePackage(large, kLarge);
    WritePackage(small, kSmall);
    bench::Check(CompressUtil::LoadZipCache(large) && CompressUtil::LoadZipCache(small), "the packages open");

    constexpr int kReads = 20'000;
    size_t bytes = 0;
    bench::Compare(
        "reading entries of a cached package of 100,000 entries, against one of 10", 3.0,
        [&] {
            for (int read = 0; read < kReads; ++read) {
                const std::string name = "data/Entry" + std::to_string(read * 7 % kLarge) + ".TXT";
                bytes += CompressUtil::LoadZipFileData(large, name, 0, true).value().size();
            }
        },
        [&] {
            for (int read = 0; read < kReads; ++read) {
                const std::string name = "data/Entry" + std::to_string(read * 7 % kSmall) + ".TXT";
                bytes += CompressUtil::LoadZipFileData(small, name, 0, true).value().size();
            }
        },
        5);
    bench::Check(bytes > 0, "the entries are read");
    CompressUtil::UnloadAllZipCaches();
}
