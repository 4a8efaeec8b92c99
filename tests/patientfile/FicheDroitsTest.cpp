/* The rights panes: the insurer lookup key, the insurer panel from a
 * record, the practitioner's specialty, the compulsory page read byte for
 * byte, the complementary situation, the ALD change masks. */
#include "C/patientfile/FicheDroits.h"

#include "C/patients/Mutuelle.h"
#include "C/patients/PatientCourant.h"
#include "maker/qxvx/qxvx.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

// Fixture for the pages of the form: a test puts values into the real controls of a page, calls
// the function under test with that page's window, then compares bytes of a record buffer or texts
// read back from the page. The three accessors fetch the page window at each call instead of
// keeping a handle.
class FicheDroitsTest : public FicheTest {
protected:
  HWND Amo() { return Page(IDC_FICHE_PAGE_DROITS); }
  HWND Amc() { return Page(IDC_FICHE_PAGE_AMC); }
  HWND Ald() { return Page(IDC_FICHE_PAGE_ALD); }
  void TearDown() override
  {
    // The mode is not a member of the fixture and would outlive it, so it goes back to 0 here for
    // whichever test runs next.
    Qxvx_SetModeTalvoForTest(0);
    FicheTest::TearDown();
  }
  /* Scheme, exoneration (-1 none) and a management code of combo 122
   * (null none, "" the "Non renseigné" item). */
  void Choisit(const char *regime, int exo, const char *code)
  {
    // The old selection is removed first because a null scheme selects nothing afterwards: without
    // this, the scheme of the previous case would still be chosen.
    SendDlgItemMessageA(Amo(), IDC_AMO_REGIME, CB_SETCURSEL, (WPARAM)-1, 0);
    if (regime) ComboSelectByCode(Amo(), IDC_AMO_REGIME, regime, NULL);
    // The exoneration digit is used directly as the item's index, so 3 selects the item that
    // yields '3' in the key; -1 leaves the combo without a selection.
    SendDlgItemMessageA(Amo(), IDC_AMO_EXONERATION, CB_SETCURSEL, (WPARAM)exo, 0);
    HWND codes = GetDlgItem(Amo(), IDC_DROITS_CODES);
    // The management codes depend on the scheme and the exoneration, so the combo is refilled once
    // both are known. The temporary string lives until the end of this full expression, which
    // keeps its c_str() valid during the call.
    FillComboCbt2(codes, regime ? atoi(regime) : 0, exo >= 0 ? std::string(1, (char)('0' + exo)).c_str() : "0");
    // Starts from no selection whatever the filling left, so that a null code really means none
    // chosen.
    SendMessageA(codes, CB_SETCURSEL, (WPARAM)-1, 0);
    if (code && code[0]) ComboSelectByCode(Amo(), IDC_DROITS_CODES, code, NULL);
    // The "Non renseigné" item is the last of the list, hence count - 1; it has to be computed
    // after the refill, since the count varies with the scheme.
    if (code && !code[0]) SendMessageA(codes, CB_SETCURSEL, SendMessageA(codes, CB_GETCOUNT, 0, 0) - 1, 0);
  }
  std::string Cle(void)
  {
    char *b = GetCleOrganismeAMO(Amo());
    EXPECT_TRUE(b != NULL);
    // The key is copied by length, not as a C string, because it may hold NULs in the middle. The
    // block belongs to the caller, who gives it back with GlobalFree.
    std::string k(b, 5);
    GlobalFree(b);
    return k;
  }
};

}  // namespace

