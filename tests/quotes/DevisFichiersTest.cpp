/* The quote files: records as stored (byte offsets of the formats), the
 * deposit record, observations, the closed-files answer. */
#include <gtest/gtest.h>

#include "tests/quotes/DevisFixture.h"

namespace {

// Lines, deposits, texts and held numbers are written through the quote functions, then checked
// mostly by reading the tables back raw with Records and comparing bytes, keys or counts. The
// small helpers here build and read expected records by offset; they go through memcpy because
// offsets such as 2 and 10 are not aligned for an int32_t. Lines go to the patient in
// GetPatientsState()->client.numero, which a test changes and sets back when it needs a second
// patient. Tests that provoke a message box prepare for it before the call that raises it.
void Pose16(std::string &b, size_t at, int16_t v) { memcpy(&b[at], &v, 2); }
void Pose32(std::string &b, size_t at, int32_t v) { memcpy(&b[at], &v, 4); }
int32_t Lit32(const std::string &b, size_t at)
{
  int32_t v;
  memcpy(&v, b.data() + at, 4);
  return v;
}

class DevisFichiersTest : public DevisTest {};

TEST_F(DevisFichiersTest, LineAndDetailAreStoredAtTheirOffsets)
{
  LigneDevis l = Ligne(36, 12000, 'A');
  l.rembSecu = 3000;
  l.rembMut = 4500;
  l.numDocument = 17;
  l.acompte = 2500;
  l.fixeSecu = 11;
  l.fixeMut = 22;
  l.numPanneau = 5;
  l.couts[0] = 100, l.couts[1] = 200, l.couts[2] = 300;
  l.coutFab = 400;
  l.marqueCout = 'O';
  l.calcule = 'O';
  l.soin3.codeDessin = 0x33;
  memcpy(l.soin2.codeCCAM, "HBLD036", 7);
  l.soin.numSoin = -1;
  l.obs = Bloc("note");
  LigneDevis ecrite;
  ASSERT_EQ(1, Ecrit(l, 3, 2, 1, &ecrite));
  EXPECT_EQ(1, ecrite.numLigne);
  EXPECT_EQ(1, ecrite.soin.numSoin) << "an ordinal of -1 takes the line number";

  std::vector<std::string> d = Records<BtrDevis>(), d2 = Records<BtrDevis2>();
  ASSERT_EQ(1u, d.size());
  ASSERT_EQ(1u, d2.size());
  // The 16-byte key, packed without gaps: cabinet at 0, patient at 2, quote at 6, proposition at
  // 8, date at 10, line number at 14. The detail record below starts with the same bytes.
  std::string key(16, '\0');
  Pose16(key, 0, 1);
  Pose32(key, 2, PATIENT);
  Pose16(key, 6, 3);
  Pose16(key, 8, 2);
  Pose32(key, 10, JOUR);
  Pose16(key, 14, 1);
  // 16 key bytes, 104 of care line and 8 for the two reimbursements make 128. The care part is
  // taken from the line handed back, not from l, because the write replaced its ordinal of -1.
  // This comparison therefore proves where the care part lies; the amount and column checks below
  // test its content against fixed values.
  std::string attendu = key + std::string((const char *)&ecrite.soin, 104) + std::string(8, '\0');
  Pose32(attendu, 120, 3000);
  Pose32(attendu, 124, 4500);
  EXPECT_EQ(attendu, d[0]);
  EXPECT_EQ(12000, Lit32(d[0], 40)) << "amount A at record 40";
  EXPECT_EQ('A', d[0][98]);

  std::string a2(614, '\0');
  memcpy(&a2[0], key.data(), 16);
  Pose32(a2, 16, 17);
  Pose32(a2, 20, 2500);
  Pose32(a2, 24, 11);
  Pose32(a2, 28, 22);
  Pose16(a2, 32, 5);
  Pose32(a2, 34, 100);
  Pose32(a2, 38, 200);
  Pose32(a2, 42, 300);
  Pose32(a2, 46, 400);
  a2[50] = 'O';
  a2[119] = 'O';
  // The drawing part starts at 120 and the CCAM part at 184, so these two fields fall at bytes 164
  // and 325 of the 614.
  a2[120 + 44] = 0x33;
  memcpy(&a2[184 + 141], "HBLD036", 7);
  EXPECT_EQ(a2, d2[0]);
  DevisKey k = CleDevis(1, PATIENT, 3, 2, JOUR, 1);
  HGLOBAL t = LitObsDevis(&k);
  EXPECT_EQ("note", Texte(t));
  GlobalFree(t);
}

/* A new line goes in whole or not at all: its text refused (longer than a
 * record), neither the line nor its detail stays, the failure is said once;
 * the next line then takes the number the refused one would have had. */
TEST_F(DevisFichiersTest, ANewLineWhoseTextIsRefusedLeavesNothing)
{
  ASSERT_EQ(1, Ecrit(Ligne(36, 1000), 3, 1, 0));
  LigneDevis l = Ligne(36, 2000);
  // 100 bytes over the largest record, so the text cannot be stored whatever the size of its own
  // key.
  l.obs = Bloc(std::string(BTR_MAX_RECORD + 100, 'x'));
  AttendErreur();
  EXPECT_EQ(0, Ecrit(l, 3, 1));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("DEVIS.DAT")) << QxMsgScript_Shown()[0].text;
  EXPECT_EQ(1u, Records<BtrDevis>().size()) << "no line left";
  EXPECT_EQ(1u, Records<BtrDevis2>().size()) << "no detail left";
  EXPECT_TRUE(Records<BtrObsDevis>().empty());

