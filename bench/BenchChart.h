/* What the chart benchmarks share: the process set up as the program's
 * (data folder, resources, colours, scripted boxes and dialogs, practice 1,
 * the bitmap library), and the two practices with one patient loaded and the
 * family "Soins", before the chart opens. */
#ifndef BENCH_BENCHCHART_H
#define BENCH_BENCHCHART_H

#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/acts/Familles.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/DialogScript.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/tables/ActeSoinState.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/TestSupport.h"

/* [folder [tries]] of the command line: the data folder (a fresh one named
 * `name` when none is given) and *tries when given; the process set up. */
inline std::string DebutBenchChart(int argc, char **argv, const char *name, int *tries)
{
  const std::string dossier = argc > 1 && argv[1][0] ? BenchFolder(argc, argv, "") : FreshDataDir(name);
  if (argc > 2 && atoi(argv[2]) > 0) *tries = atoi(argv[2]);
  Vizova_SetDataDir(dossier.c_str());
  LoadTestResources();
  UpdateSystemDrawColours();
  QxMsgScript_Begin();
  DialogScript_Begin();
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 0;
  GetAppHandles()->hBmpInst = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
  return dossier;
}

/* The practices' file of three empty records (the current one, two
 * practices), the patient DURAND Marie numbered `patient` written and
 * loaded, the family "Soins" of practice 1; 1 when all went well. */
inline int PoseCabinetEtPatientBench(int32_t patient)
{
  ConstWRecord r[3];
  memset(r, 0, sizeof r);
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  CloseHandle(CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  for (int i = 0; i < 3; i++) ConstW_WriteAt(path, i, &r[i]);
  GetFrameState()->cabinets.current = r[1];
  GetFrameState()->cabinets.nbCabinets = 2;
  const CLIENTW c = MakeClient(patient, "DURAND", "Marie");
  const tag_clie3Indx e = MakeEntry(c);
  memcpy(ClientCourant(), &c, sizeof c);
  memcpy(IndexCourant(), &e, sizeof e);
  if (!OpenClientFile() || InsertClientAndIndex() != 0) return 0;
  CloseClientFile();
  if (LoadPatientCourant(patient) != patient) return 0;
  return AjouteFamille("Soins", 1, 1) == 1;
}

#endif