// The five characters are normally the exoneration digit, the two of the scheme and "00": scheme
// 02 with exoneration 3 gives "30200". A management code replaces what follows the digit, or the
// whole key in the card module's mode, as the two cases with code "10" show.
TEST_F(FicheDroitsTest, TheLookupKey)
{
  const struct {
    const char *regime;
    int exo;
    const char *code;
    int talvo;
    // A std::string with an explicit length, since some expected keys contain NULs. In the last
    // case the literal is cut in two because "\000" would be read as one octal escape, not as a
    // NUL followed by two zeros.
    std::string cle;
  } cases[] = {
      {"01", -1, NULL, 0, "00100"},                         /* no exoneration: '0' */
      {"02", 3, NULL, 0, "30200"},
      {"01", 3, "", 0, "30100"},                            /* "Non renseigné" keeps exoneration, scheme, "00" */
      {"01", 0, "10", 0, std::string("010\0\0", 5)},        /* '0' and the code's first four */
      {"01", 0, "10", 1, std::string("10\0\0\0", 5)},       /* the card module's mode: the code's first five */
      {NULL, 2, NULL, 0, std::string("2\0\0" "00", 5)},     /* no scheme: left as NUL */
  };
  for (const auto &c : cases) {
    // Set for each case, so the mode 1 of the fifth one does not reach the sixth.
    Qxvx_SetModeTalvoForTest(c.talvo);
    Choisit(c.regime, c.exo, c.code);
    EXPECT_EQ(c.cle, Cle()) << (c.regime ? c.regime : "-") << " " << c.exo << " " << (c.code ? c.code : "-");
  }
}

// The record says scheme 01 at 366 in all four cases, so the organisation found in the last two
// shows that the key stored at 377 prevails. With 387 at 'O' the key is '0' from 264 followed by
// "0200", that is "00200"; with 'N' it is "3030" followed by the '0' of 381, that is "30300".
TEST_F(FicheDroitsTest, TheInsurerPanelFromARecordTakesTheStoredKeyAndTheReference)
{
  Patient();
  const struct {
    const char *cle377;
    char forme, car381, carte;
    const char *ref;
    const char *service; /* text 2 of the organisation found */
  } cases[] = {
      {"", 0, 0, 'N', "6902", "Service des prestations"},            /* no reference: the scheme's first fund */
      {"", 0, 0, 'O', "6902", "Centre de Villeurbanne"},             /* 657 'O' passes 265 */
      {"0200", 'O', 0, 'N', "", "Service santé"},                     /* 377 gives characters 1-4: scheme 02 */
      {"3030", 'N', '0', 'N', "", "Service santé"},                   /* 377 gives 0-3, 381 the fifth: scheme 03 */
  };
  for (const auto &c : cases) {
    // A new zeroed record for each case, because the copies below write just the length of their
    // text: a shorter key or reference would leave the end of the previous one behind.
    std::vector<uint8_t> r(CLIENTW2_INITIAL, 0);
    r[264] = '0';
    memcpy(&r[366], "01", 2);
    memcpy(&r[377], c.cle377, strlen(c.cle377));
    r[387] = (uint8_t)c.forme;
    r[381] = (uint8_t)c.car381;
    r[657] = (uint8_t)c.carte;
    memcpy(&r[265], c.ref, strlen(c.ref));
    EXPECT_EQ(0, FillPaneOrganismeAMO(Amo(), r.data(), 1)) << "no stored texts";
    EXPECT_EQ(c.service, Text(Amo(), IDC_AMO_ADRESSE2)) << c.cle377 << c.carte;
  }
  /* The fund of the lookup becomes 117's single item; the centre its label's digits. */
  EXPECT_EQ(1, SendDlgItemMessageA(Amo(), IDC_AMO_CAISSE, CB_GETCOUNT, 0, 0));
  // Checked after the loop, so this is the state left by the last case: the fund has replaced the
  // list of the combo and is selected.
  EXPECT_EQ(0, SendDlgItemMessageA(Amo(), IDC_AMO_CAISSE, CB_GETCURSEL, 0, 0));
}

