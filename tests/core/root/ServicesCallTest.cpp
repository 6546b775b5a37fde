/*
 * Checks that Services::Call and Services::Ask let no exception out of a hook, whatever its type,
 * and log it as an error. Ask answers false when its hook throws or is not set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/root/Services.h"
#include "engine/core/Log.h"

namespace {

TEST(ServicesCall, AHookThatThrowsAnythingIsLoggedAndAnAnswerIsNo) {
  struct Case {
    const char* what;
    std::function<void()> fail;
  };
  const Case cases[] = {
      {"std exception", [] { throw std::runtime_error("offline"); }},
      {"other throw", [] { throw 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    std::function<void()> hook = c.fail;
    Services::Call(hook);
    std::function<bool()> ask = [&c] {
      c.fail();
      // Not reached, since fail() throws first: the false below comes from Ask itself.
      return true;
    };
    EXPECT_FALSE(Services::Ask(ask));
    // One error from Call, one from Ask.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "a service call"));
  }
  std::function<bool(int)> yes = [](int n) { return n == 2; };
  EXPECT_TRUE(Services::Ask(yes, 2));
  std::function<bool()> unset;
  EXPECT_FALSE(Services::Ask(unset));
}

}  // namespace
