/*
 * Hands out indices from one shared atomic counter to worker threads, the calling thread included.
 * A shared failed flag and the caller's cancel flag stop new items. The first exception is kept
 * under a mutex and rethrown after every thread has joined.
 */
#include "planner/worker_pool.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvanta {

void RunOnWorkers(size_t count, unsigned threads, const std::atomic<bool>& cancel,
                  const std::function<void(size_t, const std::atomic<bool>&)>& work,
                  const std::function<void(size_t)>& finished) {
    // hardware_concurrency may report 0, hence the floor of one thread.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // No more threads than items. A count of 0 still keeps the calling thread, which returns at
    // once.
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(count, 1)));
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::exception_ptr failure;
    auto run = [&] {
        for (;;) {
            if (cancel.load(std::memory_order_relaxed) || failed.load()) return;
            // fetch_add gives each index to exactly one worker, and indices past count end that
            // worker.
            const size_t item = next.fetch_add(1);
            if (item >= count) return;
            try {
                // The failed flag serves as the item's stop signal.
                work(item, failed);
            } catch (...) {
                const std::lock_guard lock(mutex);
                // Only the first exception is kept; later ones are dropped.
                if (!failure) failure = std::current_exception();
                failed = true;
                return;
            }
            const std::lock_guard lock(mutex);
            // finished runs under the mutex, one call at a time. It is skipped once another item
            // has failed or cancel has been set.
            if (finished && !failed && !cancel.load()) finished(item);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i) workers.emplace_back(run);
    // The calling thread works too, so only threads − 1 extra threads are started above.
    run();
    for (std::thread& t : workers) t.join();
    // Reached after every worker has joined, so failure is no longer written by any thread.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace zorvanta
