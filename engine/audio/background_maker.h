#pragma once
// Makes sounds' bytes on a thread of its own, one at a time, so that no frame waits while a long
// sound (a music track, a loop) is synthesized. The game's thread hands jobs over and takes what
// they made when it next looks; nothing made here reaches a backend but through that thread.
//
// The thread starts with the first job and ends with stop() or the object: jobs not yet begun
// are dropped, the one being made is waited for (a maker cannot be interrupted).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"

namespace eng {

// What a job gives back: the sound's bytes (null when none could be made), and what the backend
// made of them on the same thread (null when it loads the bytes on the game's thread).
struct MadeSound {
  SoundBytes bytes;
  std::shared_ptr<void> decoded;
};

class BackgroundMaker {
 public:
  using Job = std::function<MadeSound()>;
  struct Made {
    int id = 0;
    MadeSound sound;  // empty when the job threw
  };

  BackgroundMaker() = default;
  ~BackgroundMaker() { stop(); }
  BackgroundMaker(const BackgroundMaker&) = delete;
  BackgroundMaker& operator=(const BackgroundMaker&) = delete;

  // Queues the making of sound `id`: behind the jobs already waiting, or before them when
  // `first` (a sound asked to play now goes before the ones made ahead of need).
  void make(int id, Job job, bool first = false);
  // Moves sound `id` to the front of the waiting jobs; nothing when it is not waiting.
  void hurry(int id);
  // Appends what has been made since the last call, in the order it was finished.
  void takeMade(std::vector<Made>& out);
  // Waits at most `ms` for sound `id` to be made; whether it is (and not yet taken).
  bool waitFor(int id, double ms);
  // Blocks until every job asked for so far is made (for tests and measurements).
  void waitUntilIdle();
  // Ends the thread: waiting jobs are dropped, the running one waited for, and what was made
  // and not taken is let go here. No job runs after it.
  void stop();

 private:
  struct Waiting {
    int id = 0;
    Job job;
  };
  void run();
  bool madeHere(int id) const;

  std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or the thread is to end
  std::condition_variable done_;  // a job was finished
  std::deque<Waiting> waiting_;
  std::vector<Made> made_;
  std::atomic<int> finished_{0};  // jobs finished so far, for waitFor to watch without the lock
  bool busy_ = false;             // a job is being made now
  bool quit_ = false;
  std::thread thread_;  // started by the first make()
};

}  // namespace eng
