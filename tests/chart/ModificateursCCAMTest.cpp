/* The CCAM modifiers dialog 164: when the entry proposes it, the associated
 * acts it lists (one entry per practice act with the code), the prosthesis
 * codes that take none, what OK keeps (the chosen acts, the night and Sunday
 * flags the modifiers replace), and the "N" warning's rule (screenshot
 * modificateurs-164). */
#include "tests/chart/InscritActeFixture.h"

#include "C/care/HistoTotaux.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ModificateursCCAM.h"
#include "res/ActsIds.h"

namespace {

class ModificateursCCAMTest : public InscritActeTest {
protected:
  void SetUp() override
  {
    InscritActeTest::SetUp();
    if (HasFatalFailure()) return;
    memset(GetLigneHistoCourante(), 0, sizeof(LigneHisto));
  }
  void TearDown() override
  {
    Option(0);
    InscritActeTest::TearDown();
  }
  static void Option(int on)
  {
    uint8_t *c = (uint8_t *)&GetFrameState()->cabinets.current;
    c[508] = on ? 0x02 : 0;
  }
  /* The current act: an act of practice 1 with that CCAM code (none: "") */
  static void ActeCourant(const char *ccam)
  {
    NactePara *a = GetNactePara();
    InitNactePara(a);
    a->cabinet = 1;
    memset(a->codeCCAM, 0, sizeof a->codeCCAM);
    if (!ccam[0]) return;
    a->marqueCCAM = ACTE_MARQUE_CCAM;
    memcpy(a->codeCCAM, ccam, strlen(ccam));
  }
  static LigneHisto LigneCCAM(const char *code, uint16_t flags = 0)
  {
    LigneHisto l;
    memset(&l, 0, sizeof l);
    l.soin.date = JOUR;
    l.soin2.date = JOUR;
    memcpy(l.soin2.codeCCAM, code, 7);
    l.soin2.flags = flags;
    return l;
  }
  void AssocieSurLaDent16(int vue, char type);
  /* The texts of list 1041's entries. */
  static std::vector<std::string> Associes(HWND d)
  {
    std::vector<std::string> out;
    HWND liste = GetDlgItem(d, IDC_MODIF_ASSOCIES);
    const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      HGLOBAL h = (HGLOBAL)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0);
      const ActeAssocieCCAM *e = (const ActeAssocieCCAM *)GlobalLock(h);
      out.push_back(e ? e[i].texte : "?");
      GlobalUnlock(h);
    }
    return out;
  }
};

}  // namespace

TEST_F(ModificateursCCAMTest, ProposedOnlyWithThePracticesOptionAndAKnownCode)
{
  ActeCourant("HBMD049");
  /* the option off: nothing, no dialog (an unexpected dialog fails the test) */
  EXPECT_EQ(0, ProposeModificateursCCAM(NULL, NULL));
  Option(1);
  /* an act without a CCAM code: nothing either */
  ActeCourant("");
  EXPECT_EQ(0, ProposeModificateursCCAM(NULL, NULL));
  /* a known code: the dialog; OK takes the modifiers, Cancel abandons */
  ActeCourant("HBMD049");
  *GetLigneHistoCourante() = LigneCCAM("HBMD049");
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) { GuiClick(d, IDC_MAJ_OK); }, 0);
  EXPECT_EQ(1, ProposeModificateursCCAM(NULL, NULL));
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) { GuiClick(d, IDCANCEL); }, 0);
  EXPECT_EQ(-1, ProposeModificateursCCAM(NULL, NULL));
}

