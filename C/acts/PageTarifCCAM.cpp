/* The CCAM side of the coding page: the check of a code and its reference
 * data (VerifieCodeCCAM), the billing library's CCAM data block, the type
 * code of field 420 and the CCAM bis type of a code outside the reference. */
#include "C/acts/PageTarif.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "C/acts/CodesTypeTranspo.h"
#include "C/acts/FicheActe.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/tables/ActeLookups.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrCCAMBis.h"
#include "res/ActsIds.h"

namespace {

// The label buffer has one byte more than this, for the terminator that VerifieCodeCCAM writes
// itself.
enum { LIBELLE_MAX = 2047 };

/* The reference data of a code that the page shows. */
struct DonneesReference {
  char panier[21];     /* 235 */
  int32_t debut, fin;  /* 236, 241 */
  int32_t hlf, cmu;    /* 239, 240 */
};

void LitDonneesReference(HWND page, const char *code, PackedDate date, DonneesReference *d)
{
  // A query that finds nothing leaves its zero, which the page shows as a blank field.
  memset(d, 0, sizeof *d);
  static uint8_t bloc[VIZOVA_PRACTICE_BLOCK_SIZE];
  if (Vizova_CopyPracticeBlock(CabinetCourant(), bloc)) {
    int32_t panier = 0, confirme = 0;
    // The basket depends on the practice, so it is looked up only when the practice block could be
    // copied; the other data are read regardless.
    if (ImpModule177(page, bloc, code, '1', 0, date, &panier, &confirme)) Qxbtt_TextePanier(panier, d->panier);
  }
  ImpModule173(page, code, date, &d->debut);
  ImpModule174(page, code, date, &d->fin);
  int32_t etat = 0;
  // Both calls want a place for a state, but its value is not used here.
  ImpModule180(page, code, '1', 0, date, &d->hlf, &etat);
  ImpModule179(page, code, '1', 0, date, &d->cmu, &etat);
}

void SetDateTarif(HWND page, int id, int32_t date) { SetTexteTarif(page, id, date ? PackedDateText(date) : ""); }

// Also used for codes outside the reference: the zeroed data then blank the basket, the dates and
// the two amounts left by the previous code.
void AfficheReference(HWND page, const char *libelle, int32_t tarif, const DonneesReference &d)
{
  SetTexteTarif(page, IDC_TARIF_LIBELLE_CCAM, libelle);
  SetMontantTarif(page, IDC_TARIF_CCAM_TARIF, tarif);
  SetTexteTarif(page, IDC_TARIF_CCAM_PS, d.panier);
  SetDateTarif(page, IDC_TARIF_CCAM_DATE1, d.debut);
  SetDateTarif(page, IDC_TARIF_CCAM_DATE2, d.fin);
  SetMontantTarif(page, IDC_TARIF_CCAM_NUM1, d.hlf);
  SetMontantTarif(page, IDC_TARIF_CCAM_NUM2, d.cmu);
}

/* The act's CCAM fields for a code: the code, its fee and the marker. */
void CodeDansActe(NactePara *acte, const char *code, int32_t tarif)
{
  // Clearing the whole field first keeps the tail of a longer, earlier code from surviving. The
  // marker goes with the code, because the fills ignore codeCCAM without it.
  memset(acte->codeCCAM, 0, sizeof acte->codeCCAM);
  memcpy(acte->codeCCAM, code, strnlen(code, 7));
  acte->honoraireCCAM = tarif;
  acte->marqueCCAM = ACTE_MARQUE_CCAM;
}

/* The third and fourth amounts at the act date into fields 141 and 142
 * where they are empty, unless the act is free on that column. */
void MontantsCmuDepuisActe(HWND page, const NactePara *acte, PackedDate date)
{
  struct Colonne {
    int champ, valeur;
    const char *qualif;
    int32_t montant;
  } colonnes[] = {{IDC_TARIF_MONTANT3, 0, acte->codeMontant1, acte->montant1},
                  {IDC_TARIF_MONTANT4, 1, acte->codeMontant2, acte->montant2}};
  for (const Colonne &c : colonnes) {
    // A 'G' qualifier with a zero amount means the column is free, so it gets no amount; 'G' with
    // an amount above zero is handled like the others.
    if (c.qualif[0] == 'G' && c.montant == 0) continue;
    const int32_t m = Datas55AtDateActe(acte, c.valeur, date, NULL);
    // An amount already in the field wins over the act's.
    if (MontantTarif(page, c.champ) == 0) SetMontantEtAutre(page, c.champ, m);
  }
}

}  // namespace

