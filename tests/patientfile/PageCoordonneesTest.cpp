/* The contact page on the real form, with a fake link to the SMS and web
 * modules and the stand-in manager: its controls by module state, the
 * telephones and their SMS boxes, the options written to "Options", the
 * commands 313, 350, 353 and 354, and the appointment box (the next
 * appointment, the captions of 437, the online state, 437's events, 438 and
 * 439). Screenshots of page 201. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "C/frame/Dialog.h"
#include "C/frame/WebAddress.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FicheRdv.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/RdvPatient.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/qxnet/qxnet.h"
#include "res/MainIds.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

// The answers of the fake modules and the log of calls made to them. The lambdas of Lien() capture
// nothing and read this object at the moment of the call, so a test changes an answer by assigning
// a field, without installing the link again.
struct Faux {
  int sms = 1, smsOn = 1, web = 1, webOn = 1;
  const char *adresse = "http://portail.example/patient";
  int webRep = 1;
  // Each entry is the called function's number, a space and the patient number; entry 27 adds
  // whether a record was passed, as in "27 42 fiche" or "27 0 null".
  std::vector<std::string> appels;
} faux;

FicheModulesLink Lien(void)
{
  FicheModulesLink l = {};
  l.isSmsApiAvailable = [] { return faux.sms; };
  l.smsIsActifCabinet = [](int) { return faux.smsOn; };
  l.isWebApiAvailable = [] { return faux.web; };
  l.webIsActifCabinet = [](int) { return faux.webOn; };
  l.smsApi27 = [](HWND, int, int, int32_t p, const void *c) {
    faux.appels.push_back("27 " + std::to_string(p) + (c ? " fiche" : " null"));
    return 1;
  };
  // The address is copied even when webRep is 0, so a case can pair a good address with a refusal
  // and show that the answer alone stops the opening.
  l.webApi24 = [](int, char *out, int) {
    strcpy(out, faux.adresse);
    return faux.webRep;
  };
  l.smsApi24 = [](HWND, int32_t p, void *, const void *) {
    faux.appels.push_back("24 " + std::to_string(p));
    return 1;
  };
  return l;
}
// At file scope because its address is handed to SetFicheModulesLink and has to stay valid after
// SetUp returns.
FicheModulesLink g_lien;
std::vector<std::string> g_ouverts;
// Low word of the last WM_COMMAND that MainProc received. Tests set it to 0 before the action, so
// an earlier command cannot satisfy the check.
UINT g_commande;

// Acts as the program's main window: it notes the command, then lets Windows handle the message. A
// posted command arrives here only when the test pumps messages.
LRESULT CALLBACK MainProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
  if (m == WM_COMMAND) g_commande = LOWORD(w);
  return DefWindowProcA(h, m, w, l);
}

class PageCoordonneesTest : public FicheTest {
protected:
  void SetUp() override
  {
    // The fakes go in before FicheTest::SetUp opens the form, because the page takes the module
    // state when it initialises. Resetting faux also undoes what the previous test assigned.
    faux = Faux();
    g_lien = Lien();
    SetFicheModulesLink(&g_lien);
    g_ouverts.clear();
    SetWebAddressOpenerForTest([](const char *a, int) -> INT_PTR {
      g_ouverts.push_back(a);
      return 33;
    });
    Qxnet_ClearAgendaEnLigne();
    FicheTest::SetUp();
    // Practice 1 is current, the same practice that PatientAvecRdv writes in each appointment.
    GetFrameState()->cabinets.nbCabinets = 2;
    GetFrameState()->cabinetCourant = 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "PageCoordMain";
    // When several tests run in one process the later registrations fail because the class already
    // exists; CreateWindowA then uses the first one, so the result is not checked.
    RegisterClassA(&wc);
    main_ = CreateWindowA("PageCoordMain", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
    // The former handle is kept so that TearDown can put it back; the window made here lives only
    // for one test.
    avantMain_ = GetAppHandles()->hMainWnd;
    GetAppHandles()->hMainWnd = main_;
  }
  void TearDown() override
  {
    // Put back before the window is destroyed, so that the program's handle does not name a dead
    // window during the rest of the teardown.
    GetAppHandles()->hMainWnd = avantMain_;
    DestroyWindow(main_);
    SetWebAddressOpenerForTest(NULL);
    SetFicheModulesLink(NULL);
    Qxnet_ClearAgendaEnLigne();
    FicheTest::TearDown();
  }
  /* The form made again, so that the page initialises with the link as it stands. */
  void NouveauFormulaire(void)
  {
    // A page handle obtained before this call belongs to the closed form. Callers must ask
    // Contact() again afterwards.
    GuiClose(form_);
    form_ = GuiOpenDialog(IDD_FICHE_PATIENT, FichePatient_DlgProc, 0, host_);
    ASSERT_TRUE(form_ != NULL);
  }
  HWND Contact(void) { return Page(IDC_FICHE_PAGE_CONTACT); }
  /* Patient 42 stored with its appointment slots, made current. */
  void PatientAvecRdv(std::vector<std::pair<int, uint16_t>> rdvs)
  {
    // Each pair is a day offset from today and an hour whose hex digits read as the clock: {3,
    // 0x1400} is 14:00 in three days. The list must not be longer than the record's appointment
    // arrays.
    CLIENTW c = MakeClient(42, "DURAND", "Claire");
    const uint16_t t = JourAujourdhui();
    for (size_t i = 0; i < rdvs.size(); i++)
      c.rdvJour[i] = (uint16_t)(t + rdvs[i].first), c.rdvHeure[i] = rdvs[i].second, c.rdvCabinet[i] = 1;
    InsertPatientFixture(c);
    // The current patient is held both by the program and by the manager. Both are set to 42
    // before the form is touched, since the commands and the online calls are checked for that
    // number.
    ASSERT_EQ(42, LoadPatientCourant(42));
    Vizova_SetCurrentPatient(NULL, 42);
    ActiveChampsFiche(form_, 0);
  }
  std::string Texte(int id) { return GuiText(Contact(), id); }
  /* The colour one pixel left of 421, where its frame is drawn. */
  COLORREF BordRdv(void)
  {
    RECT r;
    // GetWindowRect answers in screen coordinates; mapping the rectangle as two points brings both
    // corners into the page's client area, which is what the page's DC uses.
    GetWindowRect(GetDlgItem(Contact(), IDC_CONTACT_RDV), &r);
    MapWindowPoints(NULL, Contact(), (POINT *)&r, 2);
    HDC dc = GetDC(Contact());
    // Taken at mid-height, away from the corners, and one pixel outside the control, so the colour
    // comes from what the page draws and not from the combo box.
    const COLORREF c = GetPixel(dc, r.left - 1, (r.top + r.bottom) / 2);
    ReleaseDC(Contact(), dc);
    return c;
  }
  HWND main_ = NULL, avantMain_ = NULL;
};

}  // namespace

