/* The save of the patient form: the form gathered into the current record
 * and index entry (CollectFicheFields), the insert of a new patient and the
 * update of the current one, each writing record and entry under the
 * transaction rule with its index audit headings. */
#include "C/patientfile/FicheEdition.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Pending.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/NumerosPatient.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/PatientFileIds.h"

namespace {

const char kClients[] = "%sCLIENTS.DAT";
const char kIndex[] = "%sCLIEINDX.DAT";

void Lit(HWND dlg, int item, char *out, int size)
{
  out[0] = 0;
  if (dlg) GetDlgItemTextA(dlg, item, out, size);
  Qctrl_Trim(out);
}

/* Left-justified, blank-padded to n. */
void Gauche(char *dst, int n, const char *text)
{
  int len = (int)strlen(text);
  if (len > n) len = n;
  memset(dst, ' ', n);
  memcpy(dst, text, len);
}

/* Right-justified in n (the dossier number). */
void Droite(char *dst, int n, const char *text)
{
  int len = (int)strlen(text);
  if (len > n) len = n;
  memset(dst, ' ', n);
  memcpy(dst + n - len, text, len);
}

void Champ(HWND dlg, int item, char *dst, int n)
{
  char text[128];
  Lit(dlg, item, text, sizeof text);
  Gauche(dst, n, text);
}

int Coche(HWND dlg, int item) { return dlg && IsDlgButtonChecked(dlg, item) == BST_CHECKED; }

int32_t Numero(HWND dlg, int item)
{
  char text[16];
  Lit(dlg, item, text, sizeof text);
  return atol(text);
}

void EchecAudit(const char *entete, int st, const char *fichier)
{
  char text[64];
  WriteLogCIndxEntete(entete);
  snprintf(text, sizeof text, "erreur Btrieve %d sur %s", st, fichier);
  WriteLogCIndxTxt(text);
  WriteLogCIndxDatas(ClientCourant());
}

const char kEnteteBegin[] = "FICHENEW/_AddToClientPointDat()/<<CliIndex(BBEGIN, 0)>>";
const char kEnteteInsert[] = "FICHENEW/_AddToClientPointDat()/<<CliIndex(BINSERT, 0)>>";
const char kEnteteInsert2[] = "FICHENEW/_AddToClientPointDat()/<<CliIndex(BINSERT, 0) avec le derniere numero trouve>>";
const char kEnteteAjoute[] = "FICHENEW/_AddToClientPointDat()/<<Client3->Ajoute(cli3)>>";
const char kEnteteModif[] = "FICHENEW/_AddToClientPointDat()/<<Client3->Modif(cli3)>>";
const char kEnteteUpdate[] = "FICHENEW/_updateToClientPointDat()/_updateClient()";

/* The new record gathered from the form with its pairing value. */
void PrepareNouveau(HWND form, int32_t numero, uint16_t appariement)
{
  ClientCourant()->numero = numero;
  CollectFicheFields(form, 0);
  CLIENTW *c = ClientCourant();
  c->numero = numero;
  c->appariement = appariement;
  c->archive = 0;
  c->lienWeb = 0;
  c->schemaInitial = GetFicheState()->edition.marqueSchemaInitial;
  SetClientKeyNumero(numero);
}

/* Its own payer: the payer's civility, name and first name are the patient's. */
void PayeurEstLePatient(CLIENTW *c, tag_clie3Indx *e)
{
  memcpy(c->payeurCivilite, c->civilite, 3);
  memcpy(c->payeurNom, c->nom, 20);
  memcpy(c->payeurPrenom, c->prenom, 20);
  memcpy(e->payeurCivilite, e->civilite, 30);
  memcpy(e->payeurNom, e->nom, 80);
  memcpy(e->payeurPrenom, e->prenom, 80);
}

}  // namespace

