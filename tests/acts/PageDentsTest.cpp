/* The teeth page: the cascade of a click and the tooth codes of a line as
 * tables over the button set (no window), then the tooth rules of
 * TestDentsActeCCAM through host 350 with scripted answers, and the
 * allowed-teeth marks in pixels. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "C/acts/FicheActe.h"
#include "C/acts/PageDents.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/RecSoin.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ActsIds.h"
#include "res/CareIds.h"
#include "tests/acts/FicheActeFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads the whole button range, both ends included, into an ordered set. Comparisons therefore
// ignore the order of the clicks, and a button the cascade left checked by mistake shows up as an
// extra id instead of passing unseen.
std::set<int> Coches(const BoutonsDents &b)
{
  std::set<int> s;
  for (int id = DENTS_BOUTON_PREMIER; id <= DENTS_BOUTON_DERNIER; id++)
    if (EstCoche(&b, id)) s.insert(id);
  return s;
}

BoutonsDents Boutons(std::initializer_list<int> ids)
{
  // The state is a plain local, so it must be cleared before the first Coche. The ids are set
  // directly, without the cascade, so the result holds exactly the ids listed.
  BoutonsDents b;
  EffaceBoutonsDents(&b);
  for (int id : ids) Coche(&b, id, 1);
  return b;
}

/* A user's click: the auto check box toggles, then the page's cascade. */
void Clic(BoutonsDents *b, int id, int *style164 = NULL)
{
  // The toggle has to come before the cascade: CliqueBoutonDents receives just the id and has to
  // read from the state whether the click checked or unchecked it. With 703 and 705 checked, a
  // click on 703 first clears it, and the cascade then leaves 705 alone.
  Coche(b, id, !EstCoche(b, id));
  CliqueBoutonDents(b, id, style164);
}

}  // namespace

TEST(PageDentsCascade, ClickSequencesGiveTheCheckedSet)
{
  struct Cas {
    const char *nom;
    // The buttons in avant are set without the cascade, those in clics go through it one after the
    // other. For {703, 704, 705} in clics, the third click completes the upper arch and leaves 701
    // alone; with the same three in avant plus 710, 720 and 706, one click on 701 leaves 701 and
    // 706.
    std::vector<int> avant, clics;
    std::set<int> attendu;
  } cas[] = {
      {"three upper sextants become the arch", {}, {703, 704, 705}, {701}},
      {"three lower sextants become the arch", {}, {706, 707, 708}, {702}},
      {"a quadrant clears its arch", {}, {701, 710}, {710}},
      {"a quadrant clears its two sextants, not the third", {}, {703, 705, 710}, {705, 710}},
      {"a quadrant clears its teeth", {}, {513, 521, 554, 710}, {521, 710}},
      {"tooth 16 clears 700, 701, 710, 703", {700, 701, 710, 703, 720, 704}, {516}, {516, 720, 704}},
      {"15 then its deciduous twin 55 clears 15", {}, {515, 555}, {555}},
      {"55 then 15 clears 55", {}, {555, 515}, {515}},
      {"16 has no deciduous twin", {}, {516, 555}, {516, 555}},
      {"whole mouth clears zones and teeth", {701, 730, 511, 548}, {700}, {700}},
      {"a sextant releases the whole mouth", {700}, {708}, {708}},
      {"the upper arch releases its sextant and clears the rest", {703, 704, 705, 710, 720, 706}, {701},
       {701, 706}},
      {"unchecking a zone leaves the others", {703, 705}, {703}, {705}},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    BoutonsDents b;
    EffaceBoutonsDents(&b);
    // Setting these through Coche allows starting states that clicks would not leave behind, such
    // as 700 together with 701, 710 and 703. One click on 516 must then clear all four of its
    // zones and keep 720 and 704, which do not contain it.
    for (int id : c.avant) Coche(&b, id, 1);
    for (int id : c.clics) Clic(&b, id);
    EXPECT_EQ(c.attendu, Coches(b));
  }
}

TEST(PageDentsCascade, TheDrawingStylesNoToothBoxFollowsTheWholeMouth)
{
  BoutonsDents b = Boutons({});
  // The value -1 is neither of the two the cascade writes, so it tells "not written" from a
  // written 0 or 1. It is set again before the tooth click for the same reason.
  int style = -1;
  Clic(&b, 700, &style);
  EXPECT_EQ(1, style);
  Clic(&b, 704, &style);  /* releases 700 */
  EXPECT_EQ(0, style);
  style = -1;
  Clic(&b, 511, &style);  /* a tooth does not touch it */
  EXPECT_EQ(-1, style);
}

