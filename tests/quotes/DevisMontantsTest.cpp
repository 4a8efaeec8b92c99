/* A proposition's amounts: the refund modes, the totals in two currencies,
 * the computation through the billing library and what it writes back, the
 * parcours-de-soins refusals. */
#include <gtest/gtest.h>

#include "C/frame/Profile.h"
#include "C/quotes/DevisMontants.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class DevisMontantsTest : public DevisTest {};

TEST_F(DevisMontantsTest, ModesForEveryRembMut)
{
  // Indexed by RembMut. A RembMut of 2 gives mode 0 on both sides whatever RembSecu says, while 6
  // zeroes the mutual mode only.
  const int mutuelle[8] = {2, 3, 0, 4, 4, 5, 0, 2};
  for (int mut = 0; mut <= 7; mut++)
    for (int secu = 0; secu <= 1; secu++) {
      ParamsDevis p = {0, (int16_t)secu, (int16_t)mut, 0};
      int ms, mm;
      ModesRemboursement(&p, &ms, &mm);
      EXPECT_EQ(mutuelle[mut], mm) << "RembMut " << mut;
      EXPECT_EQ(mut == 2 ? 0 : secu ? 1 : 2, ms) << "RembMut " << mut << " RembSecu " << secu;
    }
}

TEST_F(DevisMontantsTest, Totals)
{
  TotauxProposition t;
  /* ceiling: fee 100, secu 70, mutual 50 */
  LigneDevis a = Ligne(11, 10000);
  a.rembSecu = 7000;
  a.rembMut = 5000;
  // The third argument turns the ceiling on: the mutual refund is cut to what the secu leaves,
  // 10000 - 7000 = 3000. Without it the full 5000 stands, and the remainder, 10000 - 12000, is
  // held at 0.
  CalculeTotauxProposition(&a, 1, 1, 1, &t);
  EXPECT_EQ(3000, t.aMut);
  EXPECT_EQ(0, t.aRestes);
  CalculeTotauxProposition(&a, 1, 0, 1, &t);
  EXPECT_EQ(5000, t.aMut) << "no ceiling";
  EXPECT_EQ(0, t.aRestes) << "never below 0";

  /* francs plus euros, shown in euros and in francs */
  LigneDevis l[2] = {Ligne(11, 10000, 'S', 'N'), Ligne(12, 2000, 'S', 'O')};
  // The fourth argument picks the currency of the totals, and each line is converted from its own.
  // At 6.55957 F to the euro, 10000 becomes 1524 one way and 2000 becomes 13119 the other.
  CalculeTotauxProposition(l, 2, 0, 1, &t);
  EXPECT_EQ(2000 + 1524, t.aHonoraires) << "100.00 F is 15.24 EUR";
  CalculeTotauxProposition(l, 2, 0, 0, &t);
  EXPECT_NEAR(10000 + 13119, t.aHonoraires, 1);

  /* "NR": the fixed refunds, no base */
  LigneDevis nr = Ligne(11, 5000);
  memcpy(nr.soin.depassement, "NR   ", 5);
  nr.fixeSecu = 100;
  nr.rembSecu = 999;
  nr.soin.duree = 4000;
  LigneDevis norm = Ligne(12, 5000);
  norm.soin.duree = 3000;
  norm.rembSecu = 200;
  LigneDevis nrs[2] = {nr, norm};
  // The "NR" line brings its fixed 100 instead of its 999, so the secu total is 100 + 200. Its
  // 4000 stays out of the bases, leaving the 3000 of the ordinary line.
  CalculeTotauxProposition(nrs, 2, 0, 1, &t);
  EXPECT_EQ(300, t.aSecu);
  EXPECT_EQ(3000, t.aBases);

  /* a deposit above the fee: fee less deposit negative, remainder 0 */
  LigneDevis dep = Ligne(11, 5000);
  dep.acompte = 8000;
  CalculeTotauxProposition(&dep, 1, 0, 1, &t);
  EXPECT_EQ(8000, t.aAcomptes);
  EXPECT_EQ(-3000, t.aNets);
  EXPECT_EQ(0, t.aRestes);

  /* ten codes show nine; lines left out and deposit records do not count */
  std::vector<LigneDevis> dix;
  for (int i = 0; i < 10; i++) {
    char code[6];
    snprintf(code, sizeof code, "K%d", i);
    dix.push_back(Ligne(11, 100, 'S', 'O', code));
    dix.back().soin.coef = 150;
  }
  dix.push_back(Ligne(11, 100, 'S', 'O', "K0"));
  dix.back().soin.coef = 50;
  LigneDevis horsCalcul = Ligne(11, 700);
  horsCalcul.soin.flags = DEVIS_FLAG_HORS_CALCUL;
  dix.push_back(horsCalcul);
  // K0 appears twice, so its coefficients add up to 150 + 50 = 200. The fees count eleven lines of
  // 100, including the tenth code that the table has no room for, but not the flagged 700.
  CalculeTotauxProposition(dix.data(), (int)dix.size(), 0, 1, &t);
  EXPECT_EQ(9, t.nbCodes);
  EXPECT_STREQ("K0", t.codes[0].code);
  EXPECT_EQ(200, t.codes[0].valeur) << "coefficients summed";
  EXPECT_EQ(1100, t.aHonoraires);
}

