/* Filling an act list and the eligibility of an act for the current patient. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "C/acts/ActesListe.h"
#include "C/frame/ImpModule.h"
#include "C/tables/ActeLookups.h"
#include "C/patients/PatientsState.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/TestSupport.h"

namespace {

HMODULE ChargeDepuisBin(const char *name) { return Zeruda_LoadLibrary((BinDir() + name).c_str()); }

struct ActeFixture {
  // The octal escape ends at the first character that is not an octal digit. A group code whose
  // second character is 0 to 7 would be swallowed by "\7" and needs a split literal.
  const char *code;  /* 6 characters; "\7" + 5 for a group */
  const char *famille;
  const char *libelle;
  const char *ccam;  /* "" for an NGAP act */
  int cache;
  // Six-character codes written one after the other without a separator, so short ones are padded
  // with blanks.
  const char *sousActes;
};

/* Four families: 1 NGAP, hidden and CCAM acts; 2 a group and an NGAP act;
 * 3 a CCAM act found only by its CCAM label; 4 only hidden acts. */
const ActeFixture actes[] = {
    {"SC12  ", "01", "Soin conservateur", "", 0, ""},
    {"CACHE1", "01", "Acte cache", "", 1, ""},
    {"RADIO1", "01", "Radio retro", "HBQK389", 0, ""},
    {"\7GRP01", "02", "Groupe", "", 0, "SC12  ZZZZZZ"},
    {"DETA  ", "02", "Detartrage", "", 0, ""},
    {"X2SECT", "03", "Cliches", "HBQK191", 0, ""},
    {"CACHE2", "04", "Tout cache", "", 1, ""},
    {"CACHE3", "04", "Tout cache bis", "", 1, ""},
};

class ActesRemplissageTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    // The base fixture comes first because the acts written below need its tables. The entry line
    // and the patient are shared memory and are cleared so that nothing from an earlier test
    // affects eligibility.
    ActeTablesTest::SetUp();
    ResetImpModuleState();
    Qxbtt_ResetForTest();
    memset(LigneSaisieActe(), 0, LIGNE_SAISIE_LEN);
    memset(ClientCourant(), 0, sizeof(CLIENTW));
    for (const ActeFixture &f : actes) Ecrit(f);
    parent_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 300, NULL, NULL, NULL, NULL);
    // FillActesList is given only the list, so the search text and the check box have to be
    // siblings of it under one parent, with the numbers 194 and 618.
    edit_ = CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 100, 20, parent_, (HMENU)194, NULL, NULL);
    case618_ = CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, parent_, (HMENU)618, NULL, NULL);
    list_ = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_OWNERDRAWFIXED, 0, 30, 200, 200, parent_, (HMENU)103, NULL,
                          NULL);
  }
  void TearDown() override
  {
    // Destroying the parent destroys its three child controls too.
    DestroyWindow(parent_);
    Qxbtt_ResetForTest();
    ResetImpModuleState();
    ActeTablesTest::TearDown();
  }
  static void Ecrit(const ActeFixture &f)
  {
    NactePara *a = GetNactePara();
    InitNactePara(a);
    memcpy(a->code, f.code, 6);
    memcpy(a->famille, f.famille, 2);
    // The label is padded with blanks, while the CCAM code below is padded with zeros. Each copy
    // writes only the characters of the text, so the padding has to be laid first.
    memset(a->libelle, ' ', sizeof a->libelle);
    memcpy(a->libelle, f.libelle, strlen(f.libelle));
    if (f.cache) a->flagsDessin |= ACTE_CACHE;
    if (f.ccam[0]) {
      a->marqueCCAM = ACTE_MARQUE_CCAM;
      memset(a->codeCCAM, 0, sizeof a->codeCCAM);
      memcpy(a->codeCCAM, f.ccam, strlen(f.ccam));
    }
    // The sub-act area is 160 bytes at offset 77 of the same record. It is cleared only for acts
    // that have sub-acts, so the others keep the fields InitNactePara set there.
    if (f.sousActes[0]) {
      uint8_t *zone = (uint8_t *)a + 77;
      memset(zone, 0, 160);
      memcpy(zone, f.sousActes, strlen(f.sousActes));
    }
    ASSERT_EQ(0, WriteActePara(f.code, 0)) << f.code;
  }
  /* The CCAM checks answered by the module stand-in of the bin folder. */
  static void ModuleCcam(void) { GetImpModuleState()->loader = ChargeDepuisBin; }
  // Returns the codes in list order. The flags are appended to `eligibles`, so the caller passes
  // an empty vector.
  std::vector<std::string> Codes(std::vector<int> *eligibles = NULL)
  {
    std::vector<std::string> out;
    const int n = (int)SendMessageA(list_, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      const ActeListeItem *it = GetActeListeItem(list_, i);
      // The code field has no closing zero, hence the explicit length of 6.
      out.push_back(std::string(it->acte.code, 6));
      if (eligibles) eligibles->push_back(it->eligible);
    }
    return out;
  }
  /* The practice's acts by key 1, `pendant` run at each one, which must
   * leave the current act as it found it; the codes read. */
  template <typename F> std::vector<std::string> Parcours(F pendant)
  {
    std::vector<std::string> lus;
    EXPECT_TRUE(OpenBtrActePara());
    ActeParaKey *k = GetActeParaKey();
    memset(k, 0, sizeof *k);
    k->cabinet = 1;
    // This start value lies before the practice's first act in key 1: a scan is expected to meet
    // all eight acts, the group included.
    memcpy(k->code, "00", 2);
    // Each B_GET_NEXT continues from the table's current position, so `pendant` must restore that
    // position as well as the record. Any status other than B_OK ends the scan, the end of the
    // file included.
    for (int st = BtrActeParaOperation(B_GET_GE, 1); st == B_OK; st = BtrActeParaOperation(B_GET_NEXT, 1)) {
      // Copied before `pendant` runs, because the shared record may be overwritten during the
      // call.
      const std::string code(GetNactePara()->code, 6);
      lus.push_back(code);
      pendant();
      EXPECT_EQ(code, std::string(GetNactePara()->code, 6)) << "the current act is put back";
    }
    BtrActeParaOperation(B_CLOSE, 0);
    return lus;
  }
  HWND parent_, edit_, case618_, list_;
};

