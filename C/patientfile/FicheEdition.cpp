/* The patient form's commands and its edit mode: consultation (ModeFiche 0),
 * modification (1) and creation (2); entering editing, switching the main
 * window and the form's fields, the identity fields while typing, and leaving
 * editing by cancel or by validation. */
#include "C/patientfile/FicheEdition.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResIdList.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheFill.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/RecherchePatient.h"
#include "C/patients/AldTable.h"
#include "C/patients/Clients2File.h"
#include "C/patients/ClientFile.h"
#include "C/patients/NumerosPatient.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

enum { LISTE_CONTROLES_EDITION = 505, MENUS_EDITION = 8 };

FicheEditState *Ed(void) { return &GetFicheState()->edition; }
HWND MainWnd(void) { return GetAppHandles()->hMainWnd; }

void Texte(HWND dlg, int item, char *out, int size)
{
  out[0] = 0;
  if (dlg) GetDlgItemTextA(dlg, item, out, size);
  Qctrl_Trim(out);
}

/* Writes a field back without its notifications being taken for typing. */
void EcritChamp(HWND dlg, int item, const char *text)
{
  FicheEditState *e = Ed();
  e->ecritureEnCours++;
  SetDlgItemTextA(dlg, item, text);
  e->ecritureEnCours--;
}

void Active(HWND dlg, int item, BOOL on)
{
  if (dlg) EnableWindow(GetDlgItem(dlg, item), on);
}
void Montre(HWND dlg, int item, BOOL on)
{
  if (dlg) ShowWindow(GetDlgItem(dlg, item), on ? SW_SHOW : SW_HIDE);
}

/* 1 when the dossier key refuses duplicates; asked once per edit. */
int DossierObligatoire(void)
{
  FicheEditState *e = Ed();
  if (e->dossierUnique < 0) {
    int unique = 1;
    if (!IsDossierKeyUnique(&unique)) unique = 1;
    e->dossierUnique = unique;
  }
  return e->dossierUnique;
}

/* The first free dossier number from `depuis` upward, below `borne`; 0 when none. */
int32_t DossierLibreDepuis(int32_t depuis, int32_t borne)
{
  char text[16];
  for (int32_t n = depuis < 1 ? 1 : depuis; n < borne; n++) {
    snprintf(text, sizeof text, "%ld", (long)n);
    if (IsDossierLibre(text)) return n;
  }
  return 0;
}

/* NumeroEtDossierLibresOuvert with its own open of CLIENTS.DAT. */
int32_t NumeroEtDossierLibres(int32_t depuis)
{
  if (!OpenClientFile()) return 0;
  int32_t n = NumeroEtDossierLibresOuvert(depuis);
  CloseClientFile();
  return n;
}

void CopieVersPayeur(HWND form, int item)
{
  HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  if (!payeur || !IsDlgButtonChecked(payeur, IDC_PAYEUR_LUI_MEME)) return;
  int cible = item == IDC_FICHE_CIVILITE ? IDC_PAYEUR_CIVILITE
              : item == IDC_FICHE_DOSSIER ? IDC_PAYEUR_DOSSIER
              : item == IDC_FICHE_NOM     ? IDC_PAYEUR_NOM
                                          : IDC_PAYEUR_PRENOM;
  char text[96];
  GetDlgItemTextA(form, item, text, sizeof text);
  EcritChamp(payeur, cible, text);
}

