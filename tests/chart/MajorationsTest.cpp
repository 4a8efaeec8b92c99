/* The majorations of a line: the rules as tables, CompleteMajorationsActe
 * over the act's marks, the accompanying kinds and the practice's options
 * with the HEURAMO dialog scripted, and dialog 163 driven for real
 * (screenshot heuramo-163); the prescriber block of the complements page
 * beside them, filled and read back (screenshot complements-355). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/FicheActe.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Majorations.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/ActsIds.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"
#include "res/TestIds.h"
#include "tests/chart/ActPHistoEnregistreur.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

// Follows the majorations from single rules up to the dialogs that enter them.
// CompleteMajorationsActe takes the act from GetNactePara() and the options from the current
// practice, and leaves the chosen link in GetLigneHistoCourante(). Its dialog runs inside the
// call, so the answers are queued with DialogScript_Expect beforehand. All this state is global,
// which is why the fixture resets it around the cases.
class MajorationsTest : public ChartTest {
protected:
  void SetUp() override
  {
    ChartTest::SetUp();
    // The clock is fixed so that results do not depend on the day of the run. Dates are stored as
    // (year - 1900) * 10000 + month * 100 + day: 15 March 2024 is 1240315.
    SetTestDate(2024, 3, 15, 10, 0, 0);
    PrixActPHistoTests() = PrixActPHisto{};
    memset(&GetFrameState()->cabinets.current, 0, sizeof GetFrameState()->cabinets.current);
    InitNactePara(GetNactePara());
    memset(GetLigneHistoCourante(), 0, sizeof(LigneHisto));
  }
  void TearDown() override
  {
    // Cleared before the base fixture goes down, so that recorder values and practice options do
    // not reach the tests that follow.
    PrixActPHistoTests() = PrixActPHisto{};
    memset(&GetFrameState()->cabinets.current, 0, sizeof GetFrameState()->cabinets.current);
    ChartTest::TearDown();
  }
  static void Options(int a, int b)
  {
    // The options are set as raw bits of the practice record, bit 7 of byte 417 and bit 5 of byte
    // 460. Each call rewrites both bytes whole, so it also undoes the previous choice.
    uint8_t *c = (uint8_t *)&GetFrameState()->cabinets.current;
    c[417] = a ? 0x80 : 0;
    c[460] = b ? 0x20 : 0;
  }
  static void Acte(const char *lettres, const char *marques)
  {
    // marques must hold at least three characters. The letters are copied without a terminator, so
    // a shorter text after a longer one would keep the old tail; within one case the lengths stay
    // equal.
    NactePara *a = GetNactePara();
    memcpy(a->lettreCle, lettres, strlen(lettres));
    memcpy(a->impression, marques, 3);
  }
};

// Everything not given stays zero, so the line carries no link to an accompanying act. coef is in
// hundredths: 12000 stands for a coefficient of 120.
LigneHisto LigneLettres(const char *lettres, int32_t coef, int16_t cabinet = 1, uint8_t flags = 0)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  memcpy(l.soin.lettreCle, lettres, strlen(lettres));
  l.soin.coef = coef;
  l.soin.cabinet = cabinet;
  l.soin.flags = flags;
  l.soin.type = 'D';
  return l;
}

// Takes the line by reference so that a temporary from LigneLettres can be passed where the
// function under test wants a pointer.
int Accompagnable(const LigneHisto &l, int deplacement, int kfa, int pra, int32_t num, int32_t date, int16_t cabinet)
{
  return EstLigneAccompagnable(&l, deplacement, kfa, pra, num, date, cabinet);
}

}  // namespace

TEST(MajorationsRegles, ControleDateEntente)
{
  // Kind '0' asks for ten days between agreement and act: 1240310 against 1240301 is nine days and
  // gives -2, 1240311 is ten and gives 0. A kind of binary 0 still gets -2 at ten days. Kind '1'
  // accepts the same day, but gives -1 when the act comes first or either date is missing. A blank
  // kind is not checked.
  const struct {
    int32_t acte, entente;
    char sorte;
    int attendu;
  } cas[] = {
      {1240310, 1240301, ' ', 0},  {0, 0, ' ', 0},             {1240310, 1240301, '0', -2},
      {1240311, 1240301, '0', 0},  {1240311, 1240301, 0, -2},  {1240301, 1240310, '1', -1},
      {1240310, 0, '1', -1},       {0, 1240301, '1', -1},      {1240301, 1240301, '1', 0},
  };
  for (const auto &c : cas)
    EXPECT_EQ(c.attendu, ControleDateEntente(c.acte, c.entente, c.sorte)) << c.acte << " " << c.entente << " '" << c.sorte << "'";
}

TEST(MajorationsRegles, TheTimeIsReadOnlyAsHoursAndMinutes)
{
  // The result counts minutes from midnight: 08:30 is 8 * 60 + 30 = 510. An empty text is accepted
  // as 0, while "8:30" and "0830" fail because two digits, a colon and two digits are required.
  const struct {
    const char *texte;
    int ok;
    uint16_t minutes;
  } cas[] = {{"08:30", 1, 510}, {"00:00", 1, 0},  {"23:59", 1, 1439}, {"", 1, 0},    {"25:99", 0, 0},
             {"24:00", 0, 0},  {"12:60", 0, 0}, {"ab:cd", 0, 0},    {"0830", 0, 0}, {"8:30", 0, 0}};
  for (const auto &c : cas) {
    // Starts at a value no row expects, so the rows that give 0 prove that the output was really
    // written. After a refusal its content is not part of the contract.
    uint16_t m = 77;
    EXPECT_EQ(c.ok, LitHeureMajoration(c.texte, &m)) << c.texte;
    if (c.ok) {
      EXPECT_EQ(c.minutes, m) << c.texte;
    }
  }
}

TEST(MajorationsRegles, FlagsShownAndStored)
{
  // 0x1060 holds bits 12, 6 and 5. Having both 12 and 5 removes the two of them and leaves 0x0040;
  // either one alone is kept.
  EXPECT_EQ(0x0040, RegleBits5Et12(0x1060)) << "bits 5 and 12 never together";
  EXPECT_EQ(0x1000, RegleBits5Et12(0x1000));
  EXPECT_EQ(0x0020, RegleBits5Et12(0x0020));
  char m[16] = {'F'};
  // 0x40C0 carries Sunday (0x0080) and night (0x0040). 'F' takes away the first and leaves 0x4040;
  // P, S or U take away the second and leave 0x4080.
  EXPECT_EQ(0x4040, RegleNuitDimancheCCAM(0x40C0, m)) << "'F' clears Sunday";
  for (char c : {'P', 'S', 'U'}) {
    // The modifier sits in second place behind a neutral 'A', which shows that the search goes
    // beyond the first one.
    char n[16] = {'A', c};
    EXPECT_EQ(0x4080, RegleNuitDimancheCCAM(0x40C0, n)) << c << " clears night";
  }
}

// After the line come the flags for travel, KFA and PRA, then the number, date and practice of the
// accompanying act. With the three flags at 0 the KFB rule applies, so 12000 and 12001 fall on
// opposite sides of the limit.
TEST(MajorationsRegles, LinesAnAccompanyingActMayGoWith)
{
  /* KFA from 5000 to 12000 cents of K or KC, KFB above; PRA with ZN */
  EXPECT_EQ(1, Accompagnable(LigneLettres("K", 12000), 0, 1, 0, 0, 0, 1));
  EXPECT_EQ(0, Accompagnable(LigneLettres("K", 12001), 0, 1, 0, 0, 0, 1));
  EXPECT_EQ(1, Accompagnable(LigneLettres("KC", 12001), 0, 0, 0, 0, 0, 1));
  EXPECT_EQ(0, Accompagnable(LigneLettres("K", 12000), 0, 0, 0, 0, 0, 1));
  EXPECT_EQ(1, Accompagnable(LigneLettres("K", 5000), 0, 1, 0, 0, 0, 1));
  EXPECT_EQ(0, Accompagnable(LigneLettres("K", 4999), 0, 1, 0, 0, 0, 1));
  EXPECT_EQ(0, Accompagnable(LigneLettres("SC", 8000), 0, 1, 0, 0, 0, 1));
  // ZN passes with a coefficient of 0: the KFA and KFB limits do not apply to PRA.
  EXPECT_EQ(1, Accompagnable(LigneLettres("ZN", 0), 0, 0, 1, 0, 0, 1));
  EXPECT_EQ(0, Accompagnable(LigneLettres("ZN", 8000, 2), 0, 0, 1, 0, 0, 1)) << "another practice";
  EXPECT_EQ(0, Accompagnable(LigneLettres("K", 8000, 1, SOIN_FLAG_COPIE), 0, 1, 0, 0, 0, 1));
  /* a line already linked is offered only to its own accompanying act */
  LigneHisto liee = LigneLettres("K", 8000);
  // The link is the date and number of the accompanying act, kept in the line's detail. Act 5 of
  // the same day is refused, act 4 is accepted.
  EcritChampDetail32(&liee.soin2, MAJ_DATE_LIE, 1240315);
  EcritChampDetail32(&liee.soin2, MAJ_NUM_LIE, 4);
  EXPECT_EQ(0, EstLigneAccompagnable(&liee, 0, 1, 0, 5, 1240315, 1));
  EXPECT_EQ(1, EstLigneAccompagnable(&liee, 0, 1, 0, 4, 1240315, 1));
  /* travel allowances go with performed lines that are not themselves one */
  EXPECT_EQ(1, Accompagnable(LigneLettres("SC", 0), 1, 0, 0, 0, 0, 1));
  EXPECT_EQ(0, Accompagnable(LigneLettres("IK", 0), 1, 0, 0, 0, 0, 1));
}

