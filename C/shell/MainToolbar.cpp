/* The toolbar and menu state of the current patient: pictures, texts,
 * the controls and items usable only with a patient. */
#include "C/shell/MainToolbar.h"

#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResIdList.h"
#include "C/frame/ResStrings.h"
#include "C/shell/MainServices.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "maker/qxpict32/qxpict32.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

// Filled by UpdatePatientToolbar and handed out by address through GetPatientToolbarState, so a
// holder of the pointer sees each refresh at once.
PatientToolbarState g_toolbar;

/* A questionnaire is out of date six months after it was filled. */
enum { QUESTIONNAIRE_MOIS = 6 };

/* The controls of the lists that stay usable whatever the patient: of list
 * 505 the patient search, the navigation, the agenda and two frames; of list
 * 506 the agenda and the same two. */
bool ToujoursActif505(uint16_t id)
{
  static const uint16_t kIds[] = {IDC_MAIN_PATIENT,      IDC_MAIN_AGENDA,     IDM_RDV_PRECEDENT, IDM_RDV_SUIVANT,
                                  IDM_PATIENT_PRECEDENT, IDM_PATIENT_SUIVANT, IDC_MAIN_CADRE3,   IDC_MAIN_CADRE2};
  for (uint16_t k : kIds)
    if (k == id) return true;
  return false;
}
bool ToujoursActif506(uint16_t id)
{
  return id == IDC_MAIN_AGENDA || id == IDC_MAIN_CADRE3 || id == IDC_MAIN_CADRE2;
}

void EnableMenuId(HMENU menu, UINT id, int enable)
{
  if (menu) EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
}

// GetMenuState answers -1 for an item that does not exist, which happens here because refreshes
// delete items from the menu.
bool MenuHasItem(HMENU menu, UINT id) { return menu && GetMenuState(menu, id, MF_BYCOMMAND) != (UINT)-1; }

/* Sets the picture `picture` of `library` on the states of button `button`
 * (one state in the classic look, three in the new look), unless the
 * button shows it already. */
void SetPicture(HWND main, int button, int picture, HINSTANCE library, const int *states, int count)
{
  // The picture last set is remembered as a window property of the main window, one integer atom
  // per button. A missing property reads as 0, so picture 0 would count as already shown.
  ATOM key = (ATOM)(TOOLBAR_PICTURE_PROP + button);
  if ((int)(INT_PTR)GetPropA(main, MAKEINTATOM(key)) == picture) return;
  int set = 0;
  // A state's picture number is the base number plus the state. The property is written when at
  // least one state was set; if all fail it keeps its old value and the next refresh tries again.
  for (int i = 0; i < count; i++) set |= Zeruda_SetItemPicture(main, button, states[i], picture + states[i], library);
  if (set) SetPropA(main, MAKEINTATOM(key), (HANDLE)(INT_PTR)picture);
}

void SetClassicPicture(HWND main, int button, int picture)
{
  static const int kNormal[] = {0};
  SetPicture(main, button, picture, GetAppHandles()->hBmpInst, kNormal, 1);
}

/* The three states of the new look's pictures: normal, focused, disabled. */
void SetPictoPicture(HWND main, int button, int picture)
{
  // The library is loaded for this one call and released at the end. When it cannot be loaded, the
  // button and its remembered picture stay as they were.
  static const int kStates[] = {QXPICT_NORMAL, QXPICT_FOCUSED, QXPICT_DISABLED};
  HMODULE library = LoadToolbarPictureLibrary();
  if (!library) return;
  SetPicture(main, button, picture, library, kStates, 3);
  FreeLibrary(library);
}

/* "BB:" texts of buttons 105 and 118 (the controls library's markup: the
 * label before "^", the tip after it). */
std::string Texte(UINT id, const char *name)
{
  char format[256], text[512];
  LoadResString(id, format, sizeof format);
  FormatCaptionText(format, name, text, sizeof text);
  return text;
}

// The prescription text is built from parts: with medicines but no prescriptions it is the title
// followed by the medicines part; with neither, a separate plain text replaces the title.
void SetBoutonTextes(HWND main, int intolerances, int medicaments, int ordonnances)
{
  char name[256];
  GetNomPatientCourant(name);
  std::string ant = intolerances ? Texte(IDS_BOUTON_INTOLERANCES, name) : Texte(IDS_BOUTON_ANTECEDENTS, NULL);
  SetDlgItemTextA(main, IDC_MAIN_ANTECEDENTS, ant.c_str());
  std::string ordo;
  if (medicaments || ordonnances) {
    ordo = Texte(IDS_BOUTON_ORDO_TITRE, NULL);
    if (medicaments) ordo += Texte(IDS_BOUTON_ORDO_MEDICAMENTS, name);
    if (ordonnances) ordo += Texte(IDS_BOUTON_ORDO_ORDONNANCES, name);
  } else {
    ordo = Texte(IDS_BOUTON_ORDO, NULL);
  }
  SetDlgItemTextA(main, IDC_MAIN_ORDO, ordo.c_str());
}

