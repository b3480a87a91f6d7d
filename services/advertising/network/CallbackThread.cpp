/*
 * Runs batches of jobs on one worker thread while the caller blocks, with a single mutex guarding
 * the queue, the running count and the stop flag.
 */
#include "services/advertising/network/CallbackThread.h"

#include "engine/core/Log.h"

namespace Kestrum::Meta::Advertising::Network {

CallbackThread::CallbackThread() : _worker([this] { Loop(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

// Must not be called from inside a job: the worker would then wait for its own job to end.
void CallbackThread::RunAndWait(std::vector<std::function<void()>> jobs) {
    if (jobs.empty()) return;
    std::unique_lock lock(_mutex);
    for (auto& job : jobs) _jobs.push_back(std::move(job));
    _wake.notify_all();
    _done.wait(lock, [this] { return _jobs.empty() && _running == 0; });
}

void CallbackThread::Loop() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return;  // stopping with nothing left
        auto job = std::move(_jobs.front());
        _jobs.pop_front();
        // Counted before the lock is released, so that a waiter doesn't take the emptied queue for
        // finished work while this job still runs.
        ++_running;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Engine::Log::Error("[AdNetwork] A callback failed: {0}", e.what());
        }
        lock.lock();
        --_running;
        if (_jobs.empty() && _running == 0) _done.notify_all();
    }
}

}  // namespace Kestrum::Meta::Advertising::Network
