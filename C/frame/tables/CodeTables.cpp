/* The shared objects of the code tables CODESECU.DAT, CODESFD.DAT and
 * FAMACTES.DAT, each with its working record. Opening a table that is
 * already open keeps the object in place. */
#include "C/frame/tables/ActeLookups.h"
#include "C/frame/tables/ActeSoinState.h"
#include "C/frame/tables/ActeSoinTables.h"
#include "C/frame/Log.h"
#include "C/frame/tables/TableIo.h"

#include <string.h>

/* Creates and opens the shared object of a table when it is not open. */
template <class T> static int OuvrePartage(T **slot, const char *nom)
{
  if (*slot && (*slot)->IsOpen()) return 1;
  delete *slot;
  *slot = NULL;
  int st;
  *slot = OpenTable<T>(&st);
  if (!*slot) LOG(WARNING) << nom << " : open status " << st;
  return *slot != NULL;
}

template <class T> static int FermePartage(T **slot)
{
  delete *slot;
  *slot = NULL;
  return B_OK;
}

int OpenBtrCodeSS(void) { return OuvrePartage(&GetActeSoinState()->tCodeSS, "OpenBtrCodeSS"); }

int BtrCodeSSOperation(int operation, const char *key)
{
  ActeSoinState *s = GetActeSoinState();
  if (operation == B_INSERT || operation == B_UPDATE || operation == B_DELETE) ViderCacheCodeSS();
  if (operation == B_CLOSE) return FermePartage(&s->tCodeSS);
  if (!s->tCodeSS) return B_TABLE_NOT_OPEN;
  char k[CODESECU_KEY_LEN];
  if (key) memcpy(k, key, CODESECU_KEY_LEN);
  return OperationTable(s->tCodeSS, operation, 0, &s->codeSS, CODESECU_LEN, key ? k : NULL,
                        key ? CODESECU_KEY_LEN : 0, 0);
}

int OpenBtrCodeTranspo(void) { return OuvrePartage(&GetActeSoinState()->tTranspo, "OpenBtrCodeTranspo"); }

void SetLibereCodesTranspoFn(LibereCodesTranspoFn fn) { GetActeSoinState()->libereCodesTranspo = fn; }

int BtrCodeTranspoOperation(int operation, const void *key, int keyNumber)
{
  ActeSoinState *s = GetActeSoinState();
  if ((operation == B_INSERT || operation == B_UPDATE || operation == B_DELETE) && s->libereCodesTranspo)
    s->libereCodesTranspo();
  if (operation == B_CLOSE) return FermePartage(&s->tTranspo);
  if (!s->tTranspo) return B_TABLE_NOT_OPEN;
  if (operation == B_INSERT) s->transpo.numero = (uint16_t)(s->tTranspo->BtrLastEnreg() + 1);
  char k[16];
  if (key) memcpy(k, key, sizeof k);
  return OperationTable(s->tTranspo, operation, keyNumber, &s->transpo, CODETRANSPO_LEN, key ? k : NULL,
                        key ? (int)sizeof k : 0, 0);
}

int OpenBtrFamAct(void) { return OuvrePartage(&GetActeSoinState()->tFamAct, "OpenBtrFamAct"); }

int BtrFamActOperation(int operation, const void *key)
{
  ActeSoinState *s = GetActeSoinState();
  if (operation == B_CLOSE) return FermePartage(&s->tFamAct);
  if (!s->tFamAct) return B_TABLE_NOT_OPEN;
  char k[2];
  if (key) memcpy(k, key, 2);
  return OperationTable(s->tFamAct, operation, 0, &s->famille, FAMACTE_LEN, key ? k : NULL, key ? 2 : 0, 0);
}