TEST_F(ModificateursCCAMTest, TheAssociatedActsOnePerPracticeActAndTheChosenOnesKept)
{
  /* a second practice act with the code HBGD036 */
  ActeSaisieFixture autre = kActesPane[3];
  autre.code = "EXTR2 ";
  autre.libelle = "Extraction simple";
  EcritActe(autre);
  const char *codes[] = {"HBGD036", "HBQK002"};
  Qxbtt_SetActesAssociesPourTests("HBMD049", codes, 2);
  Qxbtt_SetTextesCCAMPourTests("HBMD049", "Associable a HBGD036", "Note sur HBMD049");
  /* the library reports F only: U (chosen) and N are drawn in the alert colour */
  const QxbttModifRec signale[] = {{"F", "f"}};
  Qxbtt_SetModificateurs2PourTests("HBMD049", signale, 1);
  Zeruda_SetAgePourTests(8);
  LigneHisto ligne = LigneCCAM("HBMD049");
  ligne.soin2.modificateurs[0] = 'U';
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) {
    EXPECT_EQ(3, GuiItemCount(d, IDC_MODIF_LISTE));
    const std::vector<std::string> a = Associes(d);
    ASSERT_EQ(3u, a.size());
    EXPECT_EQ(0u, a[0].find("HBGD036 - EXTR   -- Avulsion")) << a[0];
    EXPECT_EQ(0u, a[1].find("HBGD036 - EXTR2  -- Avulsion")) << a[1];
    EXPECT_EQ(0u, a[2].find("HBQK002 -- ")) << a[2] << ": no practice act with that code";
    EXPECT_EQ("Associable a HBGD036", GuiText(d, IDC_MODIF_TEXTE1));
    EXPECT_EQ("Note sur HBMD049", GuiText(d, IDC_MODIF_TEXTE2));
    EXPECT_TRUE(GuiIsEnabled(d, IDC_MODIF_ASSOCIES));
    EXPECT_FALSE(GuiIsVisible(d, IDC_MODIF_PROTHESE));
    SendDlgItemMessageA(d, IDC_MODIF_ASSOCIES, LB_SETSEL, TRUE, 1);
    SendDlgItemMessageA(d, IDC_MODIF_ASSOCIES, LB_SETSEL, TRUE, 2);
    GuiPump();
    EXPECT_NE("", GuiSaveScreenshot(d, "modificateurs-164"));
    GuiClick(d, IDC_MAJ_OK);
  }, 0);
  ASSERT_EQ(1, SaisieModificateursCCAM(NULL, NULL, &ligne));
  Zeruda_SetAgePourTests(-1);
  EXPECT_EQ(std::string("U") + std::string(15, '\0'), std::string(ligne.soin2.modificateurs, 16));
  int32_t n = 0;
  HGLOBAL bloc = NULL;
  ASSERT_EQ(1, GetActesSelectionMajoration(&n, &bloc));
  ASSERT_EQ(2, n);
  const ActeMajoration *m = (const ActeMajoration *)GlobalLock(bloc);
  EXPECT_EQ(std::string("HBGD036"), m[0].codeCCAM);
  EXPECT_EQ(std::string("EXTR2 "), std::string(m[0].codeActe, 6));
  EXPECT_EQ(std::string("HBQK002"), m[1].codeCCAM);
  EXPECT_EQ(std::string(6, '\0'), std::string(m[1].codeActe, 6));
  EXPECT_EQ(0, m[1].zero);
  GlobalUnlock(bloc);
  LibereActesSelectionMajoration();
  EXPECT_EQ(0, GetActesSelectionMajoration(&n, &bloc));
  EXPECT_EQ(0, n);
  EXPECT_TRUE(bloc == NULL);
  /* Cancel keeps none */
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) {
    SendDlgItemMessageA(d, IDC_MODIF_ASSOCIES, LB_SETSEL, TRUE, 0);
    GuiClick(d, IDCANCEL);
  }, 0);
  EXPECT_EQ(0, SaisieModificateursCCAM(NULL, NULL, &ligne));
  EXPECT_EQ(0, GetActesSelectionMajoration(&n, &bloc));
}

TEST_F(ModificateursCCAMTest, AProsthesisCodeTakesNoAssociatedAct)
{
  ASSERT_NE(0, GetClasseCodeProthese("HBLD040"));
  const char *codes[] = {"HBGD036"};
  Qxbtt_SetActesAssociesPourTests("HBLD040", codes, 1);
  LigneHisto ligne = LigneCCAM("HBLD040");
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) {
    EXPECT_FALSE(GuiIsEnabled(d, IDC_MODIF_ASSOCIES));
    EXPECT_TRUE(GuiIsVisible(d, IDC_MODIF_PROTHESE));
    GuiClick(d, IDC_MAJ_OK);
  }, 0);
  EXPECT_EQ(1, SaisieModificateursCCAM(NULL, NULL, &ligne));
}

