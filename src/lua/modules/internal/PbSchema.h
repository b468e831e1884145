#pragma once

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Error.h"

namespace lua::modules {

namespace protobuf = google::protobuf;

/// The message and enumeration types of the descriptor sets that one environment has loaded.
class PbSchema {
public:
    /// What describes and makes messages. It must outlive them, though a later load may replace it in the schema.
    struct Types {
        Types() {
            // A set may name types of files that come later, or that it does not import.
            pool.AllowUnknownDependencies();
            pool.InternalDontEnforceDependencies();
        }

        protobuf::DescriptorPool pool;
        protobuf::DynamicMessageFactory factory{&pool};
    };

    /// A set that could not be loaded. `offset` is where in the set the file that failed begins.
    class LoadError : public FormatError {
    public:
        LoadError(const std::string& message, size_t offset) : FormatError(message), offset(offset) {}

        size_t offset;
    };

    /// Adds the files of a serialized descriptor set, replacing earlier ones of the same names; files without a name
    /// never replace each other. Gives the full names of the types that the set defines. Throws `LoadError` and
    /// changes nothing when the set is damaged or defines a name twice.
    std::vector<std::string> Load(std::string_view descriptorSet);

    const std::shared_ptr<Types>& types() const { return m_types; }
    /// In the order of their names.
    std::vector<const protobuf::FileDescriptor*> files() const;

private:
    using Files = std::map<std::string, std::shared_ptr<const protobuf::FileDescriptorProto>>;

    static std::shared_ptr<Types> Build(const Files& files);

    Files m_files;
    std::shared_ptr<Types> m_types = std::make_shared<Types>();
    int m_unnamed = 0;
};

} // namespace lua::modules
