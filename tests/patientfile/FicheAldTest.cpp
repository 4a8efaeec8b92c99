/* The ALD page of the real form: a row edited through its button, checked
 * against its neighbours by the validation, and saved into the rights block
 * and the CLIENTW4 working copy. */
#include "tests/patientfile/FicheFixture.h"

#include "maker/DEDOD32/DEDOD32.h"

namespace {

PackedDate P(int y, int m, int d) { return MakePackedDate(y, m, d); }

// Load() stores the rows and fills the page, Edit() opens one row and types into it, and a test
// then calls ValideAldTable() and reads the outcome from GetAldTables() and from the page's
// fields.
class FicheAldTest : public FicheTest {
protected:
  HWND ald_ = NULL;

  /* The patient with its stored rows (each {begin, end, kind, rate}) and the
   * form filled in modification. */
  void Load(std::vector<struct AldRow> rows)
  {
    Patient();
    Clients2Fixture fx;
    fx.droits = DroitsVides();
    int n = 0;
    for (const struct AldRow &r : rows) {
      // The rate is four characters without a terminator, so it is copied out and closed with a
      // zero before it is used as a string.
      char taux[5] = {r.taux[0], r.taux[1], r.taux[2], r.taux[3], 0};
      // AldRow is here the function that writes row n into the rights block. It hides the type of
      // the same name, which is why the type is written with the struct keyword.
      AldRow(fx.droits, n++, r.debut, r.fin, r.genre, taux);
    }
    SetCount(fx.droits, 4, (int16_t)n);
    // Both records have to be in place before LoadAldTable(), which takes its rows from them.
    PutClients2(42, fx);
    PutClie4(42);
    GetPatientsState()->modeFiche = 1;
    // A failed ASSERT leaves Load() only: the calling test goes on, with ald_ not set for this
    // form.
    ASSERT_EQ(1, Fill());
    ald_ = Page(IDC_FICHE_PAGE_ALD);
    ASSERT_TRUE(ald_ != NULL);
    ShowWindow(ald_, SW_SHOW);
    LoadAldTable(ald_, 1);
    FillAldTable(ald_);
  }
  // Rows count from 1. A NULL date leaves the field as it is, genre -2 leaves the combo alone, and
  // -1 clears its selection.
  void Edit(int row, const char *debut, const char *fin, int genre = -2)
  {
    const AldRowControls *r = AldRowIds(row);
    const AldTables *t = GetAldTables();
    // A row has two buttons, and its stored kind picks one: '1' and above the ALD button, anything
    // lower the other. The click comes first because it sets the editing mode in which the fields
    // are then filled.
    EXPECT_EQ(1, GuiClick(ald_, t->stocke[row - 1].genre >= '1' ? r->boutonAld : r->boutonSans)) << row;
    if (debut) SetDlgItemTextA(ald_, r->debut, debut);
    if (fin) SetDlgItemTextA(ald_, r->fin, fin);
    if (genre >= -1) SendDlgItemMessageA(ald_, r->genre, CB_SETCURSEL, genre, 0);
  }
  std::string Show(int row, int which)
  {
    const AldRowControls *r = AldRowIds(row);
    return Text(ald_, which == 0 ? r->debut : r->fin);
  }
  void TearDown() override
  {
    // The rows given to the rights library outlive the form, so they are withdrawn here or the
    // next test would find them.
    Dedod_SetAldPatientPourTests(0, NULL);
    FicheTest::TearDown();
  }
};

// The rate must hold at least four characters, as four are copied whatever its length. marque
// stays 0, as for a row nobody has edited.
struct AldRow Row(PackedDate debut, PackedDate fin, char genre, const char *taux = "0100")
{
  struct AldRow r;
  memset(&r, 0, sizeof r);
  r.debut = debut;
  r.fin = fin;
  r.genre = genre;
  memcpy(r.taux, taux, 4);
  return r;
}

}  // namespace

