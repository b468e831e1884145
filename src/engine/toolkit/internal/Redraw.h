#pragma once

namespace Toolkit::redraw {

/// Set by any change that alters what the stage draws; the stage clears it when it has gathered the draw calls.
inline bool batchingDirty = true;

} // namespace Toolkit::redraw

namespace Toolkit::redraw {

/// Goes up when fonts change, so that every text is laid out again.
inline int textGeneration = 1;

} // namespace Toolkit::redraw
