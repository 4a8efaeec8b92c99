/* The tooth-history window of the real chart window under the test
 * display: its list of a tooth's lines by mode (RemplitListeSoinsDent), its
 * buttons and caption, its settings kept from one opening to the next, its
 * item height, its closing, what a selection and a double-click do, and the
 * commands that change lines run with the windows around them disabled
 * (screenshot <bin>/screenshots/histo-dent-124.bmp). */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "C/care/CareServices.h"
#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/OptionalModules.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisSchema.h"
#include "res/ChartIds.h"
#include "tests/chart/FenetresAutourFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

class HistoDentTest : public FenetresAutourTest {
protected:
  static std::string Titre(UINT tete, int fdi)
  {
    char format[64] = "", numero[64];
    LoadResString(IDS_HDENT_NUMERO, format, sizeof format);
    snprintf(numero, sizeof numero, format, fdi);
    std::string t = ResText(tete) + numero;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  static std::vector<int32_t> NumerosListe(HWND h)
  {
    std::vector<int32_t> out;
    HWND liste = GetDlgItem(h, IDC_HDENT_LISTE);
    const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      HGLOBAL paire = (HGLOBAL)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0);
      const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock(paire);
      LigneHisto l;
      if (p && ReadEntreeIndex(p, &l)) out.push_back(l.soin.numSoin);
      GlobalUnlock(paire);
    }
    return out;
  }
  /* The chart open, its tooth-history window shown on tooth 16; the window. */
  static HWND OuvreSurDent16(void)
  {
    if (!Ouvre()) return NULL;
    HWND h = GetFenetreHistoDent();
    if (!h) return NULL;
    ShowWindow(h, SW_SHOW);
    SetPositionCourante(0, 5);
    RemplitListeSoinsDent(0, 5);
    return h;
  }
};

}  // namespace

/* Modes 130, 131, 132 and 110 on a tooth, a deciduous tooth, no tooth (box
 * 108 or an invalid position): the items (never the sentinel), the buttons,
 * the caption, the last item selected. */
