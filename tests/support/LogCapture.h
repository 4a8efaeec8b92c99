/* The log lines written while a LogCapture lives (any thread), for tests
 * that check what a call logged:
 *
 *   LogCapture log;
 *   ...code under test...
 *   EXPECT_EQ(1u, log.Lines().size());
 *
 * One capture at a time. */
#ifndef TESTS_SUPPORT_LOGCAPTURE_H
#define TESTS_SUPPORT_LOGCAPTURE_H

#include <mutex>
#include <string>
#include <vector>

#include "C/frame/Log.h"

class LogCapture {
 public:
  LogCapture()
  {
    Clear();
    el::Helpers::installLogDispatchCallback<Callback>("LogCapture");
  }
  ~LogCapture() { el::Helpers::uninstallLogDispatchCallback<Callback>("LogCapture"); }
  LogCapture(const LogCapture &) = delete;
  LogCapture &operator=(const LogCapture &) = delete;

  /* The messages so far, in order. */
  std::vector<std::string> Lines() const
  {
    std::lock_guard<std::mutex> guard(Lock());
    return Store();
  }
  void Clear()
  {
    std::lock_guard<std::mutex> guard(Lock());
    Store().clear();
  }

 private:
  class Callback : public el::LogDispatchCallback {
   protected:
    void handle(const el::LogDispatchData *data) override
    {
      std::lock_guard<std::mutex> guard(Lock());
      Store().push_back(data->logMessage()->message());
    }
  };
  static std::mutex &Lock()
  {
    static std::mutex lock;
    return lock;
  }
  static std::vector<std::string> &Store()
  {
    static std::vector<std::string> lines;
    return lines;
  }
};

#endif
