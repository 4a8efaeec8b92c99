/* The managed-service manager's slots of the card reading, as the stand-in
 * answers them: recorded, a scripted act and scripted answers. */
#include "maker/qxnet/qxnet.h"

#include <string.h>

#include <vector>

namespace {
QxnetCarteAct g_act;
bool g_answer59;
long g_answer78;
std::vector<QxnetCarteCall> g_calls;
}  // namespace

bool TalvoManager::ShowCarteVitaleWindow(const void *block, const char *mode)
{
  QxnetCarteCall c = {};
  c.slot = 59;
  if (mode) strncpy(c.mode, mode, sizeof c.mode - 1);
  if (block) memcpy(c.debut, block, sizeof c.debut);
  g_calls.push_back(c);
  if (g_act) g_act(block, mode);
  return g_answer59;
}

long TalvoManager::AssociePatientRdv(long patient, long)
{
  QxnetCarteCall c = {};
  c.slot = 78;
  c.patient = patient;
  g_calls.push_back(c);
  return g_answer78;
}

void Qxnet_SetCarteWindowForTest(QxnetCarteAct act, bool answer59, long answer78)
{
  g_act = act;
  g_answer59 = answer59;
  g_answer78 = answer78;
}

int Qxnet_CarteCalls(const QxnetCarteCall **out)
{
  if (out) *out = g_calls.empty() ? nullptr : g_calls.data();
  return (int)g_calls.size();
}

void Qxnet_ClearCarteCalls(void) { g_calls.clear(); }