  LigneDevis ecrite;
  ASSERT_EQ(1, Ecrit(Ligne(36, 3000), 3, 1, 1, &ecrite));
  EXPECT_EQ(2, ecrite.numLigne);
  EXPECT_EQ(2u, Records<BtrDevis2>().size());
}

// The deposit shares the table with the lines: two lines take numbers 1 and 2, the deposit takes
// 3, yet it is read first because its key carries date 0.
TEST_F(DevisFichiersTest, DepositRecordIsBlankedAndNumberedAfterTheLines)
{
  ASSERT_EQ(1, Ecrit(Ligne(11, 5000), 1, 1));
  ASSERT_EQ(1, Ecrit(Ligne(12, 5000), 1, 1));
  EXPECT_EQ(10000, AcompteProposition(1, 1, 10000, 1, 1));
  std::vector<std::string> d = Records<BtrDevis>();
  ASSERT_EQ(3u, d.size());
  ASSERT_EQ('R', d[0][103]) << "under date 0, before the dated lines";
  const std::string &r = d[0];
  EXPECT_EQ(3, RecDevisBrut(r).key.numLigne);
  EXPECT_EQ(0, RecDevisBrut(r).key.date) << "its own number under date 0";
  EXPECT_EQ(std::string(6, ' '), r.substr(16, 6));
  EXPECT_EQ(std::string(4, '\0'), r.substr(32, 4));
  // The deposit's amount lies at 36, whereas the line test above finds an amount of column A at
  // 40.
  EXPECT_EQ(10000, Lit32(r, 36));
  EXPECT_EQ("REPRISE         ", r.substr(60, 16));
  EXPECT_EQ(std::string(9, ' '), r.substr(76, 9));
  EXPECT_EQ(std::string(4, '\0'), r.substr(85, 4));
  EXPECT_EQ(std::string(4, '\0'), r.substr(99, 4));
  EXPECT_EQ('R', r[103]);
  EXPECT_EQ('O', r[119]);
  EXPECT_EQ(std::string(8, '\0'), r.substr(120, 8));
}

TEST_F(DevisFichiersTest, DepositReadsWritesAndDeletes)
{
  struct Cas {
    const char *nom;
    int32_t avant;     /* stored first (euros), 0 none */
    char deviseAvant;
    // 0 cannot mean "read only" here, since writing 0 is itself a case: it deletes the deposit.
    int32_t ecrit;     /* -1: read only */
    int euros;
    int32_t reponse;
    size_t records;
  } cas[] = {
      {"none + 0 creates nothing", 0, 'O', 0, 1, 0, 0},
      {"existing + 0 deletes", 5000, 'O', 0, 1, 0, 0},
      {"existing rewritten", 5000, 'O', 7000, 1, 7000, 1},
      {"francs read in euros", 65596, 'N', -1, 1, 10000, 1},
      {"euros read in francs", 10000, 'O', -1, 0, 65596, 1},
      {"none read", 0, 'O', -1, 1, 0, 0},
  };
  int devis = 10;
  for (const Cas &c : cas) {
    // Each case has a quote of its own, 11 to 16, so a deposit left by one case is neither read
    // nor counted by the next.
    devis++;
    if (c.avant) {
      ASSERT_EQ(c.avant, AcompteProposition(devis, 1, c.avant, 1, c.deviseAvant == 'O')) << c.nom;
    }
    // The fourth argument chooses between writing and reading; the amount passed with a read is a
    // mere 0 and must not delete anything.
    int32_t r = c.ecrit < 0 ? AcompteProposition(devis, 1, 0, 0, c.euros) : AcompteProposition(devis, 1, c.ecrit, 1, c.euros);
    EXPECT_NEAR(c.reponse, r, 1) << c.nom;
    size_t n = 0;
    for (const std::string &rec : Records<BtrDevis>()) n += RecDevisBrut(rec).key.numDevis == devis;
    EXPECT_EQ(c.records, n) << c.nom;
  }
}