TEST_F(HistoDentTest, FillsTheListOfAToothByMode)
{
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  HWND h = GetFenetreHistoDent();
  ASSERT_TRUE(h != NULL);
  ShowWindow(h, SW_SHOWNOACTIVATE);
  const struct {
    int mode, q, t, sansDent;
    std::vector<int32_t> numeros;
    UINT tete;
    int fdi;
    int retour;
  } cas[] = {
      {SCHEMA_MODE_ACTES, 0, 5, 0, {1, 2}, IDS_HDENT_TITRE_ACTES, 16, 1},
      {SCHEMA_MODE_ACTES, 0, 1, 0, {3}, IDS_HDENT_TITRE_ACTES, 52, 1},
      {SCHEMA_MODE_ACTES, 0, 5, 1, {6}, IDS_HDENT_TITRE_ACTES, 0, 1},
      {SCHEMA_MODE_ACTES, -1, -1, 0, {6}, IDS_HDENT_TITRE_ACTES, 0, 1},
      {SCHEMA_MODE_INITIAL, 0, 5, 0, {4}, IDS_HDENT_TITRE_INITIAL, 16, 1},
      {SCHEMA_MODE_INITIAL, 0, 1, 0, {0}, IDS_HDENT_TITRE_INITIAL, 52, 1}, /* the synthetic line, never the sentinel */
      {SCHEMA_MODE_INITIAL, 2, 0, 0, {}, IDS_HDENT_TITRE_INITIAL, 31, 1},
      {SCHEMA_MODE_PLAN, 0, 5, 0, {5}, IDS_HDENT_TITRE_PLAN, 16, 1},
      {SCHEMA_MODE_PLAN, 2, 0, 0, {}, IDS_HDENT_TITRE_PLAN, 31, 1},
      {SCHEMA_MODE_DEVIS, -1, -1, 0, {}, 0, 0, 0},
  };
  for (const auto &c : cas) {
    SetModeListeSchema(h, c.mode);
    SetDlgItemCheck(h, IDC_HDENT_SANS_DENT, c.sansDent);
    EXPECT_EQ(c.retour, RemplitListeSoinsDent(c.q, c.t)) << &c - cas;
    const int n = (int)c.numeros.size();
    EXPECT_EQ(c.numeros, NumerosListe(h)) << &c - cas;
    const int actes = c.mode == SCHEMA_MODE_ACTES, plan = c.mode == SCHEMA_MODE_PLAN, devis = c.mode == SCHEMA_MODE_DEVIS;
    EXPECT_EQ(plan, IsWindowVisible(GetDlgItem(h, IDC_HDENT_VALIDE_PLAN)) != 0) << &c - cas;
    EXPECT_EQ(plan && n > 0, IsWindowEnabled(GetDlgItem(h, IDC_HDENT_VALIDE_PLAN)) != 0) << &c - cas;
    for (int id : {IDC_HDENT_STOCK, IDC_HDENT_STERILISATION}) {
      EXPECT_EQ(actes, IsWindowVisible(GetDlgItem(h, id)) != 0) << id << " " << &c - cas;
      EXPECT_EQ(actes && n > 0, IsWindowEnabled(GetDlgItem(h, id)) != 0) << id << " " << &c - cas;
    }
    EXPECT_EQ(!devis, IsWindowVisible(GetDlgItem(h, IDC_HDENT_MODIFIER)) != 0) << &c - cas;
    EXPECT_EQ(n > 0, IsWindowEnabled(GetDlgItem(h, IDC_HDENT_MODIFIER)) != 0) << &c - cas;
    EXPECT_EQ(devis ? std::string() : Titre(c.tete, c.fdi), GuiText(h, 0)) << &c - cas;
    HWND liste = GetDlgItem(h, IDC_HDENT_LISTE);
    if (n > 0) {
      EXPECT_EQ(n - 1, (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0)) << &c - cas;
      EXPECT_EQ(1, (int)SendMessageA(liste, LB_GETSELCOUNT, 0, 0)) << &c - cas;
      EXPECT_GT(SendMessageA(liste, LB_GETSEL, (WPARAM)(n - 1), 0), 0) << &c - cas;
    }
  }
  SetDlgItemCheck(h, IDC_HDENT_SANS_DENT, 0);
}

/* The list follows the care: a line written and the views refreshed, then
 * another patient. */
TEST_F(HistoDentTest, TheListFollowsARefreshAndAPatientSwitch)
{
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  HWND h = GetFenetreHistoDent();
  ASSERT_TRUE(h != NULL);
  SetPositionCourante(0, 5);
  RemplitListeSoinsDent(0, 5);
  EXPECT_EQ((std::vector<int32_t>{1, 2}), NumerosListe(h));
  soinW s = Ligne(JOUR, 7, {16});
  Stocke(s);
  RafraichitVuesHisto();
  GuiPump();
  EXPECT_EQ((std::vector<int32_t>{1, 2, 7}), NumerosListe(h));
  s = Ligne(JOUR, 8, {16});
  s.numPatient = PATIENT + 1;
  Stocke(s);
  GetPatientsState()->client.numero = PATIENT + 1;
  ActualiseSchemaPatient();
  GuiPump();
  SetPositionCourante(0, 5);
  RemplitListeSoinsDent(0, 5);
  EXPECT_EQ((std::vector<int32_t>{8}), NumerosListe(h));
}

/* Opened by the chart's 113; 105 makes the items taller; closing unchecks
 * 113; "Code" and "Position" come back with the window. */
