/* The check of the practice's accounts against its chart of accounts for
 * today's financial year, before the practice sheet stores its accounts
 * page: positions 1 to 5 plain accounts, 6 and 7 accounts with twelve
 * sub-accounts (characters 3 and 4 of the account text "01" to "12"). */
#include "C/acts/FicheCabinet.h"

#include <stdio.h>
#include <string.h>

#include <memory>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/qxbtrcl/BtrPlan.h"
#include "res/ActsIds.h"
#include "res/MainIds.h"

namespace {

/* Offsets of the accounts of positions 1 to 7 in the practice record. */
const int kOffsetsComptes[7] = {256, 375, 394, 252, 248, 260, 493};

// The string resource itself is the printf format and gets compte as its one argument, so its text
// may hold at most one %s.
void Message(HWND owner, UINT id, const char *compte)
{
  char format[512], texte[600];
  LoadResString(id, format, sizeof format);
  snprintf(texte, sizeof texte, format, compte);
  MessageTexte(owner, texte, MB_OK | MB_ICONEXCLAMATION);
}

enum Lecture { COMPTE_PRESENT, COMPTE_ABSENT, COMPTE_ERREUR };

// Reads one account by the first key. An account that exists but carries the forbidden flag counts
// as absent, so the user sees the same message for both.
Lecture LitCompte(BtrPlan &plan, const char *compte)
{
  memset(plan.KeyBuf, 0, sizeof plan.KeyBuf);
  memcpy(plan.KeyBuf, compte, 6);
  // Set before each read: Btrieve takes the buffer length here and can return another, and one
  // plan object serves up to 29 reads in a check.
  plan.RecLen = PLAN_COMPTE_LEN;
  const int st = plan.Index(B_GET_EQUAL, 0, 0);
  if (st == B_KEY_NOT_FOUND) return COMPTE_ABSENT;
  // A record longer than PLAN_COMPTE_LEN is still accepted, since Btrieve fills the buffer with
  // its leading part.
  if (st != B_OK && st != B_DATA_BUFFER_TOO_SHORT) {
    plan.AfficheErreur(B_GET_EQUAL);
    return COMPTE_ERREUR;
  }
  return (((const PlanCompteRec *)plan.pRec)->flags & PLAN_COMPTE_INTERDIT) ? COMPTE_ABSENT : COMPTE_PRESENT;
}

/* The twelve sub-accounts: 0 when all exist, else the position. */
int VerifieSousComptes(BtrPlan &plan, HWND owner, const char *compte, int position)
{
  // Only the third and fourth characters change: from "450100", n = 1 gives "450100" and n = 12
  // gives "451200".
  for (int n = 1; n <= 12; n++) {
    char sous[7];
    memcpy(sous, compte, 7);
    sous[2] = (char)('0' + n / 10);
    sous[3] = (char)('0' + n % 10);
    const Lecture l = LitCompte(plan, sous);
    // COMPTE_ERREUR gets no message here because LitCompte has already shown it.
    if (l == COMPTE_ABSENT) Message(owner, IDS_PLAN_SOUS_COMPTE_ABSENT, sous);
    if (l != COMPTE_PRESENT) return position;
  }
  return 0;
}

// Stops at the first account that fails and returns its position, 1 to 7, or 0 when all pass, so
// the user sees one message at a time.
int VerifiePlan(BtrPlan &plan, HWND owner, const int32_t comptes[7])
{
  char texte[7][7];
  for (int i = 0; i < 7; i++) Dedod_FormatCompte(comptes[i], texte[i]);
  for (int i = 0; i < 5; i++) {
    const Lecture l = LitCompte(plan, texte[i]);
    if (l == COMPTE_ABSENT) Message(owner, IDS_PLAN_COMPTE_ABSENT, texte[i]);
    if (l != COMPTE_PRESENT) return i + 1;
  }
  if (int p = VerifieSousComptes(plan, owner, texte[5], 6)) return p;
  // A zero account at position 7 means there is none; the first six are then enough.
  if (!comptes[6]) return 0;
  if (!FormeCompteSousComptes(texte[6])) {
    Message(owner, IDS_PLAN_COMPTE_FORME, texte[6]);
    return 7;
  }
  if (!strcmp(texte[6], texte[5])) {
    Message(owner, IDS_PLAN_COMPTE_IDENTIQUE, texte[6]);
    return 7;
  }
  return VerifieSousComptes(plan, owner, texte[6], 7);
}

}  // namespace

int FormeCompteSousComptes(const char *texte)
{
  // "450100" passes and "450200" does not. The length is tested first so that texte + 2 stays
  // inside a short text.
  return strlen(texte) >= 6 && texte[0] == '4' && !strncmp(texte + 2, "0100", 4);
}

void ComptesCabinet(const void *record512, int32_t comptes[7])
{
  // Copied bytewise because offsets such as 375 and 493 are not aligned for a 32-bit read.
  for (int i = 0; i < 7; i++) memcpy(&comptes[i], (const uint8_t *)record512 + kOffsetsComptes[i], 4);
}

int VerifieComptesPlanComptable(void)
{
  HWND focus = GetFocus();
  HWND owner = focus ? GetParent(focus) : NULL;
  int32_t comptes[7];
  ComptesCabinet(&GetFrameState()->cabinets.current, comptes);
  BtrPlan plan(CabinetCourant(), TodayPacked());
  if (plan.Open(0, 0) != B_OK) {
    // Without a chart the result is 1 whatever the answer. The command is posted, not sent, so
    // accounting opens only after this check has returned.
    if (MessageTexteId(owner, IDS_PLAN_ABSENT, MB_YESNO | MB_ICONQUESTION) == IDYES && GetAppHandles()->hMainWnd)
      PostMessageA(GetAppHandles()->hMainWnd, WM_COMMAND, IDM_COMPTABILITE, 0);
    return 1;
  }
  return VerifiePlan(plan, owner, comptes);
}
