/* The update library's stand-in: entry 2 answers what a test asked for (0
 * otherwise), entry 1 and entry 2 record what they were given. Nothing is
 * fetched, written or started. */
#include "maker/qxupdate/qxupdate.h"

#include <stdio.h>

#include <mutex>
#include <vector>

namespace {

std::mutex g_lock;
std::vector<QxupdateCall> g_calls;
int g_answer;

void CopyText(char *out, size_t size, const char *text)
{
  snprintf(out, size, "%s", text ? text : "");
}

bool AllZero(const void *bytes, size_t n)
{
  const unsigned char *b = (const unsigned char *)bytes;
  for (size_t i = 0; i < n; i++) {
    if (b[i]) return false;
  }
  return true;
}

void Record(int entry, const UpdateThreadParams &p, int what)
{
  QxupdateCall *c = new QxupdateCall();
  memset(c, 0, sizeof *c);
  c->entry = entry;
  c->what = what;
  c->processId = p.processId;
  c->mainWnd = p.mainWnd;
  c->mode = p.mode;
  CopyText(c->updateText, sizeof c->updateText, p.updateText);
  CopyText(c->dataDir, sizeof c->dataDir, p.dataDir);
  CopyText(c->programDir, sizeof c->programDir, p.programDir);
  CopyText(c->programVersion, sizeof c->programVersion, p.programVersion);
  CopyText(c->installationKey, sizeof c->installationKey, p.installationKey);
  for (int i = 0; i < 3; i++) CopyText(c->versionPart[i], sizeof c->versionPart[i], p.versionPart[i]);
  CopyText(c->product, sizeof c->product, p.product);
  CopyText(c->practice1, sizeof c->practice1, p.practice1);
  c->serverCount = p.servers.size();
  for (int i = 0; i < c->serverCount && i < 51; i++) CopyText(c->servers[i], sizeof c->servers[i], p.servers.at(i));
  c->practiceCount = p.practices.size();
  for (int i = 0; i < c->practiceCount && i < 9; i++)
    CopyText(c->practices[i], sizeof c->practices[i], p.practices.at(i));
  CopyText(c->news, sizeof c->news, p.news.c_str());
  CopyText(c->customerCode, sizeof c->customerCode, p.customerCode);
  c->practice = p.practice;
  CopyText(c->settingsText, sizeof c->settingsText, p.settingsText);
  CopyText(c->postcode, sizeof c->postcode, p.postcode);
  CopyText(c->town, sizeof c->town, p.town);
  CopyText(c->practitionerText, sizeof c->practitionerText, p.practitionerText);
  CopyText(c->practiceText, sizeof c->practiceText, p.practiceText);
  c->zerosClear = p.zero12 == 0 && p.zero868 == 0 && p.zero872 == 0 && p.zero1271 == 0 &&
                  AllZero(p.zero1243, sizeof p.zero1243);
  std::lock_guard<std::mutex> hold(g_lock);
  g_calls.push_back(*c);
  delete c;
}

}  // namespace

extern "C" {

int __stdcall Qxupdate_CheckUpdates(UpdateThreadParams block, int what)
{
  Record(QXUPDATE_ORD_CHECK, block, what);
  return 0;
}

int __stdcall Qxupdate_MustRunUpdater(UpdateThreadParams block, int what)
{
  Record(QXUPDATE_ORD_MUST_RUN, block, what);
  std::lock_guard<std::mutex> hold(g_lock);
  return g_answer;
}

void __stdcall Qxupdate_SetAnswerForTest(int answer)
{
  std::lock_guard<std::mutex> hold(g_lock);
  g_answer = answer;
}

int __stdcall Qxupdate_CallsForTest(int index, QxupdateCall *out)
{
  std::lock_guard<std::mutex> hold(g_lock);
  if (out && index >= 0 && index < (int)g_calls.size()) *out = g_calls[index];
  return (int)g_calls.size();
}

void __stdcall Qxupdate_ResetForTest(void)
{
  std::lock_guard<std::mutex> hold(g_lock);
  g_calls.clear();
  g_answer = 0;
}

}  // extern "C"
