/* AttribNewChamps: the current patient written into every field of the
 * patient form and its pages, in a fixed order of 35 steps. The form keeps no
 * copy of the patient: it reads the current-patient buffers of the patient
 * records (CLIENTW, its index entry, the CLIENTW2 record and the CLIENTW4
 * block) and the rights aggregate, refreshed here. The identity and the
 * address come from the index entry's long forms when the record and the
 * entry belong together (the long-form rule), else from the record's short
 * forms. */
#include "C/patientfile/FicheFill.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/tables/TableIo.h"
#include "C/patientfile/FicheChecks.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheMutuelle.h"
#include "C/patientfile/FichePages.h"
#include "C/patients/Mutuelle.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/AldTable.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXGEST32/QXGEST32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxvx/qxvx.h"
#include "res/PatientFileIds.h"

namespace {

/* The pages of the form, looked up once per fill. */
struct Pages {
  // AttribNewChamps initialises these by position, so a page added or moved here must be added or
  // moved in that list too.
  HWND contact, payeur, amo, ald, amc, corresp, documents;
};

// The width bounds the read, since record fields need not be terminated. With cut at 1 the blank
// padding is dropped, which leaves room to type in an edit field.
void Texte(HWND dlg, int item, const char *src, int width, int cut = 1)
{
  Zeruda_SetItemTextCut(dlg, item, src, width, cut);
}

// The colour is an index into the program's table: this file uses 0 for the ordinary state and 12
// for what needs attention. The item is refreshed so that the change shows at once.
void Couleur(HWND dlg, int item, int colour)
{
  Qctrl_SetItemTextColour(dlg, item, ProgramColour(colour));
  Zeruda_RefreshItem(dlg, item);
}

// A packed date of 0 means no date and empties the field.
void Date(HWND dlg, int item, int32_t date)
{
  if (date)
    SetDlgItemDate(dlg, item, date);
  else
    SetDlgItemTextA(dlg, item, "");
}

void Trim(char *text) { Qctrl_Trim(text); }

// Reads two bytes at a byte offset through memcpy, because the record blocks do not keep their
// values aligned.
int16_t Mot(const void *base, int offset)
{
  int16_t v;
  memcpy(&v, (const char *)base + offset, 2);
  return v;
}

// The same for four bytes: the second rights period, for example, starts at 6 + 8 = 14, which is
// not a multiple of 4.
int32_t Long(const void *base, int offset)
{
  int32_t v;
  memcpy(&v, (const char *)base + offset, 4);
  return v;
}

/* The long-form rule, evaluated at each use. */
bool RegleLongue(HWND form)
{
  const CLIENTW *c = ClientCourant();
  return EntreeAccordeeAuDossier(form, c, IndexCourant()) != 0;
}

/* The current patient's CLIENTW2 record, null when it has none. */
const CLIENTW2 *Clients2Patient(void)
{
  // The buffer is shared and may still hold another patient's record or a truncated one. Both
  // count as "no record", which keeps one patient's rights off another's form. The result points
  // into that buffer, so it must be fetched again after anything that may reload it.
  const CLIENTW2 *r = Clients2Courant();
  int32_t n = NumPatientCourant();
  if (!r || n <= 0 || Clients2Taille() < CLIENTW2_HEADER_END || r->numero != n) return NULL;
  return r;
}

/* The current patient's CLIENTW4 block, null when it has none. */
const CLIENTW4 *Clie4Patient(void)
{
  // Same tests as Clients2Patient, on the CLIENTW4 buffer: present, long enough for the fixed
  // part, and carrying the current patient's number.
  const CLIENTW4 *b = Clie4Courant();
  int32_t n = NumPatientCourant();
  if (!b || n <= 0 || Clie4Taille() < CLIENTW4_FIXED || b->numero != n) return NULL;
  return b;
}

/* Block `pair` of the record copied and terminated into out (1024 bytes),
 * when the record's version reaches `version` and the block's length is 1
 * to 1023; its length, else -1. */
int Bloc(const CLIENTW2 *r, int pair, int version, char *out)
{
  // Emptied before any test, so that callers may write out to a field even after -1 and get an
  // empty text.
  out[0] = 0;
  const Clients2Variable *h = Clients2Head(r);
  if (h->version < version) return -1;
  const Clients2Pair &p = h->pairs[pair];
  if (p.offset <= 0 || p.length < 1 || p.length > 1023) return -1;
  // The block must end inside the record as loaded: with 2000 bytes, offset 1990 and length 10
  // pass, length 11 does not.
  if ((size_t)p.offset + (size_t)p.length > Clients2Taille()) return -1;
  memcpy(out, (const char *)r + p.offset, p.length);
  out[p.length] = 0;
  return p.length;
}

/* A telephone shown from its stored form, and its kept copy for the tests of
 * the no-telephone frame. */
void Telephone(HWND page, int item, const char *stored, int width, const char *postcode, int postcodeWidth,
               char *kept, int keptSize)
{
  // The options are read from the form's state at each call, because AttribNewChamps changes them
  // for the length of the fill.
  const uint16_t opts = GetFicheState()->optionsFichePat;
  char text[256];
  snprintf(text, sizeof text, "%.*s", width, stored);
  if (opts & FICHE_OPT_CONVERSION) {
    char cp[16];
    snprintf(cp, sizeof cp, "%.*s", postcodeWidth, postcode);
    SetDlgItemTextConv(stored, width, page, item, cp);
    char shown[256];
    GetDlgItemTextA(page, item, shown, sizeof shown);
    // The kept copy is made from the text as displayed, turned back into its stored form of at
    // most 18 characters. A smaller buffer lowers the limit to its size less one.
    Qctrl_TelephoneStocke(shown, kept, keptSize < 19 ? keptSize - 1 : 18);
  } else {
    SetDlgItemTextA(page, item, text);
    snprintf(kept, keptSize, "%s", text);
    // A field of blanks must end up empty here, since the callers test only the first character to
    // decide that there is no telephone.
    Trim(kept);
  }
  ColoreChampTelephone(page, item);
}

void NumSS(HWND dlg, int item, const char *src)
{
  // The field is 20 characters without a terminator, which the formatter needs, hence the copy.
  char num[21];
  memcpy(num, src, 20);
  num[20] = 0;
  if (GetFicheState()->optionNumSS)
    Qctrl_SetNumSSText(dlg, item, num);
  else
    Texte(dlg, item, src, 20, 0);
}

// Chooses the source of the three identity fields. The extension record counts only when it has a
// name; otherwise the main record is used. In both cases the index entry's long forms replace the
// short names when the long-form rule holds.
void Identite(HWND form, const CLIENTW2 *c2)
{
  const CLIENTW *c = ClientCourant();
  const tag_clie3Indx *e = IndexCourant();
  const bool longue = RegleLongue(form);
  char nom[96] = "";
  // This name is only a test for presence; the fields below are written from the sources
  // themselves.
  if (c2) {
    if (longue)
      snprintf(nom, sizeof nom, "%.80s", e->nom);
    else
      snprintf(nom, sizeof nom, "%.27s", c2->nom);
    Trim(nom);
  }
  if (c2 && nom[0]) {
    // The comparison is unsigned, so that an accented first letter is not taken for a negative
    // value and treated as blank.
    Texte(form, IDC_FICHE_CIVILITE, (unsigned char)c2->civilite[0] > ' ' ? c2->civilite : c->civilite, 3, 0);
    if (longue) {
      // The extension record's own civility keeps priority even under the long-form rule. The
      // entry's is used only when that one is blank.
      if ((unsigned char)c2->civilite[0] <= ' ') Texte(form, IDC_FICHE_CIVILITE, e->civilite, 30, 0);
      Texte(form, IDC_FICHE_NOM, e->nom, 80, 0);
      Texte(form, IDC_FICHE_PRENOM, e->prenom, 80, 0);
    } else {
      Texte(form, IDC_FICHE_NOM, c2->nom, 27, 0);
      Texte(form, IDC_FICHE_PRENOM, c2->prenom, 27, 0);
    }
    return;
  }
  // Written first in its short form, then replaced by the entry's civility of up to 30 characters
  // when the long-form rule holds.
  Texte(form, IDC_FICHE_CIVILITE, c->civilite, 3, 0);
  if (longue) {
    Texte(form, IDC_FICHE_CIVILITE, e->civilite, 30, 0);
    Texte(form, IDC_FICHE_NOM, e->nom, 80, 0);
    Texte(form, IDC_FICHE_PRENOM, e->prenom, 80, 0);
  } else {
    Texte(form, IDC_FICHE_NOM, c->nom, 20, 0);
    Texte(form, IDC_FICHE_PRENOM, c->prenom, 20, 0);
  }
}

/* Steps 16 to 19: address, telephones, the no-telephone frame, SMS boxes. */
void Coordonnees(HWND form, const Pages &p, bool edition, char kept[3][40])
{
  FicheState *f = GetFicheState();
  const CLIENTW *c = ClientCourant();
  const tag_clie3Indx *e = IndexCourant();
  const bool longue = RegleLongue(form);
  if (f->optionsFichePat & FICHE_OPT_ADRESSE) {
    if (longue) {
      Texte(p.contact, IDC_CONTACT_ADRESSE1, e->adresse1, 80);
      Texte(p.contact, IDC_CONTACT_ADRESSE2, e->adresse2, 80);
      Texte(p.contact, IDC_CONTACT_CODE_POSTAL, e->codePostal, 10);
    } else {
      Texte(p.contact, IDC_CONTACT_ADRESSE1, c->adresse1, 30);
      Texte(p.contact, IDC_CONTACT_ADRESSE2, c->adresse2, 30);
      Texte(p.contact, IDC_CONTACT_CODE_POSTAL, c->codePostal, 5);
    }
    Texte(p.contact, IDC_CONTACT_VILLE, c->ville, 30);
    if (edition) {
      // The search needs the trimmed name: with its blank padding the text would not match the
      // start of a list item.
      char ville[32];
      snprintf(ville, sizeof ville, "%.30s", c->ville);
      Trim(ville);
      SendDlgItemMessageA(p.contact, IDC_CONTACT_VILLE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)ville);
    }
  } else {
    for (int id : {IDC_CONTACT_ADRESSE1, IDC_CONTACT_ADRESSE2, IDC_CONTACT_CODE_POSTAL, IDC_CONTACT_VILLE})
      SetDlgItemTextA(p.contact, id, "");
  }
  // With the telephone option off these copies stay empty, so the no-telephone frame is decided as
  // if the patient had none.
  memset(kept, 0, 3 * 40);
  if (f->optionsFichePat & FICHE_OPT_TELEPHONE) {
    // The postcode comes from the same source as the numbers, because the conversion of a
    // telephone takes it as an argument. Widths follow the source: 10 and 32 in the entry, 5 and
    // 18 in the record.
    const char *cp = longue ? e->codePostal : c->codePostal;
    const int cpw = longue ? 10 : 5;
    Telephone(p.contact, IDC_CONTACT_TEL1, longue ? e->telephone1 : c->telephone1, longue ? 32 : 18, cp, cpw,
              kept[0], 40);
    Telephone(p.contact, IDC_CONTACT_TEL2, longue ? e->telephone2 : c->telephone2, longue ? 32 : 18, cp, cpw,
              kept[1], 40);
  } else {
    SetDlgItemTextA(p.contact, IDC_CONTACT_TEL1, "");
    SetDlgItemTextA(p.contact, IDC_CONTACT_TEL2, "");
  }
  // These two belong to the extension record. They are emptied here and filled by Droits, which
  // runs only when the patient has one.
  SetDlgItemTextA(p.contact, IDC_CONTACT_EMAIL, "");
  SetDlgItemTextA(p.contact, IDC_CONTACT_TEL3, "");
  // The third copy is still empty at this point. This result stands for a patient without an
  // extension record; Droits works it out again once telephone 3 is known.
  f->sansTelephone = !kept[0][0] && !kept[1][0] && !kept[2][0];
  EncadreControle(p.contact, IDC_CONTACT_TEL2, f->sansTelephone);
  if (f->shell && f->shell->isSmsApiAvailable && f->shell->isSmsApiAvailable()) {
    const int boxes[3] = {IDC_CONTACT_SMS_TEL1, IDC_CONTACT_SMS_TEL2, IDC_CONTACT_SMS_TEL3};
    for (int i = 0; i < 3; i++) {
      // smsTelephone is 1 to 3 for the chosen number, so at most one box is checked: 2 checks the
      // second box only.
      bool on = c->smsTelephone == i + 1;
      // While editing, a box cannot stay checked beside an empty number. Box 3 is therefore off
      // here and is settled in Droits.
      if (edition && !kept[i][0]) on = false;
      SetDlgItemCheck(p.contact, boxes[i], on);
    }
  }
}

