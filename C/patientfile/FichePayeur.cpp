/* The payer page of the patient form: its fill, its summary, its controls by
 * mode, its commands (the payer found as its name is typed, browsing in name
 * order, the copy of the payer's address and telephone) and the payer writes
 * of a saved modification. Every payer looked at is read into buffers of the
 * page's own (LitPatientCopie and the searches of LiensPayeur.h): the
 * patient being edited stays the current patient throughout. */
#include "C/patientfile/FichePayeur.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/patientfile/FicheChecks.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheEdition.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

enum { DATE_PIVOT = 801231, CENT_ANS = 1000000 };

/* The page writes its own fields: their notifications are not typing. */
struct EcritureParLaPage {
  EcritureParLaPage() { GetFicheState()->edition.ecritureEnCours++; }
  ~EcritureParLaPage() { GetFicheState()->edition.ecritureEnCours--; }
};

void Texte(HWND dlg, int item, const char *src, int width) { Zeruda_SetItemTextCut(dlg, item, src, width, 1); }

HWND Fiche(HWND page) { return page ? GetParent(page) : NULL; }

/* The long forms of the index speak for the record only when both pair. */
bool RegleLongue(const CLIENTW *c, const tag_clie3Indx *e)
{
  return c->numero > 0 && EntreeAccordeeAuDossier(PatientsOwner(), c, e);
}

/* The payer's fields from a record: `c` is the payer itself (or, for a
 * payer outside the file, the patient whose payer block names it). */
void AfficheSource(HWND page, int32_t numeroPayeur, int dansFichier, CLIENTW *c, const tag_clie3Indx *e, BOOL avecNom,
                   BOOL adresse, BOOL telephone)
{
  EcritureParLaPage ecriture;
  char text[64];
  if (numeroPayeur) snprintf(text, sizeof text, "%ld", (long)numeroPayeur);
  else text[0] = 0;
  SetDlgItemTextA(page, IDC_PAYEUR_NUMERO, text);
  const bool longue = RegleLongue(c, e);
  if (!dansFichier) SetDlgItemTextA(page, IDC_PAYEUR_DOSSIER, ""); /* no dossier outside the file */
  else Texte(page, IDC_PAYEUR_DOSSIER, longue ? e->dossier : c->dossier, 6);
  /* The payer's identity: its own when the record is the payer's, else the
   * payer block of the patient's record. */
  const int lui = dansFichier && c->numero == numeroPayeur;
  if (longue) {
    Texte(page, IDC_PAYEUR_CIVILITE, lui ? e->civilite : e->payeurCivilite, 30);
    if (avecNom) Texte(page, IDC_PAYEUR_NOM, lui ? e->nom : e->payeurNom, 80);
    Texte(page, IDC_PAYEUR_PRENOM, lui ? e->prenom : e->payeurPrenom, 80);
  } else {
    Texte(page, IDC_PAYEUR_CIVILITE, lui ? c->civilite : c->payeurCivilite, 3);
    if (avecNom) Texte(page, IDC_PAYEUR_NOM, lui ? c->nom : c->payeurNom, 20);
    Texte(page, IDC_PAYEUR_PRENOM, lui ? c->prenom : c->payeurPrenom, 20);
  }
  Zeruda_SetItemInt(page, IDC_PAYEUR_NUMERO_PAGE, c->numeroPayeurPage);
  /* Dates of this century kept with two-digit years. */
  if (c->dateSolde && c->dateSolde < DATE_PIVOT) c->dateSolde += CENT_ANS;
  if (c->dateSolde) SetDlgItemDate(page, IDC_PAYEUR_DATE, c->dateSolde);
  else SetDlgItemTextA(page, IDC_PAYEUR_DATE, "");

  const char *cp = longue ? e->codePostal : c->codePostal;
  const int cpWidth = longue ? 10 : 5;
  if (adresse) {
    Texte(page, IDC_PAYEUR_ADRESSE1, longue ? e->adresse1 : c->adresse1, longue ? 80 : 30);
    Texte(page, IDC_PAYEUR_ADRESSE2, longue ? e->adresse2 : c->adresse2, longue ? 80 : 30);
    Texte(page, IDC_PAYEUR_CODE_POSTAL, cp, cpWidth);
    Texte(page, IDC_PAYEUR_VILLE, c->ville, 30);
  } else {
    for (int id : {IDC_PAYEUR_ADRESSE1, IDC_PAYEUR_ADRESSE2, IDC_PAYEUR_CODE_POSTAL, IDC_PAYEUR_VILLE})
      SetDlgItemTextA(page, id, "");
  }
  if (!telephone) {
    SetDlgItemTextA(page, IDC_PAYEUR_TELEPHONE, "");
  } else {
    const char *tel = longue ? e->telephone1 : c->telephone1;
    const int width = longue ? 32 : 18;
    if (GetFicheState()->optionsFichePat & FICHE_OPT_CONVERSION) {
      char postcode[16];
      snprintf(postcode, sizeof postcode, "%.*s", cpWidth, cp);
      SetDlgItemTextConv(tel, width, page, IDC_PAYEUR_TELEPHONE, postcode);
    } else {
      Texte(page, IDC_PAYEUR_TELEPHONE, tel, width);
    }
  }
  ColoreChampTelephone(page, IDC_PAYEUR_TELEPHONE);
}