/* A proposition window of the test's own: list 127 and the amount fields. */
struct Fenetre {
  HWND w, liste;
  Fenetre()
  {
    w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
    liste = CreateWindowA("LISTBOX", "", WS_CHILD, 0, 0, 100, 100, w, (HMENU)127, NULL, NULL);
    HWND euro = CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, w, (HMENU)150, NULL, NULL);
    // Checked so that the amounts are shown in euros, the currency of the lines these tests write.
    SendMessageA(euro, BM_SETCHECK, BST_CHECKED, 0);
    for (int id : {131, 128, 111, 129, 130, 132, 105, 113})
      CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, w, (HMENU)(INT_PTR)id, NULL, NULL);
  }
  // Destroying the parent takes its child controls along, but not the line items held by the list;
  // a test frees those first.
  ~Fenetre() { DestroyWindow(w); }
  std::string Champ(int id)
  {
    char t[64];
    GetDlgItemTextA(w, id, t, sizeof t);
    return t;
  }
};

class DevisCalculTest : public DevisTest {
protected:
  void SetUp() override
  {
    DevisTest::SetUp();
    ASSERT_EQ(1, AllocDevisSchema());
    // RembSecu 1 and RembMut 1 lead to the modes 1 and 3 that the computation test expects.
    GetEtatDevis()->params.rembSecu = 1;
    GetEtatDevis()->params.rembMut = 1;
  }
  // Brings a stored proposition into the quote state; the lines must have been written before. The
  // files are closed again, so a test that saves lines directly has to reopen them.
  void Charge(int devis, int p)
  {
    ASSERT_EQ(1, OpenDevisFiles());
    ASSERT_EQ(1, ChargePropositionSchema((int16_t)devis, (int16_t)p));
    CloseDevisFiles();
  }
};

TEST_F(DevisCalculTest, ComputationWritesTheRefundsBack)
{
  ASSERT_EQ(1, Ecrit(Ligne(11, 10000), 1, 1));
  ASSERT_EQ(1, Ecrit(Ligne(12, 5000, 'A'), 1, 1));
  Charge(1, 1);
  // Taken before the computation, as the reference for every DEVIS2 byte that must not move.
  const std::vector<std::string> avant2 = Records<BtrDevis2>();
  Fenetre f;
  SetPropA(f.w, MAKEINTATOM(7472), (HANDLE)1);
  SetPropA(f.w, MAKEINTATOM(7473), (HANDLE)1);
  int tous;
  ASSERT_EQ(2, ListePropositionDevis(f.liste, 1, &tous));
  CalculMontantsProposition(f.w, 1, 1, NULL, 1);
  int ms, mm, n;
  Qxbtt_DernierCalculRembours(&ms, &mm, &n);
  EXPECT_EQ(1, ms);
  EXPECT_EQ(3, mm);
  EXPECT_EQ(2, n);

  std::vector<std::string> d = Records<BtrDevis>(), d2 = Records<BtrDevis2>();
  ASSERT_EQ(2u, d.size());
  DevisRec r0 = RecDevisBrut(d[0]);
  EXPECT_EQ(7000, r0.rembSecu);
  EXPECT_EQ(3000, r0.rembMut);
  EXPECT_EQ(10000, r0.soin.duree) << "the base at +83 of a quote line";
  EXPECT_EQ(10000, r0.soin.montantS) << "the fee kept";
  DevisRec r1 = RecDevisBrut(d[1]);
  EXPECT_EQ(5000, r1.soin.montantA) << "an 'A' line computed on its own fee";
  EXPECT_EQ(3500, r1.rembSecu);
  /* DEVIS2: computed mark, the detail's results; the rest as stored */
  for (int i = 0; i < 2; i++) {
    // The expected record is the old one with the mark at 119 and the 430 bytes from 184 replaced.
    // Those 430 bytes are copied from the result itself, so this comparison proves only that the
    // rest is unchanged; the base is checked separately below.
    std::string attendu = avant2[i];
    attendu[119] = 'O';
    memcpy(&attendu[184], d2[i].data() + 184, 430);
    EXPECT_EQ(attendu, d2[i]) << "line " << i;
  }
  int32_t base;
  memcpy(&base, d2[0].data() + 184 + 247, 4);
  EXPECT_EQ(10000, base);
  // Sums over both lines: fees 10000 + 5000, secu 7000 + 3500, mutual 3000 + 1500, which leaves
  // nothing to pay.
  EXPECT_EQ("      150,00 ", f.Champ(128));
  EXPECT_EQ("      105,00 ", f.Champ(129));
  EXPECT_EQ("       45,00 ", f.Champ(130));
  EXPECT_EQ(std::string(13, ' '), f.Champ(132)) << "a zero amount shows blank";
  int cnt;
  const DadodorTotalDevis *tot = Dadodor_DernierTotalDevis(&cnt);
  ASSERT_TRUE(tot);
  EXPECT_EQ(15000, tot->total);
  for (int i = 0; i < 2; i++) LibereItemLigneDevis((LigneDevisRef *)SendMessageA(f.liste, LB_GETITEMDATA, i, 0));
}