TEST_F(FicheAldTest, AnEndedRowStartsTheNextOneOnTheDayAfter)
{
  // The new row begins one calendar day after the typed end. 2024 is a leap year, so 28/02 gives
  // 29/02 and 29/02 gives 01/03, while 31/12/2020 passes into the next year.
  struct Case {
    const char *fin, *debutSuivant;
  } cases[] = {
      {"31/12/2020", "01/01/2021"},
      {"28/02/2024", "29/02/2024"},
      {"29/02/2024", "01/03/2024"},
  };
  for (const Case &c : cases) {
    Load(std::vector<struct AldRow>());
    Edit(1, "01/01/2020", c.fin, 1);
    EXPECT_EQ(1, ValideAldTable(ald_)) << c.fin;
    const AldTables *t = GetAldTables();
    EXPECT_EQ(DateTextToPacked(c.debutSuivant), t->edite[1].debut) << c.fin;
    EXPECT_EQ(0, t->edite[1].fin);
    EXPECT_EQ('0', t->edite[1].genre);
    EXPECT_EQ(0, memcmp(t->edite[1].taux, "0100", 4));
    // Only the row that was edited carries the mark. The one started by the validation has none,
    // and has no end date, kind '0' and rate 0100.
    EXPECT_EQ(0, t->edite[1].marque);
    EXPECT_EQ(1, t->edite[0].marque);
    EXPECT_EQ('1', t->edite[0].genre);
    EXPECT_EQ(c.debutSuivant, Show(2, 0));
    EXPECT_EQ(-1, t->ligneEditee);
    // Each case gets a newly opened form. Until the next Load(), ald_ still holds the page of the
    // closed one.
    GuiClose(form_);
    form_ = NULL;
    form_ = GuiOpenDialog(IDD_FICHE_PATIENT, FichePatient_DlgProc, 0, host_);
  }
}

TEST_F(FicheAldTest, ARowThatDoesNotFollowItsNeighbourIsRefusedAndTheTableRestored)
{
  Load({Row(P(2020, 1, 1), P(2020, 12, 31), '0'), Row(P(2021, 1, 1), 0, '0')});
  // Row 1 ends on 31/12/2020, so a begin on 05/01/2021 leaves 1 to 4 January uncovered, and the
  // validation answers 0.
  Edit(2, "05/01/2021", "31/12/2021", 0);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, ValideAldTable(ald_));
  ASSERT_TRUE(GuiLastBox() != NULL);
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("tableau des ALD"));
  EXPECT_EQ(MB_ICONEXCLAMATION, GuiLastBox()->flags & MB_ICONMASK);
  EXPECT_EQ("01/01/2021", Show(2, 0));
  EXPECT_EQ("", Show(2, 1));
  const AldTables *t = GetAldTables();
  EXPECT_EQ(P(2021, 1, 1), t->edite[1].debut);
  EXPECT_EQ(0, t->edite[1].fin);
  EXPECT_EQ(0, t->edite[1].marque);
  /* The rows are usable again. */
  EXPECT_TRUE(GuiIsVisible(ald_, IDC_ALD_BOUTON_SANS2));
}

TEST_F(FicheAldTest, AKindGivenByTheRightsLibraryLeavesOnlyTheEndToEdit)
{
  Load({Row(P(2020, 1, 1), P(2020, 12, 31), '4'), Row(P(2021, 1, 1), 0, '0')});
  char rows[DEDOD_ALD_ROW * DEDOD_ALD_ROWS] = {};
  // Byte 26 of the library's first row gets the kind '4', the same as stored row 1. That puts the
  // edit in mode 4, where only the end can be changed.
  rows[26] = '4';
  Dedod_SetAldPatientPourTests(42, rows);
  Edit(1, NULL, NULL);
  EXPECT_EQ(4, GetAldTables()->mode);
  EXPECT_TRUE(GuiIsEnabled(ald_, IDC_ALD_FIN1));
  EXPECT_FALSE(GuiIsEnabled(ald_, IDC_ALD_DEBUT1));
  EXPECT_FALSE(GuiIsEnabled(ald_, IDC_ALD_GENRE1));
  EXPECT_FALSE(GuiIsVisible(ald_, IDC_ALD_BOUTON_SANS2));
  EXPECT_FALSE(GuiIsEnabled(ald_, IDC_ALD_BOUTON_ALD1));
  // Validating with nothing changed closes this edit, so that the row can be opened again below.
  EXPECT_TRUE(ValideAldTable(ald_));

  /* Without it the kind combo opens, the row edited as a whole. */
  Dedod_SetAldPatientPourTests(0, NULL);
  Edit(1, NULL, NULL);
  EXPECT_EQ(1, GetAldTables()->mode);
  EXPECT_TRUE(GuiIsEnabled(ald_, IDC_ALD_GENRE1));
  // The row was loaded with kind '4', but once opened without the library's rows its stored kind
  // reads '0'.
  EXPECT_EQ('0', GetAldTables()->stocke[0].genre);
}