// The result counts the acts read, not those listed: family 1 gives 3 although its hidden act is
// left out, and a search over family 0 gives 8 even when one act matches. The same list is filled
// again for each case, so old lines must go.
TEST_F(ActesRemplissageTest, FamiliesSearchAndCount)
{
  const struct {
    int famille, caches;
    const char *recherche;
    int nombre;
    std::vector<std::string> codes;
  } cas[] = {
      {1, 0, "", 3, {"SC12  ", "RADIO1"}},
      {1, 1, "", 3, {"SC12  ", "CACHE1", "RADIO1"}},
      {4, 0, "", 2, {}},  /* all hidden: counted, none listed */
      {0, 0, "", 8, {"SC12  ", "RADIO1", "\7GRP01", "DETA  ", "X2SECT"}},
      {0, 0, " hbqk ", 8, {"RADIO1", "X2SECT"}},         /* CCAM code, trimmed, any case */
      {0, 0, "detart", 8, {"DETA  "}},                   /* label */
      {0, 0, "SC1", 8, {"SC12  "}},                      /* act code; a group's sub-acts are not searched */
      {3, 0, "SECTEURS DISTINCTS", 1, {"X2SECT"}},        /* the CCAM label alone */
      {1, 0, "SECTEURS DISTINCTS", 3, {}},
  };
  for (const auto &c : cas) {
    SetWindowTextA(edit_, c.recherche);
    EXPECT_EQ(c.nombre, FillActesList(list_, NULL, c.famille, c.caches, 0)) << c.famille << " " << c.recherche;
    std::vector<std::string> attendus = c.codes;
    EXPECT_EQ(attendus, Codes()) << c.famille << " '" << c.recherche << "'";
  }
}

