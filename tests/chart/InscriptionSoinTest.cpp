/* The one road of a care line, taken by each of its five callers in turn on
 * the real chart window with the care-history window open: the chart's
 * entry, the history's entry fields, the coding assistant, the radiograph
 * act of an image and the quote writer. For each: the line priced once (the
 * tests' pricing counts its calls), the bridge follow-up asked by the roads
 * that ask it and by no other, the record written byte for byte, and the
 * views refreshed once (the chart never read again from the files after a
 * line it placed itself). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <functional>
#include <string>

#include "C/care/ActeRadio.h"
#include "C/care/AjoutSoin.h"
#include "C/care/CareServices.h"
#include "C/care/FenetreHisto.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/QuotesServices.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/chart/InscritActeFixture.h"

namespace {

const int NUM_DEVIS = 5;

/* The refreshes the roads ask of the views: the full rebuild (the chart's
 * line sets freed and read again) and the fills of the history list. */
struct Rafraichissements {
  int reconstructions, listes;
};
Rafraichissements g_vus;
HistoSchemaOps g_propres, g_comptees;
int CompteLibere(void)
{
  g_vus.reconstructions++;
  return g_propres.libere();
}
int CompteListe(void)
{
  g_vus.listes++;
  return g_propres.remplitListe();
}

/* The line of act SC12 on tooth 11 as the tests' pricing gives it (its own
 * marks in the fields the roads must set), before the road's own part. */
soinW Prix(char type)
{
  soinW s;
  memset(&s, 0, sizeof s);
  memcpy(s.codeActe, "SC12  ", 6);
  memset(s.libelle, ' ', sizeof s.libelle);
  memcpy(s.libelle, "Soin conservateur", 17);
  s.numPatient = PATIENT;
  s.cabinet = 1;
  s.date = JOUR;
  s.zones[0] = 11;
  s.flags = 0xFF;
  s.masqueDents = 0xFFFFFFFF;
  s.duree = 0x55;
  s.type = type;
  s.marqueObs = 'N';
  s.montantS = 2000;
  memcpy(s.lettreCle, "SC", 2);
  return s;
}

/* The act's graphic fields, as the chart and the quote set them. */
void Graphique(soinW *s)
{
  s->codeGraphique = 4;
  s->styleDessin = 0x21;
  s->couleur = RGB(40, 90, 200);
  s->octet43 = 'N';
}

struct Route {
  const char *nom;
  std::function<int(HWND chart, HWND schema, HWND histo)> entre; /* 1 when the road says it wrote */
  int suiviBridge;          /* asks the regulatory library's bridge follow-up */
  int reconstructions;      /* full rebuilds of the views */
  int listes;               /* fills of the history list */
  int devis;                /* the line goes to the quote */
  std::function<void(soinW &)> attendu; /* the stored line */
};

}  // namespace

class InscriptionSoinTest : public InscritActeTest {
protected:
  void SetUp() override
  {
    InscritActeTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(InsereCodeSecu("SC", 250));
    ViderCacheCodeSS(); /* the catalogue's pane read the code table already */
    /* the practice's standard radiograph code: the act of the tests */
    ConstWRecord r;
    char path[MAX_PATH];
    ConstW_Path(path, sizeof path);
    ASSERT_TRUE(ConstW_ReadAt(path, 1, &r));
    memcpy(r.bytes + 418, "SC12  ", 6);
    ASSERT_TRUE(ConstW_WriteAt(path, 1, &r));
    g_propres = *GetHistoSchemaOps();
    g_comptees = g_propres;
    g_comptees.libere = CompteLibere;
    g_comptees.remplitListe = CompteListe;
  }
  void TearDown() override
  {
    SetHistoSchemaOps(NULL);
    Dadodor_SetSuiviBridgePourTests(-1);
    if (GetAppHandles()->hPanes[APP_PANE_HISTO]) OuvreFermeFenetreHisto(0);
    InscritActeTest::TearDown();
  }
  /* The quote's line of the proposition, read from DEVIS.DAT. */
  static int LigneDevisStockee(soinW *out)
  {
    if (!OpenDevisFiles()) return 0;
    DevisKey k = CleDevis(1, PATIENT, NUM_DEVIS, 1, 0, 0);
    DevisRec r;
    int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
    const int trouve = st == B_OK && MemeProposition(&r.key, 1, PATIENT, NUM_DEVIS, 1);
    if (trouve) *out = r.soin;
    CloseDevisFiles();
    return trouve;
  }
};

