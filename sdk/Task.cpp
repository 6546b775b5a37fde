#include "sdk/Task.h"

#include <exception>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sdk {
namespace {

// Runs the continuations on a worker thread and waits for it.
void RunOnWorker(const Task& task, std::vector<Task::Continuation> continuations) {
  if (continuations.empty()) return;
  std::thread worker([&task, &continuations] {
    for (auto& then : continuations) {
      try {
        then(task);
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("SDK task continuation failed: ") + e.what());
      } catch (...) {
        engine::Log::Error("SDK task continuation failed");
      }
    }
  });
  worker.join();
}

// The tasks of the current world waiting for their time, ended at the start of a frame.
class TaskClock : public engine::System {
 public:
  struct Pending {
    std::shared_ptr<Task> task;
    double due;
    TaskStatus outcome;
    std::string error;
    std::function<void()> onEnd;
  };
  std::vector<Pending> pending;
  double now = 0;

  void OnFrameStart() override {
    if (engine::World* w = engine::World::current()) now = w->time.realtimeSinceStartup;
    // A continuation may start a task of its own: it waits for a later frame.
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->due <= now + 1e-9) {
        due.push_back(std::move(*it));
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
    for (Pending& p : due) {
      if (p.onEnd) p.onEnd();
      p.task->End(p.outcome, p.error);
    }
  }
};

}  // namespace

const char* TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Running: return "Running";
    case TaskStatus::Completed: return "Completed";
    case TaskStatus::Faulted: return "Faulted";
    case TaskStatus::Canceled: return "Canceled";
  }
  return "?";
}

TaskStatus Task::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string Task::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void Task::ContinueWith(Continuation then) {
  {
    std::lock_guard lock(mutex_);
    if (status_ == TaskStatus::Running) {
      continuations_.push_back(std::move(then));
      return;
    }
  }
  std::vector<Continuation> one;
  one.push_back(std::move(then));
  RunOnWorker(*this, std::move(one));
}

void Task::End(TaskStatus outcome, std::string error) {
  std::vector<Continuation> continuations;
  {
    std::lock_guard lock(mutex_);
    if (status_ != TaskStatus::Running || outcome == TaskStatus::Running) return;
    status_ = outcome;
    error_ = std::move(error);
    continuations.swap(continuations_);
  }
  RunOnWorker(*this, std::move(continuations));
}

std::shared_ptr<Task> Task::Start(double dueIn, TaskStatus outcome, std::string error, std::function<void()> onEnd) {
  auto task = std::make_shared<Task>();
  engine::World* world = engine::World::current();
  if (!world) {
    // Nothing drives time: the answer comes at once.
    if (dueIn >= 0) {
      if (onEnd) onEnd();
      task->End(outcome, std::move(error));
    }
    return task;
  }
  if (dueIn < 0) return task;  // never answers
  TaskClock& clock = world->GetSystem<TaskClock>();
  // Never in the frame that asked: the earliest answer is at the next frame's start.
  clock.pending.push_back({task, world->time.realtimeSinceStartup + dueIn, outcome, std::move(error), std::move(onEnd)});
  return task;
}

}  // namespace sdk