TEST_F(MajorationsTest, CompleteMajorationsActeByMarksKindsAndOptions)
{
  // Passed by address because a chosen line can replace the act's date; the last check confirms
  // that none of these paths touches it.
  int32_t date = JOUR;
  /* no mark and no accompanying letters: nothing to complete, no dialog */
  Acte("SC", "NNN");
  Options(1, 1);
  EXPECT_EQ(0, CompleteMajorationsActe(NULL, NULL, NULL, &date));
  /* a mark without the options and without a page: nothing either */
  Acte("SC", "ONN");
  Options(0, 0);
  EXPECT_EQ(0, CompleteMajorationsActe(NULL, NULL, NULL, &date));
  /* option B alone: the dialog once; OK completes, Cancel abandons (bit 15 set) */
  Options(0, 1);
  DialogScript_Expect(IDD_HEURAMO, [](HWND d) { GuiClick(d, IDC_MAJ_OK); }, 0);
  EXPECT_EQ(1, CompleteMajorationsActe(NULL, NULL, NULL, &date));
  DialogScript_Expect(IDD_HEURAMO, [](HWND d) { GuiClick(d, IDCANCEL); }, 0);
  // In sixteen bits -1 is 0xFFFF, so a caller can recognise an abandoned act by its sign or by bit
  // 15.
  const int16_t r = CompleteMajorationsActe(NULL, NULL, NULL, &date);
  EXPECT_EQ(-1, r);
  EXPECT_TRUE(r & 0x8000);
  /* options A and B take the majorations from the page: without one, nothing */
  Options(1, 1);
  EXPECT_EQ(0, CompleteMajorationsActe(NULL, NULL, NULL, &date));
  EXPECT_EQ(JOUR, date);
}