/* The homonym search when the first name is left in creation. */
void RechercheHomonymesFiche(HWND form, HWND versFocus)
{
  FicheEditState *e = Ed();
  HWND mainWnd = MainWnd();
  if (versFocus && mainWnd &&
      (versFocus == GetDlgItem(mainWnd, IDC_MAIN_VALIDER) || versFocus == GetDlgItem(mainWnd, IDC_MAIN_ANNULER)))
    return;
  if (versFocus && GetParent(versFocus)) {
    char cls[64] = "";
    GetClassNameA(GetParent(versFocus), cls, sizeof cls);
    CharUpperA(cls);
    if (strncmp(cls, "QXPO", 4) == 0) return;
  }
  PatientSnapshot snap;
  SavePatientSnapshot(&snap);
  int r = ChercheHomonymes(form, 0);
  GetFrameState()->activeDialog = form;
  e->homonymesVerifies = 1;
  if (r == 1) {
    e->numPatientSauve = NumPatientCourant();
    PostMessageA(form, WM_COMMAND, IDM_FICHE_ANNULER, 0);
  } else if (r == 0) {
    PostMessageA(form, WM_COMMAND, IDM_FICHE_ANNULER, 0);
  } else {
    RestorePatientSnapshot(&snap);
    SetFocus(GetDlgItem(form, IDC_FICHE_NOM));
  }
}

void ChampIdentite(HWND form, int id, int code, LPARAM lp)
{
  FicheEditState *e = Ed();
  if (id == IDC_FICHE_CIVILITE) {
    char civ[32];
    Texte(form, IDC_FICHE_CIVILITE, civ, sizeof civ);
    CharUpperA(civ);
    HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
    BOOL mm = strncmp(civ, "MM", 2) == 0;
    Montre(contact, IDC_CONTACT_COMPLEMENT_LABEL, mm);
    Montre(contact, IDC_CONTACT_COMPLEMENT, mm);
    if (code == CBN_CLOSEUP && civ[0]) SetFocus(GetDlgItem(form, IDC_FICHE_NOM));
  }
  const BOOL sortie = code == EN_KILLFOCUS || code == CBN_KILLFOCUS;
  const BOOL change = code == EN_CHANGE || code == CBN_EDITCHANGE;
  if (sortie || change) {
    if (id == IDC_FICHE_DOSSIER && sortie && GetModeFiche() != 1) {
      char dossier[16];
      Texte(form, IDC_FICHE_DOSSIER, dossier, sizeof dossier);
      if (dossier[0] && !IsDossierLibre(dossier)) {
        ShowMessageId(MainWnd(), IDS_FICHE_DOSSIER_PRIS);
        int32_t n = DossierLibreDepuis(GetNouveauNumeroClient(NULL), NUMERO_PATIENT_MAX);
        if (n > 0) {
          snprintf(dossier, sizeof dossier, "%ld", (long)n);
          EcritChamp(form, IDC_FICHE_DOSSIER, dossier);
        }
        SetFocus(GetDlgItem(form, IDC_FICHE_DOSSIER));
      }
    }
    if (id == IDC_FICHE_PRENOM) {
      char prenom[96];
      GetDlgItemTextA(form, IDC_FICHE_PRENOM, prenom, sizeof prenom);
      char avant[96];
      strcpy(avant, prenom);
      Dedod_FormatePrenom(prenom, (int)strlen(prenom));
      if (strcmp(avant, prenom) != 0) {
        DWORD s = 0, f = 0;
        SendDlgItemMessageA(form, IDC_FICHE_PRENOM, EM_GETSEL, (WPARAM)&s, (LPARAM)&f);
        EcritChamp(form, IDC_FICHE_PRENOM, prenom);
        SendDlgItemMessageA(form, IDC_FICHE_PRENOM, EM_SETSEL, s, f);
      }
    }
    CopieVersPayeur(form, id);
    if (change && (id == IDC_FICHE_NOM || id == IDC_FICHE_PRENOM)) e->homonymesVerifies = 0;
    if (id == IDC_FICHE_PRENOM && sortie && GetModeFiche() == 2 && !e->homonymesVerifies)
      RechercheHomonymesFiche(form, GetFocus());
  }
  (void)lp;
  ActualiseBoutonValider(form);
}

