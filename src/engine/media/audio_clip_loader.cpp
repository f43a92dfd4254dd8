/*
 * Decodes clips one at a time on a background thread and hands the results back to whoever calls
 * `Poll`. `Enqueue` gives each request a ticket, keeps its completion on the caller's side and
 * queues a job; the worker files the result under that ticket, and `Poll` pairs the two again. The
 * worker's mutex guards the jobs, the results and the stop flag. The completions are touched
 * without it, so requests and `Poll` belong on one thread.
 */
#include "engine/media/audio_clip_loader.h"

#include "engine/base/launch_options.h"
#include "engine/media/audio_format.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Reelplot::Engine {

struct AudioClipLoader::Worker {
    struct Job {
        std::uint64_t ticket;
        // The path of a file, or the clip's name for a job in memory, whose `name` stays empty.
        std::string location;
        std::string name;
        std::vector<std::byte> bytes;
        bool inMemory;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Job> jobs;
    std::vector<std::pair<std::uint64_t, AudioClipResult>> results;
    bool stopping = false;
    // Declared last: the thread enters `Run` at once and needs the members above already
    // constructed.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            // Set under the mutex so that the worker cannot miss it between testing its condition
            // and going to sleep.
            stopping = true;
            jobs.clear();
        }
        wake.notify_all();
        thread.join();
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (stopping)
                return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            // Unlocked while decoding, so that `Enqueue` and `Poll` need not wait for a whole
            // file.
            lock.unlock();
            AudioClipResult result =
                job.inMemory ? DecodeAudioClip(job.bytes, job.location) : LoadAudioClip(job.location, job.name);
            lock.lock();
            results.emplace_back(job.ticket, std::move(result));
            finished.notify_all();
        }
    }
};

AudioClipLoader::AudioClipLoader() = default;
AudioClipLoader::~AudioClipLoader() = default;

void AudioClipLoader::Load(std::string path, Completion completion, std::string name) {
    Enqueue(std::move(path), std::move(name), {}, false, std::move(completion));
}

void AudioClipLoader::Decode(std::vector<std::byte> bytes, std::string name, Completion completion) {
    Enqueue(std::move(name), {}, std::move(bytes), true, std::move(completion));
}

void AudioClipLoader::Enqueue(std::string location, std::string name, std::vector<std::byte> bytes, bool inMemory,
                              Completion completion) {
    if (!worker)
        worker = std::make_unique<Worker>();
    const std::uint64_t ticket = nextTicket++;
    completions.emplace_back(ticket, std::move(completion));
    {
        std::lock_guard lock(worker->mutex);
        worker->jobs.push_back({ticket, std::move(location), std::move(name), std::move(bytes), inMemory});
    }
    worker->wake.notify_one();
}

void AudioClipLoader::Poll() {
    if (!worker || completions.empty())
        return;
    std::vector<std::pair<std::uint64_t, AudioClipResult>> done;
    {
        std::unique_lock lock(worker->mutex);
        // `completions` counts the unanswered loads. With three asked for and one answered
        // earlier, this waits for two results, or until the limit has passed.
        if (Launch().stepped)
            worker->finished.wait_for(lock, steppedWaitLimit,
                                      [&] { return worker->results.size() >= completions.size(); });
        // Taken out under the lock but handled after it, because a completion may ask for another
        // load, which locks the same mutex.
        done.swap(worker->results);
    }
    // Results come in the order of the jobs, which is the order of the completions.
    for (auto& [ticket, result] : done) {
        if (completions.empty() || completions.front().first != ticket)
            continue;
        // Moved out and erased before the call: a completion that loads again appends to this
        // vector, which may move its elements.
        Completion completion = std::move(completions.front().second);
        completions.erase(completions.begin());
        if (completion)
            completion(std::move(result));
    }
}

}  // namespace Reelplot::Engine