TEST_F(MajorationsTest, AnAccompanyingActAsksUntilItsLineIsChosen)
{
  Stocke(Ligne(1240301, 3, {16}));
  soinW zn = Ligne(1240310, 5, {16});
  // All five bytes are written, zeros included, so that nothing remains of the letters Ligne put
  // there.
  memcpy(zn.lettreCle, "ZN\0\0\0", 5);
  Stocke(zn);
  // The history is rebuilt from the stored lines before the dialog can offer them.
  ASSERT_NE(0, Reconstruit());
  Acte("PRA", "NNN");
  memcpy(PrixActPHistoTests().lettres, "PRA", 3);
  int32_t date = JOUR;
  /* OK without a line asks again; Cancel then abandons */
  DialogScript_Expect(IDD_HEURAMO, [](HWND d) {
    EXPECT_EQ(1, GuiItemCount(d, IDC_MAJ_ACCOMPAGNE)) << "the ZN line only";
    // Index -1 clears the selection, as the combo may open with a line already chosen.
    SendDlgItemMessageA(d, IDC_MAJ_ACCOMPAGNE, CB_SETCURSEL, (WPARAM)-1, 0);
    GuiClick(d, IDC_MAJ_OK);
  }, 0);
  DialogScript_Expect(IDD_HEURAMO, [](HWND d) { GuiClick(d, IDCANCEL); }, 0);
  EXPECT_EQ(-1, CompleteMajorationsActe(NULL, NULL, NULL, &date));
  /* a line chosen: the act takes its date */
  DialogScript_Expect(IDD_HEURAMO, [](HWND d) {
    EXPECT_FALSE(GuiIsVisible(d, IDC_MAJ_HEURE)) << "only the accompanied line is asked";
    GuiSelect(d, IDC_MAJ_ACCOMPAGNE, 0);
    GuiClick(d, IDC_MAJ_OK);
  }, 0);
  EXPECT_EQ(1, CompleteMajorationsActe(NULL, NULL, NULL, &date));
  // The date is that of the ZN line, no longer JOUR, and the line's number 5 is stored as the link
  // in the current line's detail.
  EXPECT_EQ(1240310, date);
  EXPECT_EQ(5, LitChampDetail32(&GetLigneHistoCourante()->soin2, MAJ_NUM_LIE));
}

