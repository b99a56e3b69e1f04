#pragma once

#include <QThread>
#include <vector>

namespace zorvanta {

// Worker threads a panel started and has not yet let go: the finished ones
// are deleted whenever a new one starts, the rest are waited for when the
// panel goes (a worker holds a pointer back to it).
class WorkerThreads {
  public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { waitForAll(); }

    void start(QThread* worker) {
        for (auto it = threads_.begin(); it != threads_.end();)
            if ((*it)->isFinished()) {
                delete *it;
                it = threads_.erase(it);
            } else {
                ++it;
            }
        threads_.push_back(worker);
        worker->start();
    }
    void waitForAll() {
        for (QThread* t : threads_) {
            t->wait();
            delete t;
        }
        threads_.clear();
    }

  private:
    std::vector<QThread*> threads_;
};

}  // namespace zorvanta