// ZonesDeDent gives a list ended by -1: the whole mouth first, then three more zones. For 516
// these are the 700, 701, 710 and 703 that the click table above expects to be cleared.
TEST(PageDentsCascade, ZoneTableHoldsEveryToothInFourZones)
{
  int dents = 0;
  for (int id = 500; id < 600; id++) {
    const int16_t *z = ZonesDeDent(id);
    // Numbers between 500 and 599 that are no tooth give NULL and are skipped. The count after the
    // loop is what catches a tooth absent from the table, since the checks inside see just the
    // entries found.
    if (!z) continue;
    dents++;
    SCOPED_TRACE(id);
    EXPECT_EQ(700, z[0]);
    EXPECT_TRUE(EstBoutonZone(z[1]) && EstBoutonZone(z[2]) && EstBoutonZone(z[3]));
    EXPECT_EQ(-1, z[4]);
  }
  EXPECT_EQ(DENTS_NB_RANGS, dents);
}

namespace {

/* A 534-byte care line (soinW, soinW2) with the given codes, as the dental
 * rules read it. */
void Record534(const CodesDentsLigne &c, uint32_t lactees, uint8_t *r)
{
  // The record is two structures back to back: zones, flags and the permanent mask lie in soinW,
  // the deciduous mask in soinW2, which starts at sizeof(soinW). Clearing first keeps stack bytes
  // out of the fields that are not set here.
  memset(r, 0, DEDOD_LIGNE_SOIN_SIZE);
  soinW *s = (soinW *)r;
  memcpy(s->zones, c.zones, 4);
  s->flags = c.flags;
  s->masqueDents = c.masque;
  ((soinW2 *)(r + sizeof(soinW)))->masqueLactees = lactees;
}

uint32_t Bit(int dent)
{
  // Eight bits per quadrant, the first tooth lowest. The modulo folds the deciduous quadrants 5 to
  // 8 onto 1 to 4: 54 gives q = 0 and t = 3, thus bit 3, the same as 14; 31 gives q = 2 and t = 0,
  // thus bit 16.
  const int q = (dent / 10 - 1) % 4, t = dent % 10 - 1;
  return 1u << (q * 8 + t);
}

}  // namespace