TEST_F(MajorationsTest, AKfaActOnADayThatHasOneIsRefused)
{
  soinW kfa = Ligne(JOUR, 2, {16});
  memcpy(kfa.lettreCle, "KFA\0\0", 5);
  Stocke(kfa);
  Acte("KFA", "NNN");
  int32_t date = JOUR;
  // Only a message box is scripted: the refusal comes before any majorations dialog, and the call
  // returns -1 as it does for a Cancel.
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(-1, CompleteMajorationsActe(NULL, NULL, NULL, &date));
}

TEST_F(MajorationsTest, Dialog163WritesTheDetailBytes)
{
  LigneHisto ligne;
  memset(&ligne, 0, sizeof ligne);
  ligne.soin.date = JOUR;
  ligne.soin2.date = JOUR;
  // The second mark is 'O' so that the agreement can be entered; with "NNN" the next case finds
  // its kind hidden.
  memcpy(ligne.soin.impression, "NON", 3);
  // Copied before the dialog runs, so that any byte not listed further down must come back
  // unchanged.
  LigneHisto attendu = ligne;
  DialogScript_Expect(IDD_HEURAMO, [](HWND d) {
    /* a time that is no "hh:mm" is refused, on its field */
    GuiSetText(d, IDC_MAJ_HEURE, "25:99");
    GuiClick(d, IDC_MAJ_OK);
    // Pending messages are handled first, so that the focus is read after the refusal has moved
    // it.
    GuiPump();
    EXPECT_EQ(GetDlgItem(d, IDC_MAJ_HEURE), GetFocus());
    GuiSetText(d, IDC_MAJ_HEURE, "08:30");
    /* 131 without its date is refused, on 127 */
    GuiClick(d, IDC_MAJ_ACCORD);
    EXPECT_FALSE(GuiIsChecked(d, IDC_MAJ_SANS_ACCORD));
    GuiClick(d, IDC_MAJ_OK);
    GuiPump();
    EXPECT_EQ(GetDlgItem(d, IDC_MAJ_DATE_ACCORD), GetFocus());
    GuiSetText(d, IDC_MAJ_DATE_ACCORD, "01/03/2024");
    // Night, Sunday, then night again leaves only night, the one flag expected below. The
    // emergency is likewise switched on and off before the agreement is ticked again, so the
    // agreement is stored as 1.
    GuiClick(d, IDC_MAJ_NUIT);
    GuiClick(d, IDC_MAJ_DIMANCHE);
    EXPECT_FALSE(GuiIsChecked(d, IDC_MAJ_NUIT)) << "night and Sunday are partners";
    GuiClick(d, IDC_MAJ_NUIT);
    GuiClick(d, IDC_MAJ_URGENCE);
    EXPECT_FALSE(GuiIsChecked(d, IDC_MAJ_ACCORD)) << "an emergency is no agreement";
    GuiClick(d, IDC_MAJ_URGENCE);
    GuiClick(d, IDC_MAJ_ACCORD);
    GuiSetText(d, IDC_MAJ_DATE_ENTENTE, "01/02/2024");
    GuiSelect(d, IDC_MAJ_SORTE_ENTENTE, 1);
    GuiPump();
    EXPECT_NE("", GuiSaveScreenshot(d, "heuramo-163"));
    GuiClick(d, IDC_MAJ_OK);
  }, 0);
  ASSERT_EQ(1, SaisieHeuramo(NULL, NULL, &ligne));
  soinW2 *d = &attendu.soin2;
  // 510 is 08:30 in minutes. The three options left unticked are stored as the letter 'N', not as
  // zero.
  EcritChampDetail16(d, MAJ_HEURE, 510);
  EcritChampDetail8(d, MAJ_ACCORD, 1);
  EcritChampDetail32(d, MAJ_DATE_ACCORD, 1240301);
  EcritChampDetail8(d, MAJ_OPTION41, 'N');
  EcritChampDetail8(d, MAJ_OPTION55, 'N');
  EcritChampDetail8(d, MAJ_OPTION89, 'N');
  EcritChampDetail8(d, MAJ_SORTE_ENTENTE, '1');
  EcritChampDetail32(d, MAJ_DATE_ENTENTE, 1240201);
  d->flags = SOIN2_FLAG_NUIT;
  EXPECT_EQ(0, memcmp(&attendu.soin2, &ligne.soin2, sizeof ligne.soin2));
  // The memcmp decides; this loop only names the offsets that differ.
  for (size_t i = 0; i < sizeof ligne.soin2; i++)
    if (((uint8_t *)&attendu.soin2)[i] != ((uint8_t *)&ligne.soin2)[i]) ADD_FAILURE() << "detail byte " << i;
}