TEST_F(PageCoordonneesTest, ControlesSelonLesModules)
{
  struct Cas {
    const char *quoi;
    // The first four numbers are the answers given by the fakes, the last four what the page must
    // show. Availability decides visibility and the practice's activation decides enabling: "SMS
    // off" answers 1, 0 and expects boxes that are visible but greyed.
    int sms, smsOn, web, webOn;
    int smsVisible, smsActif, webVisible, webActif;
  } kCases[] = {
      {"modules absent", 0, 0, 0, 0, 0, 0, 0, 0},
      {"SMS off", 1, 0, 1, 0, 1, 0, 1, 0},
      {"web on", 1, 1, 1, 1, 1, 1, 1, 1},
  };
  for (const Cas &k : kCases) {
    faux.sms = k.sms, faux.smsOn = k.smsOn, faux.web = k.web, faux.webOn = k.webOn;
    NouveauFormulaire();
    HWND p = Contact();
    ActiveChampsFiche(form_, 1);   /* in edition, where the fields are enabled */
    for (int id : {IDC_CONTACT_SMS_TEL1, IDC_CONTACT_SMS_TEL2, IDC_CONTACT_SMS_TEL3}) {
      EXPECT_EQ(k.smsVisible, GuiIsVisible(p, id)) << k.quoi;
      // The enabled state is compared only for a visible box; for a hidden one no value is
      // required.
      if (k.smsVisible) {
        EXPECT_EQ(k.smsActif, GuiIsEnabled(p, id)) << k.quoi;
      }
    }
    EXPECT_EQ(k.webVisible, GuiIsVisible(p, IDC_CONTACT_LIEN_WEB)) << k.quoi;
    if (k.webVisible) {
      EXPECT_EQ(k.webActif, GuiIsEnabled(p, IDC_CONTACT_LIEN_WEB)) << k.quoi;
    }
    // These two hold in the three cases alike: they do not depend on the modules.
    EXPECT_EQ(1, GuiIsChecked(p, IDC_CONTACT_CHOIX1));
    EXPECT_EQ(0, GuiIsVisible(p, IDC_CONTACT_SCHEMA));
  }
}