TEST_F(ModificateursCCAMTest, OkClearsTheNightAndSundayFlagsOfAnExistingCode)
{
  /* HBMD049 exists on the care date: the modifiers stand for the surcharges */
  LigneHisto ligne = LigneCCAM("HBMD049", SOIN2_FLAG_CCAM | SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE | SOIN2_FLAG_0020);
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) { GuiClick(d, IDC_MAJ_OK); }, 0);
  ASSERT_EQ(1, SaisieModificateursCCAM(NULL, NULL, &ligne));
  EXPECT_EQ(SOIN2_FLAG_CCAM | SOIN2_FLAG_0020, ligne.soin2.flags);
  /* not a CCAM line: the flags stay */
  LigneHisto ngap = LigneCCAM("HBMD049", SOIN2_FLAG_NUIT);
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) { GuiClick(d, IDC_MAJ_OK); }, 0);
  ASSERT_EQ(1, SaisieModificateursCCAM(NULL, NULL, &ngap));
  EXPECT_EQ(SOIN2_FLAG_NUIT, ngap.soin2.flags);
  /* a code that does not exist: the flags stay */
  LigneHisto inconnu = LigneCCAM("ZZZZ999", SOIN2_FLAG_CCAM | SOIN2_FLAG_NUIT);
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) { GuiClick(d, IDC_MAJ_OK); }, 0);
  ASSERT_EQ(1, SaisieModificateursCCAM(NULL, NULL, &inconnu));
  EXPECT_EQ(SOIN2_FLAG_CCAM | SOIN2_FLAG_NUIT, inconnu.soin2.flags);
}

TEST_F(ModificateursCCAMTest, TheNWarningRule)
{
  const struct {
    int age, enfant, attendu;
  } cas[] = {{0, 0, 0}, {1, 0, 1}, {6, 0, 1}, {12, 0, 1}, {13, 0, 0}, {6, 1, 0}, {12, 1, 0}, {40, 0, 0}};
  const LigneHisto ligne = LigneCCAM("HBMD049");
  for (const auto &c : cas) {
    Zeruda_SetAgePourTests(c.age);
    Dadodor_SetTestEnfantPourTests(c.enfant);
    EXPECT_EQ(c.attendu, AvertirModificateurN(1170101, &ligne)) << "age " << c.age << ", child test " << c.enfant;
  }
}

TEST_F(ModificateursCCAMTest, ChoosingTheNOfAChildsPermanentToothWarnsAndKeepsIt)
{
  /* a child of 8, a tooth the regulatory test refuses, the line carrying N */
  Zeruda_SetAgePourTests(8);
  Dadodor_SetTestEnfantPourTests(0);
  LigneHisto ligne = LigneCCAM("HBMD049");
  ligne.soin.zones[0] = 16;
  ligne.soin2.modificateurs[0] = 'N';
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) {
    HWND liste = GetDlgItem(d, IDC_MODIF_LISTE);
    ASSERT_EQ(3, GuiItemCount(d, IDC_MODIF_LISTE));
    /* the records' order: F, N, U; N is selected from the line */
    ASSERT_GT(SendMessageA(liste, LB_GETSEL, 1, 0), 0);
    RECT r;
    SendMessageA(liste, LB_GETITEMRECT, 1, (LPARAM)&r);
    GuiPressRelease(liste, r.left + 30, (r.top + r.bottom) / 2);
    GuiPump();
    EXPECT_TRUE(QxMsgScript_Shown().empty()) << "N taken off: no warning";
    QxMsgScript_Answer(IDOK);
    GuiPressRelease(liste, r.left + 30, (r.top + r.bottom) / 2);
    GuiPump();
    ASSERT_EQ(1u, QxMsgScript_Shown().size());
    EXPECT_EQ(0u, QxMsgScript_Shown()[0].text.find("Attention ! le modificateur 'N'"));
    /* the association code chosen in 110 shows its label in 111 */
    SendDlgItemMessageA(d, IDC_MODIF_COMBO, CB_SETCURSEL, 1, 0);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_MODIF_COMBO, CBN_SELCHANGE), (LPARAM)GetDlgItem(d, IDC_MODIF_COMBO));
    char libelle[128] = "";
    GetDlgItemTextA(d, IDC_MODIF_COMBO_TEXTE, libelle, sizeof libelle);
    EXPECT_STREQ("Acte associ\xe9 \xe0 50 %", libelle);
    GuiClick(d, IDC_MAJ_OK);
  }, 0);
  ASSERT_EQ(1, SaisieModificateursCCAM(NULL, NULL, &ligne));
  Zeruda_SetAgePourTests(-1);
  Dadodor_SetTestEnfantPourTests(-1);
  EXPECT_EQ('N', ligne.soin2.modificateurs[0]) << "the forcing is the user's choice";
}

