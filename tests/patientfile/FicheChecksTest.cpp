/* The field checks of the patient form as tables: the number and telephone
 * colours on the real form, the mobile-number rule, the prefill of the
 * social-security number, the day before or after a date, and whether the SMS
 * module must be told of a modification. */
#include "C/patientfile/FicheEdition.h"
#include "C/patients/TextesPatient.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

/* A valid key for a 13-character number (Corsica's letters read as digits). */
std::string AvecCle(const char *numero, unsigned long long valeur, int decalage = 0)
{
  // The key is 97 less the remainder of the number divided by 97. For 1850578006084 the remainder
  // is 6 and the key 91; a decalage of 1 gives 92, a wrong key. The value is passed apart from the
  // text because a Corsican number contains a letter.
  char text[32];
  snprintf(text, sizeof text, "%s%02d", numero, (int)(97 - valeur % 97 + decalage) % 100);
  return text;
}

/* The 15 significant characters in the spaced form of 21. */
std::string Espace(const std::string &s)
{
  // The groups are 1, 2, 2, 2, 3, 3 and 2 characters, and six blanks between them bring 15 to 21.
  // 185057800608491 becomes "1 85 05 78 006 084 91".
  return s.substr(0, 1) + " " + s.substr(1, 2) + " " + s.substr(3, 2) + " " + s.substr(5, 2) + " " + s.substr(7, 3) +
         " " + s.substr(10, 3) + " " + s.substr(13, 2);
}

// Gives the tests that need the real form their own suite name. The checks that are plain
// functions run under FicheChecks, without a form.
class FicheChecksTest : public FicheTest {};

}  // namespace

TEST_F(FicheChecksTest, NirColourOnLeavingTheField)
{
  const std::string juste = AvecCle("1850578006084", 1850578006084ULL);
  const std::string faux = AvecCle("1850578006084", 1850578006084ULL, 1);
  // For the key, 2A counts as 19 and 2B as 18, hence the digits 19 and 18 in the two values.
  const std::string corse2A = AvecCle("18502A0000000", 1850190000000ULL);
  const std::string corse2B = AvecCle("18502B0000000", 1850180000000ULL);
  // A 2B number with the key worked out for 2A: the two values differ by 10000000, which is not a
  // multiple of 97, so the key cannot match.
  const std::string corseFaux = AvecCle("18502B0000000", 1850190000000ULL);
  struct Case {
    std::string text;
    int colour;
  } const cases[] = {
      {Espace(juste), 0},     {Espace(faux), 12},      {Espace(corse2A), 0}, {Espace(corse2B), 0},
      {Espace(corseFaux), 12}, {faux, 0} /* unspaced: black */, {corse2A, 0}, {"", 0},
      {"1 85 05", 0},
  };
  // The cases share one field, so a right number that follows a wrong one also shows that the
  // colour goes back to 0. The key is judged only in the full spaced form: the same wrong number
  // without blanks stays 0.
  for (const Case &c : cases) {
    SetDlgItemTextA(form_, IDC_FICHE_NUMSS, c.text.c_str());
    SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_NUMSS, EN_KILLFOCUS), 0);
    EXPECT_EQ(ProgramColour(c.colour), Qctrl_TextColourOf(GetDlgItem(form_, IDC_FICHE_NUMSS))) << "'" << c.text << "'";
  }
}

TEST_F(FicheChecksTest, TelephoneColour)
{
  HWND contact = Page(IDC_FICHE_PAGE_CONTACT);
  ASSERT_TRUE(contact != NULL);
  // Blanks and dots between the digits do not count against a number. Nine digits, a single digit
  // or a letter among the digits give colour 4, and an empty field gives 0.
  struct Case {
    const char *text;
    int colour;
  } const cases[] = {
      {"047812345", 4},     {"0478123456", 0}, {"04 78 12 34 56", 0}, {"04.78.12.34.56", 0},
      {"", 0},              {"04781234x6", 4}, {"1", 4},
  };
  // The colours must be the same with the conversion option on or off, so the whole table is run
  // under both.
  for (int conversion : {0, 1}) {
    // The & binds tighter than the conditional, so only the second branch removes the conversion
    // bit. The first leaves the default options as they are.
    GetFicheState()->optionsFichePat =
        (uint16_t)(conversion ? FICHE_OPT_DEFAUT : FICHE_OPT_DEFAUT & ~FICHE_OPT_CONVERSION);
    for (const Case &c : cases) {
      SetDlgItemTextA(contact, IDC_CONTACT_TEL1, c.text);
      ColoreChampTelephone(contact, IDC_CONTACT_TEL1);
      EXPECT_EQ(ProgramColour(c.colour), Qctrl_TextColourOf(GetDlgItem(contact, IDC_CONTACT_TEL1)))
          << "'" << c.text << "' conversion " << conversion;
    }
  }
}