void NaissanceQuittee(HWND form)
{
  FicheEditState *e = Ed();
  char text[32];
  Texte(form, IDC_FICHE_NAISSANCE, text, sizeof text);
  if (DateTextToPacked(text)) {
    char age[64];
    snprintf(age, sizeof age, "%s", text);
    FormatAgeTexte(age);
    SetDlgItemTextA(form, IDC_FICHE_AGE, age);
    e->enfantEnCreation = 0;
    if (GetModeFiche() == 2) {
      e->enfantEnCreation = (GetAgeFromDateTexte(text) & 0xFFFF) < 13;
      HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
      Active(contact, IDC_CONTACT_SCHEMA, e->enfantEnCreation);
      Montre(contact, IDC_CONTACT_SCHEMA, e->enfantEnCreation);
      Montre(contact, IDC_CONTACT_SCHEMA_CHECK, e->enfantEnCreation);
    }
  } else {
    SetDlgItemTextA(form, IDC_FICHE_AGE, "");
  }
  Montre(form, IDC_FICHE_AGE, IsDlgButtonChecked(form, IDC_FICHE_AFFICHE_AGE));
}

/* Validate and cancel end here when editing ended. */
void FinEdition(HWND form)
{
  Ed()->droitsAmcModifies = 0;
  SetModeEditionFiche(form, FALSE);
  GetFrameState()->activeDialog = NULL;
  HWND mainWnd = MainWnd();
  if (mainWnd) {
    const FicheShellLink *shell = GetFicheState()->shell;
    if (shell && shell->updatePatientToolbar) shell->updatePatientToolbar();
    SetFocus(mainWnd);
  }
}

void SetCivilites(HWND dlg, int item)
{
  HWND combo = dlg ? GetDlgItem(dlg, item) : NULL;
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (UINT id = IDS_CIVILITE_PREMIERE; id < IDS_CIVILITE_PREMIERE + 4; id++) {
    char text[16] = "";
    if (LoadResString(id, text, sizeof text) > 0) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)text);
  }
}

}  // namespace

int ActualiseBoutonValider(HWND form)
{
  char nom[96], dossier[16], payeur[96];
  Texte(form, IDC_FICHE_NOM, nom, sizeof nom);
  Texte(form, IDC_FICHE_DOSSIER, dossier, sizeof dossier);
  HWND page = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  Texte(page, IDC_PAYEUR_NOM, payeur, sizeof payeur);
  /* Its own payer: the payer's name is the patient's. */
  if (!payeur[0] && ((page && IsDlgButtonChecked(page, IDC_PAYEUR_LUI_MEME)) ||
                     ClientCourant()->payeur == ClientCourant()->numero))
    strcpy(payeur, nom);
  int ok = nom[0] && payeur[0];
  if (ok && !dossier[0] && GetModeFiche() != 0 && DossierObligatoire()) ok = 0;
  HWND mainWnd = MainWnd();
  if (mainWnd) EnableWindow(GetDlgItem(mainWnd, IDC_MAIN_VALIDER), ok);
  return ok;
}