int CollectFicheFields(HWND form, int update)
{
  char nom[128];
  Lit(form, IDC_FICHE_NOM, nom, sizeof nom);
  if (!nom[0]) return 0;
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *e = IndexCourant();
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  HWND amo = FichePage(form, IDC_FICHE_PAGE_DROITS);
  char text[128];

  /* Index and record identity. */
  Champ(form, IDC_FICHE_CIVILITE, e->civilite, 30);
  Champ(form, IDC_FICHE_NOM, e->nom, 80);
  Dedod_NormaliseNom(e->nom, 80);
  Champ(form, IDC_FICHE_PRENOM, e->prenom, 80);
  Dedod_NormalisePrenom(e->prenom, 80);
  Lit(form, IDC_FICHE_DOSSIER, text, 7);
  Droite(e->dossier, 6, text);
  Droite(c->dossier, 6, text);
  Champ(form, IDC_FICHE_CIVILITE, c->civilite, 3);
  Champ(form, IDC_FICHE_NOM, c->nom, 20);
  Lit(form, IDC_FICHE_PRENOM, text, sizeof text);
  CharLowerA(text);
  Gauche(c->prenom, 20, text);
  Dedod_FormatePrenom(c->prenom, 20);
  Lit(form, IDC_FICHE_NAISSANCE, text, sizeof text);
  c->dateNaissance = DateTextToPackedNoCheck(text);
  Champ(form, IDC_FICHE_NOTE, c->note, 60);

  /* Alert state. */
  if (Coche(form, IDC_FICHE_OBS_ETAT)) {
    if (c->etatAlerte == 0) c->etatAlerte = '1';
    else if (c->etatAlerte == '2') c->etatAlerte = '3';
  } else {
    if (c->etatAlerte == '3') c->etatAlerte = '2';
    else if (c->etatAlerte == '1') c->etatAlerte = 0;
  }

  /* Payer identity. */
  const int luiMeme = Coche(payeur, IDC_PAYEUR_LUI_MEME) || !payeur;
  if (!update) {
    if (luiMeme) {
      c->payeur = c->numero;
      e->payeur = c->numero;
      PayeurEstLePatient(c, e);
    } else {
      c->payeur = Numero(payeur, IDC_PAYEUR_NUMERO);
      e->payeur = c->payeur;
      Champ(payeur, IDC_PAYEUR_CIVILITE, c->payeurCivilite, 3);
      Champ(payeur, IDC_PAYEUR_NOM, c->payeurNom, 20);
      Champ(payeur, IDC_PAYEUR_PRENOM, c->payeurPrenom, 20);
      Champ(payeur, IDC_PAYEUR_CIVILITE, e->payeurCivilite, 30);
      Champ(payeur, IDC_PAYEUR_NOM, e->payeurNom, 80);
      Champ(payeur, IDC_PAYEUR_PRENOM, e->payeurPrenom, 80);
    }
  } else if (luiMeme) {
    PayeurEstLePatient(c, e); /* the payer number is left to the payer links */
  }

  /* Practice. */
  Lit(form, IDC_FICHE_CABINET, text, 3);
  c->cabinet = (uint16_t)atoi(text);
  if (c->cabinet == 0) c->cabinet = 1;

  /* Address: the contact page's, or the payer page's when it is copied. */
  const int adressePayeur = !luiMeme && Coche(payeur, IDC_PAYEUR_COPIE_ADRESSE);
  HWND adr = adressePayeur ? payeur : contact;
  if (adr) {
    Champ(adr, IDC_CONTACT_ADRESSE1, e->adresse1, 80);
    Champ(adr, IDC_CONTACT_ADRESSE1, c->adresse1, 30);
    Champ(adr, IDC_CONTACT_ADRESSE2, e->adresse2, 80);
    Champ(adr, IDC_CONTACT_ADRESSE2, c->adresse2, 30);
    Champ(adr, IDC_CONTACT_CODE_POSTAL, e->codePostal, 10);
    Champ(adr, IDC_CONTACT_CODE_POSTAL, c->codePostal, 5);
    Champ(adr, adressePayeur ? IDC_PAYEUR_VILLE : IDC_CONTACT_VILLE, c->ville, 30);
  }
  /* The shade (record 996) keeps its value: its table is still to come. */

  if (contact) {
    c->enTraitement = Coche(contact, IDC_CONTACT_EN_TRAITEMENT) ? 'O' : 'N';
    /* Telephones as typed. */
    HWND tel = !luiMeme && Coche(payeur, IDC_PAYEUR_COPIE_TELEPHONE) ? payeur : contact;
    Champ(tel, IDC_CONTACT_TEL1, c->telephone1, 18);
    Champ(tel, IDC_CONTACT_TEL1, e->telephone1, 32);
    Champ(contact, IDC_CONTACT_TEL2, c->telephone2, 18);
    Champ(contact, IDC_CONTACT_TEL2, e->telephone2, 32);
    /* The third number: its digits only. */
    Lit(contact, IDC_CONTACT_TEL3, text, 51);
    Dedod_NettoieTexte(text);
    memset(e->telephone3, ' ', sizeof e->telephone3);
    int k = 0;
    for (const char *p = text; *p && k < 32; p++)
      if (*p >= '0' && *p <= '9') e->telephone3[k++] = *p;
    /* Web link choice only with an e-mail. */
    char mail[128];
    Lit(contact, IDC_CONTACT_EMAIL, mail, sizeof mail);
    if (mail[0]) {
      c->lienWeb = (uint8_t)Coche(contact, IDC_CONTACT_LIEN_WEB);
    } else {
      c->lienWeb = 0;
      CheckDlgButton(contact, IDC_CONTACT_LIEN_WEB, BST_UNCHECKED);
    }
    Lit(contact, IDC_CONTACT_REF1, text, 26);
    char ref[26];
    Gauche(ref, 25, text);
    memcpy(c->combo112Debut, ref, 15);
    memcpy(c->combo112Fin, ref + 15, 10);
    Champ(contact, IDC_CONTACT_LIBRE1, c->libre1, 10);
    Champ(contact, IDC_CONTACT_LIBRE2, c->libre2, 10);
    Champ(contact, IDC_CONTACT_LIBRE3, c->libre3, 10);
    const struct {
      int item;
      int32_t *date;
    } dates[] = {{IDC_CONTACT_DEBUT_TRAITEMENT, &c->dateDebutTraitement},
                 {IDC_CONTACT_FIN_TRAITEMENT, &c->dateFinTraitement},
                 {IDC_CONTACT_DATE_IMP_DEVIS, &c->dateImpDevis},
                 {IDC_CONTACT_DATE_VALID_DEVIS, &c->dateValidDevis}};
    for (const auto &d : dates) {
      Lit(contact, d.item, text, sizeof text);
      *d.date = DateTextToPacked(text);
    }
  }
  /* Without the SMS module a creation has no SMS choice. */
  if (!update) memset(&c->smsTelephone, 0, 6);

  /* Registration number as typed. */
  Champ(form, IDC_FICHE_NUMSS, c->numSS, 20);
  Champ(form, IDC_FICHE_NUMSS, e->numSS, 20);
  if (amo) Champ(amo, IDC_AMO_CODE_AMO, c->codeAmo, 6);

  if (!update) {
    memset(c->valeurs, 0, 3 * sizeof c->valeurs[0]);
    memset(c->corresp, 0, sizeof c->corresp + sizeof c->inutilise784 + sizeof c->marqueAntecedents +
                              sizeof c->inutilise787);
    memset(c->zone788, 0, sizeof c->zone788);
    memset(c->soldes, 0, sizeof c->soldes);
    memset(c->affilies, 0, sizeof c->affilies);
    memset(c->famille, 0, sizeof c->famille);
    memset(c->zone66, 0, 58);
    c->planTraitement = 'N';
  }
  if (payeur) {
    Lit(payeur, IDC_PAYEUR_DATE, text, sizeof text);
    c->dateSolde = DateTextToPacked(text);
    c->numeroPayeurPage = (uint16_t)Numero(payeur, IDC_PAYEUR_NUMERO_PAGE);
  }
  c->motFinal = 0;
  c->mot164 = 0;
  return 1;
}

