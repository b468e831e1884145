/*
 * Turns serialized descriptor sets into protobuf types, and keeps the files of earlier sets so
 * that a new one adds to them. `Load` parses a set, merges its files by name into a copy of the
 * stored map, and has `Build` make a fresh pool from the result; the members change only once that
 * has worked. `Builder` orders the files by their imports and by the type names they use. The
 * library's complaints become `FormatError`, which `Load` turns into `LoadError` with a byte
 * offset.
 */
#include "lua/modules/internal/PbSchema.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>
#include <set>

#include "core/Format.h"

namespace lua::modules {
namespace {

// Bounds the recursion of `BuildFile`, where a step to a file that defines a used name counts just
// like an import.
constexpr int kMaxImportDepth = 100;
/// The number of `file` in a descriptor set, as a length-delimited field.
constexpr uint8_t kFileTag = 1 << 3 | 2;

// Keeps only the first error that the pool reports for a file. The text has to begin with the
// file's name and a colon, because `Load` looks for that to find the file's offset.
class FirstError final : public protobuf::DescriptorPool::ErrorCollector {
public:
    std::string description;

    void AddError(const std::string& file, const std::string& element, const protobuf::Message*, ErrorLocation,
                  const std::string& message) override {
        if (description.empty())
            description = text::Format("{0}: {1}: {2}", file, element, message);
    }
};

// `scope` is empty or ends in a dot. In package "a", a message `M` that holds an enumeration `E`
// gives "a.M" and "a.M.E"; the enumeration's values are not listed.
void AddNames(const std::string& scope, const protobuf::DescriptorProto& type, std::vector<std::string>& names) {
    const std::string name = scope + type.name();
    names.push_back(name);
    for (const auto& member : type.enum_type())
        names.push_back(name + "." + member.name());
    for (const auto& nested : type.nested_type())
        AddNames(name + ".", nested, names);
}

std::vector<std::string> DefinedNames(const protobuf::FileDescriptorProto& file) {
    std::vector<std::string> names;
    const std::string scope = file.package().empty() ? "" : file.package() + ".";
    for (const auto& type : file.message_type())
        AddNames(scope, type, names);
    for (const auto& member : file.enum_type())
        names.push_back(scope + member.name());
    return names;
}

void AddReferences(const protobuf::DescriptorProto& type, std::set<std::string>& references) {
    // A field of a plain type such as int32 has no type name and adds an empty string, which
    // `ReferencedNames` drops.
    for (const auto& field : type.field())
        references.insert(field.type_name());
    for (const auto& field : type.extension())
        references.insert({field.type_name(), field.extendee()});
    for (const auto& nested : type.nested_type())
        AddReferences(nested, references);
}

/// The last part of each type name that the file refers to, which is enough to order the files.
std::set<std::string> ReferencedNames(const protobuf::FileDescriptorProto& file) {
    std::set<std::string> references;
    for (const auto& type : file.message_type())
        AddReferences(type, references);
    for (const auto& field : file.extension())
        references.insert({field.type_name(), field.extendee()});
    std::set<std::string> lastParts;
    for (const std::string& name : references) {
        // ".a.M" gives "M". Without a dot `rfind` gives `npos`, and adding 1 wraps to 0, so the
        // whole name is kept.
        if (!name.empty())
            lastParts.insert(name.substr(name.rfind('.') + 1));
    }
    return lastParts;
}

// Serves one pool: `m_started` holds for the builder's lifetime, so a file is tried once. The map
// of files is held by reference and must outlive the builder.
class Builder {
public:
    explicit Builder(const std::map<std::string, std::shared_ptr<const protobuf::FileDescriptorProto>>& files)
        : m_files(files) {
        for (const auto& [name, file] : files) {
            for (const std::string& type : DefinedNames(*file))
                m_definers[type.substr(type.rfind('.') + 1)].insert(name);
        }
    }