// The index must be at least 0, below the count and inside the block, otherwise the answer is
// "19". Entries are 226 bytes apart from 860 on: index 7 reads at 860 + 1582 = 2442 and gives
// "27", while index 8 gives "19" although the count of 9 would allow it.
TEST_F(FicheDroitsTest, TheSpecialtyIsBoundedByTheCountAndTheBlock)
{
  char s[3];
  // Called before a practice file is in use, which is the first way to the default value.
  SpecialitePraticien(s);
  EXPECT_STREQ("19", s) << "no practice block";
  Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un"}).c_str());
  // The specialty is read from the block of the current practice, so the number set here must be
  // the one whose block the loop rewrites.
  GetFrameState()->cabinetCourant = 1;
  const struct {
    int16_t index, count;
    const char *attendu;
  } cases[] = {{0, 1, "18"}, {1, 2, "36"}, {1, 1, "19"}, {-1, 3, "19"}, {7, 9, "27"}, {8, 9, "19"}};
  for (const auto &c : cases) {
    uint8_t b[VIZOVA_PRACTICE_BLOCK_SIZE];
    // The stored block is read, changed at a few offsets and written back, so the rest of it stays
    // as the practice file had it.
    ASSERT_EQ(1, Vizova_CopyPracticeBlock(1, b));
    // Offsets 751 and 753 are odd; memcpy stores the 16-bit values there without an unaligned
    // access.
    memcpy(b + 751, &c.index, 2);
    memcpy(b + 753, &c.count, 2);
    memcpy(b + 860, "18", 2);
    memcpy(b + 860 + 226, "36", 2);
    memcpy(b + 860 + 226 * 7, "27", 2); /* the last entry inside the block */
    ASSERT_EQ(1, Vizova_WritePracticeData(1, b));
    SpecialitePraticien(s);
    EXPECT_STREQ(c.attendu, s) << c.index << "/" << c.count;
  }
  Vizova_UsePracticeFile(NULL);
}

// The buffer is filled with 0x55 before each read, which tells three things apart: bytes the pane
// sets, bytes it clears to 0 and bytes it leaves alone. The expected offsets make this test the
// map of the compulsory part of the record, so a field moved or widened fails here first.
TEST_F(FicheDroitsTest, ReadPaneDroitsAMOByteForByte)
{
  Patient();
  GuiSetText(form_, IDC_FICHE_NUMERO, "42");
  GuiSetText(form_, IDC_FICHE_CIVILITE, "MME");
  GuiSetText(form_, IDC_FICHE_NOM, "DURAND");
  GuiSetText(form_, IDC_FICHE_PRENOM, "Claire");
  GuiSetText(form_, IDC_FICHE_NAISSANCE, "12/04/1985");
  GuiSetText(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_NOM2, "MARTIN");
  ComboSelectByCode(Amo(), IDC_AMO_QUALITE, "00", NULL);
  ComboSelectByCode(Amo(), IDC_AMO_REGIME, "01", NULL);
  GuiSetText(Amo(), IDC_AMO_EXO_TEXTE, "3");
  GuiSetText(Amo(), IDC_AMO_REF_ASSUREUR, "A1B2");
  // Typed with its spaces on purpose: the record keeps the 15 digits alone, followed by NULs up to
  // 20 bytes.
  GuiSetText(Amo(), IDC_AMO_NUMSS, "2 85 04 69 123 456 78");
  GuiSetText(Amo(), IDC_AMO_DROITS_TEXTE, "Droits ouverts");
  GuiSetText(Amo(), IDC_AMO_CODE_CAISSE, "691");
  GuiSetText(Amo(), IDC_AMO_CENTRE, "6902");
  GuiSetText(Amo(), IDC_AMO_CODE375, "7");
  CheckDlgButton(Ald(), IDC_ALD_OUI, BST_CHECKED);
  CheckDlgButton(form_, IDC_FICHE_AFFICHE_AGE, BST_UNCHECKED);
  const struct {
    const char *heure, *rang;
    std::string naissance;
    char rangStocke;
  } cases[] = {{"09:45", "2", "198504120945", '2'}, {"", "x", "198504120000", '1'}, {"9:5", "", "198504120950", '1'}};
  // The birth time follows the eight digits of the date. "9:5" becomes "0950": the hour is filled
  // on the left and the minutes on the right. An empty time gives "0000", and a rank that is empty
  // or not a digit is stored as '1'.
  for (const auto &c : cases) {
    GuiSetText(Ald(), IDC_ALD_HEURE, c.heure);
    GuiSetText(Ald(), IDC_ALD_RANG, c.rang);
    std::vector<char> r(CLIENTW2_INITIAL, (char)0x55);
    ASSERT_EQ(1, ReadPaneDroitsAMO(Amo(), r.data()));
    const int32_t numero = *(const int32_t *)r.data();
    EXPECT_EQ(42, numero);
    // The title takes 3 characters and the name 27, padded with spaces; the first name and the
    // second name that follow take 27 each, which makes the 54 compared next.
    EXPECT_EQ(std::string("MMEDURAND                     "), std::string(r.data() + 4, 30));
    EXPECT_EQ(std::string("Claire                     MARTIN                     "), std::string(r.data() + 34, 54));
    // The cleared zone runs from 88 to 247, right up to the birth date at 248.
    EXPECT_EQ(std::string(160, '\0'), std::string(r.data() + 88, 160));
    EXPECT_EQ(c.naissance, std::string(r.data() + 248, 12)) << c.heure;
    EXPECT_EQ(c.rangStocke, r[260]) << c.rang;
    EXPECT_EQ("00", std::string(r.data() + 261, 2));
    // The exoneration at 264 and the insurer reference at 265-268 are checked together, being
    // adjacent.
    EXPECT_EQ("3A1B2", std::string(r.data() + 264, 5));
    EXPECT_EQ(std::string("285046912345678\0\0\0\0\0", 20), std::string(r.data() + 271, 20));
    EXPECT_EQ(std::string("\0\0\0\0", 4), std::string(r.data() + 291, 4)) << "291 cleared, code 0";
    EXPECT_EQ("Droits ouverts" + std::string(21, ' '), std::string(r.data() + 299, 35));
    EXPECT_EQ(std::string(9, '\0'), std::string(r.data() + 334, 9));
    EXPECT_EQ(0, r[364]);
    EXPECT_EQ("016916902" "7 ", std::string(r.data() + 366, 11)) << "scheme, fund, centre, code 375";
    EXPECT_EQ(std::string(7, '\0'), std::string(r.data() + 388, 7));
    EXPECT_EQ('N', r[657]);
    EXPECT_EQ('O', r[709]);
    EXPECT_EQ('A', r[710]);
    EXPECT_EQ((char)0x55, r[395]) << "the payer copies are not the pane's";
  }
  // A null record is refused with 0 instead of being written to.
  EXPECT_EQ(0, ReadPaneDroitsAMO(Amo(), NULL));
}

