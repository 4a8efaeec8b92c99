/* The cost recomputation of the act catalogue (command 124 of dialog 137):
 * after the practice's cost rates changed, the cost breakdown of every act
 * of the current practice that has a complement in PARACT2.DAT is computed
 * again from its first amount and the practice's rates. */
#include <windows.h>

#include <string.h>

#include <string>

#include "C/acts/FicheActe.h"
#include "C/acts/ParmActe.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Scoped.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"

namespace {

const char kParact[] = "%sPARACT.DAT";
const char kParact2[] = "%sPARACT2.DAT";

/* The working act's complement read under lock, its breakdown computed and
 * written. -> 0, also for an act without a complement (left alone), else
 * the failed status. */
int RecalculeComplement(BtrActeParact2 *t)
{
  const NactePara *a = GetNactePara();
  ActeParaKey cle;
  memset(&cle, 0, sizeof cle);
  cle.cabinet = a->cabinet;
  memcpy(cle.code, a->code, 6);
  ActeParact2Rec *c = GetActeParact2();
  const TableRecord r = {c, ACTEPARACT2_LEN, &cle, 8, 0, 0};
  int st = OperationTable(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, &r);
  if (st == B_KEY_NOT_FOUND) return B_OK;
  if (st != B_OK) return st;
  CalculChargesActe(NULL, a->montant1, 0, 0);
  st = OperationTable(t, B_UPDATE, 0, &r);
  if (st != B_OK) t->Index(B_UNLOCK, 0, 0);
  return st;
}

}  // namespace

int RecalculeTauxChargeActes(void)
{
  /* The rate the breakdown will take: under the company method the 2035
   * rate may well be unset. */
  if (TauxStructureCabinet() == 0 || !OpenBtrActePara()) return 0;
  int st = B_OK;
  BtrActeParact2 *t = OpenTable<BtrActeParact2>(&st);
  if (!t) {
    BtrActeParaOperation(B_CLOSE, 0);
    return 0;
  }
  ScopedActeCourant acte;
  ScopedRestore<ActeParact2Rec> complement(GetActeParact2());
  const int16_t cabinet = CabinetCourant();
  const NactePara *a = GetNactePara();
  SetActeParaKey(cabinet, NULL);
  st = BtrActeParaOperation(B_GET_GE, 0);
  int n = 0;
  while (st == B_OK && a->cabinet == cabinet) {
    const int ecrit = RecalculeComplement(t);
    if (ecrit != B_OK) {
      /* A complement that cannot be read under lock or written: reported,
       * the acts already done stay done. */
      LOG(ERROR) << "RecalculeTauxChargeActes : acte " << std::string(a->code, 6) << ", statut " << ecrit;
      ErrBtrv(ecrit, kParact2);
      st = B_OK;
      break;
    }
    n++;
    st = BtrActeParaOperation(B_GET_NEXT, 0);
  }
  delete t;
  BtrActeParaOperation(B_CLOSE, 0);
  if (st != B_OK && st != B_END_OF_FILE) ErrBtrv(st, kParact);
  LOG(INFO) << "RecalculeTauxChargeActes : " << n << " actes parcourus, statut " << st;
  return 1;
}

int RecalculeCoutsActes(HWND parent, int ask)
{
  if (ask && !AskQuestionId(parent, IDS_RECALCUL_COUTS_QUESTION, 0)) return 0;
  if (parent) EnableWindow(parent, FALSE);
  const HCURSOR avant = SetWaitCursor();
  RecalculeTauxChargeActes();
  SetCursor(avant);
  if (parent) EnableWindow(parent, TRUE);
  return 1;
}