TEST_F(MajorationsTest, TheBoxesFollowTheStoredFlags)
{
  HWND w = GuiOpenDialog(IDD_HEURAMO, VoletMajorations_DlgProc);
  ASSERT_TRUE(w != NULL);
  LigneHisto l;
  memset(&l, 0, sizeof l);
  memcpy(l.soin.impression, "NNN", 3);
  // Bits 5 and 12 are stored together on purpose: the exclusion rule also applies on display, so
  // both boxes must open unticked.
  l.soin2.flags = SOIN2_FLAG_0020 | SOIN2_FLAG_1000 | SOIN2_FLAG_NUIT;
  PrepareVoletMajorations(w, &l);
  EXPECT_FALSE(GuiIsChecked(w, IDC_MAJ_BIT5));
  EXPECT_FALSE(GuiIsChecked(w, IDC_MAJ_BIT12));
  EXPECT_TRUE(GuiIsChecked(w, IDC_MAJ_NUIT));
  EXPECT_FALSE(GuiIsVisible(w, IDC_MAJ_SORTE_ENTENTE)) << "no agreement on this line";
  /* a CCAM line with the 'F' modifier: Sunday neither checked nor editable */
  l.soin2.flags = SOIN2_FLAG_CCAM | SOIN2_FLAG_DIMANCHE;
  l.soin2.modificateurs[0] = 'F';
  PrepareVoletMajorations(w, &l);
  EXPECT_FALSE(GuiIsChecked(w, IDC_MAJ_DIMANCHE));
  EXPECT_FALSE(GuiIsEnabled(w, IDC_MAJ_DIMANCHE));
  GuiClose(w);
}

/* ---- The prescriber block of the complements page beside the majorations ---- */

