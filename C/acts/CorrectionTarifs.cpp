/* The one-time fee correction after a change of the national tariff: the
 * amounts of the acts of a CCAM code, in every practice, brought to the new
 * fee. */
#include "C/acts/ActsServices.h"

#include <string.h>

#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrCodes.h"

namespace {

/* 1 when the act's CCAM code (at most its 16 bytes) holds the pattern. */
int CodeContient(const NactePara *a, const char *motif)
{
  char code[sizeof a->codeCCAM + 1];
  memcpy(code, a->codeCCAM, sizeof a->codeCCAM);
  code[sizeof a->codeCCAM] = 0;
  return motif && motif[0] && strstr(code, motif) != NULL;
}

}  // namespace

int CorrigeMontantsActe(NactePara *a, int32_t nouveau, int32_t ancien)
{
  int32_t *montants[4] = {&a->montant1, &a->montant2, &a->montant3, &a->montant4};
  int change = 0;
  for (int32_t *m : montants)
    if (*m == ancien || *m == 0) {
      if (*m != nouveau) change = 1;
      *m = nouveau;
    }
  return change;
}

int MajTarifActeParCode(HWND, const char *motif, int32_t nouveau, int32_t ancien)
{
  if (!OpenBtrActePara()) return 0;
  ScopedActeCourant garde;
  memset(GetActeParaKey(), 0, sizeof(ActeParaKey));
  for (int st = BtrActeParaOperation(B_GET_FIRST, 0); st == B_OK; st = BtrActeParaOperation(B_GET_NEXT, 0)) {
    NactePara *a = GetNactePara();
    if (!CodeContient(a, motif) || !CorrigeMontantsActe(a, nouveau, ancien)) continue;
    /* The update moves nothing in key 0; the walk goes on from the record, re-read by its place. */
    uint8_t place[4];
    const NactePara corrige = *a;
    if (BtrActeParaOperation(B_GET_POSITION, 0) != B_OK) continue;
    memcpy(place, a, sizeof place);
    *a = corrige;
    BtrActeParaOperation(B_UPDATE, 0);
    memcpy(a, place, sizeof place);
    BtrActeParaOperation(B_GET_DIRECT, 0);
  }
  BtrActeParaOperation(B_CLOSE, 0);
  return 1;
}