// With an organisation named, the two payment boxes give the situation: none 1, the first 2, both
// 3, the second 4. Without one, the expected value is 1 or 2, or, once the CLIENTW4 flag is set,
// depends on the work-accident code: 12 to 14 give 3, and 11 gives 2 for specialty 18 but 1 for
// 36.
TEST_F(FicheDroitsTest, ReadPaneSituationAMO)
{
  Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un"}).c_str());
  GetFrameState()->cabinetCourant = 1;
  const struct {
    const char *organisme;
    int p116, p118;
    int clie4;            /* the CLIENTW4 change flag */
    const char *at;       /* the work-accident code of combo 633 */
    const char *specialite;
    int16_t situation;
    char c639;
  } cases[] = {
      {"Mutuelle du littoral", 0, 0, 0, NULL, "36", 1, 0}, {"Mutuelle du littoral", 1, 0, 0, NULL, "36", 2, 0},
      {"Mutuelle du littoral", 1, 1, 0, NULL, "36", 3, 0}, {"Mutuelle du littoral", 0, 1, 0, NULL, "36", 4, 0},
      {"", 0, 0, 0, NULL, "36", 1, 'N'},                    {"", 1, 1, 0, NULL, "36", 2, 'N'},
      {"", 0, 0, 1, "11", "18", 2, 'N'},                    {"", 0, 0, 1, "11", "36", 1, 'N'},
      {"", 0, 0, 1, "12", "36", 3, 'N'},                    {"", 0, 0, 1, "13", "36", 3, 'N'},
      {"", 0, 0, 1, "14", "36", 3, 'N'},                    {"", 0, 0, 0, "12", "36", 1, 'N'},
  };
  for (const auto &c : cases) {
    uint8_t b[VIZOVA_PRACTICE_BLOCK_SIZE];
    ASSERT_EQ(1, Vizova_CopyPracticeBlock(1, b));
    const int16_t zero = 0, un = 1;
    // Index 0 with a count of 1 makes the first entry, at 860, the practitioner's specialty for
    // this case.
    memcpy(b + 751, &zero, 2);
    memcpy(b + 753, &un, 2);
    memcpy(b + 860, c.specialite, 2);
    ASSERT_EQ(1, Vizova_WritePracticeData(1, b));
    // The change flags last from one case to the next, so they are cleared before the case sets
    // its own; the last case depends on it, expecting 1 for code 12 without the flag.
    ResetFicheModifFlags();
    if (c.clie4) SetClie4ModifFlag();
    GuiSetText(Amc(), IDC_ORGANISMES, c.organisme);
    CheckDlgButton(Amc(), IDC_AMC_PAIEMENT1, c.p116 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Amc(), IDC_AMC_PAIEMENT2, c.p118 ? BST_CHECKED : BST_UNCHECKED);
    // Ticked before each read because reading the pane with an empty organisation also unticks
    // 117, which the end of the loop checks.
    CheckDlgButton(Amc(), IDC_AMC_CASE117, BST_CHECKED);
    CheckDlgButton(Amc(), IDC_AMC_CASE119, BST_CHECKED);
    GuiSetText(Ald(), IDC_ALD_DEBUT_DROITS, "01/01/2024");
    GuiSetText(Ald(), IDC_ALD_FIN_DROITS, "31/12/2024");
    SendDlgItemMessageA(Ald(), IDC_ALD_AT_CODE, CB_RESETCONTENT, 0, 0);
    FillComboCbt40(GetDlgItem(Ald(), IDC_ALD_AT_CODE));
    if (c.at) ComboSelectByCode(Ald(), IDC_ALD_AT_CODE, c.at, NULL);
    std::vector<uint8_t> r(CLIENTW2_INITIAL, 0);
    // Set beforehand so that a cleared byte can be told from one that was zero from the start.
    r[686] = r[691] = 'O';
    ASSERT_EQ(1, ReadPaneSituationAMO(Amc(), r.data()));
    int16_t s;
    memcpy(&s, &r[637], 2);
    EXPECT_EQ(c.situation, s) << c.organisme << c.p116 << c.p118 << " " << (c.at ? c.at : "-") << c.specialite;
    EXPECT_EQ(c.c639, (char)r[639]);
    EXPECT_EQ('O', r[687]);
    EXPECT_EQ('N', r[690]);
    const bool vide = !c.organisme[0];
    EXPECT_EQ(vide ? 0 : 'O', r[686]) << "an empty organisation clears the pending rights bytes";
    EXPECT_EQ(vide ? BST_UNCHECKED : BST_CHECKED, IsDlgButtonChecked(Amc(), IDC_AMC_CASE117));
  }
  Vizova_UsePracticeFile(NULL);
}

