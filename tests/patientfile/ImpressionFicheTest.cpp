/* The patient-file print-out on the tests' printer: dialog 149 over a
 * family of fixture patients and a history given through the print-out's
 * link, each section read back from its PDF; the anonymous option, the
 * period, the totals, the page breaks, the remembered choices, and the
 * page start that fails. */
#include <gtest/gtest.h>

#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Montants.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Profile.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/ImpressionFiche.h"
#include "C/patients/Correspondants.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/PrintIds.h"
#include "tests/frame/fakeimp/FakeImpModule.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/patientfile/ImpressionFicheFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// References to the link functions' own containers: a line pushed here is what LitLigneImpression
// hands to the print-out. They outlive each test, so TearDown empties them.
std::vector<LigneHistoImpression> &g_lignes = LignesImpression();
std::map<int32_t, int32_t> &g_soldesEuros = SoldesEurosImpression();   /* first euro column per patient */

// What the page-start hook answers for a refused page. It is global because the hook is a lambda
// without capture.
int g_debutPage;

// Builds one history line of practice 1. Amounts are in hundredths, 2500 being 25,00, and euro = 0
// marks the amount as francs. The label is copied without its terminator into a blank-padded
// field, so it must not be longer than that field.
LigneHistoImpression Ligne(char type, int32_t date, const char *libelle, int32_t montant, int euro = 1)
{
  LigneHistoImpression l;
  memset(&l, 0, sizeof l);
  l.soin.type = type;
  l.soin.date = date;
  l.soin.cabinet = 1;
  memset(l.soin.libelle, ' ', sizeof l.soin.libelle);
  memcpy(l.soin.libelle, libelle, strlen(libelle));
  memset(l.soin.lettreCle, ' ', sizeof l.soin.lettreCle);
  l.soin.montantS = montant;
  l.soin.euro = euro ? 'O' : 'N';
  l.soin.marqueObs = 'N';
  return l;
}

// Packed as (year - 1900) * 10000 + month * 100 + day: 124 * 10000 + 615.
const int32_t kToday = 1240615; /* 15/06/2024 */

/* The prescription module's two texts: the medical history (entry 11) and the
 * medicines taken (entry 12), items separated by tabs. */
int OrdonnanceImpression(int entry, int32_t, char *out, int size)
{
  // Any entry other than 11 gets the medicines. The tabs let the medical test see that the
  // separators come out as blanks.
  snprintf(out, size, "%s", entry == 11 ? "Allergie penicilline\tDiabete" : "Aspirine\tKardegic");
  return 1;
}

