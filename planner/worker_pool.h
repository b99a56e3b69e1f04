#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace zorvanta {

// Runs work(item, stop) for the items 0…count−1 on `threads` worker threads
// (0: one per processor core; the calling thread is one of them), handing
// the items out one at a time: paths differ in cost (one or two control
// points), so fixed shares would leave a worker idle. `stop` is set once an
// item has thrown: a long item may look at it (and at the caller's cancel
// flag) to end early. No item starts after `cancel` is set or an item has
// thrown. After each item that ended with neither, `finished(item)` runs
// under one lock, one call at a time. Returns when every worker has
// stopped; the first exception an item threw is then rethrown.
void RunOnWorkers(size_t count, unsigned threads, const std::atomic<bool>& cancel,
                  const std::function<void(size_t item, const std::atomic<bool>& stop)>& work,
                  const std::function<void(size_t item)>& finished);

}  // namespace zorvanta