TEST_F(FicheAldTest, DatesOnlyCases)
{
  // Row 2 runs from 01/01 to 30/06/2021. An end on 31/03/2021 falls inside it and pushes its begin
  // to 01/04. An end on 31/12/2021 would swallow it and is refused. An end on 30/06/2020 is
  // accepted even though it leaves a gap, and sets no mark.
  struct Case {
    const char *what, *debut, *fin;
    int ok;
    PackedDate debutSuivant;
    int marque;
  } cases[] = {
      {"an end before the begin", "01/01/2020", "01/12/2019", 0, P(2021, 1, 1), 0},
      {"an end short of the next row", "01/01/2020", "30/06/2020", 1, P(2021, 1, 1), 0},
      {"an end reaching the next row moves its begin", "01/01/2020", "31/03/2021", 1, P(2021, 4, 1), 1},
      {"an end past the next row's end", "01/01/2020", "31/12/2021", 0, P(2021, 1, 1), 0},
  };
  for (const Case &c : cases) {
    Load({Row(P(2020, 1, 1), P(2020, 12, 31), '4'), Row(P(2021, 1, 1), P(2021, 6, 30), '0')});
    char rows[DEDOD_ALD_ROW * DEDOD_ALD_ROWS] = {};
    rows[26] = '4';
    Dedod_SetAldPatientPourTests(42, rows);
    // The begin field is disabled in this mode, but SetDlgItemTextA writes to it all the same. The
    // text is the stored date, so only the end differs.
    Edit(1, c.debut, c.fin);
    ASSERT_EQ(4, GetAldTables()->mode) << c.what;
    if (!c.ok) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(c.ok, ValideAldTable(ald_)) << c.what;
    EXPECT_EQ(c.debutSuivant, GetAldTables()->edite[1].debut) << c.what;
    EXPECT_EQ(c.marque, GetAldTables()->edite[0].marque) << c.what;
  }
}