// The row number selects the bits from that row upwards, row n being bit n - 1. Row 4 keeps bits 3
// and above: 0x55 becomes 0x50 and 0x7F becomes 0x78. Rows 0 and 8 lie outside the seven rows and
// add nothing.
TEST_F(FicheDroitsTest, MergeDroitsFlags)
{
  Clients2Fixture fx;
  CLIENTW2 *c2 = PutClients2(42, fx);
  c2->masqueAld1 = 0x55; /* rows 1, 3, 5, 7 */
  c2->masqueAld2 = 0x7F;
  const struct {
    int ligne;
    uint8_t m1, m2;
  } cases[] = {{1, 0x55, 0x7F}, {7, 0x40, 0x40}, {4, 0x50, 0x78}, {0, 0, 0}, {8, 0, 0}};
  for (const auto &c : cases) {
    uint8_t m1 = 0, m2 = 0;
    MergeDroitsFlags(c.ligne, &m1, &m2);
    EXPECT_EQ(c.m1, m1) << c.ligne;
    EXPECT_EQ(c.m2, m2) << c.ligne;
  }
  // Bit 7 belongs to no row, so 0x80 | 0x55 = 0xD5 shows that the function adds bits instead of
  // assigning the mask.
  uint8_t m = 0x80;
  MergeDroitsFlags(1, &m, NULL);
  EXPECT_EQ(0xD5, m) << "added to what the mask held; a null mask is left alone";
  MergeDroitsFlags(1, NULL, NULL);
}