TEST(FicheChecks, IsNumeroPortable)
{
  // A mobile number starts with 06 or 07, or with +33 or 0033 followed directly by 6 or 7. A blank
  // after 0033 is enough to have it refused.
  struct Case {
    const char *text;
    int mobile;
  } const cases[] = {
      {"0612345678", 1}, {"0712345678", 1}, {"+33612345678", 1}, {"+33712345678", 1}, {"0033612345678", 1},
      {"0033712345678", 1}, {"0478123456", 0}, {"0033112345678", 0}, {"0033 612345678", 0}, {"+33112345678", 0},
      {"6", 0}, {"", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(c.mobile, IsNumeroPortable(c.text)) << c.text;
  // NULL is accepted and answers 0, like an empty text.
  EXPECT_EQ(0, IsNumeroPortable(NULL));
}

TEST_F(FicheChecksTest, NirPrefillOnEnteringTheField)
{
  SetModeFiche(2);
  // The prefill is a sex digit, then the year and month of birth in two digits each, padded with
  // blanks. MME and MLLE give 2 in capitals or small letters; M and DR give 1. "1 85" holds three
  // significant characters and is replaced, while "2850469" holds seven and is kept.
  struct Case {
    const char *civilite, *naissance, *avant, *apres;
  } const cases[] = {
      {"MLLE", "12/04/1985", "", "2 85 04              "},
      {"MME", "03/11/2001", "", "2 01 11              "},
      {"mme", "03/11/2001", "2", "2 01 11              "},
      {"M", "12/04/1985", "", "1 85 04              "},
      {"DR", "12/04/1985", "1 85", "1 85 04              "},
      {"MME", "", "", ""},                       /* no birth date: nothing */
      {"MME", "31/02/198", "", ""},              /* not a date */
      {"MME", "12/04/1985", "2850469", "2850469"}, /* more than 6 significant characters */
  };
  for (const Case &c : cases) {
    SetDlgItemTextA(form_, IDC_FICHE_CIVILITE, c.civilite);
    SetDlgItemTextA(form_, IDC_FICHE_NAISSANCE, c.naissance);
    SetDlgItemTextA(form_, IDC_FICHE_NUMSS, c.avant);
    // Civility and birth date have to be on the form before this message, because the prefill is
    // built from them when the field is entered.
    SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_NUMSS, EN_SETFOCUS), 0);
    EXPECT_EQ(c.apres, GuiText(form_, IDC_FICHE_NUMSS)) << c.civilite << " " << c.naissance << " '" << c.avant << "'";
  }
  // The mode is not part of the form, so it is put back for the tests that follow.
  SetModeFiche(0);
}

TEST(FicheChecks, ShiftDateOneDay)
{
  // The date goes in packed and comes out as eight digits: 1240228, which is 28/02/2024, gives
  // 20240229 for the day after. A date that does not exist, 0 included, answers -1.
  struct Case {
    PackedDate date;
    BOOL next;
    int32_t answer;
  } const cases[] = {
      {MakePackedDate(2024, 2, 28), TRUE, 20240229},  {MakePackedDate(2024, 2, 29), TRUE, 20240301},
      {MakePackedDate(2023, 2, 28), TRUE, 20230301},  {MakePackedDate(2023, 3, 1), FALSE, 20230228},
      {MakePackedDate(2024, 3, 1), FALSE, 20240229},  {MakePackedDate(2024, 12, 31), TRUE, 20250101},
      {MakePackedDate(2025, 1, 1), FALSE, 20241231},  {MakePackedDate(2024, 4, 30), TRUE, 20240501},
      {MakePackedDate(2024, 5, 1), FALSE, 20240430},  {MakePackedDate(2024, 6, 15), TRUE, 20240616},
      {MakePackedDate(2024, 6, 15), FALSE, 20240614}, {1241315, TRUE, -1} /* month 13 */,
      {0, TRUE, -1},
  };
  for (const Case &c : cases) EXPECT_EQ(c.answer, ShiftDateOneDay(c.date, c.next)) << c.date << " " << c.next;
}

