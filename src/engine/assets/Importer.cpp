/*
 * Keeps a table of importers that fills itself while namespace-scope Importer objects are
 * constructed, and picks a function from it by extension and wanted type.
 */
#include "engine/assets/Importer.h"

#include <map>

#include "core/File.h"
#include "core/Text.h"
#include "engine/assets/TextAsset.h"

namespace assets {
namespace {

struct Registration {
    const TypeInfo* makes;
    Importer::Function function;
};

/// By extension, then by order.
std::map<std::string, std::multimap<int, Registration>>& Registrations() {
    // Created on first use, so importers in other source files can register in any order of
    // initialization.
    static std::map<std::string, std::multimap<int, Registration>> registrations;
    return registrations;
}

Ref<Object> ImportText(Import& import) {
    return New<TextAsset>(import.bytes);
}

} // namespace

std::string Import::name() const {
    return part.empty() ? file::Stem(path) : part;
}

Importer::Importer(std::initializer_list<const char*> extensions, const TypeInfo& makes, Function function, int order) {
    // Extensions must be given in lower case, because For looks them up that way.
    for (const char* extension : extensions)
        Registrations()[extension].insert({order, {&makes, function}});
}

Importer::Function Importer::For(std::string_view path, Type wanted) {
    // Comes before the table, so that even a file with its own importer can be read as text.
    if (wanted == TypeOf<TextAsset>())
        return &ImportText;
    const auto found = Registrations().find(text::ToLower(file::Extension(path)));
    if (found == Registrations().end())
        return !wanted || typeInfoOf<TextAsset>.IsA(*wanted) ? &ImportText : nullptr;
    for (const auto& [order, registration] : found->second) {
        // Either type may derive from the other.
        if (!wanted || registration.makes->IsA(*wanted) || wanted->IsA(*registration.makes))
            return registration.function;
    }
    return nullptr;
}

} // namespace assets