// Sets up a whole practice for each test: an installation, an empty data directory, fixed dates,
// the links the print-out reads through, and a family of three. A test opens the dialog with
// Dialogue(), prints with Imprime() and searches the PDF's text with Has(). The links and the text
// sources are process-wide, so TearDown has to undo each of them.
class ImpressionFicheTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    LoadTestResources();
    inst_.reset(new TestInstallation("impression-fiche"));
    inst_->Setting("InstallationName", "Cabinet des Tilleuls");
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory carries the test's name, so two tests don't share data files.
    dir_ = FreshDataDir((std::string("impf-") + t->name()).c_str());
    Vizova_SetDataDir(dir_.c_str());
    ResetPatientsState();
    InstallPatientsInFrame();
    SetTestDate(2024, 6, 15, 10);
    // The frame's clock and this module's date are set separately and must name the same day, or
    // period ends and coverage would be judged on different dates.
    Dedod_SetDateCouranteForTest(kToday);
    GetFrameState()->cabinetCourant = 1;
    GetFrameState()->cabinets.nbCabinets = 1;
    link_.nbLignes = NbLignesImpression;
    link_.litLigne = LitLigneImpression;
    link_.ordonnance = OrdonnanceImpression;
    // The links are handed over by address and are members of the fixture, so TearDown must
    // withdraw them before the object goes.
    SetImpressionFicheLink(&link_);
    comptes_.calculSoldePatient = SoldeImpression;
    SetFicheModulesLink(&comptes_);
    // Comes last because it inserts records and loads the current patient, which needs the data
    // directory and the patients' state prepared above.
    Fixture();
  }
  void TearDown() override
  {
    // The dialog may already have ended by itself, as it does without a printer, so the handle is
    // checked before it is closed.
    if (dlg_ && IsWindow(dlg_)) GuiClose(dlg_);
    // A test that stopped half-way can leave the print job open; it is closed here so that the
    // next test starts without one.
    if (TacheImpressionCourante()) FermeImpression();
    SetDebutPageFn(NULL);
    SetImpressionFicheLink(NULL);
    SetFicheModulesLink(NULL);
    g_lignes.clear();
    g_soldesEuros.clear();
    Dadodor_SetRdvPourTests(NULL, NULL);
    Dedod_SetTextesIdentitePourTests(NULL, NULL);
    ResetPatientsState();
    BtrLibReset();
    Dedod_SetDateCouranteForTest(0);
    ResetClock();
    Vizova_SetDataDir(NULL);
    inst_.reset();
    ScriptedTest::TearDown();
  }

  /* A payer with two affiliates; the current patient is the first affiliate. */
  void Fixture(void)
  {
    CLIENTW payeur = MakeClient(10, "MARTIN", "Paul", "A010");
    // The payer is their own payer, and the two affiliates name 10 as theirs, so the three records
    // form one family.
    payeur.payeur = 10;
    payeur.affilies[0] = 11;
    payeur.affilies[1] = 12;
    InsertPatientFixture(payeur);
    CLIENTW m = MakeClient(12, "MARTIN", "Marc", "A012");
    m.payeur = 10;
    InsertPatientFixture(m);
    CLIENTW c = MakeClient(11, "MARTIN", "Julie", "A011");
    c.payeur = 10;
    // The address, telephone numbers and social security number are given to patient 11 alone, so
    // finding one of them in a PDF points to this record.
    PUT(c.adresse1, "12 rue des Lilas");
    PUT(c.codePostal, "69003");
    PUT(c.ville, "LYON");
    PUT(c.telephone1, "0478123456");
    PUT(c.numSS, "285046912345678");
    PUT(c.libre1, "0611223344");
    c.dateNaissance = 850412;
    c.dateDebutTraitement = 1240101;
    // The notes start at byte 788 of the record, 38 bytes apart: here 8 characters of text, then
    // the packed date at +8. The second date falls at an odd alignment (788 + 46 = 834), hence
    // memcpy.
    uint8_t *notes = (uint8_t *)&c + 788;
    memcpy(notes, "Rappel A", 8);
    int32_t d = 1240301;
    memcpy(notes + 8, &d, 4);
    memcpy(notes + 38, "Bilan B ", 8);
    d = 1240401;
    memcpy(notes + 38 + 8, &d, 4);
    InsertPatientFixture(c);
    // Loading answers the patient's number. It must follow the insertions, since it reads the
    // record back from the file.
    ASSERT_EQ(11, LoadPatientCourant(11));
    // Balances in hundredths: 10,00 for the payer and 25,50 for the current patient.
    g_soldesEuros[10] = 1000;
    g_soldesEuros[11] = 2550;
    g_soldesEuros[12] = 50;   /* below the threshold: 0 */
    // Fixed columns: the day name on 8, the date on 10, the time on 5, then three flag characters.
    // The M and the P in the last two lines are what the appointments case expects to read back as
    // missed and as another practitioner's.
    Dadodor_SetRdvPourTests("Lundi   17/06/202409:30" "1  \n"
                            "Mardi   18/06/202414:00" "1 M\n"
                            "Jeudi   20/06/202411:15" "1P ",
                            "REF-REGLEMENTAIRE");
    Dedod_SetTextesIdentitePourTests("Salari\xE9""e", "Droits ouverts jusqu'au 31/12/2024");
    // Two links belong to patient 11 and one to patient 12; the last must stay out of the
    // print-out, which shows that links are filtered by patient. LABO has neither title, first
    // name nor note, to exercise the empty fields.
    Lien(11, 7, "DR", "BERNARD", "Luc", "Orthodontiste, suivi annuel");
    Lien(11, 3, "", "LABO", "", "");
    Lien(12, 5, "DR", "AUTRE", "Paul", "Pas pour Julie");
    // Four euro lines of 2024 and one franc line of 2023. The different years and currencies let
    // the period test tell the printed lines from the totals.
    g_lignes.push_back(Ligne('D', 1240110, "Consultation", 2500));
    g_lignes.push_back(Ligne('D', 1240210, "Detartrage", 2892));
    g_lignes.push_back(Ligne('P', 1240211, "Reglement cheque", 3000));
    g_lignes.push_back(Ligne('A', 1240212, "Annul avoir", 392));
    g_lignes.push_back(Ligne('D', 1230510, "Ancien soin", 1500, 0));
  }

  /* A link of the patient to a correspondent, as the link file keeps it. */
  static void Lien(int32_t patient, int32_t numero, const char *civilite, const char *nom, const char *prenom,
                   const char *note)
  {
    // Character fields are padded with blanks, while the title and the rest of the record stay
    // zeroed. The texts are copied without a length check, so they must fit their fields.
    CORRCLIW l;
    memset(&l, 0, sizeof l);
    l.patient = patient;
    l.slot.numero = numero;
    memcpy(l.slot.civilite, civilite, strlen(civilite));
    memset(l.slot.nom, ' ', sizeof l.slot.nom);
    memcpy(l.slot.nom, nom, strlen(nom));
    memset(l.slot.prenom, ' ', sizeof l.slot.prenom);
    memcpy(l.slot.prenom, prenom, strlen(prenom));
    memset(l.note, ' ', sizeof l.note);
    memcpy(l.note, note, strlen(note));
    BtrCorrCli t(NULL);
    ASSERT_EQ(B_OK, t.Open(0, 1));
    // The insertion writes from the table's own record buffer, so the record and its length have
    // to be in place before the call.
    memcpy(t.pRec, &l, sizeof l);
    t.RecLen = sizeof l;
    ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
  }

  /* Dialog 149 with exactly the boxes `on` checked among the sections. */
  HWND Dialogue(std::initializer_list<int> on)
  {
    // The dialog first applies its own opening state, then the listed boxes are cleared and the
    // wanted ones checked, so a remembered choice can't leak into a test. CheckDlgButton sends the
    // dialog no click. A box left out of kTous would keep its opening state.
    dlg_ = GuiOpenDialog(IDD_IMPR_FICHE, ImpressionFiche_DlgProc, 0, NULL);
    EXPECT_TRUE(dlg_ != NULL);
    static const int kTous[] = {IDC_IMPF_IDENTITE, IDC_IMPF_SOINS,     IDC_IMPF_OBSERVATIONS, IDC_IMPF_SCHEMA1,
                                IDC_IMPF_SCHEMA2,  IDC_IMPF_SCHEMA3,   IDC_IMPF_FAMILLE,      IDC_IMPF_CORRESPONDANTS,
                                IDC_IMPF_MEDICAL,  IDC_IMPF_RDV,       IDC_IMPF_NOTES,        IDC_IMPF_OBS_SOINS,
                                IDC_IMPF_MONTANTS, IDC_IMPF_ANONYME,   IDC_IMPF_EXCLUS,       IDC_IMPF_MEMORISE,
                                IDC_IMPF_LIGNES};
    for (int id : kTous) CheckDlgButton(dlg_, id, BST_UNCHECKED);
    for (int id : on) CheckDlgButton(dlg_, id, BST_CHECKED);
    return dlg_;
  }
  /* Button 13, and the PDF's text. */
  std::string Imprime(TestPrinterOutput &out, int *pages = NULL)
  {
    // A PDF that does not arrive is recorded as a failure but does not stop the test: the text is
    // then empty and the page count 0.
    GuiClick(dlg_, IDC_IMPF_IMPRIMER);
    std::string pdf = out.WaitForPdf();
    EXPECT_FALSE(pdf.empty()) << "no PDF";
    if (pages) *pages = pdf.empty() ? 0 : PdfPages(pdf);
    return pdf.empty() ? std::string() : PdfText(pdf);
  }
  // The expected texts are written in the ANSI code page and the PDF's text is UTF-8, hence the
  // conversion. Literals such as "Salari\xE9""e" are split because the e would otherwise be read
  // as another hexadecimal digit.
  static bool Has(const std::string &text, const char *ansi) { return text.find(Utf8FromAnsi(ansi)) != std::string::npos; }

  std::unique_ptr<TestInstallation> inst_;
  std::string dir_;
  HWND dlg_ = NULL;
  // Zeroed, so an entry that SetUp does not fill is a null pointer.
  ImpressionFicheLink link_ = {};
  FicheModulesLink comptes_ = {};
};

}  // namespace

