/* The patient form filled from fixture records: the form created under the
 * test display inside a host window, the current-patient buffers set by hand
 * (a CLIENTW, its index entry, a CLIENTW2 record of a given version with its
 * text blocks and rights block, a CLIENTW4 block), AttribNewChamps, then each
 * control read back. The rights correction of the fill is checked against a
 * record that a second process changed in between. */
#include "tests/patientfile/FicheFixture.h"

#include <map>

#include "C/patients/SavePatientCarte.h"
#include "tests/patients/CarteFixture.h"

namespace {
// Names the environment variable that carries the data directory to the second process. The same
// executable is started again on FicheChild.Run, which reads its directory from here and skips
// itself when the variable is absent, so an ordinary run of all the tests leaves that step out.
const char kChildVar[] = "TALVO_FICHE_CHILD";
}  // namespace

/* Each control after the fill, as its step says: (page, control, source). */
TEST_F(FicheTest, FillsEveryPageFromTheRecords)
{
  Patient();
  Clients2Fixture fx;
  // The spaces around this text and after the e-mail below are deliberate: the expected values
  // have none, so they show that the fill trims both.
  fx.complement = "  Epouse MARTIN  ";
  fx.tel3 = "0612345678";
  fx.email = "claire@exemple.fr ";
  fx.droits = DroitsVides();
  SetCount(fx.droits, 0, 1);
  SetPair(fx.droits, 6, 1230101, 1241231);
  SetCount(fx.droits, 4, 2);
  // Dates here are (year - 1900) * 10000 + month * 100 + day, so 1200101 is 01/01/2020, and an end
  // of 0 leaves a row open. On the test date, 15/06/2024, row 0 has ended (31/12/2023) and row 1
  // still runs, so the '4' of row 1 is the exoneration expected on the AMO page and in the
  // record's regime.
  AldRow(fx.droits, 0, 1200101, 1231231, '0', "0100");
  AldRow(fx.droits, 1, 1240101, 0, '4', "0100");
  // Zeros first, because the two memcpy calls bring no terminator. The fields touch each other: 27
  // bytes from 33 end at 60, where the next text starts.
  fx.bloc121.assign(BLOC121_SIZE, 0);
  memcpy(fx.bloc121.data() + 33, "TEXTE 1004", 10);
  memcpy(fx.bloc121.data() + 60, "TEXTE 1005", 10);
  PutClients2(42, fx);
  PutClie4(42);
  ASSERT_EQ(1, Fill());

  HWND contact = Page(IDC_FICHE_PAGE_CONTACT), amo = Page(IDC_FICHE_PAGE_DROITS), ald = Page(IDC_FICHE_PAGE_ALD),
       amc = Page(IDC_FICHE_PAGE_AMC);
  ASSERT_TRUE(contact && amo && ald && amc && Page(IDC_FICHE_PAGE_PAYEUR) && Page(IDC_FICHE_PAGE_CORRESP) &&
              Page(IDC_FICHE_PAGE_DOCUMENTS));
  // The age is written as two literals because a hex escape takes every hex digit that follows: in
  // "\xA0ans" the 'a' would join the escape. "p\xE9nicilline" needs no split, since 'n' is not a
  // hex digit. A birth on 12/04/1985 gives 39 on 15/06/2024, the birthday being past.
  struct Case {
    const char *what;  /* page, control, source, offset, width, rule */
    HWND dlg;
    int id;
    const char *expected;
  } const cases[] = {
      {"form 122 civility: CLIENTW2 4 (3) above blank", form_, IDC_FICHE_CIVILITE, "MME"},
      {"form 101 name: index 34 (80), long-form rule", form_, IDC_FICHE_NOM, "DURAND DE LA TOUR"},
      {"form 102 first name: index 114 (80)", form_, IDC_FICHE_PRENOM, "CLAIRE MARIE"},
      {"form 105 dossier: CLIENTW 0 (6, cut)", form_, IDC_FICHE_DOSSIER, "  A042"},
      {"form 196 number: %5.5ld", form_, IDC_FICHE_NUMERO, "00042"},
      {"form 104 birth: CLIENTW 402 as a date", form_, IDC_FICHE_NAISSANCE, "12/04/1985"},
      {"form 131 age at 15/06/2024", form_, IDC_FICHE_AGE, "39\xA0" "ans"},
      {"form 625 number: CLIENTW 314 (20) spaced", form_, IDC_FICHE_NUMSS, "2 85 04 69 123 456 78"},
      {"form 103 practice: CLIENTW 53", form_, IDC_FICHE_CABINET, "1"},
      {"form 118 note: CLIENTW 536 (60)", form_, IDC_FICHE_NOTE, "Allergie p\xE9nicilline"},
      {"contact 106 line 1: index 490 (80)", contact, IDC_CONTACT_ADRESSE1, "12 RUE DES LILAS PROLONGEE"},
      {"contact 108 postcode: index 650 (10)", contact, IDC_CONTACT_CODE_POSTAL, "69003"},
      {"contact 110 telephone 1: index 660, formatted", contact, IDC_CONTACT_TEL1, "04 78 12 34 56"},
      {"contact 118 telephone 3: block 756 (v12)", contact, IDC_CONTACT_TEL3, "06 12 34 56 78"},
      {"contact 121 e-mail: block 760 (v12), trimmed", contact, IDC_CONTACT_EMAIL, "claire@exemple.fr"},
      {"contact 102 complement: block 748 (v10), trimmed", contact, IDC_CONTACT_COMPLEMENT, "Epouse MARTIN"},
      {"contact 101 second name: CLIENTW2 61 (27, cut)", contact, IDC_CONTACT_NOM2, "MARTIN"},
      {"contact 114 free field: CLIENTW 506 (10, cut)", contact, IDC_CONTACT_LIBRE1, "Libre un"},
      {"amo 626 insured: CLIENTW2 271 (20) spaced", amo, IDC_AMO_NUMSS, "2 85 04 69 123 456 78"},
      {"amo 108 insurer ref: CLIENTW2 265 (4)", amo, IDC_AMO_REF_ASSUREUR, "A1B2"},
      {"amo 124 fund: CLIENTW2 368 (3)", amo, IDC_AMO_CODE_CAISSE, "691"},
      {"amo 119 code: CLIENTW2 375 (2)", amo, IDC_AMO_CODE375, "07"},
      {"amo 112 rights date: CLIENTW2 295", amo, IDC_AMO_DROITS_DATE, "01/01/2024"},
      {"amo 113 rights text: CLIENTW2 299 (35, cut)", amo, IDC_AMO_DROITS_TEXTE, "Droits ouverts"},
      {"amo 107 exoneration: the ALD row in force", amo, IDC_AMO_EXO_TEXTE, "4"},
      {"ald 304 rank: CLIENTW2 260 '0' -> '1'", ald, IDC_ALD_RANG, "1"},
      {"ald 305 time: CLIENTW2 256 (4) hh:mm", ald, IDC_ALD_HEURE, "09:30"},
      {"ald 634 rights state outside the migrant cases", ald, IDC_ALD_ETAT_DROITS, "Droits AMO ouverts"},
      {"ald 1004: block 764 at 33 (27, v13)", ald, IDC_ALD_TEXTE1004, "TEXTE 1004"},
      {"ald 1005: block 764 at 60 (27, v13)", ald, IDC_ALD_TEXTE1005, "TEXTE 1005"},
      {"ald row 1 begin: rights block 54", ald, IDC_ALD_DEBUT1, "01/01/2020"},
      {"ald row 1 end: rights block 58", ald, IDC_ALD_FIN1, "31/12/2023"},
      {"ald row 2 rate: rights block 54 + 13 + 9", ald, IDC_ALD_TAUX2, "0100"},
      {"ald 100 right period: CLIENTW4 246 yyyymmdd", ald, IDC_ALD_DEBUT_DROITS, "01/01/2023"},
      {"ald 613: CLIENTW4 118", ald, IDC_ALD_DATE613, "01/01/2024"},
      {"ald 111: CLIENTW4 115", ald, IDC_ALD_CODE111, "05"},
      {"ald 103: CLIENTW4 154", ald, IDC_ALD_AT_TEXTE2, "AT-LYON"},
      {"ald 107: identifier at 144, first date", ald, IDC_ALD_AT_DATE1, "15/03/2024"},
      {"ald 110: identifier at 144, next day", ald, IDC_ALD_AT_DATE2, "16/03/2024"},
      {"ald 134: CLIENTW4 328", ald, IDC_ALD_DEBUT6, "01/01/2021"},
      {"ald 141: CLIENTW4 389", ald, IDC_ALD_TAUX7, "0103"},
      {"amc 137: CLIENTW4 430 (19)", amc, IDC_AMC_CONTRAT2, "CONTRAT-COLLECTIF-4"},
  };
  // EXPECT and not ASSERT, so one wrong control does not hide the others; the label tells which
  // page, control and source failed.
  for (const Case &c : cases) EXPECT_EQ(c.expected, Text(c.dlg, c.id)) << c.what;

  EXPECT_EQ(1, GuiIsChecked(form_, IDC_FICHE_OBS_ETAT)) << "128: CLIENTW 1001 '3'";
  EXPECT_EQ(1, GuiIsChecked(ald, IDC_ALD_OUI)) << "1006: CLIENTW2 709 'O'";
  EXPECT_EQ(1, GuiIsVisible(contact, IDC_CONTACT_COMPLEMENT)) << "a civility MM... shows 102";
  EXPECT_EQ(1, GuiIsVisible(form_, IDC_FICHE_ANNIV_NON)) << "not the birthday";
  EXPECT_EQ('1', Clients2Courant()->rangNaissance) << "260 rewritten in memory";
  EXPECT_EQ('4', Clients2Courant()->regime) << "264 takes the exoneration in force";
  EXPECT_EQ("Correspondants", Text(form_, IDC_FICHE_PAGE_CORRESP)) << "the tab's caption without a correspondent";
}

