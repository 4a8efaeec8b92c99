/* The list order of an act list written into PARACT.DAT, and the sub-act
 * text of a group act. */
#include "C/acts/ActesListe.h"

#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"

// Saves the order of an act list as a position in the PARACT.DAT records, counted from 1, or
// clears it to 0, and turns a group act's packed sub-act codes into display text. The two jobs are
// independent.
static const char *const FichierActes = "%sPARACT.DAT";

/* The area of group sub-acts: 160 bytes from offset 77. */
enum { SOUS_ACTES_LEN = 160, SOUS_ACTE_CODE_LEN = 6 };

int EcritPositionsActes(HWND list, int reset)
{
  if (!OpenBtrActePara()) return B_TABLE_NOT_OPEN;
  const int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  int st = B_OK;
  for (int i = 0; i < n && st == B_OK; i++) {
    ActeListeItem *item = GetActeListeItem(list, i);
    if (!item) continue;
    const uint16_t position = reset ? 0 : (uint16_t)(i + 1);
    item->acte.positionListe = position;
    SetActeParaKey(CabinetCourant(), item->acte.code);
    // The record is read again under a lock, so that the update rewrites its present contents with
    // the position alone changed, and not the list item's older copy.
    st = BtrActeParaOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0);
    if (st == B_OK) {
      GetNactePara()->positionListe = position;
      st = BtrActeParaOperation(B_UPDATE, 0);
    }
    // Stops at the first failure; the acts already written keep their new position.
    if (st != B_OK) {
      BtrActeParaOperation(B_CLOSE, 0);
      LOG(WARNING) << "EcritPositionsActes : act " << i << ", status " << st;
      ErrBtrv(st, FichierActes);
      return st;
    }
  }
  BtrActeParaOperation(B_CLOSE, 0);
  return B_OK;
}

int FormatListeSousActes(char *out, int size, const char *sousActes)
{
  if (size <= 0) return 0;
  int len = 0;
  // 160 bytes hold 26 codes of 6; the last 4 bytes are not read.
  for (int at = 0; at + SOUS_ACTE_CODE_LEN <= SOUS_ACTES_LEN; at += SOUS_ACTE_CODE_LEN) {
    if ((unsigned char)sousActes[at] <= ' ') break;
    // The test keeps room for the final zero: with size 20, two entries of 9 fit (18), and a third
    // would need 28.
    if (len + 3 + SOUS_ACTE_CODE_LEN >= size) break;
    memcpy(out + len, " - ", 3);
    memcpy(out + len + 3, sousActes + at, SOUS_ACTE_CODE_LEN);
    len += 3 + SOUS_ACTE_CODE_LEN;
  }
  out[len] = 0;
  return len;
}