/* Step 20: the two reference combos of the contact page. */
void CombosReferences(const Pages &p)
{
  const CLIENTW *c = ClientCourant();
  char text[64] = "";
  // The reference is stored in two pieces, 15 and 10 characters, joined here into at most 25.
  // Without the option the text stays empty.
  if (GetFicheState()->optionsFichePat & FICHE_OPT_COMBO112)
    snprintf(text, sizeof text, "%.15s%.10s", c->combo112Debut, c->combo112Fin);
  HWND combo = GetDlgItem(p.contact, IDC_CONTACT_REF1);
  // An exact match is tried first, so that a longer item with the same beginning is not preferred.
  // A text found in neither search is still displayed as it is.
  LRESULT i = SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
  if (i == CB_ERR) i = SendMessageA(combo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)text);
  if (i != CB_ERR) {
    SendMessageA(combo, CB_SETCURSEL, i, 0);
    char item[256] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)item);
    SetWindowTextA(combo, item);
  } else {
    SetWindowTextA(combo, text);
  }
  char ref[64] = "";
  if (c->numero > 0) {
    const char *rec = (const char *)Dadodor_ReferencePatient(c->numero, c);
    // The text starts 4 bytes into the returned record and is limited to 60 characters. Without a
    // patient or a record it stays empty.
    if (rec) snprintf(ref, sizeof ref, "%.60s", rec + 4);
  }
  combo = GetDlgItem(p.contact, IDC_CONTACT_REF2);
  i = SendMessageA(combo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)ref);
  if (i != CB_ERR) {
    char item[256] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)item);
    SetWindowTextA(combo, item);
  }
}