/* Older records: no telephone 3 or e-mail before version 12, no complement
 * before version 10, no block 764 before version 13. */
TEST_F(FicheTest, BlocksFollowTheRecordVersion)
{
  // The same texts go into the fixture for every row and only the version number changes, so a
  // blank expected value means that the version alone kept the field out. Versions 10, 12 and 13
  // are the first ones to show their block. The telephone is expected in pairs of digits, not as
  // stored.
  struct Case {
    int version;
    const char *complement, *tel3, *email, *t1004;
  } const cases[] = {
      {9, "", "", "", ""},
      {10, "Epouse", "", "", ""},
      {12, "Epouse", "06 12 34 56 78", "a@b.fr", ""},
      {13, "Epouse", "06 12 34 56 78", "a@b.fr", "T1004"},
  };
  for (const Case &c : cases) {
    Patient();
    Clients2Fixture fx;
    fx.version = c.version;
    fx.complement = "Epouse";
    fx.tel3 = "0612345678";
    fx.email = "a@b.fr";
    fx.bloc121.assign(BLOC121_SIZE, 0);
    memcpy(fx.bloc121.data() + 33, "T1004", 5);
    PutClients2(42, fx);
    ASSERT_EQ(1, Fill());
    EXPECT_EQ(c.complement, Text(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_COMPLEMENT)) << c.version;
    EXPECT_EQ(c.tel3, Text(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_TEL3)) << c.version;
    EXPECT_EQ(c.email, Text(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_EMAIL)) << c.version;
    EXPECT_EQ(c.t1004, Text(Page(IDC_FICHE_PAGE_ALD), IDC_ALD_TEXTE1004)) << c.version;
  }
}

