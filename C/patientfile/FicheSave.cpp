/* The save of the patient form: the form gathered into the current record
 * and index entry (CollectFicheFields), the insert of a new patient and the
 * update of the current one, each writing record and entry under the
 * transaction rule with its index audit headings; after an update, the new
 * name carried into the practices' appointments and, on request, the new
 * address to the other members of the family. */
#include "C/patientfile/FicheEdition.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ComboRef.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheDroits.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheChecks.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FicheMutuelle.h"
#include "C/patientfile/FichePayeur.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/NumerosPatient.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/PatientsState.h"
#include "C/patients/TeinteAgenda.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/PatientFileIds.h"

namespace {

const char kClients[] = "%sCLIENTS.DAT";
const char kIndex[] = "%sCLIEINDX.DAT";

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
  GetDlgItemTrimmed(dlg, item, text, sizeof text);
  Gauche(dst, n, text);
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


/* The shade of the contact page's combo 113: its number in the shade table,
 * a new number (the last + 1, 1 for an empty table) inserted with the text
 * when it is not there yet. The record keeps its value when the table does
 * not open or the insert fails. */
void TeinteFiche(HWND contact, CLIENTW *c)
{
  char text[128];
  GetDlgItemTrimmed(contact, IDC_CONTACT_REF2, text, sizeof text);
  char texte[TEINTE_TEXTE_LEN];
  Gauche(texte, TEINTE_TEXTE_LEN, text);
  BtrTeinte t(NULL);
  if (t.Open(0, 2) != B_OK || !t.EnsureRecordCapacity(TEINTE_SIZE)) return;
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  memcpy(t.KeyBuf, texte, TEINTE_TEXTE_LEN);
  int32_t n;
  if (t.Index(B_GET_EQUAL, TEINTE_KEY_TEXTE, 0) == B_OK) {
    memcpy(&n, t.pRec, 4);
    c->teinte = n;
    return;
  }
  n = 1;
  if (t.Index(B_GET_LAST, TEINTE_KEY_NUMERO, 0) == B_OK) {
    memcpy(&n, t.pRec, 4);
    n++;
  }
  char *r = (char *)t.pRec;
  memset(r, 0, TEINTE_SIZE);
  memcpy(r, &n, 4);
  memcpy(r + TEINTE_TEXTE, texte, TEINTE_TEXTE_LEN);
  t.RecLen = TEINTE_SIZE;
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  memcpy(t.KeyBuf, &n, 4);
  if (t.Index(B_INSERT, TEINTE_KEY_NUMERO, 0) == B_OK) c->teinte = n;
}

/* The SMS choice (974-979), with the SMS module ready and on for the
 * practice; without it a creation has none. */
void ChoixSms(HWND contact, CLIENTW *c, int update)
{
  const FicheModulesLink *m = GetFicheModulesLink();
  const int cabinet = GetFrameState()->cabinetCourant;
  if (!m || !m->smsActif || !m->smsActif(cabinet)) {
    if (!update) memset(&c->smsTelephone, 0, 6);
    return;
  }
  char etat = 'A';
  c->smsEtat = 0;
  if (!update) memset(c->smsTexte, 0, sizeof c->smsTexte);
  else if (c->smsTelephone >= 1 && c->smsTelephone <= 3) etat = 'M';
  int choix = 0;
  if (IsDlgItemChecked(contact, IDC_CONTACT_SMS_TEL1)) choix = 1;
  if (IsDlgItemChecked(contact, IDC_CONTACT_SMS_TEL2)) choix = 2;
  if (IsDlgItemChecked(contact, IDC_CONTACT_SMS_TEL3)) choix = 3;
  if (!update && !choix) {
    char tel[64];
    LitTelephoneStocke(contact, IDC_CONTACT_TEL1, tel, sizeof tel);
    if (IsNumeroPortable(tel)) choix = 1;
    if (!choix) {
      LitTelephoneStocke(contact, IDC_CONTACT_TEL2, tel, sizeof tel);
      if (IsNumeroPortable(tel)) choix = 2;
    }
    if (!choix) {
      LitTelephoneStocke(contact, IDC_CONTACT_TEL3, tel, sizeof tel);
      if (IsNumeroPortable(tel)) choix = 3;
    }
  }
  c->smsTelephone = (uint8_t)choix;
  if (etat == 'M' && choix == 0) {
    c->smsTelephone = 4;
    etat = 'S';
  }
  if (etat == 'A' && choix >= 1 && choix <= 3) {
    if (c->smsEtat != 1 && c->smsEtat != 2 && m->smsApi34 && m->smsApi34(cabinet)) c->smsEtat = 1;
    if (m->smsApi30) m->smsApi30(c->smsTexte);
  }
}

/* The complementary insurance of the record (370, 372, 312, 313). */
void MutuelleFiche(HWND form, HWND amc, CLIENTW *c)
{
  int16_t code = 0;
  char libelle[32] = "";
  GetComboItemCode(GetDlgItem(amc, IDC_ORGANISMES), &code, libelle, 31);
  c->codeMutuelle = (uint16_t)code;
  Gauche(c->libelleMutuelle, 30, libelle);
  c->boxMutuelle = IsDlgItemChecked(amc, IDC_AMC_CASE_ORGANISME) ? 'O' : 'N';
  c->droitsMutuelle = 0;
  if (code != 0 && libelle[0]) c->droitsMutuelle = IsDlgItemChecked(amc, IDC_AMC_PAIEMENT1) ? 'O' : 'N';
  if (IsDlgItemChecked(amc, IDC_AMC_PAIEMENT2)) c->droitsMutuelle = 'O';
  /* The work-accident period of the ALD page opens the complementary rights. */
  HWND ald = FichePage(form, IDC_FICHE_PAGE_ALD);
  if (!(GetPatientsState()->modifFlags & FICHE_MODIF_CLIE4) || !ald) return;
  char codeAt[8] = "";
  ComboGetSelCodeNum(ald, IDC_ALD_AT_CODE, codeAt);
  const int at = atoi(codeAt);
  if (at < 11 || at > 14) return;
  char specialite[3];
  SpecialitePraticien(specialite);
  const PackedDate debut = GetDlgItemDate(ald, IDC_ALD_DEBUT_DROITS), fin = GetDlgItemDate(ald, IDC_ALD_FIN_DROITS);
  const PackedDate today = TodayPacked();
  if (debut && fin && Qxtype_DateAvantOuEgale(debut, today) && Qxtype_DateApresOuEgale(fin, today) &&
      (!strncmp(specialite, "18", 2) || at != 11))
    c->droitsMutuelle = 'O';
}

}  // namespace