int _AddToClientPointDat(HWND form)
{
  FicheEditState *ed = &GetFicheState()->edition;
  TransactionPatient tr;
  int st = tr.Begin();
  if (st != B_OK) {
    EchecAudit(kEnteteBegin, st, "CLIENTS.DAT");
    ErrBtrv(st, kClients);
    return 0;
  }
  if (!OpenClientFile()) return 0;
  srand((unsigned)time(NULL));
  const uint16_t appariement = (uint16_t)(rand() & 0x7FFF);
  int32_t numero = ed->numeroNouveauPatient;
  PrepareNouveau(form, numero, appariement);
  st = ClientBtrOperation(B_INSERT, 0);
  if (st != B_OK) EchecAudit(kEnteteInsert, st, "CLIENTS.DAT");
  if (st == B_DUPLICATE_KEY) {
    /* Another workstation took the number (or the dossier): one number free
     * as patient and as dossier, the same right-justified value in record
     * and entry. */
    int32_t libre = NumeroEtDossierLibresOuvert(NouveauNumeroClientOuvert(NULL));
    if (libre > 0) {
      char text[16];
      snprintf(text, sizeof text, "%ld", (long)libre);
      SetDlgItemTextA(form, IDC_FICHE_DOSSIER, text);
      PrepareNouveau(form, libre, appariement);
      numero = libre;
      st = ClientBtrOperation(B_INSERT, 0);
      if (st != B_OK) EchecAudit(kEnteteInsert2, st, "CLIENTS.DAT");
    }
  }
  if (st != B_OK) {
    tr.Abort();
    char dossier[8];
    memcpy(dossier, ClientCourant()->dossier, 6);
    dossier[6] = 0;
    if (!IsDossierLibre(dossier)) ShowMessageId(GetAppHandles()->hMainWnd, IDS_FICHE_DOSSIER_PRIS);
    else ErrBtrv(st, kClients);
    CloseClientFile();
    return 0;
  }
  BtrClie3Indx ix(NULL);
  int sti = ix.Open(0, 0);
  if (sti == B_OK) {
    memset(IndexCourant(), 0, sizeof(tag_clie3Indx));
    CollectFicheFields(form, 0);
    IndexCourant()->numero = numero;
    IndexCourant()->appariement = appariement;
    sti = ix.Ajoute(*IndexCourant());
    if (sti != B_OK) EchecAudit(kEnteteAjoute, sti, "CLIEINDX.DAT");
    if (sti == B_DUPLICATE_KEY) {
      sti = ix.Modif(*IndexCourant());
      if (sti != B_OK) EchecAudit(kEnteteModif, sti, "CLIEINDX.DAT");
    }
  }
  if (sti != B_OK) {
    /* A record never stays without its entry. */
    if (tr.Ouverte()) {
      tr.Abort();
    } else {
      SetClientKeyNumero(numero);
      if (ClientBtrOperation(B_GET_EQUAL, 0) == B_OK) ClientBtrOperation(B_DELETE, 0);
    }
    ErrBtrv(sti, kIndex);
    CloseClientFile();
    return 0;
  }
  st = tr.End();
  if (st != B_OK) {
    ErrBtrv(st, kClients);
    CloseClientFile();
    return 0;
  }
  tag_clie3Indx lu;
  if (ix.LitParNumero(numero, &lu) == B_OK) {
    WriteLogCIndxEntete(kEnteteAjoute);
    WriteLogCIndxTxt("Donnees lues apres {Ajoute} de clieindx.dat :");
    WriteLogCIndxDatas_cli3(ix.pRec);
  }

  ed->numeroNouveauPatient = numero;
  ReadClientAndIndex(numero);
  CloseClientFile();
  return 1;
}