namespace {

/* Every control of the form and of its pages, by the path of control ids
 * from the form: its text, check state, selection and visibility. */
std::map<std::string, std::string> EtatControles(HWND form)
{
  // An ordered map keyed by path lets two forms be compared control by control, whatever their
  // window handles are.
  std::map<std::string, std::string> out;
  // A local struct with a static method, because C++ has no nested functions and this walk must
  // call itself.
  struct Walk {
    static void Run(HWND parent, const std::string &path, std::map<std::string, std::string> &out)
    {
      int rang = 0;
      // The rank among the siblings is part of the key, since several controls, such as static
      // labels, may share one id and would otherwise overwrite each other in the map. Ranks follow
      // the window order, so two forms give the same paths only if their controls are created and
      // stacked alike.
      for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), rang++) {
        char cls[32] = "", text[600] = "";
        GetClassNameA(c, cls, sizeof cls);
        GetWindowTextA(c, text, sizeof text);
        const std::string at = path + "/" + std::to_string(rang) + "." + std::to_string(GetDlgCtrlID(c)) + ":" + cls;
        // IsWindowVisible also looks at the parents: a control on a hidden page reads 0 even if
        // its own style is visible. The state therefore records which page is showing as well.
        std::string v = std::string("\"") + text + "\" visible " + std::to_string(IsWindowVisible(c) != 0);
        if (!lstrcmpiA(cls, "Button")) v += " check " + std::to_string(SendMessageA(c, BM_GETCHECK, 0, 0));
        // A combo box without a selection gives -1, so "nothing selected" is told apart from the
        // first item, 0.
        if (!lstrcmpiA(cls, "ComboBox")) v += " sel " + std::to_string(SendMessageA(c, CB_GETCURSEL, 0, 0));
        out[at] = v;
        Run(c, at, out);
      }
    }
  };
  Walk::Run(form, "", out);
  return out;
}

/* Patient B, other than the fixture's patient in every field the contact
 * page shows: no extension record, no work-accident block. */
