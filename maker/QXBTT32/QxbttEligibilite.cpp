/* The entries the act lists call to decide whether an act may be billed to
 * the current patient: the billing context, the CCAM label, the checks of a
 * code at a date and against a birth date (the age limits the reference data
 * gives), and the code's tooth rules (the teeth of the data's "teeth"
 * column). */
#include "maker/QXBTT32/QXBTT32.h"

#include <ctype.h>
#include <stdlib.h>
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

namespace {

enum {
  COLONNE_DENTS = 21,          /* "teeth" of ccam_dental.tsv */
  SOIN_ZONES_AT = 16,
  SOIN_MASQUE_AT = 95,
  SOIN2_AT = 104,
  SOIN2_CODE_AT = 141,
  SOIN2_LACTEES_AT = 239,
  AGE_SANS_LIMITE = 200
};

/* The age limits the data gives (ccam_dental.tsv, notes). */
struct LimiteAge {
  const char *code;
  int ageMin, ageMax, etat;
};
const LimiteAge kLimitesAge[] = {
    /* sealant of one tooth: "up to 14 years" (secondary, old), extended to
     * 16 by the 2018 convention (press, before signature) */
    {"HBBD005", 0, 16, QXBTT_REGLE_NON_CONFIRMEE},
};

int DentValide(int n)
{
  const int d = n / 10, u = n % 10;
  return (d >= 1 && d <= 4 && u >= 1 && u <= 8) || (d >= 5 && d <= 8 && u >= 1 && u <= 5);
}

/* The tooth numbers and ranges "11-13" of the bracketed parts of a cell. */
int LitDents(const char *cell, uint8_t permis[100])
{
  int n = 0;
  for (const char *p = cell; (p = strchr(p, '(')) != NULL;) {
    const char *fin = strchr(p, ')');
    if (!fin) break;
    for (const char *q = p + 1; q < fin;) {
      if (!isdigit((unsigned char)q[0]) || !isdigit((unsigned char)q[1]) || isdigit((unsigned char)q[2])) {
        q++;
        continue;
      }
      int a = (q[0] - '0') * 10 + (q[1] - '0'), b = a;
      q += 2;
      if (q[0] == '-' && isdigit((unsigned char)q[1]) && isdigit((unsigned char)q[2])) {
        b = (q[1] - '0') * 10 + (q[2] - '0');
        q += 3;
      }
      if (!DentValide(a) || !DentValide(b) || a / 10 != b / 10 || b < a) continue;
      for (int d = a; d <= b; d++) {
        permis[d] = 1;
        n++;
      }
    }
    p = fin;
  }
  return n;
}

/* Whole years between two packed dates. */
int AgeA(int32_t naissance, int32_t date)
{
  int age = date / 10000 - naissance / 10000;
  if (date % 10000 < naissance % 10000) age--;
  return age;
}

/* The FDI number of mask bit b (deciduous when its bit is in `lactees`). */
int DentDuBit(int b, uint32_t lactees)
{
  const int q = b / 8 + 1, p = b % 8 + 1;
  return (lactees & (1u << b)) && p <= 5 ? (q + 4) * 10 + p : q * 10 + p;
}

}  // namespace

int Qxbtt_DentsPermisesCode(const char *code, uint8_t permis[100])
{
  memset(permis, 0, 100);
  const char *cell = Refdata_CcamCellule(Refdata_CcamIndex(code), COLONNE_DENTS);
  if (!cell || !strncmp(cell, "remplacement", 12)) return QXBTT_REGLE_AUCUNE;
  return LitDents(cell, permis) ? QXBTT_REGLE_NON_CONFIRMEE : QXBTT_REGLE_AUCUNE;
}

int Qxbtt_SetCabinet(int, int cabinet)
{
  QxbttStateRef().cabinet = cabinet;
  return 0;
}

int Qxbtt_Cabinet(void) { return QxbttStateRef().cabinet; }