/* Step 27's rights periods on the ALD page. */
void PeriodesDroits(const Pages &p, const CLIENTW2 *c2)
{
  // The block holds two counts at offsets 0 and 2, then three pairs of dates from 6 and three more
  // from 30 (6 + 3 x 8). The twelve controls from IDC_ALD_PERIODE1 follow the same order: 0 to 5
  // for the first group, 6 to 11 for the second.
  char bloc[1024];
  if (Bloc(c2, C2_BLOC_DROITS, 0, bloc) < 0) return;
  char text[64];
  // For a patient in neither category the rights are announced as open, and the first group of
  // periods is hidden without being examined.
  if (!IsPatientAutreSitMigrant(c2) && !IsPatientFrancaisEtranger(c2)) {
    LoadResString(IDS_FICHE_DROITS_OUVERTS, text, sizeof text);
    SetDlgItemTextA(p.ald, IDC_ALD_ETAT_DROITS, text);
    Couleur(p.ald, IDC_ALD_ETAT_DROITS, 0);
    for (int id : {IDC_ALD_LABEL635, IDC_ALD_LABEL636}) ShowDlgItem(p.ald, id, false);
    for (int i = 0; i < 6; i++) ShowDlgItem(p.ald, IDC_ALD_PERIODE1 + i, false);
  } else {
    const PackedDate today = TodayPacked();
    int16_t count = Mot(bloc, 0);
    bool courante = false;
    // The stored count is capped at 3, the number of date pairs in the group and of control pairs
    // on the page. The third pair is read at 22 and 26.
    for (int i = 0; i < count && i < 3; i++) {
      int32_t debut = Long(bloc, 6 + 8 * i), fin = Long(bloc, 10 + 8 * i);
      Date(p.ald, IDC_ALD_PERIODE1 + 2 * i, debut);
      Date(p.ald, IDC_ALD_PERIODE1 + 2 * i + 1, fin);
      ShowDlgItem(p.ald, IDC_ALD_PERIODE1 + 2 * i, true);
      ShowDlgItem(p.ald, IDC_ALD_PERIODE1 + 2 * i + 1, true);
      ShowDlgItem(p.ald, IDC_ALD_LABEL635, true);
      ShowDlgItem(p.ald, IDC_ALD_LABEL636, true);
      // Both ends are inclusive, and an end of 0 means still running: a period that ends today is
      // current.
      if (Qxtype_DateAvantOuEgale(debut, today) && (fin == 0 || Qxtype_DateApresOuEgale(fin, today)))
        courante = true;
    }
    // Also reached with a count of 0. When a period is current no text is written, so the label
    // keeps the empty text that AttribNewChamps gave it before step 27.
    if (!courante) {
      LoadResString(IDS_FICHE_DROITS_ECHUS, text, sizeof text);
      SetDlgItemTextA(p.ald, IDC_ALD_ETAT_DROITS, text);
      Couleur(p.ald, IDC_ALD_ETAT_DROITS, 12);
    }
  }
  // The second group is shown for every patient, whatever the test above decided. Its second pair
  // (i = 1) comes from offsets 38 and 42 and goes to controls 8 and 9.
  int16_t count2 = Mot(bloc, 2);
  for (int id : {IDC_ALD_LABEL637, IDC_ALD_LABEL638}) ShowDlgItem(p.ald, id, count2 > 0);
  for (int i = 0; i < 3; i++) {
    bool on = i < count2;
    if (on) {
      Date(p.ald, IDC_ALD_PERIODE1 + 6 + 2 * i, Long(bloc, 30 + 8 * i));
      Date(p.ald, IDC_ALD_PERIODE1 + 7 + 2 * i, Long(bloc, 34 + 8 * i));
    }
    ShowDlgItem(p.ald, IDC_ALD_PERIODE1 + 6 + 2 * i, on);
    ShowDlgItem(p.ald, IDC_ALD_PERIODE1 + 7 + 2 * i, on);
  }
}