    /// Builds a file after its imports and after the files that define the names it uses. The library's own
    /// files, such as that of `Timestamp`, need not be loaded.
    void BuildFile(const std::string& name, protobuf::DescriptorPool& pool, int depth) {
        // The name is marked before the recursion, so a file that uses its own types, or lies in a
        // circle, stops here. In a circle one file is then built while a name it uses is still
        // unknown, which the settings of the pool in `Types` allow.
        if (pool.FindFileByName(name) || !m_started.insert(name).second)
            return;
        if (depth > kMaxImportDepth)
            throw FormatError(text::Format("{0}: the imports go too deep", name));
        protobuf::FileDescriptorProto builtIn;
        const auto found = m_files.find(name);
        // A loaded file takes precedence over the library's file of the same name. A name that
        // neither has is skipped without an error, since the pool accepts missing imports.
        if (found == m_files.end()) {
            const protobuf::FileDescriptor* known = protobuf::DescriptorPool::generated_pool()->FindFileByName(name);
            if (!known)
                return;
            // The file enters this pool as a copy, so that its types belong to the same pool as
            // the messages that use them.
            known->CopyTo(&builtIn);
        }
        const protobuf::FileDescriptorProto& file = found == m_files.end() ? builtIn : *found->second;
        for (const std::string& import : file.dependency())
            BuildFile(import, pool, depth + 1);
        // Matching by last part can pull in more than is needed: a use of "a.Item" also builds a
        // file that defines "b.Item" first. That affects only the order, as `Build` adds every
        // loaded file anyway.
        for (const std::string& reference : ReferencedNames(file)) {
            if (const auto definers = m_definers.find(reference); definers != m_definers.end()) {
                for (const std::string& definer : definers->second)
                    BuildFile(definer, pool, depth + 1);
            }
        }
        FirstError error;
        if (!pool.BuildFileCollectingErrors(file, &error))
            throw FormatError(error.description);
    }

private:
    const std::map<std::string, std::shared_ptr<const protobuf::FileDescriptorProto>>& m_files;
    std::map<std::string, std::set<std::string>> m_definers;
    std::set<std::string> m_started;
};

/// Schema compilers written in Lua give a field with inline options the default "nil", which only text can hold.
void DropNilDefault(protobuf::FieldDescriptorProto& field) {
    using Field = protobuf::FieldDescriptorProto;
    // The pool cannot read "nil" as a number and would refuse the whole file for it. For strings
    // and bytes it is a valid default, so it stays.
    if (field.default_value() == "nil" && field.type() != Field::TYPE_STRING && field.type() != Field::TYPE_BYTES)
        field.clear_default_value();
}

void DropNilDefaults(protobuf::DescriptorProto& type) {
    for (auto& field : *type.mutable_field())
        DropNilDefault(field);
    for (auto& field : *type.mutable_extension())
        DropNilDefault(field);
    for (auto& nested : *type.mutable_nested_type())
        DropNilDefaults(nested);
}

void DropNilDefaults(protobuf::FileDescriptorProto& file) {
    for (auto& type : *file.mutable_message_type())
        DropNilDefaults(type);
    for (auto& field : *file.mutable_extension())
        DropNilDefault(field);
}

/// Where each file of the set begins, walking the set's own fields.
std::vector<size_t> FileOffsets(std::string_view set) {
    std::vector<size_t> offsets;
    protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(set.data()), static_cast<int>(set.size()));
    while (true) {
        // Taken before the tag is read, so that the bytes from one offset to the next include tag
        // and length and parse as a set of one file.
        const size_t at = static_cast<size_t>(input.CurrentPosition());
        const uint32_t tag = input.ReadTag();
        // `ReadTag` gives 0 at the end of the data and also for a tag it cannot read, so a damaged
        // set still yields the offsets before the damage.
        if (tag == 0)
            break;
        // Recorded before the skip, so a file that is cut short is listed too, as the last one.
        if (tag == kFileTag)
            offsets.push_back(at);
        if (!protobuf::internal::WireFormatLite::SkipField(&input, tag))
            break;
    }
    return offsets;
}

} // namespace

