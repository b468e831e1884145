#include "lua/modules/internal/PbSchema.h"

#include "core/Format.h"

namespace lua::modules {
namespace {

constexpr int kMaxImportDepth = 100;

class FirstError final : public protobuf::DescriptorPool::ErrorCollector {
public:
    std::string description;

    void AddError(const std::string& file, const std::string& element, const protobuf::Message*, ErrorLocation,
                  const std::string& message) override {
        if (description.empty())
            description = text::Format("{0}: {1}: {2}", file, element, message);
    }
};

/// Builds a file after its imports. The library's own files, such as that of `Timestamp`, need not be loaded.
template <class Files>
void BuildFile(const std::string& name, const Files& files, protobuf::DescriptorPool& pool, int depth) {
    if (pool.FindFileByName(name))
        return;
    if (depth > kMaxImportDepth)
        throw FormatError(text::Format("{0}: the imports form a circle or go too deep", name));
    protobuf::FileDescriptorProto builtIn;
    const auto found = files.find(name);
    if (found == files.end()) {
        const protobuf::FileDescriptor* known = protobuf::DescriptorPool::generated_pool()->FindFileByName(name);
        if (!known)
            throw FormatError(text::Format("the import {0} has not been loaded", name));
        known->CopyTo(&builtIn);
    }
    const protobuf::FileDescriptorProto& file = found == files.end() ? builtIn : *found->second;
    for (const std::string& import : file.dependency())
        BuildFile(import, files, pool, depth + 1);
    FirstError error;
    if (!pool.BuildFileCollectingErrors(file, &error))
        throw FormatError(error.description);
}

} // namespace

std::shared_ptr<PbSchema::Types> PbSchema::Build(const Files& files, std::shared_ptr<Types> types) {
    for (const auto& [name, file] : files)
        BuildFile(name, files, types->pool, 0);
    return types;
}

void PbSchema::Load(std::string_view descriptorSet) {
    protobuf::FileDescriptorSet set;
    if (descriptorSet.size() > INT_MAX || !set.ParseFromArray(descriptorSet.data(), int(descriptorSet.size())))
        throw FormatError("the data is no descriptor set");

    // A pool cannot forget a file, so replacing one takes a new pool, and so does undoing a failed load.
    Files files = m_files;
    bool replaces = false;
    for (const protobuf::FileDescriptorProto& file : set.file()) {
        auto& entry = files[file.name()];
        replaces |= entry && entry->SerializeAsString() != file.SerializeAsString();
        entry = std::make_shared<protobuf::FileDescriptorProto>(file);
    }
    try {
        m_types = Build(files, replaces ? std::make_shared<Types>() : m_types);
        m_files = std::move(files);
    } catch (const FormatError&) {
        m_types = Build(m_files, std::make_shared<Types>());
        throw;
    }
}

} // namespace lua::modules