void PatientB(void)
{
  // Number 77 differs from the 42 under which the tests store their extension and work-accident
  // blocks, so the fill must not find those for this patient.
  CLIENTW c = MakeClient(77, "LEFEVRE", "Paul", "B077");
  PUT(c.adresse1, "3 place Bellecour");
  PUT(c.ville, "Lyon");
  // The postcode is filled with spaces over its whole width, with no terminator, in the record and
  // in the entry below. The fill has to show it as empty and not keep the postcode of the patient
  // before.
  memset(c.codePostal, ' ', sizeof c.codePostal);
  // Both current buffers are overwritten whole. Changing only one would leave the record of one
  // patient beside the index entry of another.
  memcpy(ClientCourant(), &c, sizeof c);
  tag_clie3Indx e = MakeEntry(c);
  PUT(e.adresse1, "3 PLACE BELLECOUR");
  memset(e.codePostal, ' ', sizeof e.codePostal);
  memcpy(IndexCourant(), &e, sizeof e);
}

}  // namespace

/* A refill for another patient leaves nothing of the one before: each
 * control holds what the fill of B alone puts there, and the screen shows
 * the same pixels as a form that only ever showed B (the read-only and
 * disabled fields of the consultation are repainted filled, not over the
 * previous text). */
TEST_F(FicheTest, ARefillShowsOnlyTheNewPatient)
{
  // The first patient gets every optional block, so that the pages hold text which the second fill
  // must clear without having anything of its own to put there.
  Patient();
  Clients2Fixture fx;
  fx.complement = "Epouse MARTIN";
  fx.tel3 = "0612345678";
  fx.email = "claire@exemple.fr";
  fx.droits = DroitsVides();
  PutClients2(42, fx);
  PutClie4(42);
  ASSERT_EQ(1, Fill());
  // Messages are pumped so that the first patient's text is really painted before the second fill;
  // without that there might be no old pixels to leave behind.
  GuiPump(50);
  ASSERT_FALSE(GuiIsEnabled(form_, IDC_FICHE_NOM)) << "consultation: the fields are disabled";
  PatientB();
  ASSERT_EQ(1, Fill());
  // The state and the pixels are taken now, because this form is closed before the reference one
  // is opened.
  const std::map<std::string, std::string> apres = EtatControles(form_);
  const std::vector<uint32_t> ecran = GuiScreenPixels(form_);
  ASSERT_FALSE(ecran.empty());
  GuiSaveScreenshot(form_, "fiche-apres-changement-de-patient");

  /* the same form for B alone */
  GuiClose(form_);
  // The new dialog goes back into form_, which the fixture's helpers work on, so the fill and the
  // readings below concern this form.
  form_ = GuiOpenDialog(IDD_FICHE_PATIENT, FichePatient_DlgProc, 0, host_);
  ASSERT_TRUE(form_ != NULL);
  PatientB();
  ASSERT_EQ(1, Fill());
  const std::map<std::string, std::string> seul = EtatControles(form_);
  // The form that only ever showed B is the reference. A path absent from the refilled form is
  // reported as "(missing)", since at() would throw on it.
  for (const auto &c : seul) EXPECT_EQ(c.second, apres.count(c.first) ? apres.at(c.first) : "(missing)") << c.first;
  const std::vector<uint32_t> reference = GuiScreenPixels(form_);
  // Equal sizes are required before the loop, which uses one index for both images.
  ASSERT_EQ(reference.size(), ecran.size());
  RECT r;
  GetWindowRect(form_, &r);
  // The pixels are counted row by row, so the width turns an index into a position: with a width
  // of 800, index 1605 is x 5, y 2.
  const int largeur = r.right - r.left;
  int differents = 0, premier = -1;
  for (size_t i = 0; i < ecran.size(); i++)
    if (ecran[i] != reference[i]) {
      if (premier < 0) premier = (int)i;
      differents++;
    }
  EXPECT_EQ(0, differents) << "first at x " << (premier < 0 ? 0 : premier % largeur) << ", y "
                           << (premier < 0 ? 0 : premier / largeur);
}

/* The edge cases of the fill. */
TEST_F(FicheTest, LongFormRuleBothWays)
{
  Patient();
  ASSERT_EQ(1, Fill());
  EXPECT_EQ("DURAND DE LA TOUR", Text(form_, IDC_FICHE_NOM)) << "record and entry agree: the entry's long forms";
  EXPECT_EQ("MADAME", Text(form_, IDC_FICHE_CIVILITE));
  // Flipping the lowest bit makes the pairing value differ from the record's whatever it was, so
  // the fill must drop the entry's long forms and use the shorter ones of the record.
  IndexCourant()->appariement ^= 1; /* an entry of another pairing */
  ASSERT_EQ(1, Fill());
  EXPECT_EQ("DURAND", Text(form_, IDC_FICHE_NOM)) << "the record's 20-character forms";
  EXPECT_EQ("Claire", Text(form_, IDC_FICHE_PRENOM));
  EXPECT_EQ("MME", Text(form_, IDC_FICHE_CIVILITE));
  EXPECT_EQ("12 rue des Lilas", Text(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_ADRESSE1));
}

