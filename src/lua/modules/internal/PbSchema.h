#pragma once

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <map>
#include <memory>
#include <string_view>

namespace lua::modules {

namespace protobuf = google::protobuf;

/// The message and enumeration types of the descriptor sets that one environment has loaded.
class PbSchema {
public:
    /// What describes and makes messages. It must outlive them, though a later load may replace it in the schema.
    struct Types {
        protobuf::DescriptorPool pool;
        protobuf::DynamicMessageFactory factory{&pool};
    };

    /// Adds the files of a serialized descriptor set, replacing earlier ones of the same names. Throws `FormatError`
    /// and changes nothing when the set is damaged, lacks an import, or defines a name twice.
    void Load(std::string_view descriptorSet);

    const std::shared_ptr<Types>& types() const { return m_types; }

private:
    using Files = std::map<std::string, std::shared_ptr<const protobuf::FileDescriptorProto>>;

    static std::shared_ptr<Types> Build(const Files& files, std::shared_ptr<Types> types);

    Files m_files;
    std::shared_ptr<Types> m_types = std::make_shared<Types>();
};

} // namespace lua::modules
