/*
 * Exercises the remote configuration against a JSON file in the data folder that plays the server:
 * the file names the outcome of a fetch, its delay in seconds and the values. A test builds a
 * TestWorld first, writes that file, takes the default instance, then steps frames until the task
 * it asked for has ended. A fetch only brings the values in; a separate activation makes them
 * readable. Time limits, the cache lifetime, the threads of continuations and the reset between
 * worlds are checked on the same path.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "sdk/RemoteConfig.h"
#include "support/TestWorld.h"

using sdk::RemoteConfig;
using sdk::TaskStatus;

namespace {

// A failed ASSERT_TRUE returns from this helper only, so the test is marked failed but its caller
// still goes on.
void Server(const std::string& json) {
  ASSERT_TRUE(engine::WriteFileAtomic(engine::DataFolder::File(RemoteConfig::kFileName), json));
}

// Frames of 1/60 s until the task ends or `seconds` have passed.
void RunUntilEnded(test::TestWorld& t, const sdk::TaskPtr& task, double seconds) {
  // The deadline is taken from the world's own clock, so a task that never ends stops the loop
  // instead of hanging the test. The caller has to check the status itself afterwards.
  const double end = t.world.time.realtimeSinceStartup + seconds;
  while (!task->IsCompleted() && t.world.time.realtimeSinceStartup < end) t.Frames(1);
}

}  // namespace

TEST(RemoteConfig, TheServerAnswersAfterItsSecondsAndValuesCountOnlyOnceActivated) {
  test::TestWorld t;
  Server(R"({"fetch":"success","seconds":1.5,"values":{"AOA_FirstOpen":false,"AOA_SwitchApps_Seconds":42,"name":"x"}})");
  RemoteConfig& rc = RemoteConfig::DefaultInstance();
  sdk::TaskPtr fetch = rc.FetchAsync(0);
  // 1.4 s is just short of the 1.5 s in the file, and the 0.2 s below reach 1.6 s at most, so the
  // answer is pinned between the two.
  t.Seconds(1.4);
  EXPECT_FALSE(fetch->IsCompleted());
  RunUntilEnded(t, fetch, 0.2);
  ASSERT_EQ(fetch->status(), TaskStatus::Completed);
  // Fetched is not active yet: a key reads as missing.
  EXPECT_EQ(rc.GetValue("AOA_SwitchApps_Seconds").LongValue(), 0);

  sdk::TaskPtr activate = rc.ActivateAsync();
  EXPECT_FALSE(activate->IsCompleted());  // never in the frame that asked
  t.Frames(1);
  ASSERT_EQ(activate->status(), TaskStatus::Completed);
  // A missing key reads as false too, so it is the 42 and the "x" below that prove the activation.
  EXPECT_FALSE(rc.GetValue("AOA_FirstOpen").BooleanValue());
  EXPECT_EQ(rc.GetValue("AOA_SwitchApps_Seconds").LongValue(), 42);
  EXPECT_EQ(rc.GetValue("name").StringValue(), "x");
}

TEST(RemoteConfig, TypedReadsOfMissingOrOddValues) {
  struct Case {
    const char* json;  // the value on the server
    bool boolean;
    std::int64_t integer;
    const char* text;
  };
  // The rows fix the reading rules: "true" in lower or upper case and "1" count as true. An
  // integer is read only when the whole text is one, so 2.5 and "12abc" give 0. The text comes
  // back as it was written.
  const Case cases[] = {
      {"true", true, 0, "true"},       {"false", false, 0, "false"},   {"\"TRUE\"", true, 0, "TRUE"},
      {"\"1\"", true, 1, "1"},         {"15", false, 15, "15"},        {"-3", false, -3, "-3"},
      {"2.5", false, 0, "2.5"},        {"\"12abc\"", false, 0, "12abc"}, {"\"\"", false, 0, ""},
  };
  for (const Case& c : cases) {
    // A new world for each row drops the values that the row before activated.
    test::TestWorld t;
    // The row is spliced in as raw JSON, so quoted rows arrive as strings and bare ones as
    // booleans or numbers. Row 15 gives {"seconds":0,"values":{"k":15}}.
    Server(std::string(R"({"seconds":0,"values":{"k":)") + c.json + "}}");
    RemoteConfig& rc = RemoteConfig::DefaultInstance();
    sdk::TaskPtr fetch = rc.FetchAsync(0);
    RunUntilEnded(t, fetch, 1);
    sdk::TaskPtr activate = rc.ActivateAsync();
    RunUntilEnded(t, activate, 1);
    EXPECT_EQ(rc.GetValue("k").BooleanValue(), c.boolean) << c.json;
    EXPECT_EQ(rc.GetValue("k").LongValue(), c.integer) << c.json;
    EXPECT_EQ(rc.GetValue("k").StringValue(), c.text) << c.json;
    EXPECT_FALSE(rc.GetValue("missing").BooleanValue());
    EXPECT_EQ(rc.GetValue("missing").LongValue(), 0);
    EXPECT_EQ(rc.GetValue("missing").StringValue(), "");
  }
}

TEST(RemoteConfig, HowTheFetchEnds) {
  struct Case {
    const char* what;
    const char* file;  // null: no file
    TaskStatus status;
    double endsAt;     // seconds; negative: never within a minute
    bool logsError;
  };
  // Without "seconds" the answer comes after half a second, and without "fetch" it is a success. A
  // file with unusable content faults and logs an error, while a plain failure or an absent file
  // faults without one.
  const Case cases[] = {
      {"success", R"({"fetch":"success","seconds":2})", TaskStatus::Completed, 2, false},
      {"default answer", R"({})", TaskStatus::Completed, 0.5, false},
      {"fail", R"({"fetch":"fail","seconds":1})", TaskStatus::Faulted, 1, false},
      {"no file", nullptr, TaskStatus::Faulted, 0.5, false},
      {"timeout: the fetch time-out of the settings", R"({"fetch":"timeout"})", TaskStatus::Canceled, 30, false},
      {"never", R"({"fetch":"never"})", TaskStatus::Running, -1, false},
      {"malformed", R"({"fetch":)", TaskStatus::Faulted, 0.5, true},
      {"unknown answer", R"({"fetch":"maybe"})", TaskStatus::Faulted, 0.5, true},
      {"values not an object", R"({"values":[1]})", TaskStatus::Faulted, 0.5, true},
      {"negative seconds", R"({"seconds":-1})", TaskStatus::Faulted, 0.5, true},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    if (c.file) Server(c.file);
    engine::LogCapture log;
    sdk::TaskPtr fetch = RemoteConfig::DefaultInstance().FetchAsync(0);
    if (c.endsAt > 0) {
      // Brackets the end from both sides: for 2 s the task must still run at 1.95 s and have ended
      // by about 2.05 s. The row that never ends has -1, skips this check and is watched for 60 s
      // below.
      t.Seconds(c.endsAt - 0.05);
      EXPECT_FALSE(fetch->IsCompleted()) << c.what;
    }
    RunUntilEnded(t, fetch, c.endsAt >= 0 ? 0.1 : 60);
    EXPECT_EQ(fetch->status(), c.status) << c.what;
    if (c.status == TaskStatus::Faulted || c.status == TaskStatus::Canceled) {
      EXPECT_FALSE(fetch->error().empty()) << c.what;
    }
    // Only whether an error was logged is compared, so the number of messages is free to change.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.logsError) << c.what;
  }
}

TEST(RemoteConfig, TheTimeOutFollowsTheSettings) {
  test::TestWorld t;
  Server(R"({"fetch":"timeout"})");
  RemoteConfig& rc = RemoteConfig::DefaultInstance();
  // This is a copy, so changing it has no effect until it is handed back and that task ends. The
  // frame below must pass before the fetch, or the fetch would not start under the 4 s limit.
  sdk::ConfigSettings s = rc.configSettings();
  s.FetchTimeoutInMilliseconds = 4000;
  s.IsDeveloperMode = true;
  rc.SetConfigSettingsAsync(s);
  EXPECT_FALSE(rc.configSettings().IsDeveloperMode);  // not until the task ends
  t.Frames(1);
  EXPECT_TRUE(rc.configSettings().IsDeveloperMode);
  sdk::TaskPtr fetch = rc.FetchAsync(0);
  t.Seconds(3.9);
  EXPECT_FALSE(fetch->IsCompleted());
  RunUntilEnded(t, fetch, 0.2);
  EXPECT_TRUE(fetch->IsCanceled());
}

TEST(RemoteConfig, ACacheLifetimeKeepsTheFetchedValuesWithoutAskingAgain) {
  test::TestWorld t;
  Server(R"({"seconds":0,"values":{"k":1}})");
  RemoteConfig& rc = RemoteConfig::DefaultInstance();
  RunUntilEnded(t, rc.FetchAsync(0), 1);
  // From here the server can only fail, so a completed fetch must come from the cache and a
  // faulted one shows that the server was asked.
  Server(R"({"fetch":"fail","seconds":0})");
  // Within the lifetime: the cache answers.
  sdk::TaskPtr cached = rc.FetchAsync(3600);
  RunUntilEnded(t, cached, 1);
  EXPECT_EQ(cached->status(), TaskStatus::Completed);
  // A zero lifetime always asks the server.
  sdk::TaskPtr asked = rc.FetchAsync(0);
  RunUntilEnded(t, asked, 1);
  EXPECT_EQ(asked->status(), TaskStatus::Faulted);
}

TEST(RemoteConfig, ContinuationsRunOnAWorkerAndBeforeTheFrameGoesOn) {
  test::TestWorld t;
  Server(R"({"seconds":0.2})");
  sdk::TaskPtr fetch = RemoteConfig::DefaultInstance().FetchAsync(0);
  // Atomic because a worker sets it while this thread reads it. The plain thread id is written
  // before it, so once this reads true the id is visible here as well.
  std::atomic<bool> ran{false};
  std::thread::id where;
  fetch->ContinueWith([&](const sdk::Task& task) {
    where = std::this_thread::get_id();
    EXPECT_EQ(task.status(), TaskStatus::Completed);
    ran = true;
  });
  RunUntilEnded(t, fetch, 1);
  EXPECT_TRUE(ran);  // within the frame in which the task ended
  EXPECT_NE(where, std::this_thread::get_id());

  // A continuation added after the end runs at once, also on a worker.
  std::thread::id lateWhere;
  // No frame runs between this call and the checks, so they hold only if the call returns after
  // the worker has finished.
  fetch->ContinueWith([&](const sdk::Task&) { lateWhere = std::this_thread::get_id(); });
  // A default id belongs to no thread; differing from it shows that the continuation really ran.
  EXPECT_NE(lateWhere, std::thread::id());
  EXPECT_NE(lateWhere, std::this_thread::get_id());
}

TEST(RemoteConfig, AThrowingContinuationIsLogged) {
  test::TestWorld t;
  Server(R"({"seconds":0})");
  engine::LogCapture log;
  sdk::TaskPtr fetch = RemoteConfig::DefaultInstance().FetchAsync(0);
  // An exception that escapes a thread's function ends the process, so the task has to catch it
  // and log its text.
  fetch->ContinueWith([](const sdk::Task&) { throw std::runtime_error("boom"); });
  RunUntilEnded(t, fetch, 1);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "boom"));
}

TEST(RemoteConfig, TheServerFileCanBeSetForTheProcess) {
  test::TestWorld t;
  const auto other = t.dir.path() / "elsewhere.json";
  ASSERT_TRUE(engine::WriteFileAtomic(other, R"({"seconds":0,"values":{"k":7}})"));
  // The path holds for the whole process and not just for this world, which is why it is put back
  // below.
  RemoteConfig::SetServerFile(other);
  RemoteConfig& rc = RemoteConfig::DefaultInstance();
  RunUntilEnded(t, rc.FetchAsync(0), 1);
  RunUntilEnded(t, rc.ActivateAsync(), 1);
  // An empty path restores the default file. The value is read after this on purpose: it was
  // activated already and no longer depends on the file.
  RemoteConfig::SetServerFile({});
  EXPECT_EQ(rc.GetValue("k").LongValue(), 7);
  EXPECT_EQ(RemoteConfig::ServerFile(), engine::DataFolder::File("remote_config.json"));
}

TEST(RemoteConfig, EachWorldStartsWithAnEmptyConfiguration) {
  {
    test::TestWorld t;
    Server(R"({"seconds":0,"values":{"k":7}})");
    RemoteConfig& rc = RemoteConfig::DefaultInstance();
    RunUntilEnded(t, rc.FetchAsync(0), 1);
    RunUntilEnded(t, rc.ActivateAsync(), 1);
    // Without this the zero read in the second world would prove nothing, as the value might never
    // have been active.
    ASSERT_EQ(rc.GetValue("k").LongValue(), 7);
  }
  test::TestWorld t;
  EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("k").LongValue(), 0);
  EXPECT_EQ(RemoteConfig::DefaultInstance().configSettings().FetchTimeoutInMilliseconds, 30000u);
}
