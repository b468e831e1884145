#pragma once

namespace thread {

/// True on the thread that started the process, which runs the frames and the scripts.
bool IsMain();

} // namespace thread