TEST_F(PageCoordonneesTest, TelephonesEtCasesSms)
{
  HWND p = Contact();
  ActiveChampsFiche(form_, 1);
  GuiSetText(p, IDC_CONTACT_TEL2, "06 01 02 03 04");
  EXPECT_EQ(1, GuiIsEnabled(p, IDC_CONTACT_SMS_TEL2));
  // Two boxes clicked in turn, so the second click has to clear the first and the three end as 0,
  // 1, 0.
  GuiClick(p, IDC_CONTACT_SMS_TEL1);
  GuiClick(p, IDC_CONTACT_SMS_TEL2);
  EXPECT_EQ(1, GuiIsChecked(p, IDC_CONTACT_SMS_TEL2));
  EXPECT_EQ(0, GuiIsChecked(p, IDC_CONTACT_SMS_TEL1)) << "the three boxes exclude each other";
  EXPECT_EQ(0, GuiIsChecked(p, IDC_CONTACT_SMS_TEL3));
  // A number made of blanks counts as no number. The box must lose its tick as well as be greyed,
  // otherwise the page would keep an SMS choice for a telephone that is gone.
  GuiSetText(p, IDC_CONTACT_TEL2, "  ");
  EXPECT_EQ(0, GuiIsChecked(p, IDC_CONTACT_SMS_TEL2));
  EXPECT_EQ(0, GuiIsEnabled(p, IDC_CONTACT_SMS_TEL2));

  /* SMS off for the practice: a number typed does not enable the box. */
  faux.smsOn = 0;
  NouveauFormulaire();
  ActiveChampsFiche(form_, 1);
  GuiSetText(Contact(), IDC_CONTACT_TEL2, "0601020304");
  EXPECT_EQ(0, GuiIsEnabled(Contact(), IDC_CONTACT_SMS_TEL2));
}

