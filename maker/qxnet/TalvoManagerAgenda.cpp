/* The managed-service manager's slots of the online agenda, as the stand-in
 * answers them: recorded, and the scripted answer, else 2. */
#include "maker/qxnet/qxnet.h"

#include <string.h>

#include <map>
#include <vector>

namespace {
// Answers the four online-agenda slots, which all go through Appel: it logs the call in g_appels,
// then looks up the slot's scripted answer in g_reponses. Answers stay in force for later calls
// until they are replaced, erased or cleared.
std::map<int, int> g_reponses;
std::vector<QxnetAgendaCall> g_appels;

int Appel(int slot, int practice, long patient, const void *identite = NULL, const char *nom = NULL)
{
  QxnetAgendaCall c = {};
  c.slot = slot;
  c.practice = practice;
  c.patient = patient;
  if (identite) memcpy(c.identite, identite, sizeof c.identite);
  // Takes 16 bytes whatever the text's length, so nom must be a buffer of at least that size; the
  // zeroed 17th byte keeps the copy terminated.
  if (nom) memcpy(c.nom, nom, 16);
  g_appels.push_back(c);
  // find is used rather than [], which would insert a 0 for an unscripted slot and so lose the
  // default of 2.
  const auto r = g_reponses.find(slot);
  return r == g_reponses.end() ? 2 : r->second;
}
}  // namespace

int TalvoManager::InscritPatientEnLigne(int practice, long patient, const void *identite, const char *nom,
                                        const char *, const void *)
{
  return Appel(63, practice, patient, identite, nom);
}
int TalvoManager::RetirePatientEnLigne(int practice, long patient) { return Appel(64, practice, patient); }
int TalvoManager::EtatPatientEnLigne(int practice, long patient) { return Appel(65, practice, patient); }
int TalvoManager::CreeRdvEnLigne(int practice, long patient) { return Appel(76, practice, patient); }

void Qxnet_SetAgendaEnLigneForTest(int slot, int answer)
{
  // Any negative answer removes the script, whereas 0 is stored as a real answer.
  if (answer < 0) g_reponses.erase(slot);
  else g_reponses[slot] = answer;
}
int Qxnet_AgendaEnLigneCalls(const QxnetAgendaCall **out)
{
  if (out) *out = g_appels.empty() ? NULL : g_appels.data();
  return (int)g_appels.size();
}
void Qxnet_ClearAgendaEnLigne(void)
{
  g_appels.clear();
  g_reponses.clear();
}
