#pragma once

#include <memory>

namespace http {

class Transfer;

/// Hands the transfer to the worker threads, which finish it whatever happens.
void Dispatch(std::shared_ptr<Transfer> transfer);

} // namespace http