TEST_F(InscriptionSoinTest, EachRoadPricesOnceAsksItsQuestionsWritesTheLineAndRefreshesOnce)
{
  ASSERT_TRUE(Ouvre() != NULL);
  OuvreFermeFenetreHisto(1);
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  ASSERT_TRUE(histo != NULL);
  if (!GetDevisSchema()) {
    ASSERT_EQ(1, AllocDevisSchema());
  }
  PrixActPHistoTests().montantS = 2000;
  memcpy(PrixActPHistoTests().lettres, "SC", 2);

  const Route routes[] = {
      {"the chart's entry",
       [](HWND, HWND schema, HWND) {
         Selectionne(0, 0);
         return InscritActeSchema(schema, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL) == INSCRIT_FAIT;
       },
       1, 0, 1, 0,
       [](soinW &s) {
         s = Prix('D');
         Graphique(&s);
         s.flags = 0;         /* the act's */
         s.masqueDents = 0;   /* no multi-tooth pick */
         s.duree = 0;
       }},
      {"the history's entry fields",
       [](HWND, HWND, HWND h) {
         GuiSetText(h, IDC_HISTO_DATE, "15/03/2024");
         GuiSetText(h, IDC_HISTO_DENT1, "11");
         GuiSetText(h, IDC_HISTO_DENT2, "");
         return AjouteActeHistorique(h, 318, 1, NULL, 0, 0, NULL, NULL, "SC12  ", 1) == AJOUT_ACTE_FAIT;
       },
       1, 1, 1, 0,
       [](soinW &s) {
         s = Prix('D');
         s.masqueDents = 0;   /* typed teeth: no mask */
         s.duree = 0;
       }},
      {"the coding assistant",
       [](HWND, HWND, HWND h) {
         _acteAssistantPatient a = {};
         a.code = "SC12";
         a.dents = "11";
         a.codeDessin = -1;
         a.codeSoin3 = 0xFF;
         LoadActeParaByCode("SC12  ");
         /* the road keeps the priced flag byte: a plain one, so that the
          * line without a zone is no hidden copy on every tooth of its mask */
         SetDrapeauxActPHisto(0);
         const int r = AjoutSoinAuPatientCourant(h, 1, a);
         SetDrapeauxActPHisto(0xFF);
         return r == 0;
       },
       0, 1, 1, 0,
       [](soinW &s) {
         s = Prix('D');
         s.zones[0] = 0;      /* the coded zone bytes, read by the pricing as two digits */
         s.flags = 0;
         s.duree = 0;
       }},
      {"the radiograph act of an image",
       [](HWND, HWND, HWND) {
         Selectionne(0, 0);
         return AjouteActeRadio(1, 0, NULL, 0) == 1;
       },
       0, 1, 1, 0,
       [](soinW &s) {
         s = Prix('D');
         s.masqueDents = 0;
         s.duree = -1;        /* one film */
       }},
      {"the quote writer",
       [](HWND, HWND, HWND) {
         memcpy(GetNactePara()->lettreCle, "SC   ", 5);   /* a code of the code table */
         soinW s;
         memset(&s, 0, sizeof s);
         s.zones[0] = 11;
         const _acteAssistantPatient aucun = {};
         return WriteSoinDansDevis(NUM_DEVIS, 1, 11, 0, &s, 0, 0, 0, NULL, false, aucun) != 0;
       },
       0, 0, 0, 1,
       [](soinW &s) {
         s = Prix(68);
         Graphique(&s);
         s.flags = 0x3F;      /* the priced flags with the act's, bits 6 and 7 clear */
         s.duree = 0;
         s.numSoin = 1;       /* the first line of the proposition */
       }},
  };

  Dadodor_SetSuiviBridgePourTests(1);
  SetHistoSchemaOps(&g_comptees);
  for (const Route &r : routes) {
    SCOPED_TRACE(r.nom);
    Choisit("SC12  ");
    const size_t prix = AppelsActPHisto().size();
    const size_t boites = QxMsgScript_Shown().size();
    const size_t lignes = LignesStockees().size();
    const short devis = CompteLignesVisiblesProposition(1);
    const int liste = GuiItemCount(histo, IDC_HISTO_LISTE);
    g_vus = Rafraichissements{0, 0};
    if (r.suiviBridge) QxMsgScript_Answer(IDYES);

    ASSERT_TRUE(r.entre(chart_, schema_, histo));

    EXPECT_EQ(prix + 1, AppelsActPHisto().size()) << "priced once";
    EXPECT_EQ(boites + (r.suiviBridge ? 1 : 0), QxMsgScript_Shown().size()) << "the bridge follow-up";
    EXPECT_EQ(r.reconstructions, g_vus.reconstructions) << "rebuilds from the files";
    EXPECT_EQ(r.listes, g_vus.listes) << "fills of the history list";
    EXPECT_EQ(liste + (r.devis ? 0 : 1), GuiItemCount(histo, IDC_HISTO_LISTE)) << "the history list shows the line";
    soinW attendu;
    r.attendu(attendu);
    soinW stocke;
    if (r.devis) {
      EXPECT_EQ(lignes, LignesStockees().size()) << "nothing in SOINS.DAT";
      EXPECT_EQ(devis + 1, CompteLignesVisiblesProposition(1)) << "placed on the chart's quote, once";
      ASSERT_EQ(1, LigneDevisStockee(&stocke));
    } else {
      const std::vector<soinW> l = LignesStockees();
      ASSERT_EQ(lignes + 1, l.size());
      stocke = l.back();
      attendu.numSoin = stocke.numSoin;
      soinW2 d;
      ASSERT_EQ(1, ReadSoin2(stocke.numSoin, JOUR, 1, &d));
      EXPECT_EQ(JOUR, d.date);
      EXPECT_EQ(stocke.numSoin, d.numSoin);
      EXPECT_EQ(r.suiviBridge ? 'O' : 0, d.reponseBridge);
    }
    EXPECT_EQ("", Differences(&attendu, &stocke, sizeof attendu));
  }
}