TEST_F(FicheTest, BirthDateColourAndAge)
{
  // The ages are counted at 15/06/2024: from 01/01/1800 the birthday is past, 2024 - 1800 = 224;
  // from 31/12/1850 it is still to come, 174 - 1 = 173. Only the first of these two gets colour
  // 12. No date at all gives an empty age in the ordinary colour.
  struct Case {
    int32_t naissance;
    int colour;
    const char *age;
  } const cases[] = {
      {0, 0, ""},
      {MakePackedDate(1800, 1, 1), 12, "224\xA0" "ans"},
      {MakePackedDate(1850, 12, 31), 0, "173\xA0" "ans"},
  };
  for (const Case &c : cases) {
    Patient()->dateNaissance = c.naissance;
    ASSERT_EQ(1, Fill());
    EXPECT_EQ(ProgramColour(c.colour), Qctrl_TextColourOf(GetDlgItem(form_, IDC_FICHE_NAISSANCE))) << c.naissance;
    EXPECT_EQ(ProgramColour(c.colour), Qctrl_TextColourOf(GetDlgItem(form_, IDC_FICHE_AGE))) << c.naissance;
    EXPECT_EQ(c.age, Text(form_, IDC_FICHE_AGE)) << c.naissance;
  }
}

TEST_F(FicheTest, CivilityMmShowsTheComplementMlDoesNot)
{
  for (const char *civ : {"MME", "ML "}) {
    CLIENTW *c = Patient();
    PUT(c->civilite, civ);
    // Without this the pairing would still agree, and the entry's long civility would be shown
    // instead of the one just put in the record.
    IndexCourant()->appariement ^= 1; /* the record's civility */
    ASSERT_EQ(1, Fill());
    // The second letter tells the two cases apart: 'M' in "MME", 'L' in "ML ". The field and its
    // label must appear and vanish together.
    const int mm = civ[1] == 'M';
    EXPECT_EQ(mm, GuiIsVisible(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_COMPLEMENT)) << civ;
    EXPECT_EQ(mm, GuiIsVisible(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_COMPLEMENT_LABEL)) << civ;
  }
}

TEST_F(FicheTest, NoTelephoneFrameOnlyWithoutAnyTelephone)
{
  struct Case {
    const char *tel1, *tel3;
    int frame;
  } const cases[] = {{"", "0612345678", 0}, {"", "", 1}, {"0478123456", "", 0}};
  for (const Case &c : cases) {
    CLIENTW *cl = Patient();
    // Telephone 1 is set in the record and in the entry alike, so the result does not depend on
    // which of the two the fill reads.
    PUT(cl->telephone1, c.tel1);
    PUT(IndexCourant()->telephone1, c.tel1);
    Clients2Fixture fx;
    fx.tel3 = c.tel3;
    PutClients2(42, fx);
    ASSERT_EQ(1, Fill());
    EXPECT_EQ(c.frame, GetFicheState()->sansTelephone) << c.tel1 << "/" << c.tel3;
  }
}

TEST_F(FicheTest, BirthRankAndExonerationInMemory)
{
  // A rank of '0' and a blank one must both become '1' in memory.
  for (char rang : {'0', ' '}) {
    Patient();
    Clients2Fixture fx;
    fx.droits = DroitsVides();
    SetCount(fx.droits, 4, 2);
    // Both rows have an end of 0 and began before the test date, so both are in force, and only
    // their order in the table decides between '4' and '2'.
    AldRow(fx.droits, 0, 1230101, 0, '4', "0100");
    AldRow(fx.droits, 1, 1240101, 0, '2', "0100");
    PutClients2(42, fx)->rangNaissance = rang;
    ASSERT_EQ(1, Fill());
    EXPECT_EQ('1', Clients2Courant()->rangNaissance);
    EXPECT_EQ('2', Clients2Courant()->regime) << "of two current rows '4' then '2' the last wins";
    EXPECT_EQ("2", Text(Page(IDC_FICHE_PAGE_DROITS), IDC_AMO_EXO_TEXTE));
  }
}