namespace {

/* Dialog 163 owned by a window that has the complements page 1001, as the
 * act sheet's majorations page has beside it. */
class PrescripteurTest : public MajorationsTest {
protected:
  // The order matters: the FINESS entry is written before the page is set up, so that its list can
  // hold it, and the page exists before the dialog, which reaches it through their common owner
  // hote_.
  void SetUp() override
  {
    MajorationsTest::SetUp();
    ResetFicheActeEtat();
    WritePrivateProfileStringA("Num\xe9rosFiness", "750000001", "H\xf4pital Saint-\xc9loi",
                               (dir_ + "NumerosFiness.ini").c_str());
    // With all arguments null this call flushes the cached profile, so the entry is on disk before
    // it is read.
    WritePrivateProfileStringA(NULL, NULL, NULL, (dir_ + "NumerosFiness.ini").c_str());
    hote_ = GuiOpenDialog(IDD_TEST_FORM);
    ASSERT_TRUE(hote_ != NULL);
    SetWindowPos(hote_, NULL, 0, 0, 760, 420, SWP_NOMOVE | SWP_NOZORDER);
    page_ = Qctrl_CreatePage(ResInstance(), hote_, IDD_PAGE_COMPLEMENTS, PageComplements_DlgProc, IDC_ONGLET_COMPLEMENTS);
    ASSERT_TRUE(page_ != NULL);
    ASSERT_EQ(1, InitPageComplements(page_, FICHE_GENRE_ACTE));
    ShowWindow(page_, SW_SHOW);
    maj_ = GuiOpenDialog(IDD_HEURAMO, VoletMajorations_DlgProc, 0, hote_);
    ASSERT_TRUE(maj_ != NULL);
    memset(&ligne_, 0, sizeof ligne_);
    ligne_.soin.date = JOUR;
    ligne_.soin2.date = JOUR;
    memcpy(ligne_.soin.impression, "NNN", 3);
    soinW2 &d = ligne_.soin2;
    memcpy(d.finess, "750000001", 9);
    d.datePrescription = 1240310;
    memcpy(d.justificatif, "03", 2);
    memcpy(d.identPrescripteur, "12345678", 8);
    // The page shows number and key joined as 1234567894; a key that does not fit the number makes
    // the whole identification fail, as a later case shows.
    d.cleIdent = 94;
    memcpy(d.nomPrescripteur, "MARTIN", 6);
    memcpy(d.prenomPrescripteur, "Claire", 6);
    d.typePrescripteur = '2';
  }
  void TearDown() override
  {
    // The dialog goes before its owner, since destroying the owner would destroy it too and leave
    // maj_ stale. The tests for null matter because TearDown also runs after an ASSERT stopped
    // SetUp halfway.
    if (maj_) GuiClose(maj_);
    if (hote_) GuiClose(hote_);
    ResetFicheActeEtat();
    MajorationsTest::TearDown();
  }
  /* The line read back from the controls into a copy whose prescriber
   * bytes (200-229, 281-295, 342-396) were spoiled first. */
  int Relit(LigneHisto *lu)
  {
    *lu = ligne_;
    // Without the spoiling, a field that LitMajorations forgot to write would still hold the right
    // value from the copy and pass unnoticed.
    for (const auto &z : kChamps) memset((uint8_t *)&lu->soin2 + z[0], 0x5A, z[1] - z[0]);
    // 0 means the page was accepted; otherwise the result is the identifier of the control at
    // fault.
    return LitMajorations(maj_, 0, 0, lu);
  }
  // Each range is half-open: {200, 230} covers bytes 200 to 229.
  static constexpr size_t kChamps[3][2] = {{200, 230}, {281, 296}, {342, 397}};
  HWND hote_ = NULL, page_ = NULL, maj_ = NULL;
  LigneHisto ligne_;
};

}  // namespace

