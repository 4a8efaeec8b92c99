#include "C/frame/Pending.h"

#include <mutex>
#include <set>
#include <string>

#include "C/frame/Log.h"

namespace {

std::mutex g_lock;
std::set<std::string> g_seen;

/* Logs "<what> : not built yet" the first time `what` is seen in the run. */
int PendingOnce(const std::string &what)
{
  std::mutex &lock = g_lock;
  std::set<std::string> &seen = g_seen;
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

void ResetTalvoPending(void)
{
  std::lock_guard<std::mutex> guard(g_lock);
  g_seen.clear();
}

int TalvoPendingCall(const char *name) { return PendingOnce(Name(name)); }

int TalvoPendingCallArg(const char *name, long long arg)
{
  return PendingOnce(Name(name) + "(" + std::to_string(arg) + ")");
}

int TalvoPendingDialog(const char *name, unsigned msg, unsigned long long wp)
{
  /* WM_COMMAND with BN_CLICKED: the button's id in the low word. */
  const unsigned wmCommand = 0x0111, bnClicked = 0;
  if (msg == wmCommand && ((wp >> 16) & 0xFFFF) == bnClicked) return TalvoPendingCallArg(name, (long long)(wp & 0xFFFF));
  return TalvoPendingCall(name);
}

int TalvoPendingCallArg(const char *name, const char *arg)
{
  return PendingOnce(Name(name) + "(" + (arg ? arg : "null") + ")");
}