int _updateToClientPointDat(HWND form)
{
  FicheEditState *ed = &GetFicheState()->edition;
  if (!OpenClientFile()) return 0;
  /* The record and entry locked and read again (a lock held elsewhere asks
   * whether to retry; refused, the form stays in editing with what was typed). */
  if (!LockClientRecord()) {
    CloseClientFile();
    return -1;
  }
  /* Changed on another workstation since editing began: its changes would be
   * overwritten by what this form showed. */
  if (memcmp(ClientCourant(), &ed->lu, sizeof ed->lu) != 0 &&
      !AskQuestionId(GetAppHandles()->hMainWnd, IDS_FICHE_MODIFIEE_AILLEURS, 1)) {
    ClientBtrOperation(B_UNLOCK, 0);
    CloseClientFile();
    return -1;
  }
  CollectFicheFields(form, 1);
  ClientCourant()->schemaInitial = ed->marqueSchemaInitial;
  WriteLogCIndxEntete(kEnteteUpdate);
  WriteLogCIndxDatas(ClientCourant());
  int st = UpdateClientAndIndex(); /* reports its own failures */
  CloseClientFile();
  if (st != B_OK) return 0;
  memcpy(&ed->lu, ClientCourant(), sizeof ed->lu);
  return 1;
}

void RenommePatientAgendas(int32_t numero, const char *, const void *)
{
  TALVO_PENDING_ARG("RenommePatientAgendas", (long long)numero);
}