TEST(PageDentsCodage, TheButtonsGiveTheLinesToothCodes)
{
  // A run without gaps is coded by its two ends, in zones[0] and zones[2], with flag 0x04 and no
  // mask: 13, 12, 11, 21 gives 13 and 21. With a gap or two arches the flags are 0x14, zones[0]
  // holds one tooth and the mask lists them all: 11 and 13 give bits 0 and 2. A single tooth needs
  // neither flag nor mask.
  struct Cas {
    const char *nom;
    std::vector<int> boutons;
    uint32_t lactees;                 /* the line's deciduous mask */
    // Old bytes show what the coding overwrites. One tooth replaces all four, so 9, 9, 9, 9
    // becomes 26, 0, 0, 0; with no button checked the first two bytes stay and the last two are
    // cleared.
    std::vector<uint8_t> avant;       /* zone bytes the line had */
    std::vector<uint8_t> zones;
    uint8_t flags;
    uint32_t masque;
    bool allerRetour;                 /* CocheDentsLigne gives the buttons back */
  } cas[] = {
      {"11 and 21: one run", {511, 521}, 0, {0, 0, 0, 0}, {11, 0, 21, 0}, 0x04, 0, true},
      {"13 to 21: one run from 13", {513, 512, 511, 521}, 0, {0, 0, 0, 0}, {13, 0, 21, 0}, 0x04, 0, true},
      {"11 and 13: a gap", {511, 513}, 0, {0, 0, 0, 0}, {13, 0, 0, 0}, 0x14, Bit(11) | Bit(13), true},
      {"11 and 31: two arches", {511, 531}, 0, {0, 0, 0, 0}, {31, 0, 0, 0}, 0x14, Bit(11) | Bit(31), true},
      {"one tooth", {526}, 0, {9, 9, 9, 9}, {26, 0, 0, 0}, 0, 0, true},
      {"none", {}, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, true},
      {"none keeps a style code", {}, 0, {'A', 'B', 'C', 0}, {'A', 'B', 0, 0}, 0, 0, false},
      {"deciduous 54 in the mask", {554}, Bit(14), {0, 0, 0, 0}, {54, 0, 0, 0}, 0, 0, true},
      {"deciduous 54 outside the mask: the permanent number", {554}, 0, {0, 0, 0, 0}, {14, 0, 0, 0}, 0, 0, false},
      {"a deciduous run", {555, 554, 553}, Bit(15) | Bit(14) | Bit(13), {0, 0, 0, 0}, {55, 0, 53, 0}, 0x04, 0, true},
      {"permanent 14 on a deciduous place", {514}, Bit(14), {0, 0, 0, 0}, {14, 0, 0, 0}, 0, 0, true},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    BoutonsDents b;
    EffaceBoutonsDents(&b);
    for (int id : c.boutons) Coche(&b, id, 1);
    // LitBoutonsDents takes the mask by address, so each row works on its own copy. The coding and
    // the record built for the way back must use this same value, as it decides whether 554 is
    // written as 54 or as 14.
    uint32_t lactees = c.lactees;
    LectureDents lu;
    LitBoutonsDents(&b, NULL, &lactees, &lu);
    EXPECT_EQ((int)c.boutons.size(), lu.nombre);
    CodesDentsLigne codes = {};
    memcpy(codes.zones, c.avant.data(), 4);
    CodeDentsLigne(&b, &lu, lactees, &codes);
    EXPECT_EQ(c.zones, std::vector<uint8_t>(codes.zones, codes.zones + 4));
    EXPECT_EQ(c.flags, codes.flags);
    EXPECT_EQ(c.masque, codes.masque);
    // Two rows cannot be reversed: style letters name no tooth, and 554 outside the mask is stored
    // as 14, which would come back as button 514.
    if (!c.allerRetour) continue;
    uint8_t r[DEDOD_LIGNE_SOIN_SIZE];
    Record534(codes, lactees, r);
    int16_t liste[DEDOD_DENTS_MAX];
    const int n = Dedod_ListeDentsZonesLigne(r, liste);
    BoutonsDents retour;
    EffaceBoutonsDents(&retour);
    BoutonsDeLigne(codes.zones, codes.flags, liste, n, &retour);
    EXPECT_EQ(Coches(b), Coches(retour));
  }
}

TEST(PageDentsCodage, ZonesWriteTheFirstFourAndCountTheirTeeth)
{
  struct Cas {
    std::vector<int> boutons;
    std::vector<uint8_t> zones;
    // The number of teeth in the zones that were written: 16 for an arch, 8 for a quadrant, 6 for
    // 704 or 707, 5 for each other sextant. In the last row 703, 705, 706 and 708 give 4 x 5 = 20;
    // 740 is the fifth zone and adds nothing.
    int nombre;
  } cas[] = {
      {{701}, {1, 0, 0, 0}, 16},
      {{710, 730}, {10, 30, 0, 0}, 16},
      {{704, 707}, {4, 7, 0, 0}, 12},
      {{703, 705, 706, 708, 740}, {3, 5, 6, 8}, 20},
  };
  for (const Cas &c : cas) {
    BoutonsDents b;
    EffaceBoutonsDents(&b);
    for (int id : c.boutons) Coche(&b, id, 1);
    CodesDentsLigne codes = {};
    int nombre = 0;
    // The return value is the number of zone codes written, computed here as four less the zero
    // bytes: {10, 30, 0, 0} gives 4 - 2 = 2.
    EXPECT_EQ((int)c.zones.size() - (int)std::count(c.zones.begin(), c.zones.end(), 0), CodeZonesLigne(&b, &codes, &nombre));
    EXPECT_EQ(c.zones, std::vector<uint8_t>(codes.zones, codes.zones + 4));
    EXPECT_EQ(c.nombre, nombre);
    /* the zones come back from the line */
    uint8_t r[DEDOD_LIGNE_SOIN_SIZE];
    Record534(codes, 0, r);
    int16_t liste[DEDOD_DENTS_MAX];
    const int n = Dedod_ListeDentsZonesLigne(r, liste);
    BoutonsDents retour;
    EffaceBoutonsDents(&retour);
    BoutonsDeLigne(codes.zones, codes.flags, liste, n, &retour);
    std::set<int> attendu;
    // The rows list their buttons by rising id, the order in which the codes are written, so the
    // first four are the ones the line can give back. 740 is lost on the way.
    for (size_t i = 0; i < c.boutons.size() && i < 4; i++) attendu.insert(c.boutons[i]);
    EXPECT_EQ(attendu, Coches(retour));
  }
}