void Qxbtt_SetDentsActeForTest(const char *code, const uint16_t *dents, int nb)
{
  QxbttState &s = QxbttStateRef();
  s.codeDentsForce = QxbttCode7(code);
  s.dentsForcees.assign(dents, dents + (dents && nb > 0 ? nb : 0));
}

int Qxbtt_DentsActeCCAM(const char *code, int32_t, uint16_t *dents, int capacite, int *nb)
{
  *nb = 0;
  const QxbttState &s = QxbttStateRef();
  if (code && !s.codeDentsForce.empty() && !strncmp(code, s.codeDentsForce.c_str(), 7)) {
    for (uint16_t d : s.dentsForcees)
      if (*nb < capacite) dents[(*nb)++] = d;
    return 0;
  }
  uint8_t permis[100];
  if (!code || Qxbtt_DentsPermisesCode(code, permis) == QXBTT_REGLE_AUCUNE) return 0;
  for (int d = 0; d < 100 && *nb < capacite; d++)
    if (permis[d]) dents[(*nb)++] = (uint16_t)d;
  return 0;
}

int Qxbtt_LimiteAgeCode(const char *code, int *ageMin, int *ageMax)
{
  *ageMin = 0;
  *ageMax = AGE_SANS_LIMITE;
  for (const LimiteAge &l : kLimitesAge)
    if (code && !strncmp(code, l.code, 7)) {
      *ageMin = l.ageMin;
      *ageMax = l.ageMax;
      return l.etat;
    }
  return QXBTT_REGLE_AUCUNE;
}

int Qxbtt_ControleCodeNaissance(int32_t date, int32_t naissance, const char *code, char, char,
                                const ContexteFacturation *, char *reponse)
{
  const QxbttEligibiliteTest *t = Force();
  if (t && t->statutNaissance) return t->statutNaissance;
  if (t && t->reponseNaissance) {
    *reponse = t->reponseNaissance;
    return 0;
  }
  int ageMin, ageMax;
  Qxbtt_LimiteAgeCode(code, &ageMin, &ageMax);
  const int age = AgeA(naissance, date);
  *reponse = Refdata_CcamExiste(code, date) && age >= ageMin && age < ageMax ? 'O' : 'N';
  return 0;
}

int Qxbtt_NombreReglesCode(const char *code, char, char, int32_t, int32_t *nombre)
{
  const QxbttEligibiliteTest *t = Force();
  if (t && t->statutRegles) return t->statutRegles;
  if (t && t->nombreRegles >= 0) {
    *nombre = t->nombreRegles;
    return 0;
  }
  uint8_t permis[100];
  *nombre = Qxbtt_DentsPermisesCode(code, permis) != QXBTT_REGLE_AUCUNE ? 1 : 0;
  return 0;
}

int Qxbtt_ControleSoinRegles(const void *soin, const ContexteFacturation *, int32_t *oui)
{
  const QxbttEligibiliteTest *t = Force();
  if (t && t->statutControle) return t->statutControle;
  if (t) {
    *oui = t->ouiControle;
    return 0;
  }
  const uint8_t *rec = (const uint8_t *)soin;
  char code[8];
  memcpy(code, rec + SOIN2_AT + SOIN2_CODE_AT, 7);
  code[7] = 0;
  uint8_t permis[100];
  *oui = 1;
  if (Qxbtt_DentsPermisesCode(code, permis) == QXBTT_REGLE_AUCUNE) return 0;
  uint32_t masque, lactees;
  memcpy(&masque, rec + SOIN_MASQUE_AT, 4);
  memcpy(&lactees, rec + SOIN2_AT + SOIN2_LACTEES_AT, 4);
  if (!masque) {
    const int dent = rec[SOIN_ZONES_AT];
    if (DentValide(dent) && !permis[dent]) *oui = 0;
    return 0;
  }
  for (int b = 0; b < 32; b++)
    if ((masque & (1u << b)) && !permis[DentDuBit(b, lactees)]) *oui = 0;
  return 0;
}