TEST(FicheChecks, IsIdentiteSmsModifiee)
{
  IdentiteSms base;
  // Zeroing the whole structure makes the bytes behind each text equal on both sides, so a case
  // differs only in what it changes.
  memset(&base, 0, sizeof base);
  strcpy(base.civilite, "MME");
  strcpy(base.nom, "DURAND");
  strcpy(base.prenom, "Claire");
  strcpy(base.telephone1, "0612345678");
  strcpy(base.telephone2, "0478123456");
  strcpy(base.telephone3, "0712345678");
  strcpy(base.email, "claire@example.fr");
  // Choice 1 makes telephone1 the number that counts, which is why changing telephone2 alone
  // answers 0 further down.
  base.choix = 1;
  struct Case {
    const char *what;
    // The first argument is the state before, the second the state after. The lambdas capture
    // nothing, which lets them be stored as plain function pointers.
    void (*change)(IdentiteSms *avant, IdentiteSms *apres);
    // FALSE stands for a creation, for which even a changed name answers 0.
    BOOL modification;
    int answer;
  } const cases[] = {
      {"nothing changed", [](IdentiteSms *, IdentiteSms *) {}, TRUE, 0},
      {"a creation", [](IdentiteSms *, IdentiteSms *a) { strcpy(a->nom, "MARTIN"); }, FALSE, 0},
      {"the name", [](IdentiteSms *, IdentiteSms *a) { strcpy(a->nom, "MARTIN"); }, TRUE, 1},
      {"the civility", [](IdentiteSms *, IdentiteSms *a) { strcpy(a->civilite, "MLL"); }, TRUE, 1},
      {"the first name", [](IdentiteSms *, IdentiteSms *a) { strcpy(a->prenom, "Anne"); }, TRUE, 1},
      {"the chosen telephone", [](IdentiteSms *, IdentiteSms *a) { strcpy(a->telephone1, "0699999999"); }, TRUE, 1},
      {"another telephone", [](IdentiteSms *, IdentiteSms *a) { strcpy(a->telephone2, "0499999999"); }, TRUE, 0},
      {"the e-mail", [](IdentiteSms *, IdentiteSms *a) { strcpy(a->email, "autre@example.fr"); }, TRUE, 1},
      {"the choice 1 to 3", [](IdentiteSms *, IdentiteSms *a) { a->choix = 3; }, TRUE, 1},
      {"SMS switched off", [](IdentiteSms *, IdentiteSms *a) { a->choix = 0; }, TRUE, 1},
      {"SMS switched on", [](IdentiteSms *b, IdentiteSms *) { b->choix = 0; }, TRUE, 0},
      {"no SMS either side, name changed",
       [](IdentiteSms *b, IdentiteSms *a) {
         // Choice 4 counts as no SMS, as 0 does. With it on both sides, a new name is of no
         // interest to the module.
         b->choix = a->choix = 4;
         strcpy(a->nom, "MARTIN");
       },
       TRUE, 0},
      {"telephone 3 chosen and changed",
       [](IdentiteSms *b, IdentiteSms *a) {
         // Both sides choose telephone 3, so the changed number alone has to bring the answer 1,
         // not a change of choice.
         b->choix = a->choix = 3;
         strcpy(a->telephone3, "0700000000");
       },
       TRUE, 1},
  };
  for (const Case &c : cases) {
    // Each case works on fresh copies, so its changes do not reach the next one.
    IdentiteSms avant = base, apres = base;
    c.change(&avant, &apres);
    EXPECT_EQ(c.answer, IsIdentiteSmsModifiee(&avant, &apres, c.modification)) << c.what;
  }
}

/* The snapshot reads the record's fields and, through the rights library,
 * the third telephone and e-mail of the patient's extension record, each
 * cleaned. */