TEST_F(PageCoordonneesTest, OptionsEcritesDansOptions)
{
  HWND p = Contact();
  struct Cas {
    // The button clicked, then the pair of buttons and the content they govern. The cases run on
    // one form, so each starts from the state the previous one left: the "0" of "Solde Patient"
    // comes after its "1".
    int bouton, on, off, contenu;
    const char *cle, *valeur;
  } kCases[] = {
      {IDC_CONTACT_SOLDE_PAT_ON, IDC_CONTACT_SOLDE_PAT_ON, IDC_CONTACT_SOLDE_PAT_OFF, IDC_CONTACT_SOLDE_PATIENT,
       "Solde Patient", "1"},
      {IDC_CONTACT_SOLDE_PAT_OFF, IDC_CONTACT_SOLDE_PAT_ON, IDC_CONTACT_SOLDE_PAT_OFF, IDC_CONTACT_SOLDE_PATIENT,
       "Solde Patient", "0"},
      {IDC_CONTACT_SOLDE_FAM_ON, IDC_CONTACT_SOLDE_FAM_ON, IDC_CONTACT_SOLDE_FAM_OFF, IDC_CONTACT_SOLDE_FAMILLE,
       "Solde Famille", "1"},
      {IDC_CONTACT_PROCHAIN_OFF, IDC_CONTACT_PROCHAIN_ON, IDC_CONTACT_PROCHAIN_OFF, IDC_CONTACT_PROCHAIN_RDV,
       "ObsProchainRDV", "0"},
      {IDC_CONTACT_PROCHAIN_ON, IDC_CONTACT_PROCHAIN_ON, IDC_CONTACT_PROCHAIN_OFF, IDC_CONTACT_PROCHAIN_RDV,
       "ObsProchainRDV", "1"},
  };
  for (const Cas &k : kCases) {
    ASSERT_EQ(1, GuiClick(p, k.bouton)) << k.cle << " " << k.valeur;
    char t[8] = "";
    // Read back from the profile, so the case covers the stored option and not just the look of
    // the page.
    ReadProfileString("Options", k.cle, t, sizeof t);
    EXPECT_EQ(std::string(k.valeur), t);
    // The visible button is the one that offers the change. With the option at "1" the "on" button
    // is hidden while the "off" button and the content show; with "0" it is the reverse.
    const int actif = k.valeur[0] == '1';
    EXPECT_EQ(!actif, GuiIsVisible(p, k.on));
    EXPECT_EQ(actif, GuiIsVisible(p, k.off));
    EXPECT_EQ(actif, GuiIsVisible(p, k.contenu));
  }
  // What the last click on each option left: the family balance ended on "1", the patient balance
  // on "0".
  EXPECT_EQ(1, GetFicheState()->afficheSoldeFamille);
  EXPECT_EQ(0, GetFicheState()->afficheSoldePatient);
}

TEST_F(PageCoordonneesTest, CommandesDuCourrierDuSmsEtDuWeb)
{
  HWND p = Contact();
  // Emptied first, so that the count of 1 below concerns this click alone.
  Vizova_ClearSentMails();
  Vizova_SetMailAvailableForTest(1);
  GuiSetText(p, IDC_CONTACT_EMAIL, "claire@example.fr");
  GuiClick(p, IDC_CONTACT_ENVOI_EMAIL);
  const VizovaMail *m = NULL;
  ASSERT_EQ(1, Vizova_SentMails(&m));
  EXPECT_EQ(std::string("claire@example.fr"), m->recipient);
  // The message is owned by the main window taken from GetAppHandles, not by the form.
  EXPECT_EQ(main_, m->owner);
  Vizova_SetMailAvailableForTest(0);

  // Sent once with no patient and once with patient 42. The command goes through both times, but
  // without a patient it passes number 0 and a null record. The whole log is compared, so an extra
  // call would fail too.
  SendMessageA(p, WM_COMMAND, IDC_CONTACT_SMS, 0);
  PatientAvecRdv({});
  SendMessageA(p, WM_COMMAND, IDC_CONTACT_SMS, 0);
  EXPECT_EQ((std::vector<std::string>{"27 0 null", "27 42 fiche"}), faux.appels);

  /* 353: only an http or https address opens. */
  struct Cas {
    // The second case has a favourable answer but a local program as its address, so the scheme
    // check must refuse it. The third has a proper address but the answer 0. Each refusal is thus
    // tested on its own.
    const char *adresse;
    int rep;
    bool ouvre;
  } kCases[] = {
      {"https://portail.example/p/42", 1, true},
      {"C:\\Windows\\notepad.exe", 1, false},
      {"http://portail.example/", 0, false},
  };
  for (const Cas &k : kCases) {
    g_ouverts.clear();
    faux.adresse = k.adresse, faux.webRep = k.rep;
    SendMessageA(p, WM_COMMAND, IDC_CONTACT_PAGE_WEB, 0);
    EXPECT_EQ(k.ouvre ? 1u : 0u, g_ouverts.size()) << k.adresse;
  }
  g_commande = 0;
  SendMessageA(p, WM_COMMAND, IDC_CONTACT_PRESCRIPTIONS, 0);
  // Compared without pumping, so the command must have reached the main window by the time
  // SendMessageA returns, unlike the agenda command, which is posted.
  EXPECT_EQ((UINT)IDM_PRESCRIPTIONS, g_commande);
}