// Prints one section at a time and looks both for its own texts and for those of other sections,
// so a section that ignores its box shows up in the absent lists. The header is common to all the
// cases.
TEST_F(ImpressionFicheTest, EachSectionAloneCarriesItsTextsOnly)
{
  struct Cas {
    const char *nom;
    int option;
    std::vector<const char *> present, absent;
  };
  // Some texts trace back to the fixture: 25,50 is the balance 2550 of patient 11, "LABO :" is a
  // link with an empty note, and the medical items come out joined by a blank where the source had
  // a tab.
  const Cas cas[] = {
      {"identite", IDC_IMPF_IDENTITE, {"12 rue des Lilas", "69003", "LYON", "Salari\xE9""e", "REF-REGLEMENTAIRE"},
       {"Rappel A", "Lundi", "Consultation", "Total de la famille"}},
      {"famille", IDC_IMPF_FAMILLE, {"Total de la famille", "MARTIN Paul", "MARTIN Marc", "25,50"},
       {"12 rue des Lilas", "Rappel A", "Consultation"}},
      {"rdv", IDC_IMPF_RDV, {"Lundi    17/06/2024 \xE0 09:30", "(manqu\xE9)", "(autre praticien)"},
       {"Rappel A", "12 rue des Lilas", "avec le cabinet"}},
      {"correspondants", IDC_IMPF_CORRESPONDANTS, {"LABO :", "DR BERNARD Luc : Orthodontiste, suivi annuel"},
       {"AUTRE", "Pas pour Julie", "Rappel A", "Consultation"}},
      {"medical", IDC_IMPF_MEDICAL, {"Allergie penicilline Diabete", "M\xE9""dicaments pris: Aspirine Kardegic"},
       {"Rappel A", "Lundi", "Consultation"}},
      {"notes", IDC_IMPF_NOTES, {"Le 01/03/2024: Rappel A", "Le 01/04/2024: Bilan B"}, {"Lundi", "Consultation"}},
      {"soins", IDC_IMPF_SOINS, {"Consultation", "Detartrage", "Reglement cheque", "Soins", "Solde"},
       {"Rappel A", "Lundi", "12 rue des Lilas"}},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    TestPrinterOutput out((std::string("impf-") + c.nom).c_str());
    ASSERT_TRUE(out.Ready()) << out.Problem();
    Dialogue({c.option});
    // The care section is expected to show its totals, so the amounts box is checked with it.
    if (c.option == IDC_IMPF_SOINS) CheckDlgButton(dlg_, IDC_IMPF_MONTANTS, BST_CHECKED);
    std::string text = Imprime(out);
    EXPECT_TRUE(Has(text, "Cabinet des Tilleuls")) << "the installation heads the page";
    EXPECT_TRUE(Has(text, "MARTIN")) << text;
    for (const char *t : c.present) EXPECT_TRUE(Has(text, t)) << t << "\n" << text;
    for (const char *t : c.absent) EXPECT_FALSE(Has(text, t)) << t << "\n" << text;
    // Closed within the loop because the next case opens a new dialog and overwrites dlg_.
    GuiClose(dlg_);
  }
}

TEST_F(ImpressionFicheTest, AnonymousLeavesOutNamesAddressesAndNumbers)
{
  TestPrinterOutput out("impf-anonyme");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  Dialogue({IDC_IMPF_IDENTITE, IDC_IMPF_FAMILLE, IDC_IMPF_ANONYME});
  std::string text = Imprime(out);
  // "2 85 04" is the start of the social security number as it is printed, grouped, so the raw
  // digits would not be enough to look for.
  for (const char *t : {"MARTIN", "Julie", "12 rue des Lilas", "Salari\xE9""e", "Droits ouverts", "2 85 04",
                        "0478123456"})
    EXPECT_FALSE(Has(text, t)) << t << "\n" << text;
  // The anonymous page still carries the postcode, the town, the free field and the family total:
  // the option removes chosen fields, not whole sections.
  for (const char *t : {"69003", "LYON", "0611223344", "Total de la famille"}) EXPECT_TRUE(Has(text, t)) << t << "\n" << text;
}