int CollectFicheFields(HWND form, int update)
{
  char nom[128];
  GetDlgItemTrimmed(form, IDC_FICHE_NOM, nom, sizeof nom);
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
  GetDlgItemTrimmed(form, IDC_FICHE_DOSSIER, text, 7);
  Droite(e->dossier, 6, text);
  Droite(c->dossier, 6, text);
  Champ(form, IDC_FICHE_CIVILITE, c->civilite, 3);
  Champ(form, IDC_FICHE_NOM, c->nom, 20);
  GetDlgItemTrimmed(form, IDC_FICHE_PRENOM, text, sizeof text);
  CharLowerA(text);
  Gauche(c->prenom, 20, text);
  Dedod_FormatePrenom(c->prenom, 20);
  GetDlgItemTrimmed(form, IDC_FICHE_NAISSANCE, text, sizeof text);
  c->dateNaissance = DateTextToPackedNoCheck(text);
  Champ(form, IDC_FICHE_NOTE, c->note, 60);

  /* Alert state. */
  if (IsDlgItemChecked(form, IDC_FICHE_OBS_ETAT)) {
    if (c->etatAlerte == 0) c->etatAlerte = '1';
    else if (c->etatAlerte == '2') c->etatAlerte = '3';
  } else {
    if (c->etatAlerte == '3') c->etatAlerte = '2';
    else if (c->etatAlerte == '1') c->etatAlerte = 0;
  }

  /* Payer identity. */
  const int luiMeme = IsDlgItemChecked(payeur, IDC_PAYEUR_LUI_MEME) || !payeur;
  if (!update) {
    if (luiMeme) {
      c->payeur = c->numero;
      e->payeur = c->numero;
      PayeurEstLePatient(c, e);
    } else {
      c->payeur = GetDlgItemNumber(payeur, IDC_PAYEUR_NUMERO);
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
  GetDlgItemTrimmed(form, IDC_FICHE_CABINET, text, 3);
  c->cabinet = (uint16_t)atoi(text);
  if (c->cabinet == 0) c->cabinet = 1;

  /* Address: the contact page's, or the payer page's when it is copied. */
  const int adressePayeur = !luiMeme && IsDlgItemChecked(payeur, IDC_PAYEUR_COPIE_ADRESSE);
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
  if (contact) TeinteFiche(contact, c);

  if (contact) {
    c->enTraitement = IsDlgItemChecked(contact, IDC_CONTACT_EN_TRAITEMENT) ? 'O' : 'N';
    /* Telephones as stored (converted when typed formatted). */
    HWND tel = !luiMeme && IsDlgItemChecked(payeur, IDC_PAYEUR_COPIE_TELEPHONE) ? payeur : contact;
    LitTelephoneStocke(tel, IDC_CONTACT_TEL1, text, 33);
    Gauche(c->telephone1, 18, text);
    Gauche(e->telephone1, 32, text);
    LitTelephoneStocke(contact, IDC_CONTACT_TEL2, text, 33);
    Gauche(c->telephone2, 18, text);
    Gauche(e->telephone2, 32, text);
    /* The third number: its digits only. */
    LitTelephoneStocke(contact, IDC_CONTACT_TEL3, text, 51);
    Dedod_NettoieTexte(text);
    memset(e->telephone3, ' ', sizeof e->telephone3);
    int k = 0;
    for (const char *p = text; *p && k < 32; p++)
      if (*p >= '0' && *p <= '9') e->telephone3[k++] = *p;
    /* Web link choice only with an e-mail. */
    char mail[128];
    GetDlgItemTrimmed(contact, IDC_CONTACT_EMAIL, mail, sizeof mail);
    if (mail[0]) {
      c->lienWeb = (uint8_t)IsDlgItemChecked(contact, IDC_CONTACT_LIEN_WEB);
    } else {
      c->lienWeb = 0;
      CheckDlgButton(contact, IDC_CONTACT_LIEN_WEB, BST_UNCHECKED);
    }
    GetDlgItemTrimmed(contact, IDC_CONTACT_REF1, text, 26);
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
      GetDlgItemTrimmed(contact, d.item, text, sizeof text);
      *d.date = DateTextToPacked(text);
    }
  }
  if (contact) ChoixSms(contact, c, update);
  else if (!update) memset(&c->smsTelephone, 0, 6);

  /* Registration number, compact when typed formatted. */
  GetDlgItemTrimmed(form, IDC_FICHE_NUMSS, text, 30);
  if (GetFicheState()->optionNumSS) {
    char compact[32];
    Qctrl_NumSSCompact(text, (int)strlen(text), compact, 21);
    strcpy(text, compact);
  }
  Gauche(c->numSS, 20, text);
  Gauche(e->numSS, 20, text);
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
    GetDlgItemTrimmed(payeur, IDC_PAYEUR_DATE, text, sizeof text);
    c->dateSolde = DateTextToPacked(text);
    c->numeroPayeurPage = (uint16_t)GetDlgItemNumber(payeur, IDC_PAYEUR_NUMERO_PAGE);
  }
  HWND amc = FichePage(form, IDC_FICHE_PAGE_AMC);
  if (amc) MutuelleFiche(form, amc, c);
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
  /* The payer of the file chosen on the payer page lists its new member. */
  const int32_t payeurChoisi = ClientCourant()->payeur;
  if (payeurChoisi > 0 && payeurChoisi != numero) {
    HWND pagePayeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
    rend_nonpayeur(numero, payeurChoisi, !IsDlgItemChecked(pagePayeur, IDC_PAYEUR_COPIE_ADRESSE),
                   !IsDlgItemChecked(pagePayeur, IDC_PAYEUR_COPIE_TELEPHONE));
  }
  Dadodor_PatientEnregistre(numero);
  GetTalvoManager()->OnPatientCree(numero);
  return 1;
}

