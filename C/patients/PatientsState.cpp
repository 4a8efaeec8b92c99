/* The one PatientsState of the process and the helpers that hold its blocks. */
#include "C/patients/Mutuelle.h"
#include "C/patients/PatientsState.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/patients/PatientTables.h"

static PatientsState g_patients;

PatientsState *GetPatientsState(void) { return &g_patients; }

int GlobalBlockEnsure(GlobalBlock *block, size_t size)
{
  if (block->h && block->size >= size) return 1;
  HGLOBAL h;
  if (!block->h) {
    h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  } else {
    GlobalUnlock(block->h);
    h = GlobalReAlloc(block->h, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!h) {
      block->p = (char *)GlobalLock(block->h);
      return 0;
    }
  }
  if (!h) return 0;
  char *p = (char *)GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    block->h = NULL;
    block->p = NULL;
    block->size = 0;
    return 0;
  }
  /* GMEM_ZEROINIT on a reallocation zeroes only what the system adds. */
  memset(p + block->size, 0, size - block->size);
  block->h = h;
  block->p = p;
  block->size = size;
  return 1;
}

void GlobalBlockFree(GlobalBlock *block)
{
  if (block->h) {
    GlobalUnlock(block->h);
    GlobalFree(block->h);
  }
  block->h = NULL;
  block->p = NULL;
  block->size = 0;
}

void ResetPatientsState(void)
{
  ResetMutuelleState();
  delete g_patients.clientFile;
  delete g_patients.clients2File;
  delete g_patients.clie4File;
  delete g_patients.marques;
  GlobalBlockFree(&g_patients.clients2);
  GlobalBlockFree(&g_patients.clie4);
  memset(&g_patients, 0, sizeof g_patients);
}

void SavePatientSnapshot(PatientSnapshot *snap)
{
  memcpy(&snap->client, &g_patients.client, sizeof snap->client);
  memcpy(snap->clientKey, g_patients.clientKey, sizeof snap->clientKey);
  memcpy(&snap->indx, &g_patients.indx, sizeof snap->indx);
}

void RestorePatientSnapshot(const PatientSnapshot *snap)
{
  memcpy(&g_patients.client, &snap->client, sizeof snap->client);
  memcpy(g_patients.clientKey, snap->clientKey, sizeof snap->clientKey);
  memcpy(&g_patients.indx, &snap->indx, sizeof snap->indx);
}

HWND PatientsOwner(void) { return GetAppHandles()->hMainWnd; }

int GetModeFiche(void) { return GetPatientsState()->modeFiche; }
void SetModeFiche(int mode) { GetPatientsState()->modeFiche = mode; }