/* Step 27; false when the ALD table could not be loaded (the fill stops). */
bool Droits(HWND form, const Pages &p, bool edition, char kept[3][40])
{
  // The caller guarantees an extension record. The const is cast away below because this step also
  // changes the shared buffer: the birth rank, the exoneration code and, in one case, the rights.
  FicheState *f = GetFicheState();
  const CLIENTW *c = ClientCourant();
  CLIENTW2 *c2 = (CLIENTW2 *)Clients2Patient();
  char bloc[1024];
  Texte(p.contact, IDC_CONTACT_NOM2, c2->nom2, 27);
  char code[16];
  snprintf(code, sizeof code, "%.2s", c2->qualite);
  ComboSelectByCode(p.amo, IDC_AMO_QUALITE, code, NULL);
  // Anything outside '1' to '9' becomes '1' in the buffer itself, so later readers of the current
  // record see the corrected rank as well.
  if (c2->rangNaissance < '1' || c2->rangNaissance > '9') c2->rangNaissance = '1';
  Texte(p.ald, IDC_ALD_RANG, &c2->rangNaissance, 1, 0);
  char heure[6];
  // Four characters from offset 8 are placed around the colon, the last two shifted by one: "0930"
  // becomes "09:30". A character that is not a digit becomes 0, so a blank time shows as "00:00".
  for (int i = 0; i < 4; i++) {
    char ch = c2->naissance[8 + i];
    heure[i < 2 ? i : i + 1] = isdigit((unsigned char)ch) ? ch : '0';
  }
  heure[2] = ':';
  heure[5] = 0;
  SetDlgItemTextA(p.ald, IDC_ALD_HEURE, heure);
  // When the block is missing, bloc is empty, and writing it clears the field.
  if (Bloc(c2, C2_BLOC_TEXTE748, 10, bloc) >= 0) Trim(bloc);
  SetDlgItemTextA(p.contact, IDC_CONTACT_COMPLEMENT, bloc);

  /* Telephone 3 and the e-mail (version 12). */
  if (Bloc(c2, C2_BLOC_TEXTE756, 12, bloc) >= 0) {
    // Cuts the text to 79 characters, which is also what the 80-byte buffer that reads the field
    // back below can hold.
    bloc[79] = 0;
    Trim(bloc);
  }
  if (f->optionsFichePat & FICHE_OPT_TELEPHONE) {
    if (f->optionsFichePat & FICHE_OPT_CONVERSION) {
      char shown[256];
      Qctrl_FormatTelephone(bloc, shown, sizeof shown);
      SetDlgItemTextA(p.contact, IDC_CONTACT_TEL3, shown);
      // As in Telephone, the kept copy comes from the displayed text, so that all three copies are
      // in the same form.
      Qctrl_TelephoneStocke(shown, kept[2], 18);
    } else {
      SetDlgItemTextA(p.contact, IDC_CONTACT_TEL3, bloc);
      snprintf(kept[2], 40, "%s", bloc);
    }
    ColoreChampTelephone(p.contact, IDC_CONTACT_TEL3);
  }
  // Replaces the verdict of Coordonnees now that the third number is known: a patient with only
  // telephone 3 loses the frame.
  f->sansTelephone = !kept[0][0] && !kept[1][0] && !kept[2][0];
  EncadreControle(p.contact, IDC_CONTACT_TEL2, f->sansTelephone);
  // The box follows what the field really shows. With the telephone option off the field is empty
  // and the box stays clear, even if the record chooses telephone 3.
  char tel3[80] = "";
  GetDlgItemTextA(p.contact, IDC_CONTACT_TEL3, tel3, sizeof tel3);
  SetDlgItemCheck(p.contact, IDC_CONTACT_SMS_TEL3, c->smsTelephone == 3 && tel3[0]);
  if (Bloc(c2, C2_BLOC_TEXTE760, 12, bloc) >= 0) Trim(bloc);
  SetDlgItemTextA(p.contact, IDC_CONTACT_EMAIL, bloc);
  SetDlgItemCheck(p.contact, IDC_CONTACT_LIEN_WEB, (c->lienWeb == 1 || c->lienWeb == 2) && !(edition && !bloc[0]));
  // The raw value is kept whatever the box shows, since the box cannot tell 1 from 2 and may be
  // cleared for want of an e-mail.
  f->lienWeb = c->lienWeb;

  /* The ALD page's texts of block 764 (version 13). */
  SetDlgItemTextA(p.ald, IDC_ALD_TEXTE1004, "");
  SetDlgItemTextA(p.ald, IDC_ALD_TEXTE1005, "");
  SendDlgItemMessageA(p.ald, IDC_ALD_COMBO143, CB_SETCURSEL, 0, 0);
  int n = Bloc(c2, C2_BLOC_121, 13, bloc);
  if (n >= 0) {
    char t[28];
    // The block holds two texts of 27 characters at 33 and 60 and a code of 3 at 87, and may be
    // shorter than that. With a length of 70 the second text has 10 characters and the code is
    // empty. Testing the length first avoids reading what an earlier block left in the buffer.
    snprintf(t, sizeof t, "%.27s", n > 33 ? bloc + 33 : "");
    Trim(t);
    SetDlgItemTextA(p.ald, IDC_ALD_TEXTE1004, t);
    snprintf(t, sizeof t, "%.27s", n > 60 ? bloc + 60 : "");
    Trim(t);
    SetDlgItemTextA(p.ald, IDC_ALD_TEXTE1005, t);
    char code143[8];
    snprintf(code143, sizeof code143, "%.3s", n > 87 ? bloc + 87 : "");
    ComboSelectCodeOrFirst(p.ald, IDC_ALD_COMBO143, code143);
  }
  SetDlgItemCheck(p.ald, IDC_ALD_OUI, c2->box709 == 'O');
  SetDlgItemCheck(p.ald, IDC_ALD_NON, c2->box709 == 'N');

  /* Scheme, insurer key, insurer panel. */
  const char *raw = (const char *)c2;
  // Three adjacent fields of the record, read by offset: 2 characters at 366, 3 at 368 and 4 at
  // 371. The separate copies provide the terminators that the combo functions need.
  char regime[3], caisse[4], centre[5];
  snprintf(regime, sizeof regime, "%.2s", raw + 366);
  snprintf(caisse, sizeof caisse, "%.3s", raw + 368);
  snprintf(centre, sizeof centre, "%.4s", raw + 371);
  ComboSelectByCode(p.amo, IDC_AMO_REGIME, regime, NULL);
  Texte(p.amo, IDC_AMO_REF_ASSUREUR, c2->refAssureur, 4);
  if (!edition) {
    // In consultation the panel is filled directly from the record. When that fails the three
    // controls are emptied, so that nothing of another insurer remains.
    if (!FillPaneOrganismeAMO(p.amo, c2, 0)) {
      SendDlgItemMessageA(p.amo, IDC_AMO_CAISSE, CB_SETCURSEL, (WPARAM)-1, 0);
      SetDlgItemTextA(p.amo, IDC_AMO_CENTRE, "");
      SendDlgItemMessageA(p.amo, IDC_DROITS_CODES, CB_SETCURSEL, (WPARAM)-1, 0);
    }
  } else {
    // The list depends on the scheme, so it must be filled before the insurer can be selected in
    // it by code and centre.
    FillComboCbt25(GetDlgItem(p.amo, IDC_AMO_CAISSE), regime, 0);
    ComboSelectByCode(p.amo, IDC_AMO_CAISSE, caisse, centre);
    CopyComboLibellesDistincts(p.amo);
    SendDlgItemMessageA(p.amo, IDC_AMO_CENTRE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)centre);
    // Written again after the search, so that a centre missing from the list still shows the
    // record's value.
    Texte(p.amo, IDC_AMO_CENTRE, raw + 371, 4);
  }
  Texte(p.amo, IDC_AMO_CODE_CAISSE, raw + 368, 3, 0);
  Texte(p.amo, IDC_AMO_CODE375, raw + 375, 2, 0);

  /* The rights aggregate, and the correction it may ask for. */
  Dedod_RemplitAgregat(c->numero, &f->agregat);
  const uint8_t *a2 = f->agregat.clients2;
  // The correction runs only when all three conditions on the aggregate's copy of the record hold,
  // the last being that the date at 649 has passed. It changes both the file and the current
  // buffer.
  if (Mot(a2, 645) == 1 && Mot(a2, 293) == 5 && Qxtype_DateDepassee(Long(a2, 649), TodayPacked())) {
    CorrigeDroitsClients2(c->numero);
    c2 = (CLIENTW2 *)Clients2Patient(); /* the buffer may have moved */
    // Without the record the rest of this step is skipped, but true lets the fill go on: false is
    // kept for an ALD table that cannot be loaded.
    if (!c2) return true;
    raw = (const char *)c2;
  }
  char droits[8];
  snprintf(droits, sizeof droits, "%d", c2->droitsCode);
  ComboSelectByCode(p.amo, IDC_AMO_DROITS_CODE, droits, NULL);
  Date(p.amo, IDC_AMO_DROITS_DATE, c2->droitsDate);
  Texte(p.amo, IDC_AMO_DROITS_TEXTE, c2->droitsTexte, 35);
  AfficheDonnéesAMO_Texte(c2, p.amo, IDC_AMO_TEXTE_DROITS);
  PeriodesDroits(p, c2);

  // The page's table and the search for the exoneration below both depend on these rows, so a
  // failed load ends the whole fill, and AttribNewChamps returns 0.
  if (!LoadAldTable(p.ald, 1)) return false;
  FillAldTable(p.ald);
  /* The current exoneration: the last row in force today. */
  const PackedDate today = TodayPacked();
  const AldTables *t = GetAldTables();
  char exo[2] = "";
  // There is no break, so a later row replaces an earlier one: with '1' then '4' both in force,
  // '4' is kept. A start or end of 0 leaves that side open, and only kinds '0' to '6' count.
  for (const AldRow &row : t->stocke) {
    if ((row.debut == 0 || row.debut <= today) && (row.fin == 0 || row.fin >= today) && row.genre >= '0' &&
        row.genre <= '6') {
      c2->regime = row.genre;
      exo[0] = row.genre;
    }
  }
  // When no row is in force exo is empty, while the text field below still shows the code stored
  // in the record.
  ComboSelectByCode(p.amo, IDC_AMO_EXONERATION, exo, NULL);
  ShowLibelleOrganisme(p.amo, c2);
  Texte(p.amo, IDC_AMO_EXO_TEXTE, &c2->regime, 1);
  return true;
}

