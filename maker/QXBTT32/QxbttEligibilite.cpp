/* The entries the act lists call to decide whether an act may be billed to
 * the current patient: the billing context, the CCAM label, the checks of a
 * code at a date and against a birth date, and the code's tooth rules. */
#include "maker/QXBTT32/QXBTT32.h"

#include <string.h>

#include "maker/QXBTT32/QxbttState.h"
#include "maker/refdata/RefData.h"

static const QxbttEligibiliteTest *Force(void)
{
  QxbttState &s = QxbttStateRef();
  return s.eligibiliteForcee ? &s.eligibilite : NULL;
}

void Qxbtt_SetEligibiliteForTest(const QxbttEligibiliteTest *t)
{
  QxbttState &s = QxbttStateRef();
  s.eligibiliteForcee = t != NULL;
  s.eligibilite = t ? *t : QxbttEligibiliteTest();
}

int Qxbtt_ChargeContexte(const char *utilisateur, ContexteFacturation *out)
{
  memset(out, 0, sizeof *out);
  if (utilisateur) strncpy(out->utilisateur, utilisateur, sizeof out->utilisateur - 1);
  return 0;
}

int Qxbtt_LibelleCCAM(HWND, const char *code, int32_t date, char *buffer, int size)
{
  if (size <= 0) return 1;
  buffer[0] = 0;
  const char *libelle = Refdata_CcamExiste(code, date) ? Refdata_CcamLibelle(code) : NULL;
  if (!libelle) return 1;
  strncpy(buffer, libelle, (size_t)size - 1);
  buffer[size - 1] = 0;
  return 0;
}

int Qxbtt_ControleCodeDate(int32_t date, const char *code, char, const ContexteFacturation *, char *reponse)
{
  const QxbttEligibiliteTest *t = Force();
  if (t && t->statutCode) return t->statutCode;
  *reponse = t && t->reponseCode ? t->reponseCode : (Refdata_CcamExiste(code, date) ? 'O' : 'N');
  return 0;
}

int Qxbtt_ControleCodeNaissance(int32_t date, int32_t, const char *code, char, char, const ContexteFacturation *,
                                char *reponse)
{
  const QxbttEligibiliteTest *t = Force();
  if (t && t->statutNaissance) return t->statutNaissance;
  *reponse = t && t->reponseNaissance ? t->reponseNaissance : (Refdata_CcamExiste(code, date) ? 'O' : 'N');
  return 0;
}

int Qxbtt_NombreReglesCode(const char *, char, char, int32_t, int32_t *nombre)
{
  const QxbttEligibiliteTest *t = Force();
  if (t && t->statutRegles) return t->statutRegles;
  *nombre = t && t->nombreRegles >= 0 ? t->nombreRegles : 0;
  return 0;
}

int Qxbtt_ControleSoinRegles(const void *, const ContexteFacturation *, int32_t *oui)
{
  const QxbttEligibiliteTest *t = Force();
  if (t && t->statutControle) return t->statutControle;
  *oui = t ? t->ouiControle : 1;
  return 0;
}