TEST_F(ImpressionFicheTest, ThePeriodAndTheTotalsOverEveryLine)
{
  /* The period: empty last date today; last before first: from the start;
   * empty first: the record's date at offset 406. */
  struct Cas {
    int32_t debut, fin, debutAttendu, finAttendue;
  } cas[] = {{1240101, 0, 1240101, kToday}, {1240301, 1240201, 0, 1240201}, {0, 1240301, 1230101, 1240301}};
  for (const Cas &c : cas) {
    // Both dates are corrected in place, so the test works on copies. In the second case 1240301
    // is after 1240201, so the start becomes 0, meaning from the beginning; in the third the empty
    // start takes the 1230101 passed as the record's date.
    int32_t d = c.debut, f = c.fin;
    NormalisePeriode(&d, &f, 1230101, kToday);
    EXPECT_EQ(c.debutAttendu, d);
    EXPECT_EQ(c.finAttendue, f);
  }

  TestPrinterOutput out("impf-periode");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  Dialogue({IDC_IMPF_SOINS, IDC_IMPF_MONTANTS});
  SetDlgItemDate(dlg_, IDC_IMPF_DEBUT, 1240201);
  SetDlgItemDate(dlg_, IDC_IMPF_FIN, 0);
  std::string text = Imprime(out);
  // The empty last date is also written back to the field, so the user sees the period that was
  // printed.
  EXPECT_EQ(std::string(PackedDateText(kToday)), GuiText(dlg_, IDC_IMPF_FIN));
  // The consultation is of 10/01/2024 and the period starts on 01/02/2024; the scaling of
  // 10/02/2024 is inside it.
  EXPECT_FALSE(Has(text, "Consultation")) << "before the period";
  EXPECT_TRUE(Has(text, "Detartrage")) << text;
  /* The totals take every line of the practice, whatever its date: care
   * 25,00 + 28,92 + 15,00 F in euros; settlements 30,00 + 3,92; balance 0,00
   * + 2,29 (the francs converted). */
  std::string soins = Utf8FromAnsi(FormatMontantLargeur(2500 + 2892 + Zeruda_FrancsEnEuros(1500), 8));
  // 2500 + 2892 + 229 for the 15,00 F makes 5621, so 56,21 is looked for. Using the lines of the
  // period alone would give a smaller sum.
  EXPECT_NE(std::string::npos, text.find(soins)) << soins << "\n" << text;
}

TEST_F(ImpressionFicheTest, AFailedPageStartStopsAndClosesTheJob)
{
  // StartPage reports failure with 0 or a negative value; both answers must stop the print-out.
  for (int reponse : {0, SP_ERROR}) {
    SCOPED_TRACE(reponse);
    TestPrinterOutput out("impf-startpage");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    // Enough lines to need a second page, the one that will be refused.
    for (int i = 0; i < 300; i++) g_lignes.push_back(Ligne('D', 1240301, "Soin long", 100));
    Dialogue({IDC_IMPF_SOINS});
    g_debutPage = reponse;
    /* The first page starts; the second is refused. */
    static int appels;
    // The counter is static so that the lambda can reach it without a capture; it therefore has to
    // be zeroed for each answer.
    appels = 0;
    SetDebutPageFn([](HDC dc) { return ++appels == 1 ? StartPage(dc) : g_debutPage; });
    GuiClick(dlg_, IDC_IMPF_IMPRIMER);
    EXPECT_EQ(2, appels) << "no further page is tried";
    EXPECT_TRUE(TacheImpressionCourante() == NULL) << "the job is closed";
    SetDebutPageFn(NULL);
    // The page printed before the refusal still comes out: the job is ended normally, giving a PDF
    // of exactly one page.
    std::string pdf = out.WaitForPdf();
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(1, PdfPages(pdf));
    GuiClose(dlg_);
    // Empties the history so that the second round does not add its 300 lines to those of the
    // first.
    g_lignes.clear();
  }
}

TEST_F(ImpressionFicheTest, ALongHistoryBreaksWithItsSubtotal)
{
  TestPrinterOutput out("impf-pages");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // 120 lines overflow one page. The test asks for at least two pages and not an exact number,
  // which depends on the printer's metrics.
  for (int i = 0; i < 120; i++) g_lignes.push_back(Ligne('D', 1240301, "Soin long", 100));
  Dialogue({IDC_IMPF_SOINS, IDC_IMPF_MONTANTS, IDC_IMPF_LIGNES});
  int pages = 0;
  std::string text = Imprime(out, &pages);
  EXPECT_GE(pages, 2);
  EXPECT_TRUE(Has(text, "page 2")) << text;
  // The second search starts just after the first match, so two separate balances are required.
  size_t premiere = text.find("Solde"), seconde = text.find("Solde", premiere + 1);
  EXPECT_NE(std::string::npos, seconde) << "the subtotal carried at the break, and the totals at the end";
}