TEST(PageDentsCodage, AllowedTeethEntriesNameTheirButtons)
{
  // Two-digit tooth numbers map to 500 + n and zone numbers to 700 + n; a number that is neither,
  // such as 19 or 9, gives 0.
  EXPECT_EQ(511, BoutonDentAutorisee(11));
  EXPECT_EQ(585, BoutonDentAutorisee(85));
  EXPECT_EQ(703, BoutonDentAutorisee(3));
  EXPECT_EQ(740, BoutonDentAutorisee(40));
  EXPECT_EQ(0, BoutonDentAutorisee(19));
  EXPECT_EQ(0, BoutonDentAutorisee(9));
  EXPECT_EQ(0, BoutonDentAutorisee(0));
}

/* ---- The rules through host 350 ---- */

namespace {

// The tests' current care line. The host reaches it through LigneCourante, so what
// TestDentsActeCCAM writes can be read back here directly.
uint8_t g_ligne[FICHE_LIGNE_LEN];
uint8_t *LigneCourante(void) { return g_ligne; }

int g_maxillaire = 1, g_lacteeAjoutee = 0;
uint32_t g_masqueChart = 0;
int AskMaxillaireTest(HWND, int32_t) { return g_maxillaire; }
// Quadrant and tooth count from 0 and use the same bit order as Bit(). The 40 returned for a
// deciduous place is the distance between the two numberings: 14 + 40 = 54.
int DecalageTest(int q, int t) { return (g_masqueChart & (1u << (q * 8 + t))) ? 40 : 0; }
int SetLacteeTest(int q, int t)
{
  // The bit stays set for the rest of the test, so DecalageTest and MasqueTest afterwards report
  // that place as deciduous, as a real chart would.
  g_masqueChart |= 1u << (q * 8 + t);
  return 1;
}
int EcritInitialTest(int, int)
{
  g_lacteeAjoutee++;
  return 1;
}
uint32_t MasqueTest(void) { return g_masqueChart; }

std::string Format(UINT id, int a, int b = 0)
{
  char t[700];
  // Some messages take one number and others two. A surplus argument is ignored by snprintf, so b
  // may keep its default for the shorter ones.
  snprintf(t, sizeof t, ResText(id).c_str(), a, b);
  return t;
}

class PageDentsTest : public FicheActeHoteTest {
protected:
  // The links and the two acts must be in place before Ouvre, which loads "SC12  " and creates the
  // pages. The globals are reset here because the callbacks share them across tests.
  void SetUp() override
  {
    FicheActeHoteTest::SetUp();
    Qxbtt_ResetForTest();
    memset(g_ligne, 0, sizeof g_ligne);
    g_maxillaire = 1;
    g_lacteeAjoutee = 0;
    g_masqueChart = 0;
    FicheActeSchemaLink l = {};
    l.ligneHistoCourante = LigneCourante;
    SetFicheActeSchemaLink(&l);
    const FicheActeSoinsLink s = {AskMaxillaireTest, DecalageTest, SetLacteeTest, EcritInitialTest, MasqueTest};
    SetFicheActeSoinsLink(&s);
    EcritActe("SC12  ", "01", "Soin conservateur");
    EcritActe("HBMD49", "01", "Couronne CCAM");
    Ouvre(1, "SC12  ");
    dents_ = GetPageFicheActe(host_, IDC_ONGLET_DENTS);
    ASSERT_TRUE(dents_ != NULL);
  }
  void TearDown() override
  {
    SetFicheActeSoinsLink(NULL);
    Qxbtt_ResetForTest();
    FicheActeHoteTest::TearDown();
  }
  /* The current line: an NGAP act, or a CCAM line of `code`. */
  void Ligne(const char *acte, bool ccam)
  {
    memset(g_ligne, 0, sizeof g_ligne);
    memcpy(g_ligne, acte, 6);
    // The second part of the line starts at byte 120. A CCAM line is recognised by the flag there
    // and carries its seven-character code without a terminator, while the first six bytes of the
    // line hold the act's own code.
    soinW2 *d = (soinW2 *)(g_ligne + 120);
    if (ccam) {
      d->flags = SOIN2_FLAG_CCAM;
      memcpy(d->codeCCAM, "HBMD049", 7);
    }
  }
  void Coches(std::initializer_list<int> ids)
  {
    // CheckDlgButton sends no click notification, so the cascade does not run and combinations
    // such as 703 with 511 can be set up. The two tests on the id keep the loop away from controls
    // that are not tooth or zone buttons.
    for (int id = 500; id < 800; id++)
      if (GetDlgItem(dents_, id) && (EstBoutonDent(id) || EstBoutonZone(id))) CheckDlgButton(dents_, id, BST_UNCHECKED);
    for (int id : ids) CheckDlgButton(dents_, id, BST_CHECKED);
  }
  soinW *S() { return (soinW *)g_ligne; }
  soinW2 *D() { return (soinW2 *)(g_ligne + 120); }
  void ActeAttend(const char *code, int nbDents, uint16_t styleMot = 0)
  {
    // The fields are changed in the shared act and then written to the table, so a failed load
    // must stop here or another act's data would be stored under this code. The changed act also
    // stays loaded afterwards.
    ASSERT_EQ(0, LoadActeParaByCode(code));
    GetNactePara()->nbDents = (int8_t)nbDents;
    GetNactePara()->styleMot = styleMot;
    ASSERT_EQ(0, WriteActePara(code, 3));
  }
  HWND dents_ = NULL;
};

}  // namespace