TEST_F(PageCoordonneesTest, ProchainRdvEtLegendes)
{
  /* Today is 15/06/2024, 10:00. */
  struct Cas {
    const char *quoi;
    std::vector<std::pair<int, uint16_t>> rdvs;
    // Zero-based index in the combo box, which lists past appointments too. In "today later" the
    // 09:30 one is already over at 10:00, so index 2, at 11:00, is chosen. With nothing ahead the
    // last past one is taken: 15/06 less two days gives 13/06.
    int selection;
    const char *texte;
  } kCases[] = {
      {"a future one", {{-10, 0x0900}, {3, 0x1400}, {8, 0x0900}}, 1, "18/06/2024 à 14:00"},
      {"today later", {{-10, 0x0900}, {0, 0x0930}, {0, 0x1100}}, 2, "15/06/2024 à 11:00"},
      {"only past: the last", {{-10, 0x0900}, {-2, 0x0800}}, 1, "13/06/2024 à 08:00"},
  };
  for (const Cas &k : kCases) {
    // Patient 42 is inserted anew for each case, so the previous files must go. The engine is
    // reset before the deletion because Windows may refuse to delete a file that is still open.
    ResetPatientsState();
    BtrLibReset();
    DeleteFileA((dir_ + "CLIENTS.DAT").c_str());
    DeleteFileA((dir_ + "CLIEINDX.DAT").c_str());
    PatientAvecRdv(k.rdvs);
    AfficheRdvFiche(form_);
    HWND p = Contact();
    EXPECT_EQ((int)k.rdvs.size(), GuiItemCount(p, IDC_CONTACT_RDV)) << k.quoi;
    EXPECT_EQ(k.selection, GetDlgItemSel(p, IDC_CONTACT_RDV)) << k.quoi;
    EXPECT_EQ(std::string(k.texte), Texte(IDC_CONTACT_PROCHAIN_RDV)) << k.quoi;
    EXPECT_EQ(std::string("BB: Afficher le RDV^Ouvrir l'agenda sur la journée de ce RDV"),
              std::string(LegendeRdv(Contact())));
    // A past appointment is enough to keep the flag at 0, as the third case shows.
    EXPECT_EQ(0, GetFicheState()->sansRdv);
    EXPECT_NE(ProgramColour(12), BordRdv()) << "not framed red";
  }
  GuiSaveScreenshot(form_, "page-201");

  /* An awaited item selected: the creation caption. */
  HWND combo = GetDlgItem(Contact(), IDC_CONTACT_RDV);
  // Inserted by hand at index 0, ahead of the real appointments, with no item data given.
  SendMessageA(combo, CB_INSERTSTRING, 0, (LPARAM) "Attendu en ligne");
  GuiSelect(Contact(), IDC_CONTACT_RDV, 0);
  EXPECT_EQ(std::string("BB: Créer un RDV^Ouvrir l'agenda sur la journée de ce RDV"), std::string(LegendeRdv(Contact())));
  /* 437 on it: the manager creates it online (slot 76). */
  GuiClick(Contact(), IDC_CONTACT_RDV_BOUTON);
  const QxnetAgendaCall *c = NULL;
  const int n = Qxnet_AgendaEnLigneCalls(&c);
  ASSERT_GE(n, 1);
  // The log can hold earlier calls, such as the state asked for by AfficheRdvFiche, so only the
  // last entry is examined.
  EXPECT_EQ(76, c[n - 1].slot);
  EXPECT_EQ(42, c[n - 1].patient);

  /* No appointment: the search caption, the frame flag. */
  ResetPatientsState();
  BtrLibReset();
  DeleteFileA((dir_ + "CLIENTS.DAT").c_str());
  DeleteFileA((dir_ + "CLIEINDX.DAT").c_str());
  PatientAvecRdv({});
  AfficheRdvFiche(form_);
  // Only an empty list raises the flag, and the red frame and the search caption go with it.
  EXPECT_EQ(1, GetFicheState()->sansRdv);
  EXPECT_EQ(ProgramColour(12), BordRdv()) << "421 framed in red";
  EXPECT_EQ(std::string("BB: Chercher une disponibilité^Rechercher une plage disponible en ligne"),
            std::string(LegendeRdv(Contact())));
  GuiSaveScreenshot(form_, "page-201-sans-rdv");
}