TEST_F(HistoDentTest, OpensFromTheChartAndKeepsItsSettings)
{
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  HWND h = GetFenetreHistoDent();
  ASSERT_TRUE(h != NULL);
  EXPECT_FALSE(IsWindowVisible(h));
  ASSERT_EQ(1, GuiClick(chart, IDC_BOUCHE_HISTO_DENT));
  GuiPump();
  EXPECT_TRUE(IsWindowVisible(h));
  SetPositionCourante(0, 5);
  RemplitListeSoinsDent(0, 5);
  GuiPump();
  HWND liste = GetDlgItem(h, IDC_HDENT_LISTE);
  const int basse = (int)SendMessageA(liste, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_EQ(1, GuiClick(h, IDC_HDENT_DESSIN));
  GuiPump();
  const int haute = (int)SendMessageA(liste, LB_GETITEMHEIGHT, 0, 0);
  EXPECT_EQ(3 * (basse - 4) + 4, haute);
  EXPECT_NE("", GuiSaveScreenshot(h, "histo-dent-124"));
  SetWindowPos(h, NULL, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT avant;
  GetWindowRect(h, &avant);

  /* the chart closed and opened again: the window as it was */
  InitBoucheMain(0);
  GuiPump();
  EXPECT_EQ(NULL, GetFenetreHistoDent());
  chart = Ouvre();
  h = GetFenetreHistoDent();
  ASSERT_TRUE(h != NULL);
  GuiPump();
  EXPECT_TRUE(IsDlgButtonChecked(chart, IDC_BOUCHE_HISTO_DENT));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_TRUE(IsDlgButtonChecked(h, IDC_HDENT_DESSIN));
  RECT apres;
  GetWindowRect(h, &apres);
  EXPECT_EQ(avant.left, apres.left);
  EXPECT_EQ(avant.top, apres.top);

  SendMessageA(h, WM_CLOSE, 0, 0);
  GuiPump();
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_FALSE(IsDlgButtonChecked(chart, IDC_BOUCHE_HISTO_DENT));
  /* closed hidden: the next opening leaves it hidden */
  InitBoucheMain(0);
  GuiPump();
  chart = Ouvre();
  GuiPump();
  EXPECT_FALSE(IsWindowVisible(GetFenetreHistoDent()));
  EXPECT_FALSE(IsDlgButtonChecked(chart, IDC_BOUCHE_HISTO_DENT));
}

namespace {
int g_radio;
int RadioOuvert(void) { return g_radio; }
}  // namespace

/* A selection drops the pane's act; a double-click opens the note of the
 * line on 121 (plan with two schemas) or 120, but not while the sheet is
 * open, the drawing edited, the X-ray pane open or the quote shown. */
TEST_F(HistoDentTest, SelectionAndDoubleClick)
{
  HWND h = OuvreSurDent16();
  ASSERT_TRUE(h != NULL);
  EtatSchemaDentaire *e = GetEtatSchema();
  e->CodeGraphiqueActe = 4;
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_HDENT_LISTE, LBN_SELCHANGE), (LPARAM)GetDlgItem(h, IDC_HDENT_LISTE));
  EXPECT_EQ(-1, e->CodeGraphiqueActe);
  if (HWND pane = GetFenetreSaisieActe()) {
    EXPECT_EQ(LB_ERR, SendDlgItemMessageA(pane, IDC_SAISIE_LISTE, LB_GETCURSEL, 0, 0));
  }

  static ChartImagingLink img = {};
  img.isRadioSchemaOpen = RadioOuvert;
  SetChartImagingLink(&img);
  auto doubleClic = [&] {
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_HDENT_LISTE, LBN_DBLCLK), (LPARAM)GetDlgItem(h, IDC_HDENT_LISTE));
    GuiPump();
    const int principal = GetEditNoteSchema(IDC_SCHEMA_PRINCIPAL) != NULL;
    const int dbl = GetEditNoteSchema(IDC_SCHEMA_DOUBLE) != NULL;
    for (HWND s : {GetSchemaPrincipal(), GetSchemaDouble()})
      if (HWND ed = s ? GetDlgItem(s, IDC_SCHEMA_NOTE_EDIT) : NULL) DestroyWindow(ed);
    return principal ? IDC_SCHEMA_PRINCIPAL : dbl ? IDC_SCHEMA_DOUBLE : 0;
  };
  EXPECT_EQ(IDC_SCHEMA_PRINCIPAL, doubleClic());
  GetEtatSaisieActe()->FicheActeOuverte = 1;
  EXPECT_EQ(0, doubleClic()) << "the act sheet open";
  GetEtatSaisieActe()->FicheActeOuverte = 0;
  GetEtatBoucheMain()->dessinEnCours = 1;
  EXPECT_EQ(0, doubleClic()) << "the drawing edited";
  GetEtatBoucheMain()->dessinEnCours = 0;
  g_radio = 1;
  EXPECT_EQ(0, doubleClic()) << "the X-ray pane open";
  g_radio = 0;
  SetModeListeSchema(h, SCHEMA_MODE_DEVIS);
  EXPECT_EQ(0, doubleClic()) << "the quote shown";
  SetModeListeSchema(h, SCHEMA_MODE_PLAN);
  RemplitListeSoinsDent(0, 5);
  e->ModeSchemaDouble = 1;
  EXPECT_EQ(IDC_SCHEMA_DOUBLE, doubleClic()) << "plan with two schemas";
  e->ModeSchemaDouble = 0;
  EXPECT_EQ(IDC_SCHEMA_PRINCIPAL, doubleClic()) << "plan with one schema";
}