/* Steps 29 to 32: the complementary-insurance page and the icons. */
void Complementaire(HWND form, const Pages &p, bool edition)
{
  const FicheState *f = GetFicheState();
  const CLIENTW *c = ClientCourant();
  const CLIENTW2 *c2 = Clients2Patient();
  SetDlgItemCheck(p.amc, IDC_AMC_CASE_ORGANISME, c->boxMutuelle == 'O');
  if (c2) {
    // Below 2 the record gives no separate answer and both boxes follow the older droitsMutuelle
    // flag. 2 checks the first, 4 the second, 3 both, and any higher value neither. The signed
    // cast makes a low byte of 0x80 or more negative, so it falls in the first case.
    int situation = (int)c2->situation;
    bool a = false, b = false;
    if ((int8_t)c2->situation < 2) {
      a = b = c->droitsMutuelle == 'O';
    } else if (situation == 2) {
      a = true;
    } else if (situation == 3) {
      a = b = true;
    } else if (situation == 4) {
      b = true;
    }
    SetDlgItemCheck(p.amc, IDC_AMC_PAIEMENT1, a);
    SetDlgItemCheck(p.amc, IDC_AMC_PAIEMENT2, b);
    SetDlgItemCheck(p.amc, IDC_AMC_CASE117, c2->droitsCarte1 == 'O');
    SetDlgItemCheck(p.amc, IDC_AMC_CASE119, c2->amc1 == 'O');
    SetDlgItemCheck(p.amc, IDC_AMC_CASE1119, c2->amc2 == 'O');
  }
  const sclient *agg = &f->agregat;
  // The icons are decided from the aggregate that Droits refreshes, at offsets 645, 647 and 649 of
  // its copy of the extension record.
  const uint8_t *a2 = agg->clients2;
  const bool adr = IsAMCFromADR(agg) != 0;
  const bool passee = Qxtype_DateDepassee(Long(a2, 649), TodayPacked()) != 0;
  const bool acs = IsPatientACS(agg, 0) != 0;
  ShowDlgItem(p.amc, IDC_AMC_ICONE_ACS, acs);
  ShowDlgItem(form, IDC_FICHE_ICONE_ACS, acs);
  // The "valide" icons add a passed date to the condition of their plain counterparts, so both of
  // a pair can be visible together. A word at 645 equal to 2 has an icon of its own.
  ShowDlgItem(form, IDC_FICHE_ICONE_REF_DATE, Mot(a2, 645) == 1);
  ShowDlgItem(form, IDC_FICHE_ICONE_ADR, adr);
  ShowDlgItem(form, IDC_FICHE_ICONE_REF_VALIDE, Mot(a2, 645) == 1 && passee);
  ShowDlgItem(form, IDC_FICHE_ICONE_ADR_VALIDE, adr && passee);
  ShowDlgItem(form, IDC_FICHE_ICONE_REF_DATE2, Mot(a2, 645) == 2);
  ShowDlgItem(form, IDC_FICHE_ICONE_647, Mot(a2, 647) == 2 && !adr);

  char libelle[32];
  snprintf(libelle, sizeof libelle, "%.30s", c->libelleMutuelle);
  int n = (int)strlen(libelle);
  while (n > 0 && libelle[n - 1] == ' ') libelle[--n] = 0;
  // The text is set before the search, so an organisation missing from the list keeps its name on
  // the page. The trailing blanks are removed above because they would defeat the search.
  SetDlgItemTextA(p.amc, IDC_ORGANISMES, libelle);
  SendDlgItemMessageA(p.amc, IDC_ORGANISMES, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)libelle);
  FillMutuelleBlock(p.amc, edition);
  const char *mut = (const char *)MutuelleCourante();
  if (mut) {
    Texte(p.amc, IDC_AMC_CONTRAT1, mut + 24, 30);
    Texte(p.amc, IDC_AMC_NUMERO, mut + 8, 8);
  }
  // The box is read back from the page as it stands after FillMutuelleBlock. When this icon shows,
  // it takes the place of the page's ACS icon only; the one on the form keeps the state given
  // above.
  if (c->boxMutuelle == 'O' && IsDlgButtonChecked(p.amc, IDC_AMC_CASE109)) {
    ShowDlgItem(form, IDC_FICHE_ICONE_MUTUELLE, true);
    ShowDlgItem(p.amc, IDC_AMC_ICONE_ACS, false);
  } else {
    ShowDlgItem(form, IDC_FICHE_ICONE_MUTUELLE, false);
  }
}