TEST_F(FicheAldTest, SixRowsGoFiveToTheRightsBlockAndOneAsTextWithTheMask)
{
  Load({Row(P(2020, 1, 1), P(2020, 12, 31), '0'), Row(P(2021, 1, 1), P(2021, 12, 31), '1'),
        Row(P(2022, 1, 1), P(2022, 12, 31), '2'), Row(P(2023, 1, 1), P(2023, 12, 31), '3'),
        Row(P(2024, 1, 1), P(2024, 6, 30), '4', "0103")});
  /* Row 5 ended on the form, validated: row 6 starts. */
  Edit(5, NULL, "30/09/2024", 4);
  ASSERT_EQ(1, ValideAldTable(ald_));
  // The buffers are filled with 0xEE so that a byte the save did not write can be told from a
  // written zero.
  std::vector<uint8_t> droits(DROITS_BLOC_SIZE, 0xEE), clie4(648, 0xEE);
  uint8_t mask = 0xEE;
  ASSERT_EQ(1, SaveAldTable(ald_, droits.data(), 0, clie4.data(), &mask));
  int16_t count;
  memcpy(&count, droits.data() + 4, 2);
  EXPECT_EQ(6, count);
  // 1 << 4 = 0x10, the bit of row 5, which is the row edited above.
  EXPECT_EQ(0x10, mask);
  // A stored row is 13 bytes: begin and end as little-endian 32-bit numbers, the kind, then the
  // rate. 0x12EC25 is 1240101, or 01/01/2024 with the year counted from 1900, and 0x12EF62 is
  // 1240930.
  const uint8_t row5[13] = {0x25, 0xEC, 0x12, 0x00, 0x62, 0xEF, 0x12, 0x00, '4', '0', '1', '0', '3'};
  // The rows start at byte 54 of the block, so row 5 lies at 54 + 4 * 13 = 106.
  EXPECT_EQ(0, memcmp(droits.data() + 54 + 4 * 13, row5, 13));
  int32_t d;
  memcpy(&d, droits.data() + 54, 4);
  EXPECT_EQ(P(2020, 1, 1), d);
  // Row 6 is kept as text: begin, end, kind and rate, each closed by a zero, 13 + 13 + 2 + 5 = 33
  // bytes. The literal is split after each \0 because a digit right behind it would be read as
  // part of an octal escape.
  const char row6[33] = "202410010000\0" "000000000000\0" "0\0" "0100";
  EXPECT_EQ(0, memcmp(clie4.data() + ALD_CLIE4_COPIE_OFFSET, row6, 33));
  EXPECT_EQ(0xEE, clie4[ALD_CLIE4_COPIE_OFFSET + 33]) << "row 7, empty, is not written";
  EXPECT_EQ(0, memcmp(GetAldTables()->stocke, GetAldTables()->edite, sizeof GetAldTables()->stocke));

  /* Reloaded from those blocks, the same rows. */
  struct AldRow avant[ALD_ROWS];
  memcpy(avant, GetAldTables()->edite, sizeof avant);
  // The mark is not stored, so a reloaded row has 0 there. It is cleared in the copy before the
  // bytes are compared.
  for (struct AldRow &r : avant) r.marque = 0;
  Clients2Fixture fx;
  fx.droits.assign(droits.begin(), droits.end());
  PutClients2(42, fx);
  // The working copy begins 6 bytes into the record. It brings back row 6, while rows 1 to 5 come
  // from the rights block.
  memcpy((uint8_t *)Clie4Courant() + 6, clie4.data(), clie4.size());
  ASSERT_EQ(1, LoadAldTable(ald_, 1));
  EXPECT_EQ(0, memcmp(avant, GetAldTables()->stocke, sizeof avant));
}

TEST_F(FicheAldTest, TheRate0103MovesTheNeighbourDatesOnLeaving)
{
  Load({Row(P(2020, 1, 1), P(2020, 12, 31), '0'), Row(P(2021, 1, 1), P(2021, 12, 31), '0', "0103"),
        Row(P(2022, 1, 1), 0, '0')});
  Edit(2, "01/03/2021", "30/06/2021");
  // Setting the text from code does not move the focus, so the notification is sent by hand. A
  // begin on 01/03/2021 then ends row 1 on 28/02/2021.
  SendMessageA(ald_, WM_COMMAND, MAKEWPARAM(IDC_ALD_DEBUT2, EN_KILLFOCUS), (LPARAM)GetDlgItem(ald_, IDC_ALD_DEBUT2));
  EXPECT_EQ("28/02/2021", Show(1, 1));
  SendMessageA(ald_, WM_COMMAND, MAKEWPARAM(IDC_ALD_FIN2, EN_KILLFOCUS), (LPARAM)GetDlgItem(ald_, IDC_ALD_FIN2));
  EXPECT_EQ("01/07/2021", Show(3, 0));
  /* Validated, the moved end of row 1 is kept with the row. */
  ASSERT_EQ(1, ValideAldTable(ald_));
  EXPECT_EQ(P(2021, 2, 28), GetAldTables()->edite[0].fin);
  EXPECT_EQ(P(2021, 7, 1), GetAldTables()->edite[2].debut);
}