/* Appends " \r\n" parts of an address to the summary, each trimmed. */
void AjoutePartie(char *out, size_t size, const char *sep, const char *field, int width)
{
  char part[96];
  snprintf(part, sizeof part, "%.*s", width, field);
  Qctrl_Trim(part);
  if (!part[0]) return;
  size_t n = strlen(out);
  snprintf(out + n, size - n, "%s%s", sep, part);
}

/* The summary of a payer record: "dossier: name" and its address; item 202
 * takes the payer's name. */
void ResumeDepuis(HWND page, const CLIENTW *c, const tag_clie3Indx *e)
{
  EcritureParLaPage ecriture;
  const bool longue = RegleLongue(c, e);
  char nom[256] = "";
  if (longue) Dedod_NomAffichage(e->civilite, 30, e->nom, 80, e->prenom, 80, nom);
  else Dedod_NomAffichage(c->civilite, 3, c->nom, 20, c->prenom, 20, nom);
  char out[512];
  snprintf(out, sizeof out, "%.6s: %s", c->dossier, nom);
  Qctrl_Trim(out);
  if (out[0]) {
    AjoutePartie(out, sizeof out, "\r\n ", longue ? e->adresse1 : c->adresse1, longue ? 80 : 30);
    AjoutePartie(out, sizeof out, "\r\n ", longue ? e->adresse2 : c->adresse2, longue ? 80 : 30);
    AjoutePartie(out, sizeof out, "\r\n ", longue ? e->codePostal : c->codePostal, longue ? 10 : 5);
    AjoutePartie(out, sizeof out, ", ", c->ville, 30);
  }
  Texte(page, IDC_PAYEUR_NOM, longue ? e->nom : c->nom, longue ? 80 : 20);
  SetDlgItemTextA(page, IDC_PAYEUR_RESUME, out);
}

int OptionAdresse(void) { return (GetFicheState()->optionsFichePat & FICHE_OPT_ADRESSE) != 0; }
int OptionTelephone(void) { return (GetFicheState()->optionsFichePat & FICHE_OPT_TELEPHONE) != 0; }

/* A payer of the file shown on the page. */
void MontrePayeurTrouve(HWND page, PatientSnapshot *f, BOOL avecNom)
{
  ResumeDepuis(page, &f->client, &f->indx);
  AfficheSource(page, f->client.numero, 1, &f->client, &f->indx, avecNom, OptionAdresse(), OptionTelephone());
}

/* The notes after a search or a browse. */
void NotesRecherche(HWND page, int trouve)
{
  ShowDlgItem(page, IDC_PAYEUR_RESUME, trouve);
  ShowDlgItem(page, IDC_PAYEUR_HORS_FICHIER, !trouve);
  ShowDlgItem(page, IDC_PAYEUR_NOTE_FAMILLE, FALSE);
}

/* The payer looked for as its name is typed (only while the patient is not
 * its own payer). */