/* The road of an associated act: chosen in dialog 164 at the release on
 * tooth 16 in the chart's list `vue` (318 performed care, 320 the plan),
 * written after the main line with its teeth and kind. */
void ModificateursCCAMTest::AssocieSurLaDent16(int vue, char type)
{
  HWND pane = Ouvre();
  ASSERT_TRUE(pane != NULL);
  if (vue != VUE_HISTO_REALISES) ChoisitListeSchema(vue);
  PrixActPHistoTests().montantS = 2000;
  memcpy(PrixActPHistoTests().lettres, "SC", 2);
  Option(1);
  const char *codes[] = {"HBGD036"};
  Qxbtt_SetActesAssociesPourTests("HBMD049", codes, 1);
  Choisit("R1FACE");
  const POINT p = PointDent(0, 5);
  ASSERT_GE(p.x, 0);
  /* the tests' pricing leaves the work line's detail alone: its CCAM code,
   * which the real rules take from the act, is put there */
  memcpy(GetLigneHistoCourante()->soin2.codeCCAM, "HBMD049", 7);
  /* the release: dialog 164 first (the extraction chosen), then the faces */
  DialogScript_Expect(IDD_MODIFICATEURS_CCAM, [](HWND d) {
    ASSERT_EQ(1u, Associes(d).size());
    SendDlgItemMessageA(d, IDC_MODIF_ASSOCIES, LB_SETSEL, TRUE, 0);
    GuiClick(d, IDC_MAJ_OK);
  }, 0);
  DialogScript_Expect(IDD_CLICK_DENT, [](HWND d) { GuiClick(d, IDOK); }, 0);
  ASSERT_EQ(1, GuiPressRelease(schema_, p.x, p.y));
  GuiPump(50);
  const std::vector<soinW> lignes = LignesStockees();
  ASSERT_EQ(2u, lignes.size());
  EXPECT_EQ(JOUR, lignes[0].date);
  EXPECT_EQ(JOUR, lignes[1].date);
  EXPECT_EQ(std::string("R1FACE"), std::string(lignes[0].codeActe, 6));
  EXPECT_EQ(std::string("EXTR  "), std::string(lignes[1].codeActe, 6)) << "after the main line";
  EXPECT_LT(lignes[0].numSoin, lignes[1].numSoin);
  EXPECT_EQ(16, lignes[1].zones[0]) << "the main line's teeth";
  EXPECT_EQ(type, lignes[0].type);
  EXPECT_EQ(type, lignes[1].type);
  int32_t n = 0;
  HGLOBAL bloc = NULL;
  EXPECT_EQ(0, GetActesSelectionMajoration(&n, &bloc)) << "released after the entry";
}

TEST_F(ModificateursCCAMTest, TheChosenAssociatedActIsWrittenAfterTheMainLineWithItsTeeth)
{
  AssocieSurLaDent16(VUE_HISTO_REALISES, 'D');
}

TEST_F(ModificateursCCAMTest, InThePlanTheAssociatedActGoesToThePlan)
{
  AssocieSurLaDent16(VUE_HISTO_PLAN, '*');
}
