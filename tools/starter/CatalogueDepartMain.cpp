/* CatalogueDepart.exe: gives a new data folder its starter act catalogue,
 * priced at today's date. Run beside Talvo.exe, before its first start on
 * the folder: the data folder is the one Talvo.exe finds (the installer's
 * key, the settings file, the default one), and a new one gets its practice
 * file as Talvo.exe gives it. A folder that holds data is left as it is.
 * Exit code 0 when the catalogue was written or the folder left alone, 1
 * when it could not be written (the error is shown and logged). */
#include <windows.h>
#include <stdio.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/LogSetup.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "tools/starter/CatalogueDepart.h"

int main(void)
{
  SetupLogging("CatalogueDepart.exe", NULL);
  AppHandlesT *app = GetAppHandles();
  app->hInst = GetModuleHandleA(NULL);
  /* The error texts of the record operations are the resource library's. */
  HMODULE res = LoadLibraryA("qxres32.dll");
  app->hResInst = res ? (HINSTANCE)res : app->hInst;
  BtrSetErrorReport(ErrBtrv);

  int actes = 0, familles = 0;
  const int r = PoseCatalogueDepart(TodayPacked(), &actes, &familles);
  const char *dir = Vizova_DataDir();
  switch (r) {
  case CATALOGUE_ECRIT:
    printf("CatalogueDepart : %d actes et %d familles écrits dans %s\n", actes, familles, dir);
    break;
  case CATALOGUE_LAISSE:
    printf("CatalogueDepart : %s tient déjà des données, rien n'est écrit\n", dir);
    break;
  default:
    printf("CatalogueDepart : le catalogue n'a pas pu être écrit dans %s (voir le journal)\n", dir ? dir : "?");
    break;
  }
  if (res) FreeLibrary(res);
  return r == CATALOGUE_ECHEC ? 1 : 0;
}
