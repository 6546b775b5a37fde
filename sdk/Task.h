#pragma once
// An asynchronous operation of the stand-in SDKs. It ends later (completed, faulted or
// cancelled), measured on the engine's real time, and its continuations then run on the
// SDK's worker thread, never on the game thread. The stand-in waits for that worker before
// the frame goes on, so a run replays exactly; the game must still hand what it learns to
// its own thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

enum class TaskStatus { Running, Completed, Faulted, Canceled };

const char* TaskStatusName(TaskStatus status);

class Task {
 public:
  using Continuation = std::function<void(const Task&)>;

  TaskStatus status() const;
  bool IsCompleted() const { return status() != TaskStatus::Running; }  // ended, whichever way
  bool IsFaulted() const { return status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return status() == TaskStatus::Canceled; }
  std::string error() const;

  // Runs `then` on the worker once the task has ended (at once when it has already ended).
  void ContinueWith(Continuation then);

  // For the stand-ins: a running task that ends `dueIn` real seconds from now, at the start
  // of a frame and never in the frame that started it (never at all when `dueIn` is
  // negative); `onEnd` runs on the game thread just before. And ending one.
  static std::shared_ptr<Task> Start(double dueIn, TaskStatus outcome, std::string error = {},
                                     std::function<void()> onEnd = {});
  void End(TaskStatus outcome, std::string error = {});

 private:
  mutable std::mutex mutex_;
  TaskStatus status_ = TaskStatus::Running;
  std::string error_;
  std::vector<Continuation> continuations_;
};

using TaskPtr = std::shared_ptr<Task>;

}  // namespace sdk