/* Button 105 of the classic look: no questionnaire, one of the last six months, an older one. */
int PictureAntecedents(int32_t date)
{
  // Indexed by the answer of EtatQuestionnaire, so the order must follow the values none, recent,
  // old.
  static const int kPictures[] = {QXBMP_ANT_SANS_DATE, QXBMP_ANT_RECENT, QXBMP_ANT_ANCIEN};
  return kPictures[EtatQuestionnaire(date)];
}

void UpdateSmsItems(HMENU menu, int32_t practice, const CLIENTW *client, int patient)
{
  // Without the module the items are removed from the menu itself, and later refreshes simply find
  // nothing to delete.
  if (!IsSmsApiAvailable()) {
    const UINT ids[] = {IDM_RAPPEL_SMS, IDM_ENVOYER_SMS, IDM_CAMPAGNES_SMS, IDM_AGENDA_SMS};
    for (UINT id : ids) DeleteMenu(menu, id, MF_BYCOMMAND);
    return;
  }
  int on = SmsIsActifCabinet(practice);
  uint8_t tel = client->smsTelephone;
  // Sending needs the practice active, a current patient and a telephone choice of 1 to 3. A
  // choice of 0 grays both sending items, while the campaigns and the agenda item depend on the
  // practice alone.
  int envoi = on && patient && tel >= 1 && tel <= 3;
  EnableMenuId(menu, IDM_RAPPEL_SMS, envoi);
  EnableMenuId(menu, IDM_ENVOYER_SMS, envoi);
  EnableMenuId(menu, IDM_CAMPAGNES_SMS, on && SmsApi34(practice));
  EnableMenuId(menu, IDM_AGENDA_SMS, on);
}

void UpdateWebItems(HMENU menu, int patient)
{
  if (IsWebApiAvailable()) {
    EnableMenuId(menu, IDM_RDV_EN_LIGNE, patient);
    return;
  }
  // Without the web module two items go, and the settings item keeps its command number under
  // another text. If that string cannot be loaded, the old text stays.
  DeleteMenu(menu, IDM_RDV_EN_LIGNE, MF_BYCOMMAND);
  DeleteMenu(menu, IDM_LIAISON_WEB, MF_BYCOMMAND);
  char text[64];
  if (LoadResString(IDS_MENU_BOUTON_WEB, text, sizeof text))
    ModifyMenuA(menu, IDM_PARAM_WEB, MF_BYCOMMAND | MF_STRING, IDM_PARAM_WEB, text);
}

}  // namespace

PatientToolbarState *GetPatientToolbarState(void) { return &g_toolbar; }

// A date below 1 means no questionnaire. The comparison is strict, so the limit day still counts
// as recent: one filled on 15 January is recent on 15 July and old on 16 July.
int EtatQuestionnaire(int32_t date)
{
  if (date < 1) return QUESTIONNAIRE_AUCUN;
  return Qxtype_AddMonths(date, QUESTIONNAIRE_MOIS) < TodayPacked() ? QUESTIONNAIRE_ANCIEN : QUESTIONNAIRE_RECENT;
}
void ResetPatientToolbarState(void) { memset(&g_toolbar, 0, sizeof g_toolbar); }

// The caller owns the handle and must release it, as SetPictoPicture does. The same picture
// numbers are used with either library.
HMODULE LoadToolbarPictureLibrary(void)
{
  return Zeruda_LoadLibrary(Qctrl_HasPictures2018() ? "qxpicto2018.dll" : "qxpict32.dll");
}