TEST_F(ImpressionFicheTest, TheChoicesComeBackByteForByte)
{
  TestPrinterOutput out("impf-etat");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  Dialogue({IDC_IMPF_LIGNES, IDC_IMPF_RDV, IDC_IMPF_SCHEMA3, IDC_IMPF_CORRESPONDANTS, IDC_IMPF_SOINS,
            IDC_IMPF_MEMORISE});
  char text[64];
  // One flag per choice, in a fixed order that is not the order of the boxes above. Six boxes are
  // checked but five flags are 1, so not every checked box shows as a 1 here.
  TexteEtatFiche(dlg_, text);
  EXPECT_STREQ("1,0,1,0,0,0,1,0,0,1,0,0,0,0,1,0,0,0,0", text);
  char section[128];
  // The window's title serves as the profile section's name, so it must be read before the dialog
  // is closed.
  GetWindowTextA(dlg_, section, sizeof section);
  GuiClose(dlg_);
  char stored[128] = "";
  ASSERT_EQ(1, ReadProfileString(section, "State", stored, sizeof stored));
  EXPECT_STREQ(text, stored) << "written when the dialog closes";
  // Opened directly and not through Dialogue(), which would clear the boxes that the saved state
  // has just restored.
  dlg_ = GuiOpenDialog(IDD_IMPR_FICHE, ImpressionFiche_DlgProc, 0, NULL);
  char again[64];
  TexteEtatFiche(dlg_, again);
  EXPECT_STREQ(text, again);
  /* The last four count as checked unless '0'. */
  AppliqueEtatFiche(dlg_, "0,0,0");
  // Only three values are given: the choices at the end of the list have none and come out
  // checked, while the identity box comes out unchecked.
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_IMPF_EXCLUS));
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_IMPF_OBSERVATIONS));
  EXPECT_EQ(0, GuiIsChecked(dlg_, IDC_IMPF_IDENTITE));
  GuiSaveScreenshot(dlg_, "impression-fiche-149");
}

TEST_F(ImpressionFicheTest, NoPrinterIsSaidAndTheDialogEnds)
{
  TestPrinterOutput out("impf-sans");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // The default printer is removed just for the opening and put back before the first ASSERT, so a
  // failure can't leave the following tests without one.
  std::string device = DefaultPrinterDevice();
  SetDefaultPrinterDevice(NULL);
  // The answer is queued first because the message box appears while the dialog is still opening.
  QxMsgScript_Answer(IDOK);
  dlg_ = GuiOpenDialog(IDD_IMPR_FICHE, ImpressionFiche_DlgProc, 0, NULL);
  SetDefaultPrinterDevice(device.c_str());
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("Aucune imprimante")) << QxMsgScript_Shown()[0].text;
  EXPECT_TRUE(ContexteImpressionCourant() == NULL) << "the context is freed at once";
  EXPECT_EQ(0, out.JobsSince());
}

/* ---- The exam voucher (dialog 1490) ---- */
namespace {

// One aggregate record for the whole exam voucher fixture; SetUp zeroes and fills it again for
// each test.
sclient g_agregatTest;
int AgregatTest(int32_t numero, sclient *out)
{
  *out = g_agregatTest;
  // Stamps the requested number into the copy, so the same record answers for whichever patient is
  // asked for.
  memcpy(out->client + 6, &numero, 4);
  return 1;
}

// Adds to the print-out fixture a source of coverage data: one aggregate record filled byte by
// byte at the offsets the voucher's data is read from. The source is installed last in SetUp and
// withdrawn first in TearDown, while the rest of the fixture is still in place.
class BonExamenTest : public ImpressionFicheTest {
protected:
  void SetUp() override
  {
    ImpressionFicheTest::SetUp();
    memset(&g_agregatTest, 0, sizeof g_agregatTest);
    uint8_t *b = (uint8_t *)&g_agregatTest;
    memcpy(b + 1473, "MARTIN", 6);
    memcpy(b + 1500, "Paul", 4);
    /* A coverage period from 2024-01-01 without end, code 'C' "0100". */
    int16_t n = 1;
    // The number of coverage periods, 1. The period itself is its first date at 2184, its last
    // date at 2188, where 0 means no end, then the code's letter and its four digits.
    memcpy(b + 2134, &n, 2);
    int32_t debut = 1240101, fin = 0;
    memcpy(b + 2184, &debut, 4);
    memcpy(b + 2188, &fin, 4);
    b[2192] = 'C';
    memcpy(b + 2193, "0100", 4);
    Dedod_SetAgregatSource(AgregatTest);
  }
  void TearDown() override
  {
    Dedod_SetAgregatSource(NULL);
    ImpressionFicheTest::TearDown();
  }
};

}  // namespace

TEST_F(BonExamenTest, TheAccidentChoiceEnablesItsFields)
{
  TestPrinterOutput out("bon-radios");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  dlg_ = GuiOpenDialog(IDD_BON_EXAMEN, BonExamen_DlgProc, 0, NULL);
  ASSERT_TRUE(dlg_ != NULL);
  // The opening state: no accident, and the long-term illness box checked because the period from
  // 01/01/2024 without end covers 15/06/2024.
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_BON_SANS_ACCIDENT));
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_BON_141));
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_BON_ALD)) << "today's coverage period carries a code";
  struct Cas {
    int radio;
    // Which accident fields each choice enables: none without an accident, the date and its label
    // for a private one, and the number and key as well for a work accident.
    int date, libelleDate, libelleNumero, numero, cle;
  } cas[] = {{IDC_BON_SANS_ACCIDENT, 0, 0, 0, 0, 0},
             {IDC_BON_ACCIDENT_PRIVE, 1, 1, 0, 0, 0},
             {IDC_BON_ACCIDENT_TRAVAIL, 1, 1, 1, 1, 1}};
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.radio);
    GuiClick(dlg_, c.radio);
    EXPECT_EQ(c.date, GuiIsEnabled(dlg_, IDC_BON_DATE_ACCIDENT));
    EXPECT_EQ(c.libelleDate, GuiIsEnabled(dlg_, IDC_BON_LIBELLE_DATE));
    EXPECT_EQ(c.libelleNumero, GuiIsEnabled(dlg_, IDC_BON_LIBELLE_NUMERO));
    EXPECT_EQ(c.numero, GuiIsEnabled(dlg_, IDC_BON_NUMERO_AT));
    EXPECT_EQ(c.cle, GuiIsEnabled(dlg_, IDC_BON_CLE_AT));
  }
  /* Both refusals keep the dialog open with the focus on the date. */
  QxMsgScript_Answer(IDOK);
  // The loop ended on the work accident with its date still empty, so this first attempt is
  // refused for the accident date.
  GuiClick(dlg_, IDC_BON_IMPRIMER);
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ("Pr\xE9""cisez la date de l'accident", QxMsgScript_Shown()[0].text);
  EXPECT_EQ("Bon d'examen Talvo", QxMsgScript_Shown()[0].title);
  EXPECT_TRUE(GetFocus() == GetDlgItem(dlg_, IDC_BON_DATE_ACCIDENT));
  // With the accident date given, the maternity choice still lacks its own, so the second refusal
  // is for that field.
  GuiSetText(dlg_, IDC_BON_DATE_ACCIDENT, "10/06/2024");
  GuiClick(dlg_, IDC_BON_MATERNITE);
  QxMsgScript_Answer(IDOK);
  GuiClick(dlg_, IDC_BON_IMPRIMER);
  ASSERT_EQ(2u, QxMsgScript_Shown().size());
  EXPECT_EQ("Pr\xE9""cisez la date de la maternit\xE9 ou l'adoption", QxMsgScript_Shown()[1].text);
  EXPECT_TRUE(GetFocus() == GetDlgItem(dlg_, IDC_BON_DATE_MATERNITE));
  EXPECT_TRUE(IsWindowVisible(dlg_));
  EXPECT_EQ(0, out.JobsSince());
  GuiSaveScreenshot(dlg_, "impression-bon-1490");
}