std::shared_ptr<PbSchema::Types> PbSchema::Build(const Files& files) {
    auto types = std::make_shared<Types>();
    Builder builder(files);
    for (const auto& [name, file] : files)
        builder.BuildFile(name, types->pool, 0);
    return types;
}

std::vector<std::string> PbSchema::Load(std::string_view descriptorSet) {
    protobuf::FileDescriptorSet set;
    if (descriptorSet.size() > INT_MAX || !set.ParseFromArray(descriptorSet.data(), int(descriptorSet.size()))) {
        // The first file that does not read on its own is where the set breaks.
        const std::vector<size_t> offsets = FileOffsets(descriptorSet);
        // Used when each piece parses on its own: the last file found, or the start of the data
        // when there is none.
        size_t offset = offsets.empty() ? 0 : offsets.back();
        for (size_t index = 0; index < offsets.size(); ++index) {
            // With offsets 0, 40 and 90 in 120 bytes, the pieces are 0 to 40, 40 to 90 and 90 to
            // 120.
            const size_t end = index + 1 < offsets.size() ? offsets[index + 1] : descriptorSet.size();
            protobuf::FileDescriptorSet one;
            if (!one.ParseFromArray(descriptorSet.data() + offsets[index], static_cast<int>(end - offsets[index]))) {
                offset = offsets[index];
                break;
            }
        }
        throw LoadError("the data is no descriptor set", offset);
    }
    const std::vector<size_t> offsets = FileOffsets(descriptorSet);
    // The copy shares the descriptors but not the map, so a failure below leaves `m_files` as it
    // was. `unnamed` is a copy for the same reason.
    Files files = m_files;
    int unnamed = m_unnamed;
    std::vector<std::string> defined;
    std::map<std::string, size_t> offsetOf;
    for (int index = 0; index < set.file_size(); ++index) {
        auto file = std::make_shared<protobuf::FileDescriptorProto>(set.file(index));
        // The count goes on from load to load: after a set with two such files, the next one
        // starts at "<unnamed 3>" and replaces neither.
        if (file->name().empty())
            file->set_name(text::Format("<unnamed {0}>", ++unnamed));
        DropNilDefaults(*file);
        const std::vector<std::string> names = DefinedNames(*file);
        defined.insert(defined.end(), names.begin(), names.end());
        offsetOf[file->name()] = static_cast<size_t>(index) < offsets.size() ? offsets[index] : 0;
        // `std::move` is only a cast here; the pointer is emptied inside the assignment, after
        // `file->name()` has given the key.
        files[file->name()] = std::move(file);
    }
    // A pool cannot forget a file, so every load builds a new one, which also lets earlier files find the types
    // of later ones.
    try {
        m_types = Build(files);
    } catch (const FormatError& error) {
        const std::string_view message = error.what();
        // Stays 0 when the file that failed is not in this set, for example an earlier one that no
        // longer builds beside the new files.
        size_t offset = 0;
        for (const auto& [name, at] : offsetOf) {
            if (message.starts_with(name + ":"))
                offset = at;
        }
        throw LoadError(error.what(), offset);
    }
    m_files = std::move(files);
    m_unnamed = unnamed;
    return defined;
}

// The descriptors belong to the pool in `m_types`. A caller that keeps them past another `Load`
// must also hold the pointer from `types()`.
std::vector<const protobuf::FileDescriptor*> PbSchema::files() const {
    std::vector<const protobuf::FileDescriptor*> files;
    for (const auto& [name, proto] : m_files) {
        if (const protobuf::FileDescriptor* file = m_types->pool.FindFileByName(name))
            files.push_back(file);
    }
    return files;
}

} // namespace lua::modules