TEST_F(PageCoordonneesTest, EvenementsDuBoutonRdvEtAgendaEnLigne)
{
  PatientAvecRdv({{3, 0x1400}});
  /* Slot 65's answers: 0 shows 439, 1 shows 438, 2 changes nothing. */
  struct Cas {
    int reponse, on, off;
  } kCases[] = {{0, 0, 1}, {1, 1, 0}, {2, 1, 0}};
  // The order counts: answer 2 leaves the buttons as they were, so its expected 1, 0 is the state
  // set by answer 1 just before.
  for (const Cas &k : kCases) {
    Qxnet_SetAgendaEnLigneForTest(65, k.reponse);
    AfficheRdvFiche(form_);
    EXPECT_EQ(k.on, GuiIsVisible(Contact(), IDC_CONTACT_EN_LIGNE_ON)) << k.reponse;
    EXPECT_EQ(k.off, GuiIsVisible(Contact(), IDC_CONTACT_EN_LIGNE_OFF)) << k.reponse;
  }

  /* 437 on an appointment: the day written for the agenda, command 108 posted. */
  g_commande = 0;
  GuiClick(Contact(), IDC_CONTACT_RDV_BOUTON);
  char jour[32] = "";
  ReadProfileString("Agenda", "JOUR_COURANT", jour, sizeof jour);
  // Date, practice and hour separated by spaces: 15/06/2024 plus three days, practice 1, 14:00.
  EXPECT_EQ(std::string("20240618 1 14:00"), jour);
  // The command is posted, so MainProc sees it only once the queue is pumped.
  GuiPump();
  EXPECT_EQ((UINT)IDC_MAIN_AGENDA, g_commande);

  /* 437 without an item: the search page, when the address is set. */
  SendDlgItemMessageA(Contact(), IDC_CONTACT_RDV, CB_SETCURSEL, (WPARAM)-1, 0);
  BoutonRdv(Contact());
  EXPECT_TRUE(g_ouverts.empty()) << "no address set: nothing opens";
  // Written while the form is open and taken into account at the next press, so the address is
  // read when the button is used. The page adds "/Search?idext=" and the patient number to it.
  WriteProfileSetting("AgendaEnLigne", "Adresse", "https://agenda.example");
  BoutonRdv(Contact());
  ASSERT_EQ(1u, g_ouverts.size());
  EXPECT_EQ(std::string("https://agenda.example/Search?idext=42"), g_ouverts[0]);

  /* 439: removed (slot 64 answers 0) shows 438; 438: registered with the identity. */
  Qxnet_SetAgendaEnLigneForTest(65, 0);
  AfficheRdvFiche(form_);
  Qxnet_SetAgendaEnLigneForTest(64, 0);
  GuiClick(Contact(), IDC_CONTACT_EN_LIGNE_OFF);
  EXPECT_EQ(1, GuiIsVisible(Contact(), IDC_CONTACT_EN_LIGNE_ON));
  Qxnet_SetAgendaEnLigneForTest(63, 0);
  GuiClick(Contact(), IDC_CONTACT_EN_LIGNE_ON);
  EXPECT_EQ(1, GuiIsVisible(Contact(), IDC_CONTACT_EN_LIGNE_OFF));
  const QxnetAgendaCall *c = NULL;
  const int n = Qxnet_AgendaEnLigneCalls(&c);
  ASSERT_GE(n, 1);
  EXPECT_EQ(63, c[n - 1].slot);
  // Only the leading bytes are compared, so whatever follows the name in its field does not
  // matter.
  EXPECT_EQ(0, memcmp(c[n - 1].identite, ClientCourant()->civilite, 3));
  EXPECT_EQ(0, memcmp(c[n - 1].nom, "DURAND", 6));
  EXPECT_EQ("24 42", faux.appels.back());
}
