/* The paper care-sheet counter of the practice sheet: the sheets printed on
 * paper for a practice over a period, counted and counted out by a reset.
 * A period bound of 0 is open; a negative one is no period. */
#include "C/acts/FicheCabinet.h"

#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrcl/BtrFeuillesPapier.h"
#include "res/ActsIds.h"

#include <memory>
#include <string.h>

namespace {

int DansPeriode(const FeuillePapierRec &r, int cabinet, int32_t premier, int32_t dernier)
{
  return r.cabinet == cabinet && r.decompte != FEUILLE_PAPIER_DECOMPTEE && (!premier || r.date >= premier) &&
         (!dernier || r.date <= dernier);
}

/* A read answers 0, or 22 for a record longer than the buffer, which counts as read. */
int Lu(int st) { return st == B_OK || st == B_DATA_BUFFER_TOO_SHORT; }

}  // namespace

int PeriodeFeuillesValide(int32_t premier, int32_t dernier)
{
  if (premier < 0 || dernier < 0) return 0;
  /* an open bound is never before the other */
  return !(premier && dernier && dernier < premier);
}

int CompteFeuillesPapier(int cabinet, int32_t premier, int32_t dernier)
{
  if (premier < 0 || dernier < 0) return 0;
  std::unique_ptr<BtrCMPTFSSPapier> t(new BtrCMPTFSSPapier());
  if (t->Open(0, BOM_READ_ONLY) != B_OK) return 0;
  const int16_t cle[3] = {(int16_t)cabinet, 0, 0};   /* practice, date 0 */
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, cle, 6);
  t->RecLen = FEUILLE_PAPIER_LEN;
  int n = 0;
  for (int st = t->Index(B_GET_GE, 1, 0); Lu(st); st = t->Index(B_GET_NEXT, 1, 0)) {
    FeuillePapierRec r;
    memcpy(&r, t->pRec, sizeof r);
    if (DansPeriode(r, cabinet, premier, dernier)) n++;
    t->RecLen = FEUILLE_PAPIER_LEN;
  }
  return n;
}

int RazFeuillesPapier(int cabinet, int32_t premier, int32_t dernier, HWND owner)
{
  if (!PeriodeFeuillesValide(premier, dernier)) {
    char texte[256];
    LoadResString(IDS_FEUILLES_PERIODE, texte, sizeof texte);
    QxMsg_Box(owner, texte, "", MB_OK | MB_ICONEXCLAMATION, 0);
    /* a refused period changed nothing: not a success */
    return 0;
  }
  std::unique_ptr<BtrCMPTFSSPapier> t(new BtrCMPTFSSPapier());
  int st = t->Open(0, 0);
  if (st != B_OK) {
    ErrBtrv(st, "%sCMPTFSSP.DAT");
    return 0;
  }
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  const int16_t c = (int16_t)cabinet;
  memcpy(t->KeyBuf + 4, &c, 2);   /* number 0, practice */
  t->RecLen = FEUILLE_PAPIER_LEN;
  for (st = t->Index(B_GET_GE, 0, 0); Lu(st); st = t->Index(B_GET_NEXT, 0, 0)) {
    FeuillePapierRec r;
    memcpy(&r, t->pRec, sizeof r);
    if (r.cabinet == cabinet && (!premier || r.date >= premier) && (!dernier || r.date <= dernier)) {
      ((FeuillePapierRec *)t->pRec)->decompte = FEUILLE_PAPIER_DECOMPTEE;
      t->RecLen = FEUILLE_PAPIER_LEN;
      const int maj = t->Index(B_UPDATE, 0, 0);
      if (maj != B_OK) {
        ErrBtrv(maj, "%sCMPTFSSP.DAT");
        return 0;
      }
    }
    t->RecLen = FEUILLE_PAPIER_LEN;
  }
  return 1;
}