int LimiteChampsFiche(HWND form)
{
  struct Limite {
    int page, item, len;
  };
  static const Limite kLimites[] = {
      {0, IDC_FICHE_CIVILITE, 30}, {0, IDC_FICHE_NOM, 79}, {0, IDC_FICHE_PRENOM, 79}, {0, IDC_FICHE_DOSSIER, 6},
      {0, IDC_FICHE_CABINET, 1}, {0, IDC_FICHE_NAISSANCE, 10}, {0, IDC_FICHE_NUMSS, 26}, {0, IDC_FICHE_NOTE, 60},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_ADRESSE1, 79}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_ADRESSE2, 79},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_CODE_POSTAL, 9}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_VILLE, 30},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_TEL1, 31}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_TEL2, 31},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_TEL3, 31}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_EMAIL, 40},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_REF1, 25}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_LIBRE1, 10},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_LIBRE2, 10}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_LIBRE3, 10},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_NOM2, 27}, {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_CIVILITE, 30},
      {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_NOM, 79}, {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_PRENOM, 79},
      {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_DOSSIER, 6}, {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_NUMERO_PAGE, 1},
      {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_DATE, 10}, {IDC_FICHE_PAGE_DROITS, IDC_AMO_NUMSS, 26},
      {IDC_FICHE_PAGE_DROITS, IDC_AMO_CODE_AMO, 6}, {IDC_FICHE_PAGE_DROITS, IDC_AMO_CODE375, 2},
      {IDC_FICHE_PAGE_DROITS, IDC_AMO_DROITS_DATE, 10}, {IDC_FICHE_PAGE_DROITS, IDC_AMO_DROITS_TEXTE, 3},
      {IDC_FICHE_PAGE_DROITS, IDC_AMO_CODE_CAISSE, 3},
  };
  for (const Limite &l : kLimites) {
    HWND dlg = l.page ? FichePage(form, l.page) : form;
    HWND c = dlg ? GetDlgItem(dlg, l.item) : NULL;
    if (!c) continue;
    char cls[16] = "";
    GetClassNameA(c, cls, sizeof cls);
    SendMessageA(c, _stricmp(cls, "ComboBox") == 0 ? CB_LIMITTEXT : EM_LIMITTEXT, l.len, 0);
  }
  return 1;
}

int ActiveChampsFiche(HWND form, int edit)
{
  HWND mainWnd = MainWnd();
  static const int kChamps[] = {IDC_FICHE_CIVILITE, IDC_FICHE_NOM,    IDC_FICHE_PRENOM,      IDC_FICHE_DOSSIER,
                                IDC_FICHE_NAISSANCE, IDC_FICHE_NUMSS, IDC_FICHE_AFFICHE_AGE, IDC_FICHE_OBS_ETAT,
                                IDC_FICHE_CABINET,  IDC_FICHE_NOTE};
  for (int id : kChamps) Active(form, id, edit);
  Active(form, IDM_FICHE_VALIDER, edit);
  for (int prop : {IDC_FICHE_PAGE_CONTACT, IDC_FICHE_PAGE_DROITS, IDC_FICHE_PAGE_ALD, IDC_FICHE_PAGE_AMC}) {
    HWND page = FichePage(form, prop);
    if (page) EnableDlgChildren(page, edit);
  }
  HWND docs = FichePage(form, IDC_FICHE_PAGE_DOCUMENTS);
  if (docs) EnableDlgChildren(docs, TRUE);
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  if (contact) {
    Active(contact, IDC_CONTACT_PLAN, FALSE);
    for (int id : {IDC_CONTACT_SMS, IDC_CONTACT_RDV_BOUTON, IDC_CONTACT_PROCHAIN_RDV, IDC_CONTACT_ENVOI_EMAIL,
                   IDC_CONTACT_PAGE_WEB, IDC_CONTACT_RDV})
      Active(contact, id, TRUE);
    for (int id : {IDC_CONTACT_PRESCRIPTIONS, IDC_CONTACT_EN_LIGNE_ON, IDC_CONTACT_EN_LIGNE_OFF})
      Active(contact, id, !edit && NumPatientCourant() > 0);
  }
  HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  for (int id : {IDC_PAYEUR_CIVILITE, IDC_PAYEUR_NOM, IDC_PAYEUR_PRENOM}) Active(payeur, id, FALSE);
  if (!mainWnd) return 0;
  Active(mainWnd, IDC_MAIN_NOUVEAU, !edit);
  Montre(mainWnd, IDC_MAIN_NOUVEAU, !edit);
  Montre(mainWnd, IDC_MAIN_MODIFIER, !edit);
  Active(mainWnd, IDC_MAIN_MODIFIER, !edit && NumPatientCourant() > 0);
  Active(mainWnd, IDC_MAIN_ANNULER, edit);
  Montre(mainWnd, IDC_MAIN_ANNULER, edit);
  Active(mainWnd, IDC_MAIN_VALIDER, edit);
  Montre(mainWnd, IDC_MAIN_VALIDER, edit);
  return edit;
}