namespace {

/* The address now stored: from the index entry when it pairs with the
 * record (answers 1), else from the record (0); the city from the record. */
int AdresseStockee(AdresseAvantModif *a)
{
  const CLIENTW *c = ClientCourant();
  const tag_clie3Indx *e = IndexCourant();
  memset(a, ' ', sizeof *a);
  memset(a->zone170, 0, sizeof a->zone170);
  const int coherent = EntreeAccordeeAuDossier(GetAppHandles()->hMainWnd, c, e);
  if (coherent) {
    memcpy(a->ligne1, e->adresse1, 80);
    memcpy(a->ligne2, e->adresse2, 80);
    memcpy(a->codePostal, e->codePostal, 10);
  } else {
    memcpy(a->ligne1, c->adresse1, 30);
    memcpy(a->ligne2, c->adresse2, 30);
    memcpy(a->codePostal, c->codePostal, 5);
  }
  memcpy(a->ville, c->ville, 30);
  return coherent;
}

int Different(const char *a, const char *b, int n)
{
  char x[96], y[96];
  memcpy(x, a, n);
  x[n] = 0;
  memcpy(y, b, n);
  y[n] = 0;
  Qctrl_Trim(x);
  Qctrl_Trim(y);
  return strcmp(x, y) != 0;
}

/* The address of the patient just updated copied, on request, to the other
 * members of its family (both files, under the transaction rule: with the
 * marker file a failing member leaves every member as it was). The patient
 * is current again afterwards. */
void CopieAdresseFamille(int32_t patient, int32_t payeurNumero)
{
  int32_t membres[DEDOD_FAMILLE_MAX + 1];
  int count = Dedod_ListeFamille(patient, membres);
  if (count <= 0) return;
  if (payeurNumero > 0 && payeurNumero != patient) {
    int deja = 0;
    for (int i = 0; i < count; i++) deja |= membres[i] == payeurNumero;
    if (!deja) membres[count++] = payeurNumero;
  }
  AdresseAvantModif *avant = &GetFicheState()->adresseAvantModif;
  AdresseAvantModif nouvelle;
  const int longue = AdresseStockee(&nouvelle);
  const int n1 = longue ? 80 : 30, n2 = longue ? 10 : 5;
  if (!Different(nouvelle.ligne1, avant->ligne1, n1) && !Different(nouvelle.ligne2, avant->ligne2, n1) &&
      !Different(nouvelle.codePostal, avant->codePostal, n2) && !Different(nouvelle.ville, avant->ville, 30))
    return;
  if (!AskQuestionId(GetAppHandles()->hMainWnd, IDS_FICHE_ADRESSE_FAMILLE, 0)) return;
  *avant = nouvelle;

  TransactionPatient tr;
  if (tr.Begin() != B_OK) return;
  BtrClie3Indx ix(NULL);
  if (ix.Open(0, 0) != B_OK) {
    tr.Abort();
    return;
  }
  for (int i = 0; i < count; i++) {
    const int32_t m = membres[i];
    if (m < 1 || m > NUMERO_PATIENT_MAX || m == patient) continue;
    SetClientKeyNumero(m);
    if (ClientBtrOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0) != B_OK) continue; /* not there: skipped */
    tag_clie3Indx e;
    int st = ix.LitParNumero(m, &e, B_GET_EQUAL + B_SINGLE_WAIT_LOCK);
    if (st == B_OK) {
      memcpy(e.adresse1, nouvelle.ligne1, 80);
      memcpy(e.adresse2, nouvelle.ligne2, 80);
      memcpy(e.codePostal, nouvelle.codePostal, 10);
      st = ix.Modif(e);
      if (st != B_OK) ErrBtrv(st, kIndex);
    } else {
      ErrBtrv(st, kIndex);
    }
    if (st == B_OK) {
      CLIENTW *c = ClientCourant();
      memcpy(c->adresse1, nouvelle.ligne1, 30);
      memcpy(c->adresse2, nouvelle.ligne2, 30);
      memcpy(c->codePostal, nouvelle.codePostal, 5);
      memcpy(c->ville, nouvelle.ville, 30);
      st = ClientBtrOperation(B_UPDATE, 0);
      if (st != B_OK) ErrBtrv(st, kClients);
    }
    if (st != B_OK) {
      ClientBtrOperation(B_UNLOCK, 0);
      tr.Abort();
      return;
    }
  }
  tr.End();
}

}  // namespace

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
  /* Whether the payer on the page differs from the stored one, before gathering. */
  HWND pagePayeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  const int32_t numero = ClientCourant()->numero;
  const int identiteModifiee =
      IsIdentiteFicheModifiee(form, (const char *)ClientCourant() + 6, (const char *)IndexCourant());
  const int sonPayeur = ClientCourant()->payeur == numero;
  const int payeurModifie = IsPayeurFicheModifie(pagePayeur, &ClientCourant()->payeur, &IndexCourant()->payeur);
  CollectFicheFields(form, 1);
  ClientCourant()->schemaInitial = ed->marqueSchemaInitial;
  WriteLogCIndxEntete(kEnteteUpdate);
  WriteLogCIndxDatas(ClientCourant());
  int st = UpdateClientAndIndex(); /* reports its own failures */
  if (st != B_OK) {
    CloseClientFile();
    return 0;
  }
  memcpy(&ed->lu, ClientCourant(), sizeof ed->lu);
  GetTalvoManager()->OnPatientModifie(numero, numero);
  Dadodor_PatientEnregistre(numero);
  /* The payer change, one transaction for every patient it writes. */
  if (payeurModifie) ChangePayeurFiche(pagePayeur, numero, sonPayeur);

  if (identiteModifiee) {
    HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
    HWND rdv = contact ? GetDlgItem(contact, IDC_CONTACT_RDV) : NULL;
    if (rdv && SendMessageA(rdv, CB_GETCOUNT, 0, 0) > 0)
      RenommePatientAgendas(numero, (const char *)ClientCourant() + 6, IndexCourant());
  }
  CopieAdresseFamille(numero, ClientCourant()->payeur);
  ReadClientAndIndex(numero);
  memcpy(&ed->lu, ClientCourant(), sizeof ed->lu);
  CloseClientFile();
  return 1;
}