/* Step 1: the form shows the previous patient until every field is written
 * again, and several fields are written only from records that patient may
 * lack (the extension record, the work-accident block): each edit and combo
 * of the form and of the contact, compulsory-insurance, ALD and
 * complementary-insurance pages, and each check box of the contact and ALD
 * pages, starts empty. The practice's own fields of the contact page stay. */
void VideChampsPatient(HWND form, const Pages &p)
{
  // The flag says whether the dialog's check boxes are cleared too. On the form and the two pages
  // marked false they keep their state until a later step writes them.
  const struct {
    HWND dlg;
    bool cases;
  } dialogues[] = {{form, false}, {p.contact, true}, {p.amo, false}, {p.ald, true}, {p.amc, false}};
  for (const auto &d : dialogues) {
    if (!d.dlg) continue;
    // The walk covers direct children only. Controls inside a page are not reached from the form,
    // which is why each page has its own row.
    for (HWND c = GetWindow(d.dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      const int id = GetDlgCtrlID(c);
      if (d.dlg == p.contact && (id == IDC_CONTACT_CABINET1 || id == IDC_CONTACT_CABINET2 || id == IDC_CONTACT_CABINET3))
        continue;
      char cls[16] = "";
      GetClassNameA(c, cls, sizeof cls);
      if (!lstrcmpiA(cls, "Edit")) {
        // A field that is already empty is left alone, which spares a change notification for each
        // one.
        if (GetWindowTextLengthA(c) > 0) SetWindowTextA(c, "");
      } else if (!lstrcmpiA(cls, "ComboBox")) {
        // Removing the selection does not always empty a combo with an edit part when its text was
        // set by hand, so the text is tested separately.
        SendMessageA(c, CB_SETCURSEL, (WPARAM)-1, 0);
        if (GetWindowTextLengthA(c) > 0) SetWindowTextA(c, "");
      } else if (d.cases && !lstrcmpiA(cls, "Button")) {
        // "Button" is also the class of push buttons, radio buttons and group boxes. The type mask
        // picks out the two-state check boxes.
        const LONG type = GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK;
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) CheckDlgButton(d.dlg, id, BST_UNCHECKED);
      }
    }
  }
}

}  // namespace

// Gives 1 only when the stored record was rewritten. The record in memory is corrected in any case
// once a buffer exists and the number is positive, so the form shows the corrected rights even if
// the file could not be opened.
int CorrigeDroitsClients2(int32_t numero)
{
  PatientsState *s = GetPatientsState();
  if (!s->clients2.p || numero <= 0) return 0;
  /* The fill's record in memory, kept aside while the stored one is read. */
  const size_t size = s->clients2.size;
  // Reading the stored record overwrites the shared buffer, which already carries changes made by
  // the fill, such as the birth rank. Correcting a fresh copy keeps those changes out of the file.
  char *memoire = new char[size];
  memcpy(memoire, s->clients2.p, size);
  // Sets the code to 2 and replaces the first 3 characters of the rights text with those at offset
  // 368, the insurer key. The remaining characters of the text are kept.
  auto corrige = [](CLIENTW2 *r) {
    r->droitsCode = 2;
    memcpy(r->droitsTexte, (const char *)r + 368, 3);
  };
  int ecrit = 0;
  if (!OpenClients2File()) {
    LOG(ERROR) << "AttribNewChamp : Impossible d'ouvrir le fichier CLIENTW2.DAT";
  } else {
    if (ReadClients2Record(numero)) {
      corrige(Clients2Courant());
      ecrit = WriteClients2Record(numero);
    } else {
      // Nothing will be written after a failed read, so the lock is given up before the file is
      // closed.
      Clients2Operation(B_UNLOCK, NULL, NULL);
    }
    CloseClients2File();
  }
  memset(s->clients2.p, 0, s->clients2.size);
  // The read may have changed the buffer's size, so the smaller of the two is copied: 900 saved
  // bytes in a buffer of 1200 leave the last 300 at zero.
  memcpy(s->clients2.p, memoire, size < s->clients2.size ? size : s->clients2.size);
  delete[] memoire;
  corrige(Clients2Courant());
  return ecrit;
}