TEST_F(PageDentsTest, TheMinimumRefusedGivesZeroAndTheHostNamesButton800)
{
  Ligne("HBMD49", true);
  // The last three arguments are the minimum number of teeth, the compatibility and the force
  // flag. With a minimum of 3 and one tooth checked, and compatibility at 1, the minimum is the
  // one question left to ask.
  Qxbtt_SetControleDentsPourTests(0, 3, 1, 0);
  Coches({511});
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, TestDentsActeCCAM(dents_, NULL));
  ASSERT_TRUE(GuiLastBox());
  EXPECT_EQ(Format(IDS_DENTS_MINIMUM_CCAM, 3), GuiLastBox()->text);
  EXPECT_TRUE(GuiLastBox()->flags & MB_DEFBUTTON2);
  EXPECT_EQ(0, S()->zones[0]) << "the line is not written";

  // LitDlgFicheActe runs the tooth rules again and asks again, so it needs an answer of its own.
  // On refusal it returns the control to go to, and ShowPageDuChamp turns that into the teeth
  // page.
  QxMsgScript_Answer(IDNO);
  const int controle = LitDlgFicheActe(host_, 1, FICHE_GENRE_ACTE);
  EXPECT_EQ(IDC_DENTS_COCHE_800, controle);
  ShowPageDuChamp(host_, controle, 0);
  EXPECT_EQ(IDC_ONGLET_DENTS, GetOngletVisible(host_));

  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(11, S()->zones[0]);
}

TEST_F(PageDentsTest, CompatibilityIsAskedOnlyWithTheLibrarysFlagZero)
{
  struct Cas {
    int32_t minimum;
    int compatibles;
    int32_t force;
    bool question;
  } cas[] = {
      {2, 0, 0, true}, {2, 0, 1, false}, {0, 0, 0, false}, {2, 1, 0, false},
  };
  Ligne("HBMD49", true);
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.minimum * 100 + c.compatibles * 10 + c.force);
    Qxbtt_SetControleDentsPourTests(0, c.minimum, c.compatibles, c.force);
    // Two teeth satisfy the minimum of 2, so the minimum question stays out of the way and a box
    // can come just from the compatibility rule.
    Coches({511, 512});
    // The list of boxes shown grows through the loop, so each row compares with the size before
    // its call.
    const size_t avant = QxMsgScript_Shown().size();
    if (c.question) QxMsgScript_Answer(IDNO);
    EXPECT_EQ(c.question ? 0 : 1, TestDentsActeCCAM(dents_, NULL));
    ASSERT_EQ(avant + (c.question ? 1 : 0), QxMsgScript_Shown().size());
    if (c.question) {
      EXPECT_EQ(ResText(IDS_DENTS_FORCER_CCAM), GuiLastBox()->text);
    }
  }
}