/* ---- The rights write ---- */

namespace {

// Global because the replacement reader is passed as a plain function and has no object in which
// to count.
int g_lectures = 0;
int LectureRefusee(int32_t) { return ++g_lectures, 0; }

// Adds to the pane tests a patient stored in both files, so that a save can be compared with what
// was there before. Stocke prepares the files and the form, Sauve runs the write with neutral
// arguments, and Droits finds the rights block in the record read back.
class SaveDroitsTest : public FicheDroitsTest {
protected:
  void SetUp() override
  {
    FicheDroitsTest::SetUp();
    g_lectures = 0;
  }
  void TearDown() override
  {
    // Takes the refusing reader away before the base teardown and the next test.
    SetClients2Reader(NULL);
    FicheDroitsTest::TearDown();
  }
  /* Patient n stored with its CLIENTS2.DAT record (quality, family payer,
   * link table, rights block with two ALD rows and a period), made current
   * and shown on the form. */
  void Stocke(int32_t n, const char *qualite, int32_t payeurFamille, uint16_t codeMutuelle = 0)
  {
    CLIENTW c = MakeClient(n, "DURAND", "Claire", std::to_string(n).c_str());
    c.codeMutuelle = codeMutuelle;
    InsertPatientFixture(c);
    Clients2Fixture fx;
    fx.droits = DroitsVides();
    SetCount(fx.droits, 4, 2);
    AldRow(fx.droits, 0, 1200101, 1231231, '1', "0100");
    AldRow(fx.droits, 1, 1240101, 0, '3', "0100");
    SetCount(fx.droits, 2, 1);
    SetPair(fx.droits, 30, 1240101, 1241231);
    ASSERT_EQ(1, OpenClients2File());
    CLIENTW2 *r = PutClients2(n, fx);
    // These fields are set in the record in memory, between PutClients2 and WriteClients2Record;
    // set after the write they would not reach the file.
    memcpy(r->qualite, qualite, 2);
    r->famille[0] = payeurFamille;
    r->liens[0] = 77;
    r->payeur = 55;
    ASSERT_EQ(1, WriteClients2Record(n));
    CloseClients2File();
    // The order matters: the patient becomes current, its CLIENTS2.DAT record is read, then the
    // form is filled. The save takes its values from the panes, so an unfilled form would write
    // blanks over the rights.
    ASSERT_EQ(n, LoadPatientCourant(n));
    ReadClients2AndCheck(n);
    ASSERT_EQ(1, Fill());
  }
  int Sauve(const void *mutuelle = NULL)
  {
    // The working copy and both blocks are zeroed and the texts empty, so whatever the tests find
    // in the record comes from the panes or from the stored record.
    std::vector<uint8_t> clie4(CLIENTW4_TRAVAIL, 0);
    uint8_t b56[CLIENTW4_BLOC56] = {0}, b121[BLOC121_SIZE] = {0}, m1 = 0, m2 = 0;
    return SaveDroitsPatient(Amo(), Amc(), Ald(), NumPatientCourant(), "", "", "", b121, 0x1234, clie4.data(),
                             (void *)mutuelle, NULL, b56, &m1, &m2);
  }
  static const DroitsBloc *Droits(const std::vector<char> &rec)
  {
    // The result points into the caller's vector and is valid as long as that vector is; a block
    // shorter than DROITS_BLOC_SIZE gives NULL.
    const Clients2Pair &p = Clients2Head(rec.data())->pairs[C2_BLOC_DROITS];
    return p.length >= DROITS_BLOC_SIZE ? (const DroitsBloc *)(rec.data() + p.offset) : NULL;
  }
};

}  // namespace

