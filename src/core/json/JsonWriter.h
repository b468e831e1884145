#pragma once

#include <memory>
#include <string>

#include "core/json/JsonReader.h"

namespace json {

/// Turns events into JSON text. They must form one whole value.
class Writer : public Handler {
public:
    /// Indented text has a line a value and two spaces a level.
    static std::unique_ptr<Writer> Create(bool indented);
    /// Writes as the JSON library does on its own: four spaces a level, and a real in its own short form, which keeps
    /// a ".0" only up to 21 digits and writes "1e21" and "1e-7" beyond. A real that is not finite throws
    /// `FormatError`.
    static std::unique_ptr<Writer> CreatePlain(bool indented);

    /// `Number` with the fewest digits that give the same 32-bit float.
    virtual void Float(float value) = 0;
    virtual std::string text() const = 0;
    /// The text without a copy, valid until the next event.
    virtual std::string_view view() const = 0;
};

} // namespace json