/* With the practice's modifiers option the release shows the CCAM modifiers
 * dialog over the work line coded for the act (its CCAM code, its tooth),
 * and the line is priced once, at its entry, with the modifiers chosen. */
TEST_F(InscriptionSoinTest, WithTheModifiersOptionTheReleasePricesTheLineOnce)
{
  ASSERT_TRUE(Ouvre() != NULL);
  PrixActPHistoTests().montantS = 2000;
  memcpy(PrixActPHistoTests().lettres, "SC", 2);
  uint8_t *cabinet = (uint8_t *)&GetFrameState()->cabinets.current;
  const uint8_t option = cabinet[508];
  cabinet[508] = 0x02;
  Choisit("R1FACE");
  const POINT p = PointDent(0, 5);
  ASSERT_GE(p.x, 0);
  std::string code;
  int dent = -1;
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [&](HWND d) {
    const LigneHisto *l = GetLigneHistoCourante();
    code.assign(l->soin2.codeCCAM, 7);
    dent = l->soin.zones[0];
    GuiClick(d, IDC_MAJ_OK);
  }, 0);
  DialogScript_Expect(IDD_CLICK_DENT, [](HWND d) { GuiClick(d, IDOK); }, 0);
  const size_t prix = AppelsActPHisto().size();
  ASSERT_EQ(1, GuiPressRelease(schema_, p.x, p.y));
  GuiPump(50);
  cabinet[508] = option;
  EXPECT_EQ(prix + 1, AppelsActPHisto().size()) << "priced once";
  EXPECT_EQ("HBMD049", code) << "the dialog's line carries the act's code";
  EXPECT_EQ(16, dent) << "and its tooth";
  const std::vector<soinW> lignes = LignesStockees();
  ASSERT_EQ(1u, lignes.size());
  soinW2 d;
  ASSERT_EQ(1, ReadSoin2(lignes[0].numSoin, JOUR, 1, &d));
  EXPECT_EQ(std::string("HBMD049"), std::string(d.codeCCAM, 7));
}