void RecherchePayeurSaisie(HWND page)
{
  PatientSnapshot f;
  int32_t n = 0;
  const int avaitPayeur = GetDlgItemNumber(page, IDC_PAYEUR_NUMERO) > 0;
  if (IsDlgItemChecked(page, IDC_PAYEUR_PRESENT)) {
    /* What the user typed: up to the caret, the rest being the name last found. */
    char text[96] = "";
    GetDlgItemTextA(page, IDC_PAYEUR_NOM, text, sizeof text);
    DWORD debut = 0, fin = 0;
    SendDlgItemMessageA(page, IDC_PAYEUR_NOM, EM_GETSEL, (WPARAM)&debut, (LPARAM)&fin);
    if (debut > 0 && debut < strlen(text)) text[debut] = 0;
    text[RECHERCHE_NOM_MAX] = 0;
    Qctrl_Trim(text);
    if (text[0]) n = FindPayeurByName(text, &f);
    if (n) {
      MontrePayeurTrouve(page, &f, FALSE);
      const DWORD tape = debut > 0 ? debut : (DWORD)strlen(text);
      SendDlgItemMessageA(page, IDC_PAYEUR_NOM, EM_SETSEL, tape, -1);
    }
  }
  if (!n) {
    EcritureParLaPage ecriture;
    for (int id : {IDC_PAYEUR_DOSSIER, IDC_PAYEUR_NUMERO, IDC_PAYEUR_ADRESSE1, IDC_PAYEUR_ADRESSE2,
                   IDC_PAYEUR_CODE_POSTAL, IDC_PAYEUR_VILLE, IDC_PAYEUR_TELEPHONE})
      Zeruda_ClearItemText(page, id);
    /* The civility and first name of the payer found before are not this one's. */
    if (avaitPayeur) {
      Zeruda_ClearItemText(page, IDC_PAYEUR_CIVILITE);
      Zeruda_ClearItemText(page, IDC_PAYEUR_PRENOM);
    }
  }
  /* A payer outside the file is typed whole: its civility and first name too. */
  EnableDlgItem(page, IDC_PAYEUR_CIVILITE, !n);
  EnableDlgItem(page, IDC_PAYEUR_PRENOM, !n);
  NotesRecherche(page, n != 0);
  for (int id : {IDC_PAYEUR_PRESENT, IDC_PAYEUR_COPIE_ADRESSE, IDC_PAYEUR_COPIE_TELEPHONE}) SetDlgItemCheck(page, id, n != 0);
}

/* 204 (next) and 205 (previous): the possible payers in name order, archived
 * patients left aside. */
void ParcourtPayeurs(HWND page, int suivant)
{
  PatientSnapshot f;
  const int32_t depuis = GetDlgItemNumber(page, IDC_PAYEUR_NUMERO);
  int32_t n;
  if (depuis > 0) {
    n = suivant ? GetPayeurSuivant(depuis, &f) : GetPayeurPrecedent(depuis, &f);
  } else {
    char nom[96];
    GetDlgItemTrimmed(Fiche(page), IDC_FICHE_NOM, nom, sizeof nom);
    n = FindPayeurByName(nom, &f);
  }
  while (n && EstPatientArchive(&f.client)) n = suivant ? GetPayeurSuivant(n, &f) : GetPayeurPrecedent(n, &f);
  if (n) MontrePayeurTrouve(page, &f, TRUE);
  NotesRecherche(page, n != 0);
  SetFocus(GetDlgItem(page, IDC_PAYEUR_NOM));
}

/* 210 and 211: the payer's address or telephone to the contact page. */
void CopieVersContact(HWND page, int item)
{
  if (IsDlgItemChecked(page, IDC_PAYEUR_LUI_MEME) || GetDlgItemNumber(page, IDC_PAYEUR_NUMERO) <= 0 || !IsDlgItemChecked(page, item)) return;
  HWND contact = FichePage(Fiche(page), IDC_FICHE_PAGE_CONTACT);
  if (!contact) return;
  if (item == IDC_PAYEUR_COPIE_ADRESSE) {
    Zeruda_CopyItemText(contact, IDC_CONTACT_ADRESSE1, page, IDC_PAYEUR_ADRESSE1);
    Zeruda_CopyItemText(contact, IDC_CONTACT_ADRESSE2, page, IDC_PAYEUR_ADRESSE2);
    Zeruda_CopyItemText(contact, IDC_CONTACT_CODE_POSTAL, page, IDC_PAYEUR_CODE_POSTAL);
    Zeruda_CopyItemText(contact, IDC_CONTACT_VILLE, page, IDC_PAYEUR_VILLE);
  } else {
    Zeruda_CopyItemText(contact, IDC_CONTACT_TEL1, page, IDC_PAYEUR_TELEPHONE);
  }
  SetFocus(GetDlgItem(page, IDC_PAYEUR_NOM));
}

/* The identity of a payer outside the file typed on the page: the 47-byte
 * payer block and the 194-byte index payer part, numbers left 0. */
