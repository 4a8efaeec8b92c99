/* Two workstations entering radiographs on the chart for one patient at the
 * same time: every line takes a number of its own from the practice's
 * counter, which ends advanced once per line. The workstations are this
 * test program again. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <set>

#include "C/chart/ChartWindows.h"
#include "C/chart/InscritActe.h"
#include "C/frame/ConstW.h"
#include "C/tables/ActeLookups.h"
#include "tests/chart/ActPHistoEnregistreur.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/DeuxPostes.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

const char ENV_POSTE[] = "TALVO_RADIO_POSTE";
const int RADIOS_PAR_POSTE = 10;
const int32_t PREMIER_NUMERO = 20;


}  // namespace

/* One workstation: enters its radiographs on tooth 11 once the start file
 * appears (the act chosen, act entry open, the tests' rules pricing a
 * radiograph's key letter). */
TEST(RadioDeuxPostes, Poste)
{
  char valeur[MAX_PATH + 32];
  if (!GetEnvironmentVariableA(ENV_POSTE, valeur, sizeof valeur)) GTEST_SKIP() << "started by TwoWorkstations";
  const std::string dir = strchr(valeur, '|') + 1;
  LoadTestResources();
  Vizova_SetDataDir(dir.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetFrameState()->cabinets.nbCabinets = 2;
  GetActeSoinState()->attenteVerrouMs = 1;
  ResetPatientsState();
  GetPatientsState()->client.numero = PATIENT;
  ResetEtatSchema();
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  ASSERT_EQ(1, ConstW_ReadAt(path, 1, &GetFrameState()->cabinets.current));
  PrixActPHistoTests().montantS = 100;
  memcpy(PrixActPHistoTests().lettres, "Z", 1);
  HWND schema = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  SetModeListeSchema(schema, SCHEMA_MODE_ACTES);
  WaitForFile(dir + "depart");
  for (int i = 0; i < RADIOS_PAR_POSTE; i++) {
    NactePara *a = GetNactePara();
    InitNactePara(a);
    memcpy(a->code, "RADIO ", 6);
    a->cabinet = 1;
    memset(a->libelle, ' ', sizeof a->libelle);
    memcpy(a->libelle, "Retroalveolaire", 15);
    a->codeGraphique = 12;
    EtatSchemaDentaire *e = GetEtatSchema();
    e->SaisieActeOuverte = 1;
    e->CodeGraphiqueActe = 12;
    e->PositionCourante = PositionSchema32{0, 0};
    e->PositionFinPlage = PositionSchema16{0, 0};
    ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema, WM_LBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL)) << i;
  }
  RetireModeListeSchema(schema);
  DestroyWindow(schema);
  LibereEtatSchema();
}

class RadioDeuxPostesTest : public ChartTest {};

TEST_F(RadioDeuxPostesTest, TwoWorkstationsNeverShareANumber)
{
  ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(PREMIER_NUMERO, NULL));
  InsertPatientFixture(MakeClient(PATIENT, "DURAND", "Marie"));

  LanceDeuxPostes("RadioDeuxPostes.Poste", ENV_POSTE, dir_);
  if (HasFatalFailure()) return;
  ASSERT_EQ(1, OpenBtrSoin());
  std::set<std::string> numeros;
  int lignes = 0;
  SetSoinKey1(0, 0);
  for (int st = BtrSoinOperation(B_GET_GE, 1); st == B_OK; st = BtrSoinOperation(B_GET_NEXT, 1)) {
    const std::string libelle(GetSoinW()->libelle, 20);
    const size_t at = libelle.find('[');
    EXPECT_NE(std::string::npos, at) << libelle;
    if (at != std::string::npos) numeros.insert(libelle.substr(at));
    lignes++;
  }
  BtrSoinOperation(B_CLOSE, 0);
  EXPECT_EQ(2 * RADIOS_PAR_POSTE, lignes);
  EXPECT_EQ((size_t)2 * RADIOS_PAR_POSTE, numeros.size()) << "a number each";
  EXPECT_EQ(PREMIER_NUMERO + 2 * RADIOS_PAR_POSTE, LitCompteurRadio()) << "the counter advanced once per line";
}