TEST_F(DevisFichiersTest, DepositThatCannotBeLockedAnswersWhatIsStored)
{
  // This deposit is the only record of the table, hence the first one, which is the record the
  // other workstation locks.
  ASSERT_EQ(5000, AcompteProposition(2, 1, 5000, 1, 1));
  /* another holder keeps the record locked */
  HANDLE autre = TientVerrou();
  AttendErreur();
  // The answer is the amount still stored, not the 9000 asked for, so a caller has to use the
  // returned value.
  EXPECT_EQ(5000, AcompteProposition(2, 1, 9000, 1, 1));
  LacheVerrou(autre);
  EXPECT_EQ(5000, AcompteProposition(2, 1, 0, 0, 1));
}

TEST_F(DevisFichiersTest, ClosedFilesAnswer666)
{
  ASSERT_EQ(1, OpenDevisFiles());
  ASSERT_EQ(1, OpenDevisFiles());
  CloseDevisFiles();
  DevisRec r;
  memset(&r, 0, sizeof r);
  DevisKey k = CleDevis(1, PATIENT, 1, 1, 0, 0);
  EXPECT_EQ(666, BtrDevisOperation(B_GET_GE, NULL, &r, &k)) << "opened twice, closed once: closed";
  Devis2Rec r2;
  EXPECT_EQ(666, BtrDevis2Operation(B_GET_GE, &r2, &k));
  EXPECT_EQ(666, BtrDevisOperation(B_INSERT, NULL, &r, &k));
}

TEST_F(DevisFichiersTest, Observations)
{
  DevisKey k = CleDevis(1, PATIENT, 1, 1, JOUR, 1);
  // The text ends in "fin" so that a read cut short at the first buffer's size would show.
  std::string longue(3000, 'x');
  longue += "fin";
  HGLOBAL t = Bloc(longue + "  \t\r\n");
  ASSERT_EQ(1, EcritObsDevis(&k, t, 100));
  GlobalFree(t);
  // The caller owns the block returned and frees it; the block given to EcritObsDevis also stays
  // the caller's, as its reuse for k3 below shows.
  HGLOBAL lu = LitObsDevis(&k);
  EXPECT_EQ(longue, Texte(lu)) << "read again after status 22, trailing blanks and line ends cut";
  GlobalFree(lu);

  DevisKey k2 = CleDevis(1, PATIENT, 1, 1, JOUR, 2);
  t = Bloc("A");
  ASSERT_EQ(1, EcritObsDevis(&k2, t, 100));
  GlobalFree(t);
  lu = LitObsDevis(&k2);
  EXPECT_EQ("A", Texte(lu)) << "one character kept";
  GlobalFree(lu);

  t = Bloc("");
  // Mode 101 writes over the text of an existing line, 100 writes that of a new one. The one
  // record left after this is k2's.
  EXPECT_EQ(1, EcritObsDevis(&k, t, 101));
  EXPECT_EQ(1u, Records<BtrObsDevis>().size()) << "an empty text over a stored one deletes it";
  DevisKey k3 = CleDevis(1, PATIENT, 1, 1, JOUR, 3);
  EXPECT_EQ(1, EcritObsDevis(&k3, t, 100));
  GlobalFree(t);
  EXPECT_EQ(2u, Records<BtrObsDevis>().size()) << "an empty text for a new line: an empty record";
  // An empty record and no record at all both read as NULL; only the record count tells them
  // apart.
  EXPECT_EQ(NULL, LitObsDevis(&k3));
  EXPECT_EQ(1, EcritObsDevis(&k3, NULL, 100)) << "no text: nothing to write";
  EXPECT_EQ(1, EffaceObsDevis(&k2));
  EXPECT_EQ(NULL, LitObsDevis(&k2));
}

/* A line is deleted whole or not at all: its detail held by another
 * workstation past the patience (the user answers No), the line, its
 * detail and its text all stay; once let go, all three go. */
TEST_F(DevisFichiersTest, ALineWhoseDetailIsHeldElsewhereIsNotDeletedAtAll)
{
  LigneDevis l = Ligne(36, 1000);
  l.obs = Bloc("note");
  ASSERT_EQ(1, Ecrit(l, 3, 1));
  ASSERT_EQ(1, OpenDevisFiles());
  const DevisKey k = CleDevis(1, PATIENT, 3, 1, JOUR, 1);
  HANDLE autre = TientVerrou(1);
  // The answer is set beforehand because the deletion asks its question before it returns.
  QxMsgScript_Answer(IDNO);
  EXPECT_NE(B_OK, EffaceLigneDevisCle(&k, 1));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("un autre poste")) << QxMsgScript_Shown()[0].text;
  EXPECT_EQ(1u, Records<BtrDevis>().size()) << "the line stays";
  EXPECT_EQ(1u, Records<BtrDevis2>().size());
  EXPECT_EQ(1u, Records<BtrObsDevis>().size());
  LacheVerrou(autre);
  EXPECT_EQ(B_OK, EffaceLigneDevisCle(&k, 1));
  CloseDevisFiles();
  EXPECT_TRUE(Records<BtrDevis>().empty());
  EXPECT_TRUE(Records<BtrDevis2>().empty());
  EXPECT_TRUE(Records<BtrObsDevis>().empty());
}

