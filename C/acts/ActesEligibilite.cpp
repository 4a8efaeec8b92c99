/* Whether an act may be billed to the current patient, and the act-entry
 * care line the act lists test it with. */
#include "C/acts/ActesListe.h"

#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/ImpModule.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"

// Decides whether the shared current act may be billed to the current patient.
// IsActeEligiblePatient starts an empty chain of groups and hands the act to Eligible, which sends
// a single act to the billing library's checks and a group act through a recursion over its
// sub-acts. That recursion reads each sub-act into the record the caller is scanning with, so the
// scan's place is saved before it and restored after it.
enum {
  SOUS_ACTES_AT = 77,
  SOUS_ACTES_LEN = 160,
  SOUS_ACTE_LEN = 6,
  SOIN_REGLES_LEN = 679, /* soinW at 0, soinW2 at 104, zeros */
  SOIN_REGLES_SOIN2_AT = 104
};

uint8_t *LigneSaisieActe(void)
{
  static uint8_t ligne[LIGNE_SAISIE_LEN];
  return ligne;
}

/* The groups being tested, outermost first. */
struct ChaineGroupes {
  char codes[ACTE_GROUPE_PROFONDEUR_MAX][SOUS_ACTE_LEN];
  int n;
};

// Acts without the CCAM mark pass at once. For the others, a test that has nothing to work on
// (unknown code, no birth date, no tooth or zone, no rule) does not count against the act.
static int EligibleActeSimple(const NactePara *a, const uint8_t *ligne, const ContexteFacturation *ctx)
{
  if (a->marqueCCAM != ACTE_MARQUE_CCAM) return 1;

  uint8_t rec[SOIN_REGLES_LEN];
  memset(rec, 0, sizeof rec);
  soinW s;
  soinW2 s2;
  memcpy(&s, ligne, sizeof s);
  memcpy(&s2, ligne + LIGNE_SAISIE_SOIN2_AT, sizeof s2);
  s2.flags |= SOIN2_FLAG_CCAM;
  s2.activite = '1';
  s2.phase = '0';
  s2.association = 0;
  memcpy(s2.codeCCAM, a->codeCCAM, sizeof s2.codeCCAM);
  // A care line without a date is tested as of today.
  const int32_t date = s.date ? s.date : (int32_t)TodayPacked();
  s2.date = date;
  memcpy(rec, &s, sizeof s);
  // soinW2 sits at byte 120 of the care line but at byte 104 of the rules record, so the two parts
  // are copied separately.
  memcpy(rec + SOIN_REGLES_SOIN2_AT, &s2, sizeof s2);

  char code[sizeof a->codeCCAM + 1];
  memcpy(code, a->codeCCAM, sizeof a->codeCCAM);
  code[sizeof a->codeCCAM] = 0;

  int32_t existe = 0;
  CcamCodeExiste(NULL, code, date, &existe);
  if (!existe) return 1;
  char reponse = 'N';
  if (Qxbtt_ControleCodeDate(date, code, '1', ctx, &reponse) || reponse != 'O') return 0;
  const int32_t naissance = ClientCourant()->dateNaissance;
  if (naissance) {
    reponse = 'N';
    // A non-zero status refuses the act just as a reply other than 'O' does.
    if (Qxbtt_ControleCodeNaissance(date, naissance, code, '1', '0', ctx, &reponse) || reponse != 'O') return 0;
  }
  if (!s.zones[0] && !s.zones[2] && !s.masqueDents) return 1;
  int32_t regles = 0;
  // Here a failed count passes the act, unlike a failure of the checks above.
  if (Qxbtt_NombreReglesCode(code, '1', '0', date, &regles) || regles == 0) return 1;
  int32_t oui = 0;
  return !Qxbtt_ControleSoinRegles(rec, ctx, &oui) && oui;
}

void SauvePositionActePara(PositionActePara *p)
{
  p->cle = *GetActeParaKey();
  p->numCle = GetNumCleActePara();
  /* Get-position answers into the record buffer: the act stays as it was. */
  ScopedActeCourant acte;
  p->acte = acte.Saved();
  p->aPosition = BtrActeParaOperation(B_GET_POSITION, 0) == B_OK;
  memcpy(p->position, GetNactePara(), sizeof p->position);
}

void RestaurePositionActePara(const PositionActePara *p)
{
  int relu = 0;
  if (p->aPosition) {
    // Btrieve's get-direct takes the physical position from the first four bytes of the data
    // buffer, which is the record itself; if the read fails, the kept act must overwrite it.
    memcpy(GetNactePara(), p->position, sizeof p->position);
    relu = BtrActeParaOperation(B_GET_DIRECT, p->numCle >= 0 ? p->numCle : 0) == B_OK;
  }
  if (!relu) *GetNactePara() = p->acte;
  *GetActeParaKey() = p->cle;
}

static int Eligible(const NactePara *a, const uint8_t *ligne, const ContexteFacturation *ctx, ChaineGroupes *chaine);

/* A group act: each sub-act found is tested (read through the current act's
 * record); the table's key, key number and position are put back afterwards. */
static int EligibleGroupe(const NactePara *a, const uint8_t *ligne, const ContexteFacturation *ctx,
                          ChaineGroupes *chaine)
{
  // Copied because a may point to the shared record, which the sub-act reads overwrite.
  const NactePara groupe = *a;
  const uint8_t *sous = (const uint8_t *)&groupe + SOUS_ACTES_AT;
  if (sous[0] <= ' ') return 1;
  if (chaine->n >= ACTE_GROUPE_PROFONDEUR_MAX) return 1;
  // Cuts cycles: if A holds B and B holds A, the inner A is found in the chain and counts as
  // eligible.
  for (int i = 0; i < chaine->n; i++)
    if (!memcmp(chaine->codes[i], groupe.code, SOUS_ACTE_LEN)) return 1;
  memcpy(chaine->codes[chaine->n++], groupe.code, SOUS_ACTE_LEN);

  PositionActePara place;
  SauvePositionActePara(&place);

  int eligible = 1;
  // Stops at the first refusal, and after 26 codes at most: the last starts at 150, since 156 + 6
  // would pass 160.
  for (int at = 0; eligible && at + SOUS_ACTE_LEN <= SOUS_ACTES_LEN && sous[at] > ' '; at += SOUS_ACTE_LEN) {
    char code[SOUS_ACTE_LEN + 1];
    memcpy(code, sous + at, SOUS_ACTE_LEN);
    code[SOUS_ACTE_LEN] = 0;
    if (FindActeParaByCode(code) != B_OK) continue;
    eligible = Eligible(GetNactePara(), ligne, ctx, chaine);
  }
  // Popped so that the same group may be tested again in a sibling branch.
  chaine->n--;

  RestaurePositionActePara(&place);
  return eligible;
}

static int Eligible(const NactePara *a, const uint8_t *ligne, const ContexteFacturation *ctx, ChaineGroupes *chaine)
{
  return IsActeGroupe(a) ? EligibleGroupe(a, ligne, ctx, chaine) : EligibleActeSimple(a, ligne, ctx);
}

int IsActeEligiblePatient(const uint8_t *ligne, const ContexteFacturation *contexte)
{
  ChaineGroupes chaine;
  chaine.n = 0;
  return Eligible(GetNactePara(), ligne, contexte, &chaine);
}