TEST(FicheChecks, InitIdentiteSms)
{
  ResetPatientsState();
  CLIENTW c = MakeClient(42, "DURAND", "Claire", "42");
  PUT(c.civilite, "MME");
  PUT(c.telephone1, "06 12 34 56 78");
  c.smsTelephone = 2;
  Clients2Fixture fx;
  fx.tel3 = "07\t11 22 33 44";
  fx.email = "claire@example.fr";
  PutClients2(42, fx);
  // The extension texts come through this source, which serves the CLIENTS2 record placed just
  // above for patient 42. Client 43 is not that record and so gets empty texts.
  Dedod_SetTextesPatientSource(TextesPatientClients2);
  IdentiteSms s;
  InitIdentiteSms(&s, &c);
  IdentiteSms autre;
  const CLIENTW d = MakeClient(43, "AUTRE", "Luc"); /* not the record read: no texts */
  InitIdentiteSms(&autre, &d);
  // The source and the patient state are put back before the checks, which need only the two
  // snapshots.
  Dedod_SetTextesPatientSource(NULL);
  ResetPatientsState();
  EXPECT_STREQ("MME", s.civilite);
  EXPECT_EQ(std::string("DURAND"), std::string(s.nom, 6));
  EXPECT_EQ(2, s.choix);
  EXPECT_EQ(std::string("claire@example.fr"), s.email);
  // Only the first two digits are compared: the test requires the tab to be gone, not what takes
  // its place.
  EXPECT_EQ(std::string("07"), std::string(s.telephone3, 2));
  EXPECT_EQ(std::string::npos, std::string(s.telephone3).find('\t')) << "cleaned";
  EXPECT_STREQ("", autre.telephone3);
  EXPECT_STREQ("", autre.email);
}

/* The identity and the payer on the form against the stored ones: the long
 * forms when the stored long name or first name is there, else the short. */
TEST_F(FicheChecksTest, IdentityAndPayerChangeTests)
{
  CLIENTW c = MakeClient(42, "Durand", "Claire", "42");
  PUT(c.civilite, "MME");
  tag_clie3Indx e = MakeEntry(c);
  PUT(e.civilite, "MME");
  // An entry with empty long names makes the comparison fall back on the short names of the client
  // record.
  tag_clie3Indx vide;
  memset(&vide, 0, sizeof vide);
  // Capitals matter in the comparison. The long entry holds DURAND and CLAIRE, so "Durand" typed
  // against it is a change, while against the short name "Durand" it is none and "DURAND" is.
  struct Case {
    const char *civ, *nom, *prenom;
    const tag_clie3Indx *longue;
    int answer;
  } const cases[] = {
      {"MME", "DURAND", "CLAIRE", &e, 0},   {"MME", "Durand", "Claire", &e, 1}, /* long forms are normalised */
      {"MME", "Durand", "Claire", &vide, 0}, {"MME", "Durand", "Anne", &vide, 1},
      {"M", "Durand", "Claire", &vide, 1},   {"MME", "DURAND", "CLAIRE", &vide, 1},
  };
  for (const Case &k : cases) {
    SetDlgItemTextA(form_, IDC_FICHE_CIVILITE, k.civ);
    SetDlgItemTextA(form_, IDC_FICHE_NOM, k.nom);
    SetDlgItemTextA(form_, IDC_FICHE_PRENOM, k.prenom);
    // The function takes the client record from its seventh byte on, hence the + 6.
    EXPECT_EQ(k.answer, IsIdentiteFicheModifiee(form_, (const char *)&c + 6, k.longue))
        << k.civ << " " << k.nom << " " << k.prenom << (k.longue == &e ? " long" : " short");
  }

  HWND payeur = Page(IDC_FICHE_PAGE_PAYEUR);
  ASSERT_TRUE(payeur != NULL);
  c.payeur = 42;
  PUT(c.payeurCivilite, "MME");
  PUT(c.payeurNom, "DURAND");
  PUT(c.payeurPrenom, "CLAIRE");
  SetDlgItemTextA(payeur, IDC_PAYEUR_NUMERO, "42");
  SetDlgItemTextA(payeur, IDC_PAYEUR_CIVILITE, "MME");
  SetDlgItemTextA(payeur, IDC_PAYEUR_NOM, "DURAND");
  SetDlgItemTextA(payeur, IDC_PAYEUR_PRENOM, "CLAIRE");
  // The stored payer is passed as addresses inside the two records, 439 bytes into CLIENTW and 200
  // into the index entry. A change in either layout has to be carried over to these offsets.
  EXPECT_EQ(0, IsPayeurFicheModifie(payeur, (const char *)&c + 439, (const char *)&e + 200));
  SetDlgItemTextA(payeur, IDC_PAYEUR_NUMERO, "43");
  EXPECT_EQ(1, IsPayeurFicheModifie(payeur, (const char *)&c + 439, (const char *)&e + 200)) << "another number";
}