TEST_F(SaveDroitsTest, ThePanesAreWrittenAndWhatTheyDoNotShowIsKept)
{
  Stocke(42, "01", 10);
  ComboSelectByCode(Amo(), IDC_AMO_REGIME, "02", NULL);
  SendDlgItemMessageA(Amo(), IDC_AMO_EXONERATION, CB_SETCURSEL, 4, 0);
  GuiSetText(Amc(), IDC_ORGANISMES, "Mutuelle du littoral");
  CheckDlgButton(Amc(), IDC_AMC_PAIEMENT1, BST_CHECKED);
  CheckDlgButton(Amc(), IDC_AMC_PAIEMENT2, BST_UNCHECKED);
  ASSERT_EQ(1, Sauve());
  const std::vector<char> r = StoredClients2(42);
  ASSERT_GE(r.size(), (size_t)CLIENTW2_HEADER_END);
  const CLIENTW2 *c2 = (const CLIENTW2 *)r.data();
  EXPECT_EQ('4', c2->regime) << "264: the key's exoneration";
  EXPECT_EQ("02", std::string((const char *)c2 + 366, 2));
  EXPECT_EQ(std::string(4, '\0'), std::string(c2->cleAssureur, 4)) << "377-380: cleared by the writer without a "
                                                                     "code of 122 to convert";
  // The first payment box alone with an organisation named: situation 2, as in
  // ReadPaneSituationAMO.
  EXPECT_EQ(2, *(const int16_t *)((const char *)c2 + 637));
  EXPECT_EQ('N', c2->carte);
  EXPECT_EQ(0x1234, c2->appariement);
  EXPECT_EQ(55, c2->payeur) << "the payer copies are kept";
  EXPECT_EQ(77, c2->liens[0]) << "the link table is kept";
  EXPECT_EQ(10, c2->famille[0]) << "the family list is kept";
  const DroitsBloc *d = Droits(r);
  ASSERT_TRUE(d != NULL);
  EXPECT_EQ(2, d->nombreLignesAld) << "without SaveAldTable's block the stored ALD rows stay";
  EXPECT_EQ(1200101, d->ald[0].debut);
  EXPECT_EQ('3', d->ald[1].code);
  EXPECT_EQ(1, d->nombrePeriodes) << "the period shown on the ALD page";
}

TEST_F(SaveDroitsTest, AMemberTurnedInsuredPersonPaysForItselfOnce)
{
  const struct {
    const char *stockee;
    int32_t payeurAttendu;
  } cases[] = {{"01", 0}, {"00", 10}}; /* its own payer: an empty family list */
  for (const auto &c : cases) {
    // Each case gets a data directory of its own, since patients 10 and 11 are inserted again. The
    // state in memory is dropped before the directory changes.
    ResetPatientsState();
    BtrLibReset();
    dir_ = FreshDataDir((std::string("SaveDroitsPayeur-") + c.stockee).c_str());
    Vizova_SetDataDir(dir_.c_str());
    CLIENTW payeur = MakeClient(10, "BERNARD", "Louis", "10");
    payeur.affilies[0] = 11;
    InsertPatientFixture(payeur);
    Stocke(11, c.stockee, 10);
    ComboSelectByCode(Amo(), IDC_AMO_QUALITE, "00", NULL);
    ASSERT_EQ(1, Sauve()) << c.stockee;
    const std::vector<char> r = StoredClients2(11);
    ASSERT_GE(r.size(), (size_t)CLIENTW2_FIXED);
    // Stored "01" and saved "00" is the change that empties the payer's entry; stored "00" was
    // already the insured person, so the 10 stays.
    EXPECT_EQ(c.payeurAttendu, ((const CLIENTW2 *)r.data())->famille[0]) << "stored quality " << c.stockee;
    EXPECT_EQ("00", std::string(((const CLIENTW2 *)r.data())->qualite, 2));
  }
}