namespace {
std::vector<std::string> g_vus;
std::string Etat(const char *nom)
{
  std::string s = nom;
  HWND chart = GetChartWindow();
  s += chart && IsWindowEnabled(chart) ? " chart+" : " chart-";
  HWND pane = GetFenetreSaisieActe();
  s += pane && IsWindowEnabled(pane) ? " pane+" : " pane-";
  return s;
}
int32_t g_param[2];
}  // namespace

/* 117, 209 and 210 reach the line changes with the windows around disabled,
 * enabled again after, the focus back on the chart's date. */
TEST_F(HistoDentTest, TheLineCommandsRunWithTheWindowsAroundDisabled)
{
  HWND h = OuvreSurDent16();
  ASSERT_TRUE(h != NULL);
  HWND chart = GetChartWindow();
  static const ActionsHistoDent actions = {
      [](HWND, const int32_t p[2]) {
        g_param[0] = p[0];
        g_param[1] = p[1];
        g_vus.push_back(Etat("modif"));
        return 0;
      },
      [](HWND) { g_vus.push_back(Etat("style")); },
      [](HWND) { g_vus.push_back(Etat("efface")); }};
  SetActionsHistoDent(&actions);
  HWND pane = GetFenetreSaisieActe();
  g_vus.clear();
  for (int id : {IDC_HDENT_MODIFIER, IDC_HDENT_STYLE, IDC_HDENT_SUPPRIMER}) {
    SendMessageA(h, WM_COMMAND, id, 0);
    GuiPump();
    EXPECT_TRUE(IsWindowEnabled(chart)) << id;
    if (pane) {
      EXPECT_TRUE(IsWindowEnabled(pane)) << id;
    }
    EXPECT_EQ(GetDlgItem(chart, IDC_SCHEMA_DATE), GetFocus()) << id;
  }
  /* 117 disables the act-entry pane too, 209 and 210 do not */
  const std::string autres = pane ? " pane+" : " pane-";
  EXPECT_EQ((std::vector<std::string>{"modif chart- pane-", "style chart-" + autres, "efface chart-" + autres}), g_vus);
  EXPECT_EQ(1, g_param[1]) << "the caret line: the second of tooth 16";
  /* with the sheet open, 209 and 210 do nothing */
  g_vus.clear();
  GetEtatSaisieActe()->FicheActeOuverte = 1;
  SendMessageA(h, WM_COMMAND, IDC_HDENT_STYLE, 0);
  SendMessageA(h, WM_COMMAND, IDC_HDENT_SUPPRIMER, 0);
  GetEtatSaisieActe()->FicheActeOuverte = 0;
  EXPECT_TRUE(g_vus.empty());
}