TEST_F(BonExamenTest, NoAccidentPrintsWithoutADateAndTheCoverageCode)
{
  TestPrinterOutput out("bon-non");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  dlg_ = GuiOpenDialog(IDD_BON_EXAMEN, BonExamen_DlgProc, 0, NULL);
  ASSERT_TRUE(dlg_ != NULL);
  // Printed with the opening choices untouched: without an accident, no date is asked for and no
  // message box is expected.
  GuiClick(dlg_, IDC_BON_IMPRIMER);
  std::string pdf = out.WaitForPdf();
  ASSERT_FALSE(pdf.empty());
  std::string text = PdfText(pdf);
  // "C 0100" joins the letter and the digits of the coverage period, and 285046912345678 is
  // printed grouped as 2 85 04 69 123 456 78. The accident question is printed even when its
  // answer is no.
  for (const char *t : {"BON D'EXAMEN:", "MARTIN JULIE", "Les actes font-ils suite \xE0 un accident ?", "NON",
                        "Affection Longue Dur\xE9""e:", "OUI", "Code couverture:", "C 0100", "MARTIN Paul",
                        "12 rue des Lilas", "2 85 04 69 123 456 78"})
    EXPECT_TRUE(Has(text, t)) << t << "\n" << text;
  // The question itself contains "accident", so the absence is checked on the wording of the
  // detail lines.
  EXPECT_FALSE(Has(text, "Accident de")) << text;
  EXPECT_FALSE(Has(text, "Maternit\xE9")) << text;
}

/* ---- The invoice print (command 1311) ---- */
namespace {

// Copies of the lines handed to the writer, so a test can compare them after the caller's own
// record is gone.
std::vector<soinW> g_inseres;
int32_t g_prochain = 1;
/* The line writer: the number it draws is g_prochain. */
int32_t InscritFake(const soinW *note)
{
  // The line is kept as it was received, then given the drawn number, which the real writer would
  // assign and return.
  g_inseres.push_back(*note);
  g_inseres.back().numSoin = g_prochain;
  return g_prochain;
}
std::vector<std::pair<WPARAM, LPARAM>> g_messagesWord;
/* The letters module's block as its entry saw it. */
uint8_t g_bloc[6 + MAX_PATH];
// Runs during the call and copies the block then, since the pointer in args[1] need not be valid
// once the entry has returned.
void CopieBloc(const FakeImpCall *call)
{
  if (call->ordinal == 2 && call->argc >= 2) memcpy(g_bloc, (const void *)call->args[1], sizeof g_bloc);
}
LRESULT CALLBACK LiaisonWord(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  // Records the one message the tests look at; every message still goes to the default procedure.
  if (m == 11037) g_messagesWord.push_back({wp, lp});
  return DefWindowProcA(w, m, wp, lp);
}

// Replaces what the invoice print talks to: the writer of history lines, the word processor's link
// window, and the letters module, each recording what it receives. Liaison() creates the window
// and Module() loads the fake module, so a test calls just what its letters mode needs.
class FactureTest : public ImpressionFicheTest {
protected:
  void SetUp() override
  {
    ImpressionFicheTest::SetUp();
    // Set after the base SetUp has handed over &link_, so the test relies on the link being read
    // through that pointer at the time of use.
    link_.inscritLigneNote = InscritFake;
    g_inseres.clear();
    g_messagesWord.clear();
    g_prochain = 1;
    Vizova_SetFactureWordPourTests(1);
  }
  void TearDown() override
  {
    if (liaison_) DestroyWindow(liaison_);
    ResetImpModuleState();
    // Gives the process back its default DLL search order.
    SetDllDirectoryA(NULL);
    Vizova_SetFactureWordPourTests(1);
    ImpressionFicheTest::TearDown();
  }
  void Liaison(void)
  {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = LiaisonWord;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "TALVO_WORDLIASON";
    RegisterClassA(&wc);
    liaison_ = CreateWindowA("TALVO_WORDLIASON", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, wc.hInstance, NULL);
  }
  /* The tests' printing module found as "xqimp32.dll", its entries answering `answer`. */
  FakeImpCallsFn Module(int32_t answer)
  {
    // Static because the loader is a lambda without capture. The file name is appended directly,
    // so the directory must end with its separator.
    static std::string dir;
    dir = FreshDataDir("facture-xqimp");
    EXPECT_TRUE(CopyFileA((BinDir() + "xqimp32_fake.dll").c_str(), (dir + "xqimp32.dll").c_str(), FALSE));
    // The loader must be replaced before LoadImpModule() runs, or the module would be looked for
    // in the usual way.
    GetImpModuleState()->loader = [](const char *name) { return Zeruda_LoadLibrary((dir + name).c_str()); };
    HMODULE module = LoadImpModule();
    EXPECT_TRUE(module != NULL);
    if (!module) return NULL;
    FakeImpResetFn reset = (FakeImpResetFn)(void *)GetProcAddress(module, "FakeImp_Reset");
    // Clears the calls recorded earlier and sets the answer and the hook, so the count read later
    // belongs to this module's use alone.
    reset(answer, CopieBloc);
    return (FakeImpCallsFn)(void *)GetProcAddress(module, "FakeImp_Calls");
  }
  HWND liaison_ = NULL;
};

}  // namespace