void IdentiteHorsFichier(HWND page, char court[PAYEUR_BLOC_SIZE], char long_[INDEX_PAYEUR_SIZE])
{
  memset(court, 0, PAYEUR_BLOC_SIZE);
  memset(long_, 0, INDEX_PAYEUR_SIZE);
  char civ[64], nom[128];
  GetDlgItemTrimmed(page, IDC_PAYEUR_CIVILITE, civ, sizeof civ);
  GetDlgItemTrimmed(page, IDC_PAYEUR_NOM, nom, sizeof nom);
  auto gauche = [](char *dst, int n, const char *text) {
    memset(dst, ' ', (size_t)n);
    size_t len = strlen(text);
    memcpy(dst, text, len < (size_t)n ? len : (size_t)n);
  };
  gauche(court + 4, 3, civ);
  gauche(court + 7, 20, nom);
  gauche(long_ + 4, 30, civ);
  gauche(long_ + 34, 80, nom);
  char prenom[96];
  GetDlgItemTextA(page, IDC_PAYEUR_PRENOM, prenom, 20); /* at most 19 characters */
  Dedod_NormalisePrenom(prenom, 20);
  memcpy(court + 27, prenom, 20);
  GetDlgItemTextA(page, IDC_PAYEUR_PRENOM, prenom, 80); /* at most 79 */
  Dedod_NormalisePrenom(prenom, 80);
  memcpy(long_ + 114, prenom, 80);
}

/* Patient p takes payer `nouveau` (p itself, one of the file, or 0: the one
 * outside the file typed on the page), after rend_payeur when it was not its
 * own payer: one transaction for all the patients written. 1 done. */
int ChangeEnUneFois(HWND page, int32_t p, int etaitSonPayeur, int32_t nouveau)
{
  char court[PAYEUR_BLOC_SIZE], long_[INDEX_PAYEUR_SIZE];
  if (nouveau == 0) IdentiteHorsFichier(page, court, long_);
  TransactionPatient tr;
  int st = tr.Begin();
  int ok = st == B_OK;
  if (ok && !etaitSonPayeur) ok = rend_payeur(p);
  if (ok && nouveau != p) {
    if (nouveau != 0)
      ok = rend_nonpayeur(p, nouveau, !IsDlgItemChecked(page, IDC_PAYEUR_COPIE_ADRESSE), !IsDlgItemChecked(page, IDC_PAYEUR_COPIE_TELEPHONE));
    else
      ok = rend_nonpayeur_horsfichier(p, court, long_);
  }
  if (ok) {
    st = tr.End();
    ok = st == B_OK;
  } else {
    tr.Abort();
  }
  /* A refused begin or end is reported here; the writers report their own failures. */
  if (st != B_OK) ErrBtrv(st, "%sCLIENTS.DAT");
  if (!ok) LoadPatientCourant(p);
  return ok;
}

}  // namespace

int AffichePayeurFiche(HWND page, BOOL avecNom, BOOL adresse, BOOL telephone)
{
  if (!page) return 0;
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *e = IndexCourant();
  int luiMeme, present;
  CLIENTW *src = c;
  tag_clie3Indx *srcE = e;
  PatientSnapshot payeur;
  if (c->numero <= 0) {
    ResetPatientCourant();
    luiMeme = 1;
    present = 0;
    adresse = telephone = FALSE;
  } else if (c->payeur == c->numero) {
    luiMeme = present = 1;
  } else if (c->payeur) {
    luiMeme = 0;
    present = 1;
    if (LitPatientCopie(c->payeur, &payeur)) {
      src = &payeur.client;
      srcE = &payeur.indx;
    }
  } else {
    luiMeme = present = 0;
  }
  if (GetModeFiche() == 0) {
    SetDlgItemCheck(page, IDC_PAYEUR_LUI_MEME, luiMeme);
    SetDlgItemCheck(page, IDC_PAYEUR_PRESENT, present);
  }
  AfficheSource(page, c->payeur, present, src, srcE, avecNom, adresse, telephone);
  return 1;
}

int AfficheResumePayeur(HWND page, BOOL depuisFiches)
{
  if (!page) return 0;
  if (depuisFiches) {
    const CLIENTW *c = ClientCourant();
    PatientSnapshot payeur;
    if (c->payeur > 0 && c->payeur != c->numero && LitPatientCopie(c->payeur, &payeur))
      ResumeDepuis(page, &payeur.client, &payeur.indx);
    else
      ResumeDepuis(page, c, IndexCourant());
    return 1;
  }
  char civ[64], nom[128], prenom[128], out[256];
  GetDlgItemTrimmed(page, IDC_PAYEUR_CIVILITE, civ, sizeof civ);
  GetDlgItemTrimmed(page, IDC_PAYEUR_NOM, nom, sizeof nom);
  GetDlgItemTrimmed(page, IDC_PAYEUR_PRENOM, prenom, sizeof prenom);
  Dedod_NomAffichageTextes(civ, nom, prenom, out);
  SetDlgItemTextA(page, IDC_PAYEUR_RESUME, out);
  return 1;
}