int SetModeEditionFiche(HWND form, BOOL edit)
{
  HWND mainWnd = MainWnd();
  if (!mainWnd) return 0;
  FicheEditState *e = Ed();
  e->homonymesVerifies = 0;
  e->dossierUnique = -1;
  for (uint16_t id : LoadResIdList(LISTE_CONTROLES_EDITION)) {
    HWND c = GetDlgItem(mainWnd, id);
    if (c) EnableWindow(c, !edit);
  }
  HMENU menu = GetMenu(mainWnd);
  if (menu) {
    for (int i = 0; i < MENUS_EDITION; i++)
      EnableMenuItem(menu, i, MF_BYPOSITION | (edit ? MF_GRAYED | MF_DISABLED : MF_ENABLED));
    DrawMenuBar(mainWnd);
  }
  ActiveChampsFiche(form, edit);
  ResetFicheModifFlags();
  if (edit) {
    SetFocus(GetDlgItem(form, IDC_FICHE_CIVILITE));
    ActualiseBoutonValider(form);
  }
  return 1;
}

int EntreModeEditionFiche(HWND form, int mode)
{
  FicheEditState *e = Ed();
  LimiteChampsFiche(form);
  e->numPatientSauve = NumPatientCourant();
  e->dossierUnique = -1;
  FicheState *f = GetFicheState();
  SetDlgItemStyleBit(form, IDC_FICHE_NUMSS, f->optionNumSS);
  SetCivilites(form, IDC_FICHE_CIVILITE);
  SetCivilites(FichePage(form, IDC_FICHE_PAGE_PAYEUR), IDC_PAYEUR_CIVILITE);
  if (mode == 1) {
    e->marqueSchemaInitial = ClientCourant()->schemaInitial;
    LoadPatientCourant(e->numPatientSauve);
    ReadClients2AndCheck(e->numPatientSauve);
    memcpy(&e->lu, ClientCourant(), sizeof e->lu);
  } else {
    e->marqueSchemaInitial = 0;
    ClearAldTable(FichePage(form, IDC_FICHE_PAGE_ALD));
    int32_t dossierPropose = 0;
    int32_t n = GetNouveauNumeroClient(&dossierPropose);
    int unique = 1;
    if (n < 1 || !IsDossierKeyUnique(&unique)) {
      ClientCourant()->numero = e->numPatientSauve;
      return 0;
    }
    e->dossierUnique = unique;
    char dossier[8] = "";
    if (unique) {
      snprintf(dossier, sizeof dossier, "%ld", (long)n);
      if (!IsDossierLibre(dossier) && dossierPropose >= 1 && dossierPropose <= NUMERO_PATIENT_MAX)
        snprintf(dossier, sizeof dossier, "%ld", (long)dossierPropose);
      AttribueNumeroDossier(dossier);
    }
    ResetPatientCourant();
    CLIENTW *c = ClientCourant();
    memset(c->dossier, ' ', sizeof c->dossier);
    memcpy(c->dossier, dossier, strlen(dossier));
    c->numero = n;
    c->payeur = n;
    c->cabinet = (uint16_t)(GetFrameState()->cabinetCourant > 0 ? GetFrameState()->cabinetCourant : 1);
  }
  AttribNewChamps(form);
  e->numeroNouveauPatient = NumPatientCourant();
  if (mode == 2) {
    HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
    if (payeur) {
      CheckDlgButton(payeur, IDC_PAYEUR_LUI_MEME, BST_CHECKED);
      CheckDlgButton(payeur, IDC_PAYEUR_PRESENT, BST_CHECKED);
    }
  }
  FillAldTable(FichePage(form, IDC_FICHE_PAGE_ALD));
  return 1;
}

