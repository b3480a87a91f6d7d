#pragma once
// The ad network's own thread, on which it raises its callbacks as an SDK does. The main thread
// hands over the callbacks that are due and waits until the worker has raised them: the order
// and the frame of every result are then the same in every run of a headless game.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Kestrum::Meta::Advertising::Network {

class CallbackThread {
public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    /// Runs `jobs` on the worker, in order; returns once the last one has run.
    void RunAndWait(std::vector<std::function<void()>> jobs);
    std::thread::id WorkerId() const { return _worker.get_id(); }

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::deque<std::function<void()>> _jobs;
    std::size_t _running = 0;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace Kestrum::Meta::Advertising::Network