TEST_F(FactureTest, TheWordProcessorPrintsAndTheLineIsNoted)
{
  inst_->Setting("LettersMode", "1");
  Liaison();
  // A number other than the default 1, so the comparison below shows that the line carries the
  // drawn number.
  g_prochain = 4;
  EXPECT_EQ(1, ImprimeFacturePatient());
  ASSERT_EQ(1u, g_messagesWord.size());
  EXPECT_EQ(2u, g_messagesWord[0].first);
  EXPECT_EQ(1, (int)g_messagesWord[0].second);
  const VizovaFactureWord *f = Vizova_DerniereFacture();
  EXPECT_EQ(1, f->calls);
  EXPECT_EQ(1, f->practice);
  EXPECT_EQ(11, f->patient);
  // The document is looked for under the practice's own folder, cab1 for practice 1.
  EXPECT_EQ(std::string(Vizova_DataDir()) + "Word\\cab1\\Talvo\\facture.doc", f->path);
  ASSERT_EQ(1u, g_inseres.size());
  /* The line byte for byte. */
  soinW attendu;
  // The comparison covers the whole structure, padding and unused fields included, so both records
  // must start from zeroes.
  memset(&attendu, 0, sizeof attendu);
  attendu.numPatient = 11;
  attendu.cabinet = 1;
  attendu.date = kToday;
  attendu.type = ' ';
  attendu.numSoin = 4;
  attendu.impression[0] = attendu.impression[1] = 'N';
  memset(attendu.lettreCle, ' ', sizeof attendu.lettreCle);
  memcpy(attendu.libelle, "Imp. facture        ", 20);
  EXPECT_EQ(0, memcmp(&attendu, &g_inseres[0], sizeof attendu));
}

TEST_F(FactureTest, NothingPrintedIsNotNoted)
{
  struct Cas {
    const char *mode;
    int word, module;   /* the link's answer; the module: -1 absent, else its entries' answer */
    int attendu, lignes, boites;
  } cas[] = {
      {"1", 0, -1, 0, 0, 1},    /* the link failed */
      {"-1", 1, -1, -1, 0, 0},  /* no letters at all */
      {"0", 1, -1, 0, 0, 1},    /* no letters module: the entry answers 0 */
      {"0", 1, 0, 0, 0, 1},     /* its entry's own 0 */
      {"0", 1, 1, 1, 1, 0},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.word) + " " + std::to_string(c.module));
    inst_->Setting("LettersMode", c.mode);
    Vizova_SetFactureWordPourTests(c.word);
    // Forgets the module of the previous case, and the loader below finds none unless Module()
    // replaces it; otherwise a case without a module would use the earlier one.
    ResetImpModuleState();
    GetImpModuleState()->loader = [](const char *) { return (HMODULE)NULL; };
    FakeImpCallsFn calls = c.module >= 0 ? Module(c.module) : NULL;
    g_inseres.clear();
    // The script keeps the boxes of all the cases, so each case counts the difference.
    size_t avant = QxMsgScript_Shown().size();
    if (c.boites) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(c.attendu, ImprimeFacturePatient());
    EXPECT_EQ((size_t)c.lignes, g_inseres.size());
    EXPECT_EQ((size_t)c.boites, QxMsgScript_Shown().size() - avant);
    if (calls) {
      int n = 0;
      const FakeImpCall *call = calls(&n);
      ASSERT_EQ(1, n);
      EXPECT_EQ(2, call[0].ordinal);
      ASSERT_EQ(4, call[0].argc);
      const uint8_t *bloc = g_bloc;
      int16_t cabinet;
      int32_t patient;
      // The block is packed: the practice on 2 bytes, the patient on 4 bytes from offset 2, then
      // the path from offset 6. The patient's number is unaligned, hence memcpy.
      memcpy(&cabinet, bloc, 2);
      memcpy(&patient, bloc + 2, 4);
      EXPECT_EQ(1, cabinet);
      EXPECT_EQ(11, patient);
      EXPECT_EQ(std::string(Vizova_DataDir()) + "COURRIER\\CAB1\\TALVO\\FACTURE", (const char *)(bloc + 6));
      EXPECT_EQ(1, (int)call[0].args[2]);
      EXPECT_STREQ("Facture", (const char *)call[0].args[3]);
    }
  }
}