TEST_F(FicheTest, OptionMaskIsKeptAlsoWhenTheAldTableIsRefused)
{
  // 9 is bits 8 and 1. Forcing bits 1, 2 and 4 makes it 15 while the fill runs, so reading 9
  // afterwards shows that the mask was put back, on the normal way out and on the refused one.
  GetFicheState()->optionsFichePat = 9;
  SetModeFiche(1); /* editing forces bits 1, 2 and 4 during the fill */
  Patient();
  Clients2Fixture fx;
  fx.droits = DroitsVides();
  SetCount(fx.droits, 4, 2);
  PutClients2(42, fx);
  EXPECT_EQ(1, Fill());
  EXPECT_EQ(9, GetFicheState()->optionsFichePat);
  SetCount(fx.droits, 4, 8);
  PutClients2(42, fx);
  EXPECT_EQ(0, Fill()) << "a stored count of 8 stops the fill";
  EXPECT_EQ(9, GetFicheState()->optionsFichePat);
  EXPECT_EQ(0, GetAldTables()->stocke[0].genre) << "the table stays empty";
  // The mode outlives this fill, so it is set back to consultation, which the other tests expect.
  SetModeFiche(0);
}

TEST_F(FicheTest, OptionsFromTheProfileText)
{
  // Each position in the text drives one bit, from 1 up to 8: "1,0,1,0" loses 2 and 8 and gives 5.
  // Positions left out of the text count as set, so "0" alone gives 14.
  EXPECT_EQ(15, OptionsFichePatFromText("1,1,1,1"));
  EXPECT_EQ(15 & ~2 & ~8, OptionsFichePatFromText("1,0,1,0"));
  EXPECT_EQ(0, OptionsFichePatFromText("0,0,0,0"));
  EXPECT_EQ(15 & ~1, OptionsFichePatFromText("0"));
}

/* The work-accident block to the page and back gives the same bytes. */
TEST_F(FicheTest, BlocATRoundTrip)
{
  Patient();
  CLIENTW4 *b = PutClie4(42);
  HWND ald = Page(IDC_FICHE_PAGE_ALD);
  // The list is filled before a code is chosen, so that the code put in the block is one the combo
  // can select again when the block is shown.
  FillComboCbt40(GetDlgItem(ald, IDC_ALD_AT_CODE));
  ASSERT_GT(SendDlgItemMessageA(ald, IDC_ALD_AT_CODE, CB_GETCOUNT, 0, 0), 0);
  /* A code the list holds. */
  char code[8] = "";
  SendDlgItemMessageA(ald, IDC_ALD_AT_CODE, CB_SETCURSEL, 1, 0);
  ASSERT_EQ(1, ComboGetSelCodeNum(ald, IDC_ALD_AT_CODE, code));
  // The code field has three bytes and no room for a terminator after a three-character code, so
  // it is zeroed first and at most three characters are copied.
  memset((char *)b + 243, 0, 3);
  memcpy((char *)b + 243, code, strnlen(code, 3));
  std::vector<char> avant((char *)b, (char *)b + CLIENTW4_FIXED);
  ASSERT_EQ(1, AfficheBlocAT(form_, b));
  // The copy starts at byte 6 of the record, hence the "- 6" on each offset below: the date at 246
  // of the record is at 240 of the copy.
  std::vector<char> copie(avant.begin() + CLIENTW4_COPIE_DEBUT, avant.end());
  /* Everything LitBlocAT writes is spoilt first. */
  for (int off : {246, 259, 118, 131, 328, 341, 361, 374}) memset(copie.data() + off - 6, 'x', 8);
  memset(copie.data() + 115 - 6, 'x', 3);
  memset(copie.data() + 243 - 6, 'x', 3);
  ASSERT_EQ(1, LitBlocAT(form_, copie.data()));
  // Dates are compared over eight bytes, the code at 243 over three. The strings are built with
  // explicit lengths, so zero bytes count in the comparison instead of ending it.
  for (int off : {243, 246, 259, 118, 131, 328, 341, 361, 374})
    EXPECT_EQ(std::string(avant.data() + off, 8).substr(0, off == 243 ? 3 : 8),
              std::string(copie.data() + off - 6, 8).substr(0, off == 243 ? 3 : 8))
        << "offset " << off;
  EXPECT_EQ(std::string("05\0", 3), std::string(copie.data() + 115 - 6, 3));
  /* One character c is stored "0" + c; an empty date as eight zero bytes. */
  SetDlgItemTextA(ald, IDC_ALD_CODE111, "7");
  SetDlgItemTextA(ald, IDC_ALD_DATE614, "");
  ASSERT_EQ(1, LitBlocAT(form_, copie.data()));
  EXPECT_EQ(std::string("07\0", 3), std::string(copie.data() + 115 - 6, 3));
  EXPECT_EQ(std::string(8, '\0'), std::string(copie.data() + 131 - 6, 8));
}

