/* Two workstations writing notes on the chart for one patient and one date
 * at the same time: every note gets a care number of its own and its text,
 * nothing is lost. The workstations are this test program again. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <set>

#include "C/chart/ChartWindows.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/DeuxPostes.h"
#include "tests/support/TestSupport.h"

namespace {

const char ENV_POSTE[] = "TALVO_NOTES_POSTE";
const int NOTES_PAR_POSTE = 20;

}  // namespace

/* One workstation: writes its notes once the start file appears. */
TEST(NotesDeuxPostes, Poste)
{
  char valeur[MAX_PATH + 32];
  if (!GetEnvironmentVariableA(ENV_POSTE, valeur, sizeof valeur)) GTEST_SKIP() << "started by TwoWorkstations";
  int poste = atoi(valeur);
  std::string dir = strchr(valeur, '|') + 1;
  LoadTestResources();
  Vizova_SetDataDir(dir.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 1;
  GetPatientsState()->client.numero = PATIENT;
  ResetEtatSchema();
  WaitForFile(dir + "depart");
  for (int i = 0; i < NOTES_PAR_POSTE; i++) {
    HWND schema = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    SetModeListeSchema(schema, SCHEMA_MODE_ACTES);
    char texte[40];
    snprintf(texte, sizeof texte, "poste %d note %d", poste, i);
    HWND edit = CreateWindowA("EDIT", texte, WS_CHILD, 0, 0, 10, 10, schema, (HMENU)701, NULL, NULL);
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    EnregistreNoteSchema(schema);
    RetireModeListeSchema(schema);
    DestroyWindow(schema);
  }
}

class NotesDeuxPostesTest : public ChartTest {};

TEST_F(NotesDeuxPostesTest, TwoWorkstationsLoseNoNote)
{
  LanceDeuxPostes("NotesDeuxPostes.Poste", ENV_POSTE, dir_);
  if (HasFatalFailure()) return;
  ASSERT_EQ(1, OpenBtrSoin());
  std::set<int32_t> numeros;
  std::set<std::string> textes;
  SetSoinKey1(0, 0);
  int st = BtrSoinOperation(B_GET_GE, 1);
  while (st == B_OK) {
    soinW s = *GetSoinW();
    numeros.insert(s.numSoin);
    HGLOBAL obs = ReadObsSoin(&s);
    textes.insert(TexteDuBloc(obs));
    if (obs) GlobalFree(obs);
    st = BtrSoinOperation(B_GET_NEXT, 1);
  }
  BtrSoinOperation(B_CLOSE, 0);
  EXPECT_EQ((size_t)2 * NOTES_PAR_POSTE, numeros.size()) << "a care number each";
  EXPECT_EQ((size_t)2 * NOTES_PAR_POSTE, textes.size()) << "every text kept with its line";
  EXPECT_EQ(1u, textes.count("poste 2 note 19"));
}