// Stops at the first blank after the leading ones: " hbld038" gives "HBLD038" and 7, "hbl d038"
// gives "HBL" and 3. A null text gives an empty code and 0. The unused bytes are zero, so callers
// can compare the result as a string or copy all 8 bytes.
int NormaliseCodeCCAM(const char *texte, char code8[8])
{
  memset(code8, 0, 8);
  if (!texte) return 0;
  while (*texte == ' ') texte++;
  int n = 0;
  while (n < 7 && texte[n] && texte[n] != ' ') {
    code8[n] = (char)toupper((unsigned char)texte[n]);
    n++;
  }
  return n;
}

int CodeDansReference(HWND page, const char *code, PackedDate date)
{
  if (!code || !code[0]) return 0;
  int32_t trouve = 0;
  CcamCodeExiste(page, code, date, &trouve);
  return trouve != 0;
}

int32_t TarifReference(HWND page, const char *code, PackedDate date)
{
  int32_t tarif = 0, valeur = 0;
  CcamGetTarifPS(page, code, '1', 0, date, &tarif, &valeur);
  return tarif;
}

int TypeCodeChamp(HWND page, char type5[5])
{
  // Larger than the 4 characters expected, so that a longer text is measured as such and refused
  // instead of being cut to a valid length.
  char texte[32];
  type5[0] = 0;
  if (!page || GetDlgItemTrimmed(page, IDC_TARIF_TYPE_CCAM, texte, sizeof texte) != 4) return 0;
  memcpy(type5, texte, 5);
  return 1;
}

int TarifCCAMBisChamp(HWND page, const char *code, int32_t *tarif, char *libelle, int taille)
{
  char type[5];
  CCAMBisRec bis;
  // The type splits into the activity and the three grouping letters: "1ADA" gives '1' and "ADA".
  // On failure the tariff and the label are not touched, so the caller must set them beforehand.
  if (!TypeCodeChamp(page, type) || !CCAMBis_GetCCAMBis(page, code, type[0], type + 1, &bis)) return 0;
  *tarif = bis.tarif;
  if (libelle && taille > 0) {
    strncpy(libelle, bis.libelle, (size_t)taille - 1);
    libelle[taille - 1] = 0;
  }
  return 1;
}

int TypeCCAMBisDuCode(const char *code, char type5[5])
{
  type5[0] = 0;
  if (!code || strlen(code) != 7) return 0;
  BtrCCAMBis table(NULL);
  if (table.Open(0, 0) != B_OK || !table.EnsureRecordCapacity(CCAMBIS_BIBLI_LEN)) return 0;
  char *cle = table.KeyBuffer();
  // The code followed by zeros is the lowest key for that code, so the first read lands on its
  // first record, or on a later code if it has none.
  memset(cle, 0, BTR_KEYBUF_SIZE);
  memcpy(cle, code, 7);
  table.RecLen = CCAMBIS_BIBLI_LEN;
  // Walks the code's records in key order and stops at the first other code. If its records have
  // activities '4' then '1', the first is skipped and the second gives the type.
  for (int st = table.Index(B_GET_GE, 0, 0); st == B_OK; st = table.Index(B_GET_NEXT, 0, 0)) {
    const CCAMBisBibliRec *r = (const CCAMBisBibliRec *)table.pRec;
    if (memcmp(r->code, code, 7) != 0) break;
    if (r->activite != '1') continue;
    type5[0] = r->activite;
    memcpy(type5 + 1, r->regroupement, 3);
    type5[4] = 0;
    return 1;
  }
  return 0;
}

int ChargeDonneesCCAM(HWND page, const char *code, char activite, int32_t date, uint8_t *bloc)
{
  if (!bloc) return 0;
  return Qxbtt_DonneesCCAM(page, code, activite, date, bloc, FICHE_BLOC_CCAM_LEN);
}

void MajComboSousType(HWND page, const char *code, const char *lettres)
{
  uint8_t *bloc = GetFicheActeEtat()->blocCCAM;
  ChargeDonneesCCAM(page, code, '1', TodayPacked(), bloc);
  // The block has to be loaded before this test, because the grouping letters are read from it.
  const int montre = lettres[0] == 'Z' || lettres[0] == 'z' || !memcmp(bloc + BLOC_CCAM_REGROUPEMENT, "ADI", 3);
  ShowWindow(GetDlgItem(page, IDC_TARIF_SOUS_TYPE), montre ? SW_SHOW : SW_HIDE);
  // Follows the key field's state, so the combo stays disabled where the key cannot be edited.
  EnableWindow(GetDlgItem(page, IDC_TARIF_SOUS_TYPE), montre && IsWindowEnabled(GetDlgItem(page, IDC_TARIF_LETTRE)));
}