void RenommePatientAgendas(int32_t numero, const char *identite, const void *)
{
  if (numero <= 0 || !identite) return;
  /* The name upper-cased, the first name with a capital only. */
  char nom[AGENDA_NOM_LEN + 1], prenom[AGENDA_NOM_LEN + 1];
  memcpy(nom, identite + 7, AGENDA_NOM_LEN);
  nom[AGENDA_NOM_LEN] = 0;
  memcpy(prenom, identite + 27, AGENDA_NOM_LEN);
  prenom[AGENDA_NOM_LEN] = 0;
  Dedod_NettoieTexte(nom);
  Dedod_NettoieTexte(prenom);
  CharUpperA(nom);
  CharUpperA(prenom);
  if (prenom[0]) CharLowerA(prenom + 1);
  char nom20[AGENDA_NOM_LEN], prenom20[AGENDA_NOM_LEN];
  Gauche(nom20, AGENDA_NOM_LEN, nom);
  Gauche(prenom20, AGENDA_NOM_LEN, prenom);
  const uint16_t jour = Dadodor_NumeroJour(TodayPacked());

  const int cabinets = Vizova_PracticeCount();
  for (int cab = 1; cab <= cabinets; cab++) {
    BtrAgenda t(cab, NULL);
    if (t.Open(0, 3) != B_OK || !t.EnsureRecordCapacity(AGENDA_JOUR_MAX)) continue;
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, &jour, 2);
    int st = t.Index(B_GET_GE + B_SINGLE_WAIT_LOCK, 0, 0);
    while (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) {
      if (st != B_OK) { /* longer than a day can be: not this program's to rewrite */
        t.Index(B_UNLOCK, 0, 0);
        st = t.Index(B_GET_NEXT + B_SINGLE_WAIT_LOCK, 0, 0);
        continue;
      }
      char *r = (char *)t.pRec;
      int16_t lu;
      memcpy(&lu, r + AGENDA_NOMBRE, 2);
      /* At most the 150 appointments a day holds, and those the record carries. */
      int count = lu < 0 ? 0 : lu > (int)AGENDA_RDV_MAX ? (int)AGENDA_RDV_MAX : (int)lu;
      const int presents = t.RecLen > AGENDA_JOUR_TETE ? (t.RecLen - AGENDA_JOUR_TETE) / AGENDA_RDV_SIZE : 0;
      if (count > presents) count = presents;
      int change = 0;
      for (int i = 0; i < count; i++) {
        char *rdv = r + AGENDA_RDV + AGENDA_RDV_SIZE * i;
        int32_t n;
        memcpy(&n, rdv + AGENDA_RDV_PATIENT, 4);
        if (n != numero) continue;
        memcpy(rdv + AGENDA_RDV_NOM, nom20, AGENDA_NOM_LEN);
        memcpy(rdv + AGENDA_RDV_PRENOM, prenom20, AGENDA_NOM_LEN);
        change = 1;
      }
      if (change) {
        /* The day as read: never past the appointments it holds. */
        if (t.IndexLen(B_UPDATE, t.RecLen, 0, 0) != B_OK) t.AfficheErreur(B_UPDATE);
      } else {
        t.Index(B_UNLOCK, 0, 0);
      }
      st = t.Index(B_GET_NEXT + B_SINGLE_WAIT_LOCK, 0, 0);
    }
  }
}