TEST_F(PageDentsTest, NgapCountWarningsNeverRefuse)
{
  ActeAttend("SC12  ", 2);
  Ligne("SC12  ", false);
  // A minimum of 5 would raise a question on a CCAM line for each of these rows; here the limit is
  // the 2 teeth stored with the act.
  Qxbtt_SetControleDentsPourTests(0, 5, 0, 0);  /* CCAM rules are not an NGAP line's */
  struct Cas {
    std::initializer_list<int> boutons;
    std::string texte;
  } cas[] = {
      {{}, Format(IDS_DENTS_NGAP_AUCUNE, 2)},
      {{511}, Format(IDS_DENTS_NGAP_UNE, 2)},
      {{511, 512, 513}, Format(IDS_DENTS_NGAP_N, 2, 3)},
      {{511, 512}, ""},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.texte);
    Coches(c.boutons);
    const size_t avant = QxMsgScript_Shown().size();
    if (!c.texte.empty()) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
    ASSERT_EQ(avant + (c.texte.empty() ? 0 : 1), QxMsgScript_Shown().size());
    if (!c.texte.empty()) {
      EXPECT_EQ(c.texte, GuiLastBox()->text);
    }
  }
}

TEST_F(PageDentsTest, TheArchAnswerCodesTheLine)
{
  ActeAttend("HBMD49", 0, 1);
  for (int haut : {1, 0}) {
    Ligne("HBMD49", true);
    // A leftover mask from earlier teeth must go when the line is coded as an arch, or the line
    // would name both.
    S()->masqueDents = 0xFF;
    g_maxillaire = haut;
    Coches({});
    EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
    EXPECT_EQ(haut ? 1 : 2, S()->zones[0]);
    EXPECT_EQ(0, S()->zones[1] | S()->zones[2] | S()->zones[3]);
    EXPECT_EQ(0u, S()->masqueDents);
    EXPECT_EQ(0, S()->flags & 0x14);
  }
  /* an arch checked already: no question */
  g_maxillaire = -1;
  Coches({702});
  EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(2, S()->zones[0]);
}

TEST_F(PageDentsTest, TheChartPaneWithoutForcingAcceptsAnyTeeth)
{
  Ligne("HBMD49", true);
  // One tooth against a minimum of 4 would raise the question. No answer is queued for the first
  // call, since with box 800 clear the rules are not applied and the line is written.
  Qxbtt_SetControleDentsPourTests(0, 4, 0, 0);
  GetFicheActeEtat()->appelant = 2;
  HWND b800 = GetDlgItem(dents_, IDC_DENTS_COCHE_800);
  EnableWindow(b800, TRUE);
  Coches({526});
  EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(0, GetForceReglesDents());
  EXPECT_EQ(26, S()->zones[0]);
  /* checked, the rules hold */
  CheckDlgButton(dents_, IDC_DENTS_COCHE_800, BST_CHECKED);
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(1, GetForceReglesDents());
}

TEST_F(PageDentsTest, DeciduousTeethAndTheInitialChart)
{
  Ligne("SC12  ", false);
  /* 54 not on the initial chart, added: the chart, its line, the mask */
  Coches({554});
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(Format(IDS_DENT_LACTEE_NON_PRECISEE, 54), GuiLastBox()->text);
  EXPECT_EQ(1, g_lacteeAjoutee);
  EXPECT_EQ(Bit(14), D()->masqueLactees);
  EXPECT_EQ(54, S()->zones[0]);
  /* 64 declined: nothing added, written as the permanent place */
  Ligne("SC12  ", false);
  Coches({564});
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(1, g_lacteeAjoutee);
  EXPECT_EQ(24, S()->zones[0]);
  /* a permanent tooth where the chart holds a deciduous one: warned, counted */
  Ligne("SC12  ", false);
  // Ligne clears the line but not the chart mask, so place 14 is still deciduous from the first
  // step. Only 14 is warned about; 14 and 15 are then coded as one run, hence 0x04.
  Coches({514, 515});
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(Format(IDS_DENT_PERMANENTE_NON_LACTEALE, 14), GuiLastBox()->text);
  EXPECT_EQ(0x04, S()->flags & 0x14);
}

