/* The managed-service manager's slots the patient documents call: the
 * applications that open a file (a list a test scripts, none by default)
 * and the opening of a file with one of them (recorded). */
#include "maker/qxnet/qxnet.h"

#include <string.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> g_names;
std::vector<QxnetApplication> g_entries;
std::vector<std::string> g_opened;
std::vector<const char *> g_openedView;
}  // namespace

const void *TalvoManager::GetApplicationsForFile(const char *, int *count)
{
  g_entries.clear();
  for (const std::string &n : g_names) {
    QxnetApplication a;
    memset(&a, 0, sizeof a);
    a.name = n.c_str();
    g_entries.push_back(a);
  }
  if (count) *count = (int)g_entries.size();
  return g_entries.empty() ? nullptr : g_entries.data();
}

int TalvoManager::OpenFileWithApplication(const char *name, const char *path)
{
  g_opened.push_back(std::string(name ? name : "") + "|" + (path ? path : ""));
  return 1;
}

void Qxnet_SetApplicationsForTest(const char *const *names, int count)
{
  g_names.clear();
  for (int i = 0; names && i < count; i++) g_names.push_back(names[i] ? names[i] : "");
}

int Qxnet_OpenedWithApplication(const char *const **out)
{
  g_openedView.clear();
  for (const std::string &s : g_opened) g_openedView.push_back(s.c_str());
  if (out) *out = g_openedView.empty() ? nullptr : g_openedView.data();
  return (int)g_openedView.size();
}
void Qxnet_ClearOpenedWithApplication(void) { g_opened.clear(); }

namespace {
std::string g_signatures[100];
}

const char *TalvoManager::GetSignaturePath(int practice)
{
  return practice >= 1 && practice <= 99 ? g_signatures[practice].c_str() : "";
}

int TalvoManager::SetSignaturePath(int practice, const char *path)
{
  if (practice < 1 || practice > 99) return 0;
  g_signatures[practice] = path ? path : "";
  return 1;
}
