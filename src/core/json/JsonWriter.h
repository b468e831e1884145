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

    /// `Number` with the fewest digits that give the same 32-bit float.
    virtual void Float(float value) = 0;
    virtual std::string text() const = 0;
};

} // namespace json
