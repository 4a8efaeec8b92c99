/* The patient form's identity handed to the imaging bridge, the tests'
 * optional module standing for the bridge; the form is a window with the
 * form's items and its contact and payer pages. */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "C/frame/OptionalModules.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/PatientsState.h"
#include "C/shell/MainServices.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"
#include "tests/frame/fakemodule/FakeModule.h"
#include "tests/support/TestSupport.h"

namespace {

// These are globals because Loader and Probe are handed over as plain functions and have no access
// to the fixture.
std::string g_dir;
std::vector<std::string> g_textes;
std::string g_numero50;

HMODULE Loader(const char *file) { return Zeruda_LoadLibrary((g_dir + file).c_str()); }
// Every module counts as installed, so binding depends only on the file copied into the test's
// folder.
int Installed(const char *) { return 1; }

void Probe(const FakeModuleCall *c)
{
  if (c->ordinal == 40) {
    g_textes.clear();
    // The arguments are pointers owned by the caller, so their texts are copied during the call.
    // Ordinal 40 carries the twenty identity texts and ordinal 50 only the patient's number.
    for (int i = 0; i < 20; i++) g_textes.push_back((const char *)c->args[i]);
  } else if (c->ordinal == 50) {
    g_numero50 = (const char *)c->args[0];
  }
}

HWND Page(HWND parent, const std::map<int, std::string> &edits, const std::vector<int> &coches = {})
{
  // Without a parent the window is a popup, otherwise a child of the form. Nothing is made
  // visible, since only the texts and check states matter. For the child controls the menu
  // argument carries the control's id.
  HWND w = CreateWindowA("STATIC", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 400, 300, parent, NULL, NULL, NULL);
  for (const auto &e : edits)
    CreateWindowA("EDIT", e.second.c_str(), WS_CHILD, 0, 0, 100, 20, w, (HMENU)(INT_PTR)e.first, NULL, NULL);
  for (int id : coches) {
    CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 20, 20, w, (HMENU)(INT_PTR)id, NULL, NULL);
  }
  return w;
}

class PasserelleImagerieTest : public ::testing::Test {
protected:
  HWND form_ = NULL, contact_ = NULL, payeur_ = NULL;
  FakeModuleResetFn reset_ = NULL;
  FakeModuleSetAnswerFn answer_ = NULL;

  void SetUp() override
  {
    ResetOptionalModulesState();
    ResetFicheState();
    ResetPatientsState();
    g_dir = FreshDataDir("passerelle");
    ASSERT_TRUE(CopyFileA((BinDir() + "fakemodule.dll").c_str(),
                          (g_dir + GetOptionalModuleSpec(MODULE_IMAGING)->file).c_str(), FALSE));
    // Both hooks are set after the state is reset and before the table is bound, so that binding
    // finds the copied library.
    GetOptionalModulesState()->loader = Loader;
    GetOptionalModulesState()->installed = Installed;
    ASSERT_TRUE(BindOptionalModuleTable(MODULE_IMAGING));
    // The helper functions come from the very module that was bound, so the answers set by a test
    // apply to the instance the bridge calls.
    HMODULE h = GetOptionalModulesState()->tables[MODULE_IMAGING].module;
    reset_ = (FakeModuleResetFn)(void *)GetProcAddress(h, "FakeModule_Reset");
    answer_ = (FakeModuleSetAnswerFn)(void *)GetProcAddress(h, "FakeModule_SetAnswer");
    ASSERT_TRUE(reset_ && answer_);
    reset_(0, Probe);
    g_textes.clear();
    g_numero50.clear();
    ClientCourant()->numero = 4321;

    // The blanks around the file number, the title and the reference, and the tab after the title,
    // are deliberate: "  A12 " must be sent as "A12".
    form_ = Page(NULL, {{IDC_FICHE_NOM, "MARTIN"}, {IDC_FICHE_PRENOM, "Léa"}, {IDC_FICHE_NAISSANCE, "03/02/2015"},
                        {IDC_FICHE_DOSSIER, "  A12 "}, {IDC_FICHE_CIVILITE, " Mlle\t"},
                        {IDC_FICHE_NUMSS, "2 15 02 69 123 456"}});
    contact_ = Page(form_, {{IDC_CONTACT_COMPLEMENT, "chez Paul"}, {IDC_CONTACT_REF1, " réf "},
                            {IDC_CONTACT_ADRESSE1, "1 rue A"}, {IDC_CONTACT_ADRESSE2, "bât B"},
                            {IDC_CONTACT_CODE_POSTAL, "69003"}, {IDC_CONTACT_VILLE, "Lyon"},
                            {IDC_CONTACT_TEL1, "04.78.00.00.01"}, {IDC_CONTACT_TEL2, "06 00 00 00 02"},
                            {IDC_CONTACT_TEL3, " 07 00 00 00 03 "}, {IDC_CONTACT_EMAIL, "lea@exemple.invalid"}});
    payeur_ = Page(form_, {{IDC_PAYEUR_ADRESSE1, "9 av. P"}, {IDC_PAYEUR_ADRESSE2, ""},
                           {IDC_PAYEUR_CODE_POSTAL, "75001"}, {IDC_PAYEUR_VILLE, "Paris"},
                           {IDC_PAYEUR_TELEPHONE, "01 00 00 00 09"}},
                   {IDC_PAYEUR_LUI_MEME, IDC_PAYEUR_COPIE_ADRESSE, IDC_PAYEUR_COPIE_TELEPHONE});
    // The form finds its pages through these window properties, keyed by the page's id.
    SetPropA(form_, MAKEINTATOM(IDC_FICHE_PAGE_CONTACT), contact_);
    SetPropA(form_, MAKEINTATOM(IDC_FICHE_PAGE_PAYEUR), payeur_);
  }
  void TearDown() override
  {
    if (form_) {
      // A window's properties have to be removed before it is destroyed. Destroying the form then
      // takes its two child pages with it.
      RemovePropA(form_, MAKEINTATOM(IDC_FICHE_PAGE_CONTACT));
      RemovePropA(form_, MAKEINTATOM(IDC_FICHE_PAGE_PAYEUR));
      DestroyWindow(form_);
    }
    ResetOptionalModulesState();
    ResetFicheState();
  }
  void Coche(int id, bool on) { CheckDlgButton(payeur_, id, on ? BST_CHECKED : BST_UNCHECKED); }
};