TEST_F(DevisCalculTest, OtherKindIsComputedOnItsFee)
{
  /* a kind other than 'A', 'C', 'S' keeps its fee (the first amount) */
  LigneDevis l = Ligne(11, 10000, 'X');
  // The computation takes an array of pointers and writes the refunds into the lines themselves,
  // so no quote file is needed here.
  LigneDevis *p[1] = {&l};
  int32_t total;
  ASSERT_EQ(1, CalculeLignesProposition(NULL, p, 1, 1, 1, 0, &total));
  EXPECT_EQ(10000, l.soin.montantS);
  EXPECT_EQ(7000, l.rembSecu);
  /* an 'S' line's free slot (the second amount, its element type) is left out and put back */
  LigneDevis s = Ligne(12, 10000, 'S');
  s.soin.montantA = 0x31323334;
  p[0] = &s;
  ASSERT_EQ(1, CalculeLignesProposition(NULL, p, 1, 1, 1, 0, &total));
  EXPECT_EQ(0x31323334, s.soin.montantA);
  EXPECT_EQ(7000, s.rembSecu);
}

TEST_F(DevisCalculTest, FailingComputationChangesNothing)
{
  ASSERT_EQ(1, Ecrit(Ligne(11, 10000), 1, 1));
  Charge(1, 1);
  const std::vector<std::string> avant = Records<BtrDevis>(), avant2 = Records<BtrDevis2>();
  Qxbtt_SetEchecCalculRemboursPourTests(3);
  Fenetre f;
  SetPropA(f.w, MAKEINTATOM(7472), (HANDLE)1);
  SetPropA(f.w, MAKEINTATOM(7473), (HANDLE)1);
  int tous;
  ListePropositionDevis(f.liste, 1, &tous);
  CalculMontantsProposition(f.w, 1, 1, NULL, 1);
  EXPECT_EQ(avant, Records<BtrDevis>());
  EXPECT_EQ(avant2, Records<BtrDevis2>());
  // Tooth 11 is position (0, 0). The line in memory must stay as untouched as the two files.
  EXPECT_EQ(0, Position(1, 0, 0)[0].rembSecu);
  EXPECT_EQ("      100,00 ", f.Champ(128)) << "totals from the stored values";
  LibereItemLigneDevis((LigneDevisRef *)SendMessageA(f.liste, LB_GETITEMDATA, 0, 0));
}

