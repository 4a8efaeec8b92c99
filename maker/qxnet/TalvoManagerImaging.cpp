/* The managed-service manager's slots the imaging module calls, as the
 * stand-in answers them: the timed notice is recorded, no external
 * acquisition module is installed. */
#include "maker/qxnet/qxnet.h"

#include <deque>
#include <string>
#include <vector>

namespace {
struct Notice {
  std::string text;
  int ms;
  int slot;
};
std::deque<Notice> g_shown;          /* a deque: the texts stay where they are as it grows */
std::vector<QxnetNotice> g_view;
}  // namespace

void TalvoManager::ShowTimedNotice(const char *text, int ms) { g_shown.push_back({text ? text : "", ms, 22}); }

void TalvoManager::ShowTimedMessage(const char *text, int ms) { g_shown.push_back({text ? text : "", ms, 28}); }

const void *TalvoManager::GetAcquisitionModules(int *count)
{
  if (count) *count = 0;
  return nullptr;
}

int TalvoManager::StartAcquisitionModule(long, const char *) { return 0; }

int Qxnet_TimedNotices(const QxnetNotice **out)
{
  g_view.clear();
  for (const Notice &n : g_shown) g_view.push_back({n.text.c_str(), n.ms, n.slot});
  if (out) *out = g_view.empty() ? nullptr : g_view.data();
  return (int)g_view.size();
}

void Qxnet_ClearTimedNotices(void)
{
  g_shown.clear();
  g_view.clear();
}