// The answer 'N' refuses CCAM acts only, so SC12, which has no CCAM code, stays eligible and
// RADIO1 does not. With box 618 clear RADIO1 is listed with flag 0; with it checked the act is
// left out, while the count remains 3.
TEST_F(ActesRemplissageTest, IneligibleGreyedOrLeftOut)
{
  ModuleCcam();
  QxbttEligibiliteTest t = {};
  t.reponseCode = 'N';
  Qxbtt_SetEligibiliteForTest(&t);
  std::vector<int> eligibles;
  EXPECT_EQ(3, FillActesList(list_, NULL, 1, 0, 1));
  EXPECT_EQ((std::vector<std::string>{"SC12  ", "RADIO1"}), Codes(&eligibles));
  EXPECT_EQ((std::vector<int>{1, 0}), eligibles);
  SendMessageA(case618_, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(3, FillActesList(list_, NULL, 1, 0, 1));
  EXPECT_EQ((std::vector<std::string>{"SC12  "}), Codes());
  /* all families: the eligibility before the search, same answer */
  SetWindowTextA(edit_, "radio");
  // "radio" matches RADIO1 alone, and that act is refused, so the list ends up empty although 8
  // acts were counted.
  EXPECT_EQ(8, FillActesList(list_, NULL, 0, 0, 1));
  EXPECT_TRUE(Codes().empty());
}

TEST_F(ActesRemplissageTest, UnopenableTableLeavesTheList)
{
  ASSERT_EQ(2, FillActesList(list_, NULL, 2, 0, 0));
  // The table state is dropped first, so that the next fill has to open the file again and meets
  // the unreadable one.
  BtrLibReset();
  ResetActeSoinState();
  FichierIllisible("PARACT.DAT");
  EXPECT_EQ(0, FillActesList(list_, NULL, 1, 0, 0));
  // The two acts of the earlier fill are still there: the list may be emptied only once the table
  // has been opened.
  EXPECT_EQ((std::vector<std::string>{"\7GRP01", "DETA  "}), Codes());
}

/* The eligibility of one act of the fixture, read by code. */
class EligibiliteTest : public ActesRemplissageTest {
protected:
  // The act under test is not a parameter of IsActeEligiblePatient: it is the current record, so
  // it must be found first. The table stays open during the call because a group has its sub-acts
  // read from it.
  int Eligible(const char *code)
  {
    EXPECT_TRUE(OpenBtrActePara());
    EXPECT_EQ(0, FindActeParaByCode(code)) << code;
    ContexteFacturation ctx;
    Qxbtt_ChargeContexte(NULL, &ctx);
    const int e = IsActeEligiblePatient(LigneSaisieActe(), &ctx);
    BtrActeParaOperation(B_CLOSE, 0);
    return e;
  }
  // The tests need only a non-empty tooth mask; which tooth is set makes no difference to them.
  static void Dent(void) { ((soinW *)LigneSaisieActe())->masqueDents = 1u << 5; }
};

// The rows follow the checks in turn: the act code, the birth date, then the rules. An error in
// the code check or in a rule check refuses the act, but an error while counting the rules lets it
// through. Rows with a birth date of 0 skip the second check, so the rule answers decide alone.
// Without teeth the rules are not asked: that row has one rule and no passing answer, yet it
// expects 1.
TEST_F(EligibiliteTest, BillingChecksInOrder)
{
  ModuleCcam();
  struct Cas {
    const char *nom, *code;
    int statutCode;
    char code_, naissance;
    int32_t dateNaissance;
    int dent, statutRegles, nombreRegles, statutControle, oui, attendu;
  };
  const Cas cas[] = {
      {"NGAP act", "SC12  ", 0, 'N', 0, 0, 1, 0, 1, 0, 0, 1},
      {"code check 'N'", "RADIO1", 0, 'N', 0, 0, 0, 0, 0, 0, 0, 0},
      {"code check error", "RADIO1", 3, 'O', 0, 0, 0, 0, 0, 0, 0, 0},
      {"birth-date refusal", "RADIO1", 0, 'O', 'N', 1000101, 0, 0, 0, 0, 0, 0},
      {"no birth date: not asked", "RADIO1", 0, 'O', 'N', 0, 0, 0, 0, 0, 0, 1},
      {"line without teeth", "RADIO1", 0, 'O', 'O', 1000101, 0, 0, 1, 0, 0, 1},
      {"no rules", "RADIO1", 0, 'O', 0, 0, 1, 0, 0, 0, 0, 1},
      {"rule count error", "RADIO1", 0, 'O', 0, 0, 1, 5, 1, 0, 0, 1},
      {"failing rule", "RADIO1", 0, 'O', 0, 0, 1, 0, 2, 0, 0, 0},
      {"rule check error", "RADIO1", 0, 'O', 0, 0, 1, 0, 2, 7, 1, 0},
      {"passing rule", "RADIO1", 0, 'O', 0, 0, 1, 0, 2, 0, 1, 1},
  };
  for (const Cas &c : cas) {
    // Cleared for each row, since a tooth set by one case would otherwise still be there in the
    // next.
    memset(LigneSaisieActe(), 0, LIGNE_SAISIE_LEN);
    if (c.dent) Dent();
    ClientCourant()->dateNaissance = c.dateNaissance;
    QxbttEligibiliteTest t = {};
    t.statutCode = c.statutCode;
    t.reponseCode = c.code_;
    t.reponseNaissance = c.naissance;
    t.statutRegles = c.statutRegles;
    t.nombreRegles = c.nombreRegles;
    t.statutControle = c.statutControle;
    t.ouiControle = c.oui;
    Qxbtt_SetEligibiliteForTest(&t);
    EXPECT_EQ(c.attendu, Eligible(c.code)) << c.nom;
  }
}

TEST_F(EligibiliteTest, CcamCodeUnknownAtTheDateIsEligible)
{
  ModuleCcam();
  const ActeFixture inconnu = {"INCONN", "01", "Code inconnu", "HBZZ999", 0, ""};
  Ecrit(inconnu);
  QxbttEligibiliteTest t = {};
  t.reponseCode = 'N';
  Qxbtt_SetEligibiliteForTest(&t);
  EXPECT_EQ(1, Eligible("INCONN")) << "eligible whatever the checks say";
  // The same refusal does apply to a known code, which shows that INCONN passed because its code
  // is unknown and not because the answer was ignored.
  EXPECT_EQ(0, Eligible("RADIO1"));
}

TEST_F(EligibiliteTest, Groups)
{
  ModuleCcam();
  // Family 05 is not used by the common acts. The second group puts a missing code first, then a
  // refused act, then an eligible one, so neither stopping at the gap nor keeping only the last
  // answer gives the right result.
  const ActeFixture groupes[] = {
      {"\7VIDE0", "05", "Vide", "", 0, ""},
      {"\7RADIO", "05", "Avec radio", "", 0, "ZZZZZZRADIO1SC12  "},
      /* the mark 7 of a group code ends the list: groups never nest */
      {"\7BOUCL", "05", "Boucle", "", 0, "\7RADIO"},
  };
  for (const ActeFixture &g : groupes) Ecrit(g);
  QxbttEligibiliteTest t = {};
  t.reponseCode = 'N';
  Qxbtt_SetEligibiliteForTest(&t);
  EXPECT_EQ(1, Eligible("\7VIDE0")) << "no sub-act";
  EXPECT_EQ(1, Eligible("\7GRP01")) << "a missing sub-act is skipped";
  EXPECT_EQ(0, Eligible("\7RADIO")) << "an ineligible sub-act after a missing one";
  // The listed code \7RADIO is itself refused just above, so a 1 here shows that it was not
  // evaluated.
  EXPECT_EQ(1, Eligible("\7BOUCL")) << "a group code in the list ends it";
  // Without the prepared answers the same group becomes eligible, so its refusal came from RADIO1
  // and not from the missing code.
  Qxbtt_SetEligibiliteForTest(NULL);
  EXPECT_EQ(1, Eligible("\7RADIO"));
}

TEST_F(EligibiliteTest, ScanOfAnotherHolderContinues)
{
  ModuleCcam();
  // Its sub-acts belong to families 02 and 03, while the group is in 01. A lookup that left the
  // table on X2SECT would make the outer scan skip acts.
  const ActeFixture g = {"\7AUTRE", "01", "Autre groupe", "", 0, "DETA  X2SECT"};
  Ecrit(g);
  ContexteFacturation ctx;
  Qxbtt_ChargeContexte(NULL, &ctx);
  const std::vector<std::string> lus = Parcours([] {});
  const std::vector<std::string> lusAvecTest = Parcours([&] { IsActeEligiblePatient(LigneSaisieActe(), &ctx); });
  EXPECT_EQ(lus, lusAvecTest);
  // Equal sizes mean no act was read twice, which a scan thrown back to an earlier position would
  // cause.
  EXPECT_EQ(std::set<std::string>(lus.begin(), lus.end()).size(), lus.size());
}

// The fill opens, scans and closes the same table while the outer scan is on it. Its close must
// give back only its own reference: the outer scan still has to reach all eight acts, and the
// count is 0 only after both have closed.
TEST_F(ActesRemplissageTest, AFillInsideAnotherHoldersScanLetsItGoOn)
{
  ModuleCcam();
  const std::vector<std::string> lus = Parcours([] {});
  const std::vector<std::string> lusAvecRemplissage =
      Parcours([&] { EXPECT_EQ(2, FillActesList(list_, NULL, 2, 0, 1)); });
  EXPECT_EQ(lus, lusAvecRemplissage);
  EXPECT_EQ(8u, lus.size());
  EXPECT_EQ(0, GetActeSoinState()->acteRefs);
}

}  // namespace