TEST_F(SaveDroitsTest, AnotherContractsRecordClearsThePeriods)
{
  Stocke(42, "00", 42, 204);
  MUTUELLE m;
  memset(&m, 0, sizeof m);
  m.numero = 42;
  for (int16_t organisme : {(int16_t)204, (int16_t)312}) {
    m.organisme = organisme;
    // With the import mark at 0 the periods depend on the record's organisation: 204 is the
    // patient's own and keeps them, 312 is another and clears both count and dates.
    GetFicheState()->edition.droitsAmcImportes = 0;
    ASSERT_EQ(1, Sauve(&m));
    const std::vector<char> r = StoredClients2(42);
    const DroitsBloc *d = Droits(r);
    ASSERT_TRUE(d != NULL);
    EXPECT_EQ(organisme == 204 ? 1 : 0, d->nombrePeriodes) << organisme;
    int32_t debut;
    memcpy(&debut, d->periodes, 4);
    EXPECT_EQ(organisme == 204 ? 1240101 : 0, debut) << organisme;
    // The record is read again and the form refilled, so the next save starts from what this one
    // wrote.
    ReadClients2AndCheck(42);
    ASSERT_EQ(1, Fill());
  }
  /* Just fetched: the periods shown are written, whatever the record's organisation. */
  GuiSetText(Ald(), IDC_ALD_PERIODE7, "01/02/2024");
  // The record still carries organisation 312 from the end of the loop, which would clear the
  // periods; the mark alone makes the difference.
  GetFicheState()->edition.droitsAmcImportes = 1;
  ASSERT_EQ(1, Sauve(&m));
  const std::vector<char> r = StoredClients2(42);
  ASSERT_TRUE(Droits(r) != NULL);
  EXPECT_EQ(1, Droits(r)->nombrePeriodes);
}

TEST_F(SaveDroitsTest, ARecordThatCannotBeReadIsNotWrittenOver)
{
  Stocke(42, "01", 10);
  const std::vector<char> avant = StoredClients2(42);
  // A failed read must stop the save: going on with an empty record would lose the links, the
  // family list and the rights already stored.
  SetClients2Reader(LectureRefusee);
  ComboSelectByCode(Amo(), IDC_AMO_REGIME, "03", NULL);
  EXPECT_EQ(0, Sauve());
  EXPECT_EQ(1, g_lectures);
  EXPECT_EQ(avant, StoredClients2(42)) << "the stored record is unchanged";
  /* A patient without any record starts from a zeroed one. */
  CLIENTW c = MakeClient(43, "NOUVEAU", "Eve", "43");
  InsertPatientFixture(c);
  ASSERT_EQ(43, LoadPatientCourant(43));
  // The refusing reader is still installed, yet this save succeeds: a patient without a record is
  // not treated as a failed read.
  EXPECT_EQ(1, Sauve());
  const std::vector<char> r = StoredClients2(43);
  ASSERT_GE(r.size(), (size_t)CLIENTW2_FIXED);
  EXPECT_EQ(0, ((const CLIENTW2 *)r.data())->famille[0]);
}

TEST_F(SaveDroitsTest, TheCLIENTW4BlockTakesTheWorkingCopyAndThe56Bytes)
{
  Stocke(42, "01", 10);
  std::vector<uint8_t> travail(CLIENTW4_TRAVAIL);
  // A run of capitals makes a shifted copy visible, and the 'z' of the 56 bytes cannot be mistaken
  // for it.
  for (size_t i = 0; i < travail.size(); i++) travail[i] = (uint8_t)('A' + i % 26);
  uint8_t b56[CLIENTW4_BLOC56], b121[BLOC121_SIZE] = {0}, m1 = 0, m2 = 0;
  memset(b56, 'z', sizeof b56);
  ASSERT_EQ(1, SaveDroitsPatient(Amo(), Amc(), Ald(), 42, "", "", "", b121, 0x1234, travail.data(), NULL, NULL, b56,
                                 &m1, &m2));
  BtrClie4 t(NULL);
  ASSERT_EQ(B_OK, t.Open(0, 0));
  ASSERT_TRUE(t.EnsureRecordCapacity(CLIENTW4_LARGE));
  // The key buffer is cleared before the patient number goes into its first four bytes, so no
  // remains take part in the search for an equal key.
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  const int32_t n = 42;
  memcpy(t.KeyBuf, &n, 4);
  ASSERT_EQ(B_OK, t.Index(B_GET_EQUAL, 0, 0));
  const uint8_t *b = (const uint8_t *)t.pRec;
  EXPECT_EQ(0, memcmp(b + 6, travail.data(), C4_CONTRAT - 6)) << "6-393 from the working copy";
  EXPECT_EQ(0, memcmp(b + 654, b56, sizeof b56)) << "654-709 the 56 bytes";
  EXPECT_EQ(0x1234, ((const CLIENTW4 *)b)->appariement);
}