// Fills the form from the current-patient buffers, which must be loaded beforehand. Gives 1 when
// all the steps ran, 0 without a form or when the ALD table could not be loaded; in that case the
// later steps have not run and their fields stay as step 1 left them.
int AttribNewChamps(HWND form)
{
  if (!form) return 0;
  FicheState *f = GetFicheState();
  // Saved because step 12 may force some options on for the length of the fill. Each exit after
  // that point must put this value back.
  const uint16_t options = f->optionsFichePat;
  const CLIENTW *c = ClientCourant();
  // Any number that is not positive counts as "no patient" in the tests below.
  const int32_t numero = c->numero > 0 ? c->numero : 0;
  const int mode = GetModeFiche();
  const bool edition = mode == 1 || mode == 2;
  char kept[3][40];

  /* 1. Pages, ALD rows, documents, photo. */
  Pages p = {FichePage(form, IDC_FICHE_PAGE_CONTACT), FichePage(form, IDC_FICHE_PAGE_PAYEUR),
             FichePage(form, IDC_FICHE_PAGE_DROITS),  FichePage(form, IDC_FICHE_PAGE_ALD),
             FichePage(form, IDC_FICHE_PAGE_AMC),     FichePage(form, IDC_FICHE_PAGE_CORRESP),
             FichePage(form, IDC_FICHE_PAGE_DOCUMENTS)};
  VideChampsPatient(form, p);
  ClearAldTable(p.ald);
  // The documents need a patient to belong to, so their page is disabled without one.
  if (p.documents) EnableDlgChildren(p.documents, numero > 0);
  ChargePhotoPatient(numero);
  RedrawPhotoPatient(form, IDC_FICHE_PHOTO);

  /* 2. The birthday icons: month and day of today against the birth date. */
  char t1[16], t2[16];
  Zeruda_PackedDateTextAAAAMMJJ(Dedod_DateCourante(), t1);
  Zeruda_PackedDateTextAAAAMMJJ(c->dateNaissance, t2);
  // The texts are in the order year, month, day, so skipping 4 characters compares month and day:
  // "19800314" and "20240314" both leave "0314".
  const bool anniversaire = strcmp(t1 + 4, t2 + 4) == 0;
  ShowDlgItem(form, IDC_FICHE_ANNIV, anniversaire);
  ShowDlgItem(form, IDC_FICHE_ANNIV_NON, !anniversaire);

  /* 3. Icons hidden until their tests below. */
  ShowDlgItem(p.amc, IDC_AMC_ICONE_ACS, false);
  for (int id : {IDC_FICHE_ICONE_ACS, IDC_FICHE_ICONE_MUTUELLE, IDC_FICHE_ICONE_REF_DATE, IDC_FICHE_ICONE_ADR,
                 IDC_FICHE_ICONE_REF_DATE2, IDC_FICHE_ICONE_647, IDC_FICHE_ICONE_REF_VALIDE,
                 IDC_FICHE_ICONE_ADR_VALIDE})
    ShowDlgItem(form, id, false);

  /* 4-5. Identity; the identity complement for a civility "MM...". */
  const CLIENTW2 *c2 = Clients2Patient();
  // This pointer is good up to step 27, where the correction of the rights may move the buffer.
  // Later steps fetch the record again themselves.
  Identite(form, c2);
  char civ[40] = "";
  // Read back from the field, because Identite may have taken the civility from any of three
  // sources.
  GetDlgItemTextA(form, IDC_FICHE_CIVILITE, civ, sizeof civ);
  const bool mm = toupper((unsigned char)civ[0]) == 'M' && toupper((unsigned char)civ[1]) == 'M';
  ShowDlgItem(p.contact, IDC_CONTACT_COMPLEMENT_LABEL, mm);
  ShowDlgItem(p.contact, IDC_CONTACT_COMPLEMENT, mm);

  /* 6-8. Dossier, number, birth date and age. */
  Texte(form, IDC_FICHE_DOSSIER, c->dossier, 6);
  char num[16];
  // At least five digits, padded with zeros: 42 shows as "00042", and a longer number is not cut.
  snprintf(num, sizeof num, "%*.*ld", 5, 5, (long)c->numero);
  SetDlgItemTextA(form, IDC_FICHE_NUMERO, num);
  Date(form, IDC_FICHE_NAISSANCE, c->dateNaissance);
  char age[64] = "";
  if (c->dateNaissance) {
    snprintf(age, sizeof age, "%s", PackedDateText(c->dateNaissance));
    // Works in place: the buffer holds the birth date as text on entry and the displayed age
    // afterwards.
    FormatAgeTexte(age);
  }
  SetDlgItemTextA(form, IDC_FICHE_AGE, age);
  const int couleurNaissance = c->dateNaissance < -498769 ? 12 : 0;
  Couleur(form, IDC_FICHE_NAISSANCE, couleurNaissance);
  Couleur(form, IDC_FICHE_AGE, couleurNaissance);
  // Without an extension record the box is clear, so the next line hides the age.
  SetDlgItemCheck(form, IDC_FICHE_AFFICHE_AGE, c2 && c2->box710 != 'A');
  ShowDlgItem(form, IDC_FICHE_AGE, IsDlgButtonChecked(form, IDC_FICHE_AFFICHE_AGE) == BST_CHECKED);

  /* 9. The observation alert boxes. */
  const int alerte = ReadProfileInt("Observations", "ObsAlerteFiche") != 0;
  SetDlgItemCheck(form, IDC_FICHE_OBS_ALERTE, alerte);
  ShowDlgItem(form, IDC_FICHE_OBS_ALERTE, numero > 0 && alerte);
  SetDlgItemCheck(form, IDC_FICHE_OBS_ETAT, c->etatAlerte == '1' || c->etatAlerte == '3');
  // The two boxes are never shown together: this one appears only when the alert box is clear, and
  // both need a patient.
  ShowDlgItem(form, IDC_FICHE_OBS_ETAT, !IsDlgButtonChecked(form, IDC_FICHE_OBS_ALERTE) && numero > 0);

  /* 10-13. Registration number, practice, payer line or forced options, note. */
  NumSS(form, IDC_FICHE_NUMSS, c->numSS);
  ColoreChampNir(form, IDC_FICHE_NUMSS);
  Zeruda_SetItemInt(form, IDC_FICHE_CABINET, c->cabinet);
  if (!edition) {
    const tag_clie3Indx *e = IndexCourant();
    char ligne[256];
    if ((unsigned char)e->payeurNom[0] > ' ')
      Dedod_NomAffichage(e->payeurCivilite, 30, e->payeurNom, 80, e->payeurPrenom, 80, ligne);
    else
      Dedod_NomAffichage(c->payeurCivilite, 3, c->payeurNom, 20, c->payeurPrenom, 20, ligne);
    SetDlgItemTextA(p.payeur, IDC_PAYEUR_RESUME, ligne);
  } else {
    // An option that is off leaves its fields empty on the form. In editing they must hold the
    // record's values, because CollectFicheFields gathers the form into the record at the save.
    f->optionsFichePat |= FICHE_OPT_ADRESSE | FICHE_OPT_TELEPHONE | FICHE_OPT_COMBO112;
  }
  /* Cut: the record keeps the note blank-padded to the field's 60
   * characters, which would leave no room to type. */
  Texte(form, IDC_FICHE_NOTE, c->note, 60);

  /* 14. Medical history and closed rights icons. */
  ShowDlgItem(form, IDC_FICHE_ICONE_ANTECEDENTS, c->marqueAntecedents == 'O');
  ShowDlgItem(form, IDC_FICHE_ICONE_DROITS_ECHUS, false);
  // The icon needs both a block of periods and rights that are not open; a patient without the
  // block has nothing to judge and shows no icon.
  if (c2 && BlocPeriodes(c2, Clients2Taille(), NULL) && !IsDroitsAmoOuverts(c2, Clients2Taille()))
    ShowDlgItem(form, IDC_FICHE_ICONE_DROITS_ECHUS, true);

  /* 15. The address before an edit. */
  AdresseAvantModif &av = f->adresseAvantModif;
  // In consultation the copy stays blank. In editing the zeros also end the values that are
  // shorter than their fields.
  memset(&av, 0, sizeof av);
  if (edition) {
    const tag_clie3Indx *e = IndexCourant();
    // Same rule and same sources as Coordonnees, so that the copy matches the address shown in the
    // fields.
    if (RegleLongue(form)) {
      memcpy(av.ligne1, e->adresse1, 80);
      memcpy(av.ligne2, e->adresse2, 80);
      memcpy(av.codePostal, e->codePostal, 10);
    } else {
      memcpy(av.ligne1, c->adresse1, 30);
      memcpy(av.ligne2, c->adresse2, 30);
      memcpy(av.codePostal, c->codePostal, 5);
    }
    memcpy(av.ville, c->ville, 30);
  }

  /* 16-20. Contact page: address, telephones, SMS, reference combos. */
  Coordonnees(form, p, edition, kept);
  CombosReferences(p);

  /* 21-22. Treatment dates, free fields, the scheme code of the AMO page. */
  Date(p.contact, IDC_CONTACT_DEBUT_TRAITEMENT, c->dateDebutTraitement);
  Date(p.contact, IDC_CONTACT_FIN_TRAITEMENT, c->dateFinTraitement);
  Texte(p.contact, IDC_CONTACT_LIBRE1, c->libre1, 10);
  Texte(p.contact, IDC_CONTACT_LIBRE2, c->libre2, 10);
  Texte(p.contact, IDC_CONTACT_LIBRE3, c->libre3, 10);
  SetDlgItemCheck(p.contact, IDC_CONTACT_EN_TRAITEMENT, c->enTraitement == 'O');
  Texte(p.amo, IDC_AMO_CODE_AMO, c->codeAmo, 6);

  /* 23-25. Appointments, balances, accounting, quotes. */
  AfficheRdvFiche(form);
  Date(p.contact, IDC_CONTACT_DATE424, Dadodor_DatePatient(form, c->numero));
  const int controle = Dadodor_ControlePatient(c, IndexCourant());
  SetDlgItemCheck(p.contact, IDC_CONTACT_CHOIX1, controle == 0);
  // The two boxes are opposites, so exactly one of them is checked.
  SetDlgItemCheck(p.contact, IDC_CONTACT_CHOIX2, controle != 0);
  AfficheSoldesFamille(p.contact);
  char compta[QXGEST_BLOC_SIZE];
  memset(compta, 0, sizeof compta);
  // The first four bytes tell the accounting module which patient is wanted; the rest of the block
  // is zero on entry.
  memcpy(compta, &c->numero, 4);
  Qxgest_BlocComptable(p.contact, compta);
  // The text may fill its 514 characters, so a terminator is forced just after them.
  compta[QXGEST_BLOC_TEXTE + 514] = 0;
  Texte(p.contact, IDC_CONTACT_COMPTA, compta + QXGEST_BLOC_TEXTE, 514);
  Date(p.contact, IDC_CONTACT_COMPTA_DATE, Long(compta, QXGEST_BLOC_DATE));
  Date(p.contact, IDC_CONTACT_DATE_IMP_DEVIS, c->dateImpDevis);
  // This field may hold a value that is not a date, which is shown as empty.
  Date(p.contact, IDC_CONTACT_DATE_VALID_DEVIS, Qxtype_EstDate(c->dateValidDevis) ? c->dateValidDevis : 0);
  SetDlgItemCheck(p.contact, IDC_CONTACT_PLAN, c->planTraitement == 'O');

  /* 26. The insured person's number; what is emptied without a patient. */
  if (c2)
    NumSS(p.amo, IDC_AMO_NUMSS, c2->identifiant);
  else
    SetDlgItemTextA(p.amo, IDC_AMO_NUMSS, "");
  ColoreChampNir(p.amo, IDC_AMO_NUMSS);
  if (numero <= 0) {
    for (int id : {IDC_AMO_EXO_TEXTE, IDC_AMO_REF_ASSUREUR, IDC_AMO_ADRESSE1, IDC_AMO_ADRESSE2, IDC_AMO_ADRESSE3,
                   IDC_AMO_ADRESSE4, IDC_AMO_ADRESSE5, IDC_AMO_ADRESSE6, IDC_AMO_CODE_CAISSE, IDC_AMO_CENTRE})
      SetDlgItemTextA(p.amo, id, "");
    ComboSelectByCode(p.amo, IDC_AMO_CAISSE, "", NULL);
    SetDlgItemTextA(p.ald, IDC_ALD_TEXTE1004, "");
    SetDlgItemTextA(p.ald, IDC_ALD_TEXTE1005, "");
    SendDlgItemMessageA(p.ald, IDC_ALD_COMBO143, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(p.ald, IDC_ALD_AT_CODE, CB_SETCURSEL, 0, 0);
    SetDlgItemCheck(p.ald, IDC_ALD_OUI, false);
    SetDlgItemCheck(p.ald, IDC_ALD_NON, false);
  }
  // Emptied here because PeriodesDroits may return without a rights block, or leave the label
  // alone when a period is current.
  SetDlgItemTextA(p.ald, IDC_ALD_ETAT_DROITS, "");
  // Two groups of three periods, with two dates each.
  for (int i = 0; i < 12; i++) SetDlgItemTextA(p.ald, IDC_ALD_PERIODE1 + i, "");
  SetDlgItemTextA(p.contact, IDC_CONTACT_NOM2, "");
  // The same default that Droits gives to a rank out of range, here for a patient without an
  // extension record.
  SetDlgItemTextA(p.ald, IDC_ALD_RANG, "1");

  /* 27. The extension record: rights, telephones 3 and e-mail, ALD table. */
  if (c2 && numero > 0 && !Droits(form, p, edition, kept)) {
    // The forced options must not outlive the fill, on this early exit as at step 35.
    f->optionsFichePat = options;
    return 0;
  }

  /* 28. The work-accident block. */
  const CLIENTW4 *c4 = Clie4Patient();
  if (c4) {
    AfficheBlocAT(form, c4);
    // Taken by offset from the same block: 19 characters at 430.
    Zeruda_SetItemTextLen(p.amc, IDC_AMC_CONTRAT2, (const char *)c4 + 430, 19);
  }

  /* 29-32. Complementary insurance and the icons of the aggregate. */
  Complementaire(form, p, edition);

  /* 33. The correspondents tab says whether there is one. */
  char caption[128];
  LoadResString(SetCorrespondantLabels(p.corresp, 0) >= 1 ? IDS_FICHE_CORRESP_AVEC : IDS_FICHE_CORRESP_SANS, caption,
                sizeof caption);
  Qctrl_SetButtonCaption(form, IDC_FICHE_PAGE_CORRESP, caption);

  /* 34. The payer page. */
  AffichePayeurFiche(p.payeur, 1, (f->optionsFichePat & FICHE_OPT_ADRESSE) != 0,
                     (f->optionsFichePat & FICHE_OPT_TELEPHONE) != 0);
  ShowDlgItem(p.payeur, IDC_PAYEUR_RESUME, false);
  ShowDlgItem(p.payeur, IDC_PAYEUR_HORS_FICHIER, false);
  // Shown only for a patient who is his own payer and for whom IsSansAffiliesNiFamille gives 0.
  ShowDlgItem(p.payeur, IDC_PAYEUR_NOTE_FAMILLE, numero > 0 && c->payeur == c->numero && !IsSansAffiliesNiFamille());

  /* 35. Options back; the documents sub-pages follow the patient. */
  f->optionsFichePat = options;
  // Sent rather than posted: each sub-page has finished its refresh, with the options already
  // restored, before the fill returns.
  for (int id : {IDC_DOCS_DOCUMENTS, IDC_DOCS_SCANS, IDC_DOCS_IMAGES}) {
    HWND sub = FichePage(p.documents, id);
    if (sub) SendMessageA(sub, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
  }
  HWND photo = FichePage(p.documents, IDC_DOCS_PHOTO);
  if (photo) RechargePhotosPage(photo);
  return 1;
}