// Answers 0 without a main window. The order matters: the previous patient's state is cleared
// first, the prescription module then fills it, and the questionnaire button is drawn from the
// result.
int UpdatePatientToolbar(void)
{
  AppHandlesT *app = GetAppHandles();
  HWND main = app->hMainWnd;
  if (!main) return 0;
  HMENU menu = app->hMainMenu;
  const int pictoImages = GetFrameState()->main.pictoImagesEnabled;
  const int32_t n = NumPatientCourant();
  const int p = n > 0;

  for (uint16_t id : LoadResIdList(IDR_BOUTONS_PATIENT)) {
    // These controls are skipped, keeping their present state, whereas EnablePatientControls turns
    // its own exceptions back on.
    if (ToujoursActif506(id)) continue;
    HWND ctl = GetDlgItem(main, id);
    if (ctl) Zeruda_EnableWindow(ctl, p);
  }
  for (uint16_t id : LoadResIdList(IDR_MENU_PATIENT))
    if (MenuHasItem(menu, id)) EnableMenuId(menu, id, p);

  /* Observations. */
  int obs = p && PatientRefreshCall("HasObservPatient", 0, [] { return HasObservPatient(); });
  g_toolbar.etatObservations = obs ? TOOLBAR_ETAT_ACTIF : 0;
  if (pictoImages) SetPictoPicture(main, IDC_MAIN_OBSERV, obs ? QXPICT_OBS_ECRITES : QXPICT_OBS_VIDE);
  else SetClassicPicture(main, IDC_MAIN_OBSERV, obs ? QXBMP_OBS_ECRITES : QXBMP_OBS_VIDE);
  Zeruda_RefreshItem(main, IDC_MAIN_OBSERV);

  /* The previous patient's intolerances are forgotten. */
  if (g_toolbar.etatIntolerances) {
    Zeruda_RefreshItem(main, IDC_MAIN_ANTECEDENTS);
    Zeruda_InvalidateItem(main, IDC_MAIN_ANTECEDENTS);
  }
  // Cleared before the module is asked, so that without a patient or without the module nothing of
  // the previous patient remains in the state.
  g_toolbar.etatIntolerances = 0;
  if (pictoImages) SetPictoPicture(main, IDC_MAIN_ANTECEDENTS, QXPICT_ANT_SANS_DATE);
  g_toolbar.dateQuestionnaire = 0;

  /* The prescription module's word on the patient. */
  int medicaments = 0;
  // The module is loaded only when there is a patient to ask about.
  if (p && LoadOrdoModule()) {
    int ordonnances = OrdoApi5(main, n);
    medicaments = OrdoApi7(main, n);
    g_toolbar.dateQuestionnaire = Get_Last_Questionnaire(main, n);
    int intolerances = OrdoApi6(main, n);
    g_toolbar.etatIntolerances = intolerances ? TOOLBAR_ETAT_ACTIF : 0;
    if (pictoImages) SetPictoButtonImages(IDC_MAIN_ORDO, medicaments != 0, 0);
    else SetClassicPicture(main, IDC_MAIN_ORDO, medicaments ? QXBMP_ORDO_MEDICAMENTS : QXBMP_ORDO);
    SetBoutonTextes(main, intolerances, medicaments, ordonnances);
  }

  // Runs even when the module was not asked: the date is then 0, which in the classic look gives
  // the picture for no questionnaire.
  if (pictoImages) SetPictoButtonImages(IDC_MAIN_ANTECEDENTS, g_toolbar.etatIntolerances != 0, g_toolbar.dateQuestionnaire);
  else SetClassicPicture(main, IDC_MAIN_ANTECEDENTS, PictureAntecedents(g_toolbar.dateQuestionnaire));
  Zeruda_RefreshItem(main, IDC_MAIN_ANTECEDENTS);
  // The patient record is read for its mark only when a patient is current; otherwise the plain
  // picture is used.
  if (!pictoImages)
    SetClassicPicture(main, IDC_MAIN_IMPRIMER, p && ClientCourant()->marqueAntecedents == 'O' ? QXBMP_IMP_MARQUE : QXBMP_IMP);

  // Removed whatever the patient; after the first refresh the call has nothing left to delete.
  DeleteMenu(menu, IDM_IMAGERIE_EXTERNE, MF_BYCOMMAND);
  const UINT patientItems[] = {IDM_DESARCHIVER_RADIOS, IDM_ARCHIVER_PATIENT, IDM_ACTUALISER_CARTES};
  for (UINT id : patientItems) EnableMenuId(menu, id, p);
  Zeruda_EnableItem(main, IDC_MAIN_MODIFIER, p);

  UpdateSmsItems(menu, CabinetCourant(), ClientCourant(), p);
  DeleteMenu(menu, IDM_MODELES_IMPRESSION, MF_BYCOMMAND);
  DeleteMenu(menu, IDM_CODE_PRATICIEN, MF_BYCOMMAND);
  UpdateWebItems(menu, p);

  HWND form = app->hPanes[APP_PANE_FICHE];
  // The contact page's window is kept as a property of the patient form, so both the form and the
  // page may be absent.
  HWND contact = form ? (HWND)GetPropA(form, MAKEINTATOM(IDC_FICHE_PAGE_CONTACT)) : NULL;
  if (contact) Zeruda_EnableItem(contact, IDC_CONTACT_PRESCRIPTIONS, p);
  // Windows does not redraw the menu bar by itself after such changes.
  if (menu) DrawMenuBar(main);
  return 1;
}

// Answers 1 even without a main window. The controls of the list all take the requested state
// first, then the exceptions are turned on again: with enable 0 the patient search goes off in the
// first loop and back on in the second. Swapping the loops would leave it disabled.
int EnablePatientControls(int enable)
{
  HWND main = GetAppHandles()->hMainWnd;
  if (!main) return 1;
  std::vector<uint16_t> ids = LoadResIdList(IDR_CONTROLES_PATIENT);
  for (uint16_t id : ids) {
    HWND ctl = GetDlgItem(main, id);
    if (ctl) Zeruda_EnableWindow(ctl, enable);
  }
  for (uint16_t id : ids) {
    HWND ctl = GetDlgItem(main, id);
    if (ctl && ToujoursActif505(id)) Zeruda_EnableWindow(ctl, 1);
  }
  // Creating a patient needs no current one, so this button stays usable; changing one follows the
  // requested state.
  Zeruda_EnableItem(main, IDC_MAIN_NOUVEAU, 1);
  Zeruda_EnableItem(main, IDC_MAIN_MODIFIER, enable);
  return 1;
}