int ActiveChampsPayeur(HWND page, int mode)
{
  if (!page) return 0;
  const int edition = mode != 0;
  const int luiMeme = IsDlgItemChecked(page, IDC_PAYEUR_LUI_MEME);
  if (luiMeme) SetDlgItemCheck(page, IDC_PAYEUR_PRESENT, 1);
  const int present = IsDlgItemChecked(page, IDC_PAYEUR_PRESENT);
  EnableDlgItem(page, IDC_PAYEUR_DOSSIER, FALSE);
  EnableDlgItem(page, IDC_PAYEUR_PRESENT, !luiMeme && edition);
  EnableDlgItem(page, IDC_PAYEUR_NOM, !luiMeme && edition);
  EnableDlgItem(page, IDC_PAYEUR_CIVILITE, !luiMeme && !present && edition);
  EnableDlgItem(page, IDC_PAYEUR_PRENOM, !luiMeme && !present && edition);
  const int parcours = !luiMeme && present && edition;
  for (int id : {IDC_PAYEUR_SUIVANT, IDC_PAYEUR_PRECEDENT}) {
    EnableDlgItem(page, id, parcours);
    ShowDlgItem(page, id, parcours);
  }
  EnableDlgItem(page, IDC_PAYEUR_COPIE_ADRESSE, parcours);
  EnableDlgItem(page, IDC_PAYEUR_COPIE_TELEPHONE, parcours);
  EnableDlgItem(page, IDC_PAYEUR_NUMERO_PAGE, edition && (luiMeme || !present));
  EnableDlgItem(page, IDC_PAYEUR_DATE, edition && (luiMeme || !present));
  EnableDlgItem(page, IDC_PAYEUR_LUI_MEME, edition);
  if (!luiMeme && present) Zeruda_ClearItemText(page, IDC_PAYEUR_RESUME);
  const int aPayeur = GetDlgItemNumber(page, IDC_PAYEUR_NUMERO) > 0;
  ShowDlgItem(page, IDC_PAYEUR_RESUME, aPayeur && mode == 1);
  ShowDlgItem(page, IDC_PAYEUR_HORS_FICHIER, !aPayeur && GetDlgItemNumber(Fiche(page), IDC_FICHE_NUMERO) > 0 && mode == 1);
  if (IsWindowVisible(GetDlgItem(page, IDC_PAYEUR_NOTE_FAMILLE))) {
    EnableDlgItem(page, IDC_PAYEUR_LUI_MEME, FALSE);
    EnableDlgItem(page, IDC_PAYEUR_PRESENT, FALSE);
  }
  SetDlgItemCheck(page, IDC_PAYEUR_COPIE_ADRESSE, 0);
  SetDlgItemCheck(page, IDC_PAYEUR_COPIE_TELEPHONE, 0);
  for (int id : {IDC_PAYEUR_LABEL, IDC_PAYEUR_COPIE_ADRESSE, IDC_PAYEUR_COPIE_TELEPHONE})
    ShowDlgItem(page, id, !luiMeme && edition);
  return 1;
}

int CopieIdentitePayeur(HWND form, HWND page, BOOL copie)
{
  if (!page) return 0;
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  const struct {
    int item;
    HWND source;
    int sourceItem;
  } champs[] = {{IDC_PAYEUR_NUMERO, form, IDC_FICHE_NUMERO},          {IDC_PAYEUR_DOSSIER, form, IDC_FICHE_DOSSIER},
                {IDC_PAYEUR_CIVILITE, form, IDC_FICHE_CIVILITE},      {IDC_PAYEUR_NOM, form, IDC_FICHE_NOM},
                {IDC_PAYEUR_PRENOM, form, IDC_FICHE_PRENOM},          {IDC_PAYEUR_ADRESSE1, contact, IDC_CONTACT_ADRESSE1},
                {IDC_PAYEUR_ADRESSE2, contact, IDC_CONTACT_ADRESSE2}, {IDC_PAYEUR_CODE_POSTAL, contact, IDC_CONTACT_CODE_POSTAL},
                {IDC_PAYEUR_VILLE, contact, IDC_CONTACT_VILLE},       {IDC_PAYEUR_TELEPHONE, contact, IDC_CONTACT_TEL1}};
  EcritureParLaPage ecriture;
  for (const auto &ch : champs) {
    if (copie) Zeruda_CopyItemText(page, ch.item, ch.source, ch.sourceItem);
    else Zeruda_ClearItemText(page, ch.item);
  }
  return 1;
}

