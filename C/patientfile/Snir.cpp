/* The code table of SNIR.DAT and its combo list. */
#include "C/patientfile/Snir.h"

#include <string.h>

namespace {
// Lists the table's records in a combo box within a single open and close: RemplitComboSnir opens
// the shared object, walks key 0 from its lowest value, and deletes the object on success and
// failure alike.
const BtrKeySeg kSnirCode[] = {{0, SNIR_CODE_LEN, BK_STRING, 0}};
const BtrKeyDef kSnirKeys[] = {{BKF_DUPLICATES, 1, kSnirCode}};
BtrSnir *g_snir;
}  // namespace

const BtrFileSpec BtrSnir::Spec = {"SNIR.DAT", SNIR_SIZE, 0, 0, 1, kSnirKeys};

int OuvreSnir(void)
{
  FermeSnir();
  g_snir = new BtrSnir(NULL);
  return g_snir->Open(0, 1) == B_OK;
}

void FermeSnir(void)
{
  delete g_snir;
  g_snir = NULL;
}

int RemplitComboSnir(HWND combo)
{
  if (!OuvreSnir() || !g_snir->EnsureRecordCapacity(SNIR_SIZE)) {
    FermeSnir();
    return 0;
  }
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  memset(g_snir->KeyBuf, 0, sizeof g_snir->KeyBuf);
  for (int st = g_snir->Index(B_GET_GE, 0, 0); st == B_OK || st == B_DATA_BUFFER_TOO_SHORT;
       st = g_snir->Index(B_GET_NEXT, 0, 0)) {
    const unsigned char *r = (const unsigned char *)g_snir->pRec;
    if (r[0] <= ' ') continue;
    char item[SNIR_ITEM_LEN + 1];
    memcpy(item, r, SNIR_ITEM_LEN);
    item[SNIR_ITEM_LEN] = 0;
    // CB_ADDSTRING takes a NUL-terminated string, so without the blanks a code of four letters and
    // two NULs would hide the label behind it.
    for (int i = 0; i < 7; i++)
      if (!item[i]) item[i] = ' ';
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)item);
  }
  FermeSnir();
  return 1;
}
