/* Fixture of the act-entry tests on the real chart window: the chart and
 * its pane's catalogue (ChartPaneFixture.h), patient 77 in CLIENTS.DAT,
 * practice 1 in CONST_W.DAT with its radiograph counter at 20, the date
 * fixed on 15/03/2024, the tests' pricing rules (ActPHistoEnregistreur),
 * every seam of the libraries back to its default and the chart's places
 * in the workstation profile put back as found. The chart opens when a test
 * asks (after it stored the lines the rules must see: the open chart's
 * state is not read again). */
#ifndef TESTS_CHART_INSCRITACTEFIXTURE_H
#define TESTS_CHART_INSCRITACTEFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/care/LigneSoinComplete.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/InscritActe.h"
#include "C/frame/ConstW.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ChartIds.h"
#include "tests/chart/ActPHistoEnregistreur.h"
#include "tests/chart/ChartPaneFixture.h"
#include "tests/chart/PointDent.h"
#include "tests/chart/SaisieFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"

class InscritActeTest : public ChartPaneTest {
protected:
  void SetUp() override
  {
    ChartPaneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(20, &GetFrameState()->cabinets.current));
    InsertPatientFixture(MakeClient(PATIENT, "DURAND", "Marie"));
    ASSERT_EQ(PATIENT, LoadPatientCourant(PATIENT));
  }
  void AvantCatalogue(void) override
  {
    GardePlaces();
    SetTestDate(2024, 3, 15, 10, 0, 0);
    PrixActPHistoTests() = PrixActPHisto{};
    AppelsActPHisto().clear();
    RemetSeams();
  }
  void ApresFermeture(void) override
  {
    LibereActesSelectionMajoration();
    RemetSeams();
    PrixActPHistoTests() = PrixActPHisto{};
    RemetPlaces();
  }
  /* The chart window's and the pane's places in the workstation profile,
   * which the other test programs of the prefix read: put back as found. */
  struct Place {
    const char *section, *cle;
    std::string texte;
    int present;
  };
  void GardePlaces(void)
  {
    places_ = {{"BoucheMain", "Plant", "", 0}, {"BoucheMain", "Actuel", "", 0}, {"BoucheMain", "Position", "", 0},
               {"BoucheSaisie", "Position", "", 0}};
    for (Place &p : places_) {
      char t[128] = "";
      p.present = Zeruda_ReadProfile(p.section, p.cle, "", t, sizeof t, ZERUDA_PROFILE_WORKSTATION);
      p.texte = t;
    }
  }
  void RemetPlaces(void)
  {
    for (const Place &p : places_)
      Zeruda_WriteProfile(p.section, p.cle, p.present ? p.texte.c_str() : NULL, ZERUDA_PROFILE_WORKSTATION);
  }
  std::vector<Place> places_;
  /* The libraries' seams back to their defaults (QXBTT32's: SaisieTest resets them). */
  static void RemetSeams(void)
  {
    Dadodor_SetActeApplicablePourTests(-1);
    Dadodor_SetSuiviBridgePourTests(-1);
    Dadodor_SetTestEnfantPourTests(-1);
    Dedod_SetPatientSMGPourTests(-1);
    Zeruda_SetAgePourTests(-1);
  }

  /* The chart with its act-entry pane open; the pane's window. */
  HWND Ouvre(void)
  {
    EXPECT_EQ(1, InitBoucheMain(1));
    GuiPump();
    chart_ = GetChartWindow();
    if (!chart_) return NULL;
    SetWindowPos(chart_, NULL, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOMOVE);
    GuiPump();
    EXPECT_EQ(1, GuiClick(chart_, IDC_BOUCHE_SAISIE));
    GuiPump();
    schema_ = GetDlgItem(chart_, IDC_SCHEMA_PRINCIPAL);
    return GetFenetreSaisieActe();
  }
  /* The act of list 517 with that code chosen in the pane. */
  void Choisit(const char *code)
  {
    HWND pane = GetFenetreSaisieActe();
    ASSERT_TRUE(pane != NULL);
    const std::vector<std::string> codes = Codes(GetDlgItem(pane, IDC_SAISIE_LISTE));
    for (size_t i = 0; i < codes.size(); i++)
      if (codes[i] == code) {
        ASSERT_EQ(1, GuiSelect(pane, IDC_SAISIE_LISTE, (int)i));
        GuiPump();
        return;
      }
    FAIL() << "no act " << code << " in the pane";
  }
  /* A client point of child 120 on the tooth (q, t). */
  POINT PointDent(int q, int t)
  {
    const POINT p = PointSurDent(schema_, q, t);
    if (p.x < 0) ADD_FAILURE() << "tooth " << q << t << " not found on the chart";
    return p;
  }
  /* The selected position and, for a direct entry, the act chosen. */
  static void Selectionne(int q, int t)
  {
    EtatSchemaDentaire *e = GetEtatSchema();
    e->PositionCourante = PositionSchema32{q, t};
    e->PositionFinPlage = PositionSchema16{(int16_t)q, (int16_t)t};
  }
  /* The current patient's lines of SOINS.DAT, in key order. */
  static std::vector<soinW> LignesStockees(void)
  {
    std::vector<soinW> out;
    if (!OpenBtrSoin()) return out;
    for (int st = BtrSoinOperation(B_GET_FIRST, 1); st == B_OK; st = BtrSoinOperation(B_GET_NEXT, 1))
      out.push_back(*GetSoinW());
    BtrSoinOperation(B_CLOSE, 0);
    return out;
  }
  static std::string Differences(const void *a, const void *b, size_t n)
  {
    std::string d;
    for (size_t i = 0; i < n; i++)
      if (((const uint8_t *)a)[i] != ((const uint8_t *)b)[i]) {
        char t[48];
        snprintf(t, sizeof t, " @%u: %02x!=%02x", (unsigned)i, ((const uint8_t *)a)[i], ((const uint8_t *)b)[i]);
        d += t;
      }
    return d;
  }
  static CLIENTW PatientStocke(void)
  {
    ResetPatientsState();
    EXPECT_EQ(PATIENT, LoadPatientCourant(PATIENT));
    return *ClientCourant();
  }

  HWND chart_ = NULL, schema_ = NULL;
};

#endif