void ReadCodeTypeTranspo(HWND page, void *detail)
{
  char texte[32];
  GetDlgItemTrimmed(page, IDC_TARIF_TYPE_CCAM, texte, sizeof texte);
  int16_t numero = 0;
  CodeTypeTranspoVersNumero(texte, &numero);
  // The care line's detail is left as it is unless the text is a known type of exactly 4
  // characters.
  if (!numero || strlen(texte) != 4 || !detail) return;
  soinW2 *d = (soinW2 *)detail;
  d->activite = texte[0];
  memcpy(d->regroupement, texte + 1, 3);
  d->regroupement2[0] = 0;   /* the three letters' terminating zero */
}

// Checks a code against the reference, then against the CCAM bis table, shows its data and answers
// 1 when either knows it. The care line, if given, supplies the date and key letters and keeps the
// code and fee out of the act. With `montants` set, a tariff found also goes into the amount
// fields.
int VerifieCodeCCAM(HWND page, const char *code, uint8_t *ligne, int montants, NactePara *acte, void *info)
{
  uint8_t *bloc = (uint8_t *)info;
  if (bloc) memset(bloc + INFO_CCAM_DEBUT, 0, INFO_CCAM_FIN - INFO_CCAM_DEBUT);
  PackedDate date = GetDateActeCourant();
  if (ligne) memcpy(&date, ligne + LH_DATE, 4);
  char c[8];
  NormaliseCodeCCAM(code, c);

  if (page) {
    char lettres[6] = "";
    if (ligne) memcpy(lettres, ligne + LH_LETTRE, 5);
    else if (acte) memcpy(lettres, acte->lettreCle, 5);
    MajComboSousType(page, c, lettres);
  }
  // An empty code blanks the reference fields and stops here: the act keeps its former code,
  // though the information block has already been cleared.
  if (!c[0]) {
    if (page) {
      for (int id : {IDC_TARIF_CCAM_PS, IDC_TARIF_CCAM_NUM1, IDC_TARIF_CCAM_NUM2, IDC_TARIF_LIBELLE_CCAM,
                     IDC_TARIF_CCAM_TARIF, IDC_TARIF_CCAM_DATE1, IDC_TARIF_CCAM_DATE2})
        SetTexteTarif(page, id, "");
    }
    return 0;
  }
  if (bloc) {
    // The information block is a plain byte buffer laid out with the act's offsets, hence offsetof
    // on NactePara.
    memset(bloc + offsetof(NactePara, codeCCAM), 0, 8);
    memcpy(bloc + offsetof(NactePara, codeCCAM), c, strlen(c));
  }

  static char libelle[LIBELLE_MAX + 1];
  // The buffer is static, so the previous code's label must be dropped.
  libelle[0] = 0;
  int32_t tarif = 0;
  DonneesReference donnees;
  memset(&donnees, 0, sizeof donnees);
  const int reference = CodeDansReference(page, c, date);
  int bis = 0;
  if (reference) {
    tarif = TarifReference(page, c, date);
    if (!ligne && acte) CodeDansActe(acte, c, tarif);
    CcamGetLibelle(page, c, date, libelle, LIBELLE_MAX);
    libelle[LIBELLE_MAX] = 0;
    LitDonneesReference(page, c, date, &donnees);
  } else {
    char type[32] = "";
    if (page) GetDlgItemTrimmed(page, IDC_TARIF_TYPE_CCAM, type, sizeof type);
    int16_t numero = 0;
    CodeTypeTranspoVersNumero(type, &numero);
    if (acte) acte->typeCCAMBis = (uint8_t)numero;
    // 513 allows 512 characters and the terminator. Without a type code in the field there is no
    // CCAM bis lookup.
    bis = type[0] && TarifCCAMBisChamp(page, c, &tarif, libelle, 513);
    if (!ligne && acte) {
      // A code unknown to both sources is still stored in the act with its marker, but with a zero
      // fee and no CCAM bis type.
      CodeDansActe(acte, c, bis ? tarif : 0);
      if (!bis) acte->typeCCAMBis = 0;
    }
  }
  if (page) {
    AfficheReference(page, libelle, tarif, donnees);
    if ((reference || bis) && libelle[0]) AppliqueLibelleStyle(page, libelle, acte);
    if (tarif && montants) {
      AfficheTarifCCAM(page, IDC_TARIF_MONTANT1, tarif, ligne);
      AfficheTarifCCAM(page, IDC_TARIF_MONTANT2, tarif, ligne);
      if (!ligne && acte) MontantsCmuDepuisActe(page, acte, date);
    }
  }
  // Copied at the end so that the block receives what the steps above wrote into the act: 180 - 77
  // = 103 bytes.
  if (bloc && acte) memcpy(bloc + INFO_CCAM_DEBUT, (uint8_t *)acte + INFO_CCAM_DEBUT, INFO_CCAM_FIN - INFO_CCAM_DEBUT);
  LOG(INFO) << "VerifieCodeCCAM : " << c << (reference ? " reference" : bis ? " bis" : " unknown");
  return reference || bis;
}
