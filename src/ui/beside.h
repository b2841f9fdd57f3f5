#pragma once
// Work done beside the calling thread, where a thread can be had.
#include <system_error>
#include <thread>
#include <utility>

namespace tessaline {
/// Starts `work` on a thread of its own; where the system gives no thread, runs it at once on
/// the calling one and gives a thread that is not joinable. Join the result when it is.
template <typename Work> std::thread Beside(Work work)
{
    try {
        return std::thread(work);
    } catch (const std::system_error&) {
        work();
        return {};
    }
}

/// Joins `thread` when it runs.
inline void JoinIfRunning(std::thread& thread)
{
    if (thread.joinable()) {
        thread.join();
    }
}
} // namespace tessaline
