#pragma once

#include "core/Collections.h"
#include "host/services/util/StringBuilder.h"

class StringTool {
public:
    /// The text after or before the first or last `indexStr`; all of `sourceStr` when that does not occur.
    static std::string GetRightStr(std::string_view sourceStr, std::string_view indexStr, bool containsIndex = false,
                                   bool ignoreCase = false);
    static std::string GetLeftStr(std::string_view sourceStr, std::string_view indexStr, bool containsIndex = false,
                                  bool ignoreCase = false);
    static std::string GetRightStrByLastIndex(std::string_view sourceStr, std::string_view indexStr,
                                              bool containsIndex = false, bool ignoreCase = false);
    static std::string GetLeftStrByLastIndex(std::string_view sourceStr, std::string_view indexStr,
                                             bool containsIndex = false, bool ignoreCase = false);

    /// Without the last "." and what follows.
    static std::string CastSuffix(std::string_view name);
    /// From the last "." on; nothing when there is none.
    static std::optional<std::string> GetSuffix(std::string_view str, bool forceLower = false);
    /// Always answers false: test the outputs, which are absent without a ".".
    static bool SplitSuffix(std::string_view str, Out<std::optional<std::string>> name,
                            Out<std::optional<std::string>> suffix);
    /// Keeps empty parts.
    static Array<std::string> Split(std::string_view str, std::string_view split);

    /// Natural order, by UTF-16 code units: runs of ASCII digits compare by value, so "a2" comes before "a10".
    static int CompareStr(std::string_view str1, std::string_view str2);

    static void Clear(const Ref<StringBuilder>& sb);
    /// `c` is a UTF-16 code unit.
    static bool IsAscIIChar(uint16_t c);
};