TEST_F(DevisCalculTest, LockedLineStaysUnsavedAndIsReported)
{
  ASSERT_EQ(1, Ecrit(Ligne(11, 10000), 1, 1));
  Charge(1, 1);
  // The line is written and loaded first, since the other program then holds the first DEVIS.DAT
  // record until it is released.
  HANDLE autre = TientVerrou();
  LigneDevis *l[1];
  HGLOBAL b;
  int n;
  GetDevisSchemaDent(1, 0, 0, &b, &n);
  // The pointer leads into the state's own block, which therefore stays locked until the
  // computation is over.
  l[0] = (LigneDevis *)GlobalLock(b);
  ASSERT_EQ(1, OpenDevisFiles());
  // Starts at 1, as the total starts at -1, so that the zeros found afterwards can only come from
  // the call. The call still returns 1: a line that cannot be saved does not stop the computation.
  GetEtatDevis()->sauve = 1;
  AttendErreur();
  int32_t total = -1;
  EXPECT_EQ(1, CalculeLignesProposition(NULL, l, 1, 1, 1, 1, &total));
  CloseDevisFiles();
  GlobalUnlock(b);
  // Released before the records are read back, so that the reading does not meet the lock.
  LacheVerrou(autre);
  EXPECT_EQ(0, total) << "not counted";
  EXPECT_EQ(0, GetEtatDevis()->sauve) << "not saved";
  EXPECT_EQ(0, RecDevisBrut(Records<BtrDevis>()[0]).rembSecu);
}

TEST_F(DevisCalculTest, PathwayRefusalsForAStomatologistOnly)
{
  std::string tables = dir_ + "pxdatas\\tables\\";
  CreateDirectoryA((dir_ + "pxdatas").c_str(), NULL);
  CreateDirectoryA(tables.c_str(), NULL);
  HANDLE h = CreateFileA((tables + "Pds15_3.tab").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  DWORD w;
  WriteFile(h, "HORS1*,x\r\n", 10, &w, NULL);
  CloseHandle(h);
  // Only HORS1 is in the table just written, so the two lines together form the mix that is
  // refused.
  LigneDevis l[2] = {Ligne(11, 100, 'S', 'O', "HORS1"), Ligne(12, 100, 'S', 'O', "SOUS1")};
  LigneDevis *p[2] = {&l[0], &l[1]};
  int32_t total;
  EXPECT_EQ(1, CalculeLignesProposition(NULL, p, 2, 1, 1, 0, &total)) << "not a stomatologist: computed";
  Vizova_SetStomatologuePourTests(1);
  // The first call filled the refunds; clearing them lets the final check show that the refused
  // call computed nothing.
  l[0].rembSecu = l[1].rembSecu = 0;
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, CalculeLignesProposition(NULL, p, 2, 1, 1, 0, &total)) << "mixed: not computed";
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(std::string(TitreExclusionPDS()), QxMsgScript_Shown()[0].title);
  EXPECT_EQ(MessageActePDS("SOUS1"), QxMsgScript_Shown()[0].text);
  EXPECT_EQ(0, l[1].rembSecu);
}

}  // namespace

namespace {

class DevisParamsTest : public DevisTest {};

TEST_F(DevisParamsTest, SettingsOfThePracticeThenOfThePatient)
{
  ParamsDevis *p = &GetEtatDevis()->params;
  /* no key for the practice: RembMut 3, no fallback */
  WriteProfileSetting("Devis", "RembMut", "5");
  // The program-wide 5 is not used when the practice has no key at all: RembMut falls to 3.
  ReadParamsDevis();
  EXPECT_EQ(3, p->rembMut);
  EXPECT_EQ(0, p->plafondTotal);
  /* RembMut 0 and PlafondTotal 0: the program-wide values, then written for the practice */
  Zeruda_WritePracticeProfile("Devis", "RembMut", "0", 1);
  Zeruda_WritePracticeProfile("Devis", "PlafondTotal", "0", 1);
  WriteProfileSetting("Devis", "PlafondTotal", "1");
  // A practice value of 0, unlike a missing key, does fall back to the program-wide one.
  ReadParamsDevis();
  EXPECT_EQ(5, p->rembMut);
  EXPECT_EQ(1, p->plafondTotal);
  char t[8] = "";
  // The empty default means that "5" can only come from the practice's profile, where the fallback
  // stored it.
  Zeruda_ReadPracticeProfile("Devis", "RembMut", "", t, sizeof t, 1);
  EXPECT_STREQ("5", t);
  /* per patient: byte 966 'U', byte 965 0x9A */
  Zeruda_WritePracticeProfile("Devis", "ParPatient", "1", 1);
  uint8_t *c = (uint8_t *)ClientCourant();
  c[966] = 'U';
  c[965] = 0x9A;
  // The practice's profile still holds RembMut 5, so the 3 read now comes from the patient's
  // bytes.
  ReadParamsDevis();
  EXPECT_EQ(1, p->rembSecu);
  EXPECT_EQ(3, p->rembMut);
  EXPECT_EQ(1, p->plafondTotal);
}

}  // namespace
