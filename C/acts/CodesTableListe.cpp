/* The entries of a code-table list: one movable block per entry holding a
 * copy of its record, freed by the dialog on WM_DELETEITEM; their order
 * and the exact-code search. */
#include "C/acts/CodesTableEditeur.h"

#include <string.h>

#include "C/frame/Scoped.h"

HGLOBAL NouveauBlocCodes(const void *rec, size_t len)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, len);
  if (!h) return NULL;
  if (rec) {
    ScopedGlobalLock p(h);
    if (!p.Get()) {
      GlobalFree(h);
      return NULL;
    }
    memcpy(p.Get(), rec, len);
  }
  return h;
}

HGLOBAL RempliBlocCodes(HGLOBAL bloc, const void *rec, size_t len)
{
  ScopedGlobalLock p(bloc);
  if (p.Get() && GlobalSize(bloc) >= len) memcpy(p.Get(), rec, len);
  return bloc;
}

namespace {

/* The code of an entry's block into out (codeLen bytes); 0 when it cannot be read. */
int CodeDuBloc(const CodesTableDef *def, ULONG_PTR data, char *out)
{
  HGLOBAL h = (HGLOBAL)data;
  if (!h || h == (HGLOBAL)LB_ERR || GlobalSize(h) < def->codeOffset + def->codeLen) return 0;
  ScopedGlobalLock p(h);
  if (!p.Get()) return 0;
  memcpy(out, (const char *)p.Get() + def->codeOffset, def->codeLen);
  return 1;
}

}  // namespace

int ChercheCodeListe(HWND list, const CodesTableDef *def, const char *code)
{
  int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    char c[16];
    if (CodeDuBloc(def, (ULONG_PTR)SendMessageA(list, LB_GETITEMDATA, i, 0), c) &&
        memcmp(c, code, def->codeLen) == 0)
      return i;
  }
  return -1;
}

int CompareEntreesCodes(const CodesTableDef *def, const COMPAREITEMSTRUCT *cis)
{
  char a[16], b[16];
  int okA = CodeDuBloc(def, cis->itemData1, a), okB = CodeDuBloc(def, cis->itemData2, b);
  if (!okA || !okB) return okA - okB;
  int c = memcmp(a, b, def->codeLen);   /* unsigned bytes */
  if (c != 0) return c < 0 ? -1 : 1;
  if (!def->ordreStable) return 0;
  /* The entry being inserted (index -1) goes after those with its code. */
  if (cis->itemID1 == (UINT)-1) return 1;
  if (cis->itemID2 == (UINT)-1) return -1;
  return cis->itemID1 < cis->itemID2 ? -1 : (cis->itemID1 > cis->itemID2 ? 1 : 0);
}

int AjouteEntreeCodes(HWND list, HGLOBAL bloc)
{
  LRESULT i = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)bloc);
  if (i == LB_ERR || i == LB_ERRSPACE) {
    GlobalFree(bloc);
    return -1;
  }
  return (int)i;
}

int RemplaceEntreeCodes(HWND list, const CodesTableDef *def, int index, HGLOBAL bloc)
{
  char ancien[16], nouveau[16];
  int memeCode = CodeDuBloc(def, (ULONG_PTR)SendMessageA(list, LB_GETITEMDATA, index, 0), ancien) &&
                 CodeDuBloc(def, (ULONG_PTR)bloc, nouveau) && memcmp(ancien, nouveau, def->codeLen) == 0;
  SendMessageA(list, LB_DELETESTRING, index, 0);
  int i;
  if (memeCode) {
    LRESULT r = SendMessageA(list, LB_INSERTSTRING, index, (LPARAM)bloc);
    i = (r == LB_ERR || r == LB_ERRSPACE) ? -1 : (int)r;
    if (i < 0) GlobalFree(bloc);
  } else {
    i = AjouteEntreeCodes(list, bloc);
  }
  if (i >= 0) SendMessageA(list, LB_SETCURSEL, i, 0);
  InvalidateRect(list, NULL, TRUE);
  return i;
}
