#pragma once

#include "engine/math/Vector2Int.h"

/// The publishing region. There is no 4.
enum class Location { CN = 1, JP = 2, TW = 3, KR = 5, EN = 6 };

/// The value is what the language preference stores.
enum class LanguageType { CN = 1, JP = 2, TC = 3, KR = 4, EN = 5 };

/// The values of the local configuration's `ChannelID`.
enum class ChannelID { CN = 1, CN_CPS = 5, CN_LY = 10, JP = 100, TW = 200, TW_XY = 210, KR = 500, EN = 600 };

/// Design constants.
class Const {
public:
    /// The resolution that the UI is designed for.
    static inline Vector2Int StandardScreenSize = {1280, 720};
    /// Starts as the `location` setting.
    static inline Location CurLocation = Location::CN;

    /// Does nothing; a patch may use it as a hook.
    static void Init();
};