int VerifieAvantEnregistrement(HWND form, BOOL modification)
{
  FicheEditState *e = Ed();
  HWND mainWnd = MainWnd();
  if (!mainWnd || !IsWindowEnabled(GetDlgItem(mainWnd, IDC_MAIN_VALIDER))) return 0;
  if (!e->homonymesVerifies) {
    PatientSnapshot snap;
    SavePatientSnapshot(&snap);
    int r = ChercheHomonymes(form, modification ? 1 : 0);
    GetFrameState()->activeDialog = form;
    e->homonymesVerifies = 1;
    if (r == 1 || r == 0) {
      if (r == 1) e->numPatientSauve = NumPatientCourant();
      PostMessageA(form, WM_COMMAND, IDM_FICHE_ANNULER, 0);
      return 0;
    }
    RestorePatientSnapshot(&snap);
  }
  int r;
  if (modification) {
    r = _updateToClientPointDat(form);
    if (r < 0) return -1;
  } else {
    char dossier[16];
    Texte(form, IDC_FICHE_DOSSIER, dossier, sizeof dossier);
    if (dossier[0] && !IsDossierLibre(dossier)) {
      ShowMessageId(mainWnd, IDS_FICHE_DOSSIER_PRIS);
      /* One bound for both searches, and a number free as patient too. */
      int32_t n = NumeroEtDossierLibres(GetNouveauNumeroClient(NULL));
      if (n > 0) {
        CLIENTW *c = ClientCourant();
        int luiMeme = c->payeur == c->numero;
        c->numero = n;
        e->numeroNouveauPatient = n;
        if (luiMeme) c->payeur = n;
        char text[16];
        snprintf(text, sizeof text, "%ld", (long)n);
        EcritChamp(form, IDC_FICHE_DOSSIER, text);
        snprintf(text, sizeof text, "%5.5ld ", (long)n);
        EcritChamp(form, IDC_FICHE_NUMERO, text);
        HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
        if (luiMeme && payeur) EcritChamp(payeur, IDC_PAYEUR_NUMERO, text);
      }
      SetFocus(GetDlgItem(form, IDC_FICHE_DOSSIER));
      return -1;
    }
    ClientCourant()->numero = e->numeroNouveauPatient;
    r = _AddToClientPointDat(form);
  }
  return r > 0 ? 1 : 0;
}

int16_t QuitteModeEditionFiche(HWND form, BOOL modification, BOOL cancel)
{
  FicheEditState *e = Ed();
  if (cancel) {
    GetPatientsState()->modifFlags &= ~(uint32_t)FICHE_MODIF_DROITS;
    e->droitsAmcModifies = 0;
    RefreshAldTable(FichePage(form, IDC_FICHE_PAGE_ALD));
    if (e->numPatientSauve > 0) {
      ClientCourant()->numero = e->numPatientSauve;
      LoadPatientCourant(e->numPatientSauve);
      ReadClients2AndCheck(e->numPatientSauve);
    } else {
      ResetPatientCourant();
    }
  } else {
    char prenom[96];
    GetDlgItemTextA(form, IDC_FICHE_PRENOM, prenom, sizeof prenom);
    Dedod_NormalisePrenom(prenom, (int)strlen(prenom));
    EcritChamp(form, IDC_FICHE_PRENOM, prenom);
    e->marqueSchemaInitial = 0;
    if (e->enfantEnCreation && !e->schemaInitialDemande) {
      if (AskQuestionId(MainWnd(), IDS_FICHE_ENFANT_SCHEMA, 0)) {
        HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
        if (contact) PostMessageA(contact, WM_COMMAND, IDC_CONTACT_SCHEMA, 0);
        return -1;
      }
      e->marqueSchemaInitial = 'O';
    }
    ValideAldTable(FichePage(form, IDC_FICHE_PAGE_ALD));
    int r = VerifieAvantEnregistrement(form, modification);
    if (r < 0) return -1;
    if (r == 0) return 0;
    e->numPatientSauve = NumPatientCourant();
    /* The rights, the complementary-insurance block and the payer links are
     * written by their own writers, still to come. */
    SaveAldTable(FichePage(form, IDC_FICHE_PAGE_ALD), NULL, 0, NULL, NULL);
  }
  e->droitsAmcModifies = 0;
  SetModeFiche(0);
  AttribNewChamps(form);
  PayeurPageConsultation(FichePage(form, IDC_FICHE_PAGE_PAYEUR));
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  Montre(contact, IDC_CONTACT_SCHEMA, FALSE);
  Montre(contact, IDC_CONTACT_SCHEMA_CHECK, FALSE);
  return 1;
}