TEST_F(FicheTest, PeriodDatesOfTheDialogGoToTheRightsBlock)
{
  Patient();
  Clients2Fixture fx;
  fx.droits = DroitsVides();
  SetCount(fx.droits, 4, 2);
  PutClients2(42, fx);
  HWND ald = Page(IDC_FICHE_PAGE_ALD);
  SetDlgItemTextA(ald, IDC_ALD_DEBUT1, "01/02/2024");
  SetDlgItemTextA(ald, IDC_ALD_FIN1, "29/02/2024");
  SetDlgItemTextA(ald, IDC_ALD_DEBUT2, "01/03/2024");
  SetDlgItemTextA(ald, IDC_ALD_DEBUT3, "01/04/2024"); /* beyond the count */
  ASSERT_EQ(1, GetPeriodesDroitsFromDlg(ald, Clients2Courant(), Clients2Taille()));
  int length = 0;
  const unsigned char *bloc = BlocPeriodes(Clients2Courant(), Clients2Taille(), &length);
  ASSERT_TRUE(bloc != NULL);
  // Each row takes 13 bytes and starts with its begin and end dates, so the pairs lie at 54, 67
  // and 80. memcpy is used because an offset such as 67 is not aligned for an int32_t.
  int32_t v[6];
  memcpy(v, bloc + 54, 8);
  memcpy(v + 2, bloc + 67, 8);
  memcpy(v + 4, bloc + 80, 8);
  EXPECT_EQ(MakePackedDate(2024, 2, 1), v[0]);
  EXPECT_EQ(MakePackedDate(2024, 2, 29), v[1]);
  EXPECT_EQ(MakePackedDate(2024, 3, 1), v[2]);
  // The second row was given a begin date only; its empty end field is stored as 0.
  EXPECT_EQ(0, v[3]);
  EXPECT_EQ(0, v[4]) << "rows beyond the count stay";
  // A length of 0 takes the rights block away from the record; with nowhere to write, the function
  // must return 0.
  Clients2Head(Clients2Courant())->pairs[C2_BLOC_DROITS].length = 0;
  EXPECT_EQ(0, GetPeriodesDroitsFromDlg(ald, Clients2Courant(), Clients2Taille()));
}

/* The key is 97 minus the 13-digit number modulo 97; Corsica's "2A" counts
 * as "19" and "2B" as "18". */
