#include "C/frame/Pending.h"

#include <set>
#include <string>

#include "C/frame/Log.h"

int TalvoPendingCall(const char *name)
{
  static std::set<std::string> seen;
  if (seen.insert(name ? name : "").second) LOG(WARNING) << name << " : not built yet";
  return 0;
}