int PagePayeur_Command(HWND page, WPARAM wp, LPARAM)
{
  if (GetFicheState()->edition.ecritureEnCours) return 0;
  const int id = LOWORD(wp), code = HIWORD(wp);
  HWND form = Fiche(page);
  switch (id) {
  case IDOK:
    PostNextDlgCtl(page, 0);
    return 1;
  case IDC_PAYEUR_LUI_MEME: {
    if (code != BN_CLICKED) return 0;
    const int avaitFocus = GetFocus() == GetDlgItem(page, IDC_PAYEUR_LUI_MEME);
    const int luiMeme = IsDlgItemChecked(page, IDC_PAYEUR_LUI_MEME);
    if (luiMeme) SetDlgItemCheck(page, IDC_PAYEUR_PRESENT, 1);
    CopieIdentitePayeur(form, page, luiMeme);
    AfficheResumePayeur(page, FALSE);
    ActiveChampsPayeur(page, GetModeFiche());
    if (avaitFocus && !luiMeme) SetFocus(GetDlgItem(page, IDC_PAYEUR_NOM));
    break;
  }
  case IDC_PAYEUR_PRESENT: {
    if (code != BN_CLICKED) return 0;
    const int present = IsDlgItemChecked(page, IDC_PAYEUR_PRESENT);
    CopieIdentitePayeur(form, page, present && GetDlgItemNumber(page, IDC_PAYEUR_NUMERO) > 0);
    ActiveChampsPayeur(page, GetModeFiche());
    SetFocus(GetDlgItem(page, present ? IDC_PAYEUR_NOM : IDC_PAYEUR_CIVILITE));
    break;
  }
  case IDC_PAYEUR_NOM:
    if (code != EN_CHANGE) return 0;
    if (GetModeFiche() != 0 && !IsDlgItemChecked(page, IDC_PAYEUR_LUI_MEME)) RecherchePayeurSaisie(page);
    break;
  case IDC_PAYEUR_SUIVANT:
  case IDC_PAYEUR_PRECEDENT:
    if (code != BN_CLICKED) return 0;
    ParcourtPayeurs(page, id == IDC_PAYEUR_SUIVANT);
    break;
  case IDC_PAYEUR_COPIE_ADRESSE:
  case IDC_PAYEUR_COPIE_TELEPHONE:
    if (code == BN_CLICKED) CopieVersContact(page, id);
    return 1;
  default:
    return 0;
  }
  ActualiseBoutonValider(form);
  return 1;
}

INT_PTR CALLBACK PagePayeur_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    FichePageInit(page);
    ShowDlgItem(page, IDC_PAYEUR_HORS_FICHIER, FALSE);
    ShowDlgItem(page, IDC_PAYEUR_NOTE_FAMILLE, FALSE);
    return TRUE;
  }
  case WM_COMMAND:
    PagePayeur_Command(page, wp, lp);
    return TRUE;
  default: {
    int handled = 0;
    INT_PTR r = FichePageMessage(page, msg, wp, lp, 4, 1, &handled);
    return handled ? r : FALSE;
  }
  }
}

int ChangePayeurFiche(HWND page, int32_t p, int etaitSonPayeur)
{
  if (!page || p <= 0) return 0;
  return ChangeEnUneFois(page, p, etaitSonPayeur, GetDlgItemNumber(page, IDC_PAYEUR_NUMERO));
}

int EnregistrePayeurFiche(HWND page)
{
  HWND form = Fiche(page);
  const int32_t n = GetDlgItemNumber(form, IDC_FICHE_NUMERO);
  if (!page || GetModeFiche() != 1 || n <= 0) return 0;
  const int32_t entree = NumPatientCourant();
  LoadPatientCourant(n);
  const CLIENTW *c = ClientCourant();
  if (c->numero == n && c->payeur != 0 && c->payeur != n) {
    if (IsDlgItemChecked(page, IDC_PAYEUR_LUI_MEME)) rend_payeur(n);
    else if (!IsDlgItemChecked(page, IDC_PAYEUR_PRESENT)) ChangeEnUneFois(page, n, 0, 0); /* a payer outside the file */
  }
  if (entree > 0) LoadPatientCourant(entree);
  return 1;
}