TEST(FicheChecks, NirKey)
{
  // Builds a number with its key, shifted by delta to get a wrong one. 1850578006084 leaves 6
  // modulo 97, so the right key is 97 - 6 = 91 and delta 1 gives 92. Thirteen characters, two
  // digits and the terminator fill the 16 bytes exactly.
  auto withKey = [](const char *number, unsigned long long value, int delta) {
    char text[16];
    snprintf(text, sizeof text, "%s%02d", number, (int)(97 - value % 97 + delta) % 100);
    return std::string(text);
  };
  // The fifth row gives a "2B" number the key worked out for "2A". The two values differ by
  // 10000000, which leaves 76 modulo 97, so their keys cannot agree. In the sixth, the key suits
  // the digits but the letter X stands where a 0 was, and it must be refused.
  struct Case {
    std::string text;
    int ok;
  } const cases[] = {
      {withKey("1850578006084", 1850578006084ULL, 0), 1},
      {withKey("1850578006084", 1850578006084ULL, 1), 0},
      {withKey("18502A0000000", 1850190000000ULL, 0), 1},
      {withKey("18502B0000000", 1850180000000ULL, 0), 1},
      {withKey("18502B0000000", 1850190000000ULL, 0), 0},
      {withKey("185X578006084", 1850578006084ULL, 0), 0},
      {"18505780", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(c.ok, IsCleNirValide(c.text.c_str())) << c.text;
  EXPECT_EQ(0, IsCleNirValide(NULL));
}

/* ---- The rights correction against another station's newer record ---- */

namespace {


/* Runs this program again as the other station: it changes the second name
 * of patient 42's stored record and ends. */
DWORD RunOtherStation(const std::string &dir)
{
  // The result is the exit code of the second process; the caller requires 0, so a failed
  // assertion over there fails the test here too.
  return RunThisProgramOn("FicheChild.Run", kChildVar, dir);
}

}  // namespace

TEST(FicheChild, Run)
{
  const char *dir = getenv(kChildVar);
  if (!dir) GTEST_SKIP() << "runs only as the other station of the rights correction test";
  Vizova_SetDataDir(dir);
  // The state is reset before the file is opened, so the record changed below comes from the disk
  // and not from buffers left in memory.
  ResetPatientsState();
  ASSERT_EQ(1, OpenClients2File());
  ASSERT_EQ(1, ReadClients2Record(42));
  PUT(Clients2Courant()->nom2, "NOUVEAU NOM");
  ASSERT_EQ(1, WriteClients2Record(42));
  CloseClients2File();
  ResetPatientsState();
}

TEST_F(FicheTest, RightsCorrectionChangesOnlyItsBytesOfTheStoredRecord)
{
  Patient();
  Clients2Fixture fx;
  CLIENTW2 *r = PutClients2(42, fx);
  // Sets up the case that calls for a correction: code 5, the switch at 1 and a date, 31/01/2024,
  // already past on 15/06/2024. The fill is expected to turn the code into 2.
  r->droitsCode = 5;
  r->refDateSwitch = 1;
  const int32_t expiree = MakePackedDate(2024, 1, 31);
  memcpy(r->zone649, &expiree, 4);
  ASSERT_EQ(1, OpenClients2File());
  ASSERT_EQ(1, WriteClients2Record(42));
  // The file is closed before the other process opens it and changes the same record.
  CloseClients2File();
  std::vector<char> avant = StoredClients2(42);
  ASSERT_FALSE(avant.empty());

  /* The fill holds the record read before the other station's write. */
  ASSERT_EQ(0u, RunOtherStation(dir_));
  // The stored record as the other station left it is the reference for the comparison, not the
  // one written first. The record in memory still has the old second name at this point.
  std::vector<char> autre = StoredClients2(42);
  ASSERT_EQ(std::string("NOUVEAU NOM"), std::string(autre.data() + 61, 11));

  ASSERT_EQ(1, Fill());
  std::vector<char> apres = StoredClients2(42);
  ASSERT_EQ(autre.size(), apres.size());
  int16_t code;
  memcpy(&code, apres.data() + 293, 2);
  EXPECT_EQ(2, code);
  EXPECT_EQ(std::string("691"), std::string(apres.data() + 299, 3));
  // Only the two bytes of the code at 293 and the three characters at 299 may differ. Had the fill
  // written back its whole record from memory, the old second name would return and the bytes from
  // 61 on would fail here.
  for (size_t i = 0; i < apres.size(); i++) {
    if (i == 293 || i == 294 || (i >= 299 && i <= 301)) continue;
    EXPECT_EQ(autre[i], apres[i]) << "byte " << i << " of the stored record";
  }
  EXPECT_EQ('0', apres[260]) << "the fill's own edit of 260 stays in memory";
  /* The record in memory took the correction too (combo 111 reads 293). */
  EXPECT_EQ(2, Clients2Courant()->droitsCode);
  EXPECT_EQ(0, memcmp(Clients2Courant()->droitsTexte, "691", 3));
  EXPECT_EQ('1', Clients2Courant()->rangNaissance);
}

/* A patient the card save created shows in the form as the card gave it:
 * the entry's long forms agree with the record (the pairing value of both),
 * the birth date from the card's digits, its own payer. */
TEST_F(FicheTest, ACardCreatedPatientShowsAsTheCardGaveIt)
{
  // The name has 25 characters: too long for the record's 20, short enough for the entry's 27.
  // Showing it whole proves that the long form was used.
  PATDATA *carte = CarteNouveauPatient("MARTIN-DUPONT DE LA VILLE", "anne-sophie", "19900723");
  memcpy(((CLIENTW *)AgregatCarte(carte)->client)->numSS, "2900769123456", 13);
  // The practice must be set before the save, which gives it to the new patient; the form is
  // expected to show it as "1".
  GetFrameState()->cabinetCourant = 1;
  const int32_t n = SavePatientToFileNewLectureCV(NULL, carte);
  // The card data is freed before the fill, which must therefore work from the current-patient
  // buffers that the save has set; that is also why Patient() is not called here.
  delete carte;
  ASSERT_GT(n, 0);
  ASSERT_EQ(n, NumPatientCourant());
  ASSERT_EQ(1, Fill());
  GuiPump(50);
  EXPECT_EQ("MARTIN-DUPONT DE LA VILLE", Text(form_, IDC_FICHE_NOM)) << "the entry's 27 characters, not the record's 20";
  EXPECT_EQ("ANNE-SOPHIE", Text(form_, IDC_FICHE_PRENOM));
  EXPECT_EQ("23/07/1990", Text(form_, IDC_FICHE_NAISSANCE));
  // The new patient's payer is the patient's own number, as returned by the save.
  EXPECT_EQ(n, ClientCourant()->payeur);
  EXPECT_EQ("1", Text(form_, IDC_FICHE_CABINET)) << "the practice of the workstation that read the card";
  GuiSaveScreenshot(form_, "fiche-patient-carte");
  // The frame state is shared with the other tests, so the practice is put back to 0.
  GetFrameState()->cabinetCourant = 0;
}