TEST_F(PageDentsTest, WholeMouthAndZonesOnTheLine)
{
  Ligne("SC12  ", false);
  // The mask and the 0x14 flags of earlier teeth must be cleared when the whole mouth is written,
  // which is flag 0x08 with four blanks as zones.
  S()->masqueDents = 0x3;
  S()->flags = 0x14;
  Coches({700});
  EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(0x08, S()->flags & 0x1C);
  EXPECT_EQ(0, memcmp(S()->zones, "    ", 4));
  EXPECT_EQ(0u, S()->masqueDents);
  /* five zones: four written; the teeth read beside them */
  Ligne("SC12  ", false);
  // 740 is the fifth zone and finds no room among the four bytes. Tooth 511 needs none of them, as
  // it is kept in the mask, bit 0.
  Coches({703, 705, 706, 708, 740, 511});
  EXPECT_EQ(1, TestDentsActeCCAM(dents_, NULL));
  EXPECT_EQ(std::vector<uint8_t>({3, 5, 6, 8}), std::vector<uint8_t>(S()->zones, S()->zones + 4));
  EXPECT_EQ(Bit(11), S()->masqueDents);
  /* and CocheDentsLigne checks the zones back */
  Coches({});
  EXPECT_EQ(1, CocheDentsLigne(dents_, g_ligne));
  for (int id : {703, 705, 706, 708}) EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dents_, id)) << id;
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dents_, 740));
  EXPECT_EQ(0, CocheDentsLigne(dents_, NULL));
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dents_, 703));
}

TEST_F(PageDentsTest, ButtonClicksRunTheCascadeOnThePage)
{
  ClickOngletFicheActe(host_, IDC_ONGLET_DENTS);
  GuiPump(20);
  EXPECT_FALSE(GuiIsVisible(dents_, IDC_DENTS_COCHE_800)) << "800 is the chart pane's";
  GuiClick(dents_, 703);
  GuiClick(dents_, 704);
  GuiClick(dents_, 705);
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dents_, 701));
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dents_, 703));
  GuiClick(dents_, 516);
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dents_, 701));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dents_, 516));
}

TEST_F(PageDentsTest, AllowedTeethAreMarkedAndCrossedWhenChecked)
{
  const uint16_t permises[] = {11, 21, 1};
  Qxbtt_SetDentsActeForTest("HBMD049", permises, 3);
  HWND tarif = GetPageFicheActe(host_, IDC_ONGLET_TARIF);
  // The allowed teeth are looked up by the code in the fee page's field, so the code must stand
  // there before RefreshDentsAutorisees is called.
  SetDlgItemTextA(tarif, IDC_TARIF_CCAM, "HBMD049");
  ClickOngletFicheActe(host_, IDC_ONGLET_DENTS);
  RefreshDentsAutorisees(dents_);
  int n = 0;
  GetDentsAutorisees(&n);
  ASSERT_EQ(3, n);
  CheckDlgButton(dents_, 521, BST_CHECKED);
  GuiPump(50);
  const uint32_t marque = GuiPixel(GetSysColor(COLOR_HIGHLIGHT));
  auto Pixels = [&](int id, int *marques, int *noirs) {
    HWND b = GetDlgItem(dents_, id);
    RECT rc;
    GetClientRect(b, &rc);
    const std::vector<uint32_t> px = GuiScreenPixels(b);
    *marques = *noirs = 0;
    // Just the square at the left end, as wide as the button is high, is counted, so that the
    // caption's pixels stay out. The pixels come row by row, rc.right to a row.
    const int h = rc.bottom;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < h && x < rc.right; x++) {
        const uint32_t p = px[(size_t)y * rc.right + x];
        *marques += p == marque;
        *noirs += p == 0;
      }
  };
  int m = 0, noir = 0;
  Pixels(511, &m, &noir);
  EXPECT_GT(m, 20) << "allowed, unchecked: filled";
  Pixels(521, &m, &noir);
  EXPECT_GT(m, 10);
  EXPECT_GT(noir, 6) << "checked: crossed";
  Pixels(512, &m, &noir);
  EXPECT_EQ(0, m) << "not allowed";
  Pixels(701, &m, &noir);
  EXPECT_GT(m, 10) << "zone 1: the upper arch";
  GuiSaveScreenshot(host_, "page-dents-350");
}