TEST_F(ImpressionFicheTest, TwelveCodesFillNineCountersAndSmallTotalsPrintZero)
{
  /* Twelve NGAP letters of the table, one CCAM code twice, each on a line of
   * kind 'D' of the practice; a settlement leaving 0,50. */
  g_lignes.clear();
  // Each letter is padded to the three characters of the line's field; the order of the array
  // decides which ones get a counter.
  const char *lettres[12] = {"C  ", "CS ", "D  ", "DC ", "SC ", "SPR", "TO ", "Z  ", "ZN ", "V  ", "VS ", "K  "};
  ASSERT_EQ(1, OpenBtrCodeSS());
  for (const char *l : lettres) {
    CodeSecuRec c;
    memset(&c, 0, sizeof c);
    memcpy(c.cabinet, "01", 2);
    memset(c.code, ' ', 5);
    memcpy(c.code, l, 3);
    c.montant[0] = 100;
    memcpy(c.devise, "OOO", 3);
    *GetCodeSSRecord() = c;
    ASSERT_EQ(0, BtrCodeSSOperation(B_INSERT, NULL));
  }
  BtrCodeSSOperation(B_CLOSE, NULL);
  // The code lookups keep a cache, which must be emptied for the records just inserted to be read.
  ViderCacheCodeSS();
  for (int i = 0; i < 12; i++) {
    LigneHistoImpression l = Ligne('D', 1240301, "Acte", 0);
    memcpy(l.soin.lettreCle, lettres[i], 3);
    // The coefficient is in hundredths: 150 is the 1,50 searched for after each letter. The
    // amounts are 0, so these lines leave the balance alone.
    l.soin.coef = 150;
    g_lignes.push_back(l);
  }
  LigneHistoImpression ccam = Ligne('D', 1240301, "Couronne", 1050);
  memcpy(ccam.codeCCAM, "HBLD634", 7);
  // Inserted twice at the front, so the code is met first, takes the first counter and is counted
  // 2. With 10,50 each, care comes to 21,00.
  g_lignes.insert(g_lignes.begin(), ccam);
  g_lignes.insert(g_lignes.begin(), ccam);
  g_lignes.push_back(Ligne('P', 1240302, "Reglement", 2050));
  TestPrinterOutput out("impf-compteurs");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  Dialogue({IDC_IMPF_SOINS, IDC_IMPF_MONTANTS});
  std::string brut = Imprime(out), text;
  /* Runs of blanks as one: pdftotext spaces the columns as it measures them. */
  for (char ch : brut)
    if (ch != ' ' || text.empty() || text.back() != ' ') text += ch;
  size_t totaux = text.find(" HBLD634 2 ");
  ASSERT_NE(std::string::npos, totaux) << text;
  // The letters also appear on the detail lines; cutting the text at the totals keeps those from
  // passing for counters.
  text = text.substr(totaux);   /* the total rows: the counters */
  /* The CCAM code takes the first counter: eight letters follow, four stay out. */
  for (int i = 0; i < 12; i++) {
    // The blanks on both sides keep one code from matching inside another, such as C and CS.
    // Indexes 0 to 7, C to Z, are expected and 8 to 11, ZN to K, are not.
    std::string code(lettres[i], 3);
    code = " " + code.substr(0, code.find_last_not_of(' ') + 1) + " 1,50 ";
    EXPECT_EQ(i < 8, Has(text, code.c_str())) << code << "\n" << text;
  }
  /* The balance of 21,00 - 20,50 is below 1,00: it prints 0,00. */
  EXPECT_NE(std::string::npos, text.find(Utf8FromAnsi("Solde 0,00\x80"))) << text;
}

TEST_F(ImpressionFicheTest, BothHeadersAndAnEightyCharacterName)
{
  /* The index confirms the patient: its long names, on three lines when
   * "civility name" reaches 80 characters. */
  const std::string nom = "DE LA ROCHEFOUCAULD DE MONTMORENCY DE BEAUFORT DE SAINT-PRIEST DE VILLENEUVE ESC";
  // The name must have exactly 80 characters, the limit at which the first name moves to its own
  // line; the copy below relies on it too.
  ASSERT_EQ(80u, nom.size());
  tag_clie3Indx *ix = IndexCourant();
  memset(ix->nom, ' ', sizeof ix->nom);
  memcpy(ix->nom, nom.data(), 80);
  memset(ix->prenom, ' ', sizeof ix->prenom);
  memcpy(ix->prenom, "JULIE", 5);
  {
    TestPrinterOutput out("impf-entete-index");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    Dialogue({IDC_IMPF_NOTES});
    std::string text = Imprime(out);
    // Only the first 40 characters are searched for, so a name broken further on is still found.
    // The first name is looked for after that point.
    size_t ln = text.find(nom.substr(0, 40)), fn = text.find("JULIE", ln), ne = text.find(Utf8FromAnsi("N\xE9(e) le"));
    ASSERT_NE(std::string::npos, ln) << text;
    ASSERT_NE(std::string::npos, fn) << text;
    EXPECT_LT(text.find('\n', ln), fn) << "the first name on a line of its own\n" << text;
    EXPECT_LT(fn, ne) << "the frame's rows below the three lines";
    GuiClose(dlg_);
  }
  /* An index that does not confirm it: the record's header, the payer named. */
  ix->appariement = 0xFFFF;
  // With the index no longer paired with the record, the header is built from the record itself,
  // so the payer's name has to be set there.
  PUT(ClientCourant()->payeurCivilite, "M");
  PUT(ClientCourant()->payeurNom, "MARTIN");
  PUT(ClientCourant()->payeurPrenom, "Paul");
  {
    TestPrinterOutput out("impf-entete-fiche");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    Dialogue({IDC_IMPF_NOTES});
    std::string text = Imprime(out);
    EXPECT_TRUE(Has(text, "MARTIN Paul") || Has(text, "MARTIN PAUL")) << "the payer's display name\n" << text;
    EXPECT_TRUE(Has(text, "Dossier")) << text;
    EXPECT_TRUE(Has(text, "A011")) << text;
  }
}