TEST_F(PrescripteurTest, EveryFieldRoundTripsByteForByte)
{
  PrepareVoletMajorations(maj_, &ligne_);
  EXPECT_EQ("750000001", GuiText(page_, IDC_COMPL_FINESS));
  EXPECT_EQ("H\xf4pital Saint-\xc9loi", GuiText(page_, IDC_COMPL_ETABLISSEMENTS)) << "the FINESS entry of the number";
  // The list position is checked as well as the text, since a text alone could have been typed
  // into the box without matching an entry.
  EXPECT_EQ(1, (int)SendDlgItemMessageA(page_, IDC_COMPL_ETABLISSEMENTS, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("10/03/2024", GuiText(page_, IDC_COMPL_DATE_PRESCRIPTION));
  EXPECT_EQ("1234567894", GuiText(page_, IDC_COMPL_IDENT));
  EXPECT_TRUE(GuiIsChecked(page_, IDC_COMPL_JUSTIFICATIF));
  EXPECT_EQ("MARTIN", GuiText(page_, IDC_COMPL_NOM));
  EXPECT_EQ("Claire", GuiText(page_, IDC_COMPL_PRENOM));
  char code[8] = "";
  ASSERT_EQ(1, ComboGetSelCode(page_, IDC_COMPL_JUSTIFICATIFS, code));
  EXPECT_EQ(0, memcmp("03", code, 2));
  // The buffer is emptied so that the code of the previous combo cannot pass for the second one.
  memset(code, 0, sizeof code);
  ASSERT_EQ(1, ComboGetSelCode(page_, IDC_COMPL_TYPES, code));
  EXPECT_EQ('2', code[0]);
  ShowWindow(maj_, SW_HIDE); /* dialog 163 would cover the page */
  GuiPump();
  EXPECT_NE("", GuiSaveScreenshot(page_, "complements-355"));

  LigneHisto lu;
  EXPECT_EQ(0, Relit(&lu));
  for (const auto &z : kChamps)
    for (size_t i = z[0]; i < z[1]; i++)
      if (((uint8_t *)&ligne_.soin2)[i] != ((uint8_t *)&lu.soin2)[i]) ADD_FAILURE() << "detail byte " << i;
}

TEST_F(PrescripteurTest, TheDateRuleAndWhatIsReadOnlyWithADate)
{
  PrepareVoletMajorations(maj_, &ligne_);
  LigneHisto lu;
  /* a prescription after the care, or a text that is no date, is answered 224 */
  for (const char *texte : {"16/03/2024", "32/13/2024"}) {
    GuiSetText(page_, IDC_COMPL_DATE_PRESCRIPTION, texte);
    EXPECT_EQ(IDC_COMPL_DATE_PRESCRIPTION, Relit(&lu)) << texte;
  }
  GuiSetText(page_, IDC_COMPL_DATE_PRESCRIPTION, "15/03/2024");
  EXPECT_EQ(0, Relit(&lu)) << "the care day itself";
  /* without a date: 226, 227 and 229 are not read, 285-295 cleared */
  GuiSetText(page_, IDC_COMPL_DATE_PRESCRIPTION, "");
  // An empty date is valid and gives 0, unlike a text that is no date.
  EXPECT_EQ(0, Relit(&lu));
  EXPECT_EQ(0, lu.soin2.datePrescription);
  const uint8_t zeros[11] = {};
  // Relit had filled these bytes with 0x5A, so zeros here mean that they were actively cleared.
  EXPECT_EQ(0, memcmp(zeros, (uint8_t *)&lu.soin2 + 285, 11));
  EXPECT_EQ(0, memcmp("MARTIN", lu.soin2.nomPrescripteur, 6)) << "the rest is read";
  /* an identification number that fails the check is not stored */
  GuiSetText(page_, IDC_COMPL_DATE_PRESCRIPTION, "10/03/2024");
  // The key 00 replaces 94. The page is still accepted with 0: number and key are dropped without
  // an error.
  GuiSetText(page_, IDC_COMPL_IDENT, "1234567800");
  EXPECT_EQ(0, Relit(&lu));
  EXPECT_EQ(0, memcmp(zeros, lu.soin2.identPrescripteur, 8));
  EXPECT_EQ(0, lu.soin2.cleIdent);
  EXPECT_EQ(0, memcmp("03", lu.soin2.justificatif, 2)) << "the ground still is, with its date";
  /* the box unchecked: no ground */
  CheckDlgButton(page_, IDC_COMPL_JUSTIFICATIF, BST_UNCHECKED);
  EXPECT_EQ(0, Relit(&lu));
  EXPECT_EQ(0, memcmp(zeros, lu.soin2.justificatif, 2));
}
