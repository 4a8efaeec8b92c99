#include "C/frame/Pending.h"

#include <mutex>
#include <set>
#include <string>

#include "C/frame/Log.h"

namespace {

/* Logs "<what> : not built yet" the first time `what` is seen in the run. */
int PendingOnce(const std::string &what)
{
  static std::mutex lock;
  static std::set<std::string> seen;
  bool first;
  {
    std::lock_guard<std::mutex> guard(lock);
    first = seen.insert(what).second;
  }
  if (first) LOG(WARNING) << what << " : not built yet";
  return 0;
}

std::string Name(const char *name) { return name ? name : ""; }

}  // namespace

int TalvoPendingCall(const char *name) { return PendingOnce(Name(name)); }

int TalvoPendingCallArg(const char *name, long long arg)
{
  return PendingOnce(Name(name) + "(" + std::to_string(arg) + ")");
}

int TalvoPendingCallArg(const char *name, const char *arg)
{
  return PendingOnce(Name(name) + "(" + (arg ? arg : "null") + ")");
}