TEST_F(PasserelleImagerieTest, TwentyTextsInTheBridgesOrder)
{
  struct Cas {
    bool luiMeme, copieAdresse, copieTel, conversion, numSS;
    // The payer's address and telephone are sent only in the second case, where the payer is
    // someone else and the copy boxes are checked; the other two send the contact's. That case
    // also converts "01 00 00 00 09" to "0100000009" and, with numSS off, keeps the spaces of the
    // number, with two more at its end.
    const char *adresse1, *cp, *ville, *tel1, *tel2, *tel3, *nir;
  } cas[] = {
      {true, true, true, false, true, "1 rue A", "69003", "Lyon", "04.78.00.00.01", "06 00 00 00 02",
       "07 00 00 00 03", "2150269123456"},
      {false, true, true, true, false, "9 av. P", "75001", "Paris", "0100000009", "0600000002", "0700000003",
       "2 15 02 69 123 456  "},
      {false, false, false, false, true, "1 rue A", "69003", "Lyon", "04.78.00.00.01", "06 00 00 00 02",
       "07 00 00 00 03", "2150269123456"},
  };
  for (const Cas &k : cas) {
    SCOPED_TRACE(std::string(k.adresse1) + (k.conversion ? " conversion" : ""));
    Coche(IDC_PAYEUR_LUI_MEME, k.luiMeme);
    Coche(IDC_PAYEUR_COPIE_ADRESSE, k.copieAdresse);
    Coche(IDC_PAYEUR_COPIE_TELEPHONE, k.copieTel);
    GetFicheState()->optionsFichePat = k.conversion ? FICHE_OPT_DEFAUT : FICHE_OPT_DEFAUT & ~FICHE_OPT_CONVERSION;
    GetFicheState()->optionNumSS = k.numSS;
    // Emptied on each round, so that texts left by the previous case cannot satisfy the comparison
    // when a call is not made.
    g_textes.clear();
    g_numero50.clear();
    EXPECT_EQ(0, EnvoiePatientPasserelleImagerie(form_));
    // The birth date 03/02/2015 is turned round to 20150203. The second address line is "bât B"
    // from the contact unless the payer's address is used, whose second line is empty. The
    // thirteenth text is a single space, not an empty one.
    const std::vector<std::string> attendu = {
        "4321", "MARTIN", "Léa", "20150203", k.nir, "0", "Mlle", "chez Paul", "A12", "réf", k.adresse1,
        k.luiMeme || !k.copieAdresse ? "bât B" : "", " ", k.cp, k.ville, "", k.tel1, k.tel2, k.tel3,
        "lea@exemple.invalid"};
    EXPECT_EQ(attendu, g_textes);
    EXPECT_EQ("4321", g_numero50);
  }
}

TEST_F(PasserelleImagerieTest, BlankDossierOrNameSendsNothingAndARefusalIsAnswered)
{
  SetDlgItemTextA(form_, IDC_FICHE_DOSSIER, "   ");
  EXPECT_EQ(1, EnvoiePatientPasserelleImagerie(form_));
  // The file number is restored before the name is emptied, so each refusal has a single cause.
  SetDlgItemTextA(form_, IDC_FICHE_DOSSIER, "A12");
  SetDlgItemTextA(form_, IDC_FICHE_NOM, "");
  EXPECT_EQ(1, EnvoiePatientPasserelleImagerie(form_));
  EXPECT_TRUE(g_textes.empty());

  SetDlgItemTextA(form_, IDC_FICHE_NOM, "MARTIN");
  // Both calls are set to refuse: the 5 from the first is returned at once and the number is never
  // sent. Once the first answers 0, the second is made and its 9 becomes the result, although the
  // number did reach the module.
  answer_(40, 5);
  answer_(50, 9);
  EXPECT_EQ(5, EnvoiePatientPasserelleImagerie(form_));
  EXPECT_EQ("", g_numero50);
  answer_(40, 0);
  EXPECT_EQ(9, EnvoiePatientPasserelleImagerie(form_));
  EXPECT_EQ("4321", g_numero50);
}

}  // namespace