int FichePatient_Command(HWND form, WPARAM wp, LPARAM lp)
{
  const int id = LOWORD(wp), code = HIWORD(wp);
  FicheEditState *e = Ed();
  if (e->ecritureEnCours) return 0;
  int answer = 0;
  switch (id) {
  case IDOK: {
    HWND c = GetFocusConteneur();
    PostMessageA(c && GetParent(c) ? GetParent(c) : form, WM_NEXTDLGCTL, 0, 0);
    break;
  }
  case IDC_FICHE_NOM:
  case IDC_FICHE_PRENOM:
  case IDC_FICHE_DOSSIER:
  case IDC_FICHE_CIVILITE:
    if (GetModeFiche() != 0) ChampIdentite(form, id, code, lp);
    break;
  case IDC_FICHE_NAISSANCE:
    if (code == EN_KILLFOCUS) NaissanceQuittee(form);
    break;
  case IDC_FICHE_AFFICHE_AGE:
    Montre(form, IDC_FICHE_AGE, IsDlgButtonChecked(form, IDC_FICHE_AFFICHE_AGE));
    break;
  case IDM_FICHE_MODIFICATION:
  case IDM_FICHE_CREATION:
    if (GetModeFiche() != 0) break; /* already editing */
    SetModeFiche(id == IDM_FICHE_MODIFICATION ? 1 : 2);
    GetFrameState()->activeDialog = form;
    e->enfantEnCreation = 0;
    e->schemaInitialDemande = 0;
    if (!EntreModeEditionFiche(form, GetModeFiche())) {
      /* No number could be reserved: a creation would insert under none. */
      SetModeFiche(0);
      GetFrameState()->activeDialog = NULL;
      break;
    }
    SetModeEditionFiche(form, TRUE);
    answer = 1;
    break;
  case IDM_FICHE_VALIDER:
  case IDM_FICHE_ANNULER: {
    answer = 1;
    if (GetModeFiche() == 0) break; /* Alt+E in consultation: nothing to validate */
    int r = QuitteModeEditionFiche(form, GetModeFiche() == 1, id == IDM_FICHE_ANNULER);
    /* A validation refused before any write (validate disabled, Alt+E) stays
     * in editing: the mode and the controls keep agreeing. */
    if (r == 0 && GetModeFiche() != 0 && id == IDM_FICHE_VALIDER) break;
    if (r == 0 || r == 1) {
      if (r == 0) {
        SetModeFiche(0);
        AttribNewChamps(form);
      }
      FinEdition(form);
    }
    break;
  }
  default:
    if (id >= IDC_FICHE_PAGE_CONTACT && id <= IDC_FICHE_PAGE_ALD) answer = 1;
    break;
  }
  if (!GetPatientsState()->modifFlags && GetModeFiche() == 1 && code == EN_CHANGE &&
      (id == IDC_FICHE_NOM || id == IDC_FICHE_PRENOM || id == IDC_FICHE_NAISSANCE || id == IDC_FICHE_NUMSS))
    GetPatientsState()->modifFlags |= FICHE_MODIF_DROITS;
  return answer;
}