TEST_F(DevisFichiersTest, QuoteNumbersAndDeletion)
{
  ASSERT_EQ(0, GetDernierNumDevis(PATIENT)) << "the first quote is number 1";
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 1));
  // Numbers are written out of order, 1, 4, 2, to show that the answer is the highest number and
  // not the latest written.
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 4, 2));
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 2, 1));
  GetPatientsState()->client.numero = 78;
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 9, 1));
  GetPatientsState()->client.numero = PATIENT;
  EXPECT_EQ(4, GetDernierNumDevis(PATIENT));
  // Proposition 2 was all that quote 4 held, so the highest number falls back to 2.
  EXPECT_EQ(1, EffacePropositionDevis(4, 2));
  EXPECT_EQ(2, GetDernierNumDevis(PATIENT));
  // Quote number 0 stands for all the quotes of the current patient; the single detail left at the
  // end is patient 78's.
  EXPECT_EQ(1, EffaceDevis(0));
  EXPECT_EQ(0, GetDernierNumDevis(PATIENT));
  EXPECT_EQ(9, GetDernierNumDevis(78)) << "other patients untouched";
  EXPECT_EQ(1u, Records<BtrDevis2>().size());
}

}  // namespace

namespace {

/* A new quote's number is held until its lines hold it: the next new quote
 * takes the one after, the quote list shows no row for it, and a number
 * given back without lines is taken again. */
TEST_F(DevisFichiersTest, ANewQuoteNumberIsHeldUntilGivenBack)
{
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 1));
  EXPECT_EQ(2, ReserveNumDevis(PATIENT));
  EXPECT_EQ(3, ReserveNumDevis(PATIENT)) << "2 is held";
  // A hold is itself a record of the quote table, so it counts in the highest number although no
  // line exists yet.
  EXPECT_EQ(3, GetDernierNumDevis(PATIENT));
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  CreateWindowA("LISTBOX", "", WS_CHILD, 0, 0, 100, 100, parent, (HMENU)300, NULL, NULL);
  EXPECT_EQ(1, RemplitListeDevisPatient(parent, 300, 0)) << "no row for a held number";
  DestroyWindow(parent);
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 2, 1));
  // Quote 2 now has a line: giving its number back removes the hold alone, and the line goes on
  // keeping the number.
  LibereNumDevis(PATIENT, 2);
  LibereNumDevis(PATIENT, 3);
  EXPECT_EQ(3, ReserveNumDevis(PATIENT)) << "3 given back without lines, 2 kept by its line";
  EXPECT_EQ(3u, Records<BtrDevis>().size()) << "the two lines and the hold of 3";
  LibereNumDevis(PATIENT, 3);
  EXPECT_EQ(2u, Records<BtrDevis>().size());
}

TEST_F(DevisFichiersTest, PatientQuotesInTheCombo)
{
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 1));
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 2));
  // Quote 1 thus has records under three propositions, but only two of them count.
  ASSERT_EQ(100, AcompteProposition(1, 3, 100, 1, 1)) << "a deposit alone counts no proposition";
  LigneDevis v = Ligne(11, 100);
  v.soin.type = 'V';
  // Packed date, year less 1900, then month and day: 124 04 20 is the 20/04/2024 expected in the
  // row's text.
  v.soin.date = 1240420;
  ASSERT_EQ(1, Ecrit(v, 2, 1));
  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, w, (HMENU)112, NULL, NULL);
  EXPECT_EQ(2, RemplitListeDevisPatient(w, 112, 1));
  // Three rows for the two quotes answered: the first row, whose data is 0, is not counted.
  ASSERT_EQ(3, (int)SendMessageA(combo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(0, (int)SendMessageA(combo, CB_GETITEMDATA, 0, 0));
  // The row's data holds the number of propositions in the high word and the quote number in the
  // low one: 0x20001 is quote 1 with 2 propositions, 0x10002 quote 2 with 1.
  EXPECT_EQ(0x20001, (int)SendMessageA(combo, CB_GETITEMDATA, 1, 0));
  EXPECT_EQ(0x10002, (int)SendMessageA(combo, CB_GETITEMDATA, 2, 0));
  char t[128];
  SendMessageA(combo, CB_GETLBTEXT, 2, (LPARAM)t);
  EXPECT_STREQ("DEVIS 2 du 15/03/2024 - 1 prop. - validé le 20/04/2024", t);
  DestroyWindow(w);
}

}  // namespace
