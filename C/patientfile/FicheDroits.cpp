/* The rights panes of the patient form: the insurer panel of the
 * compulsory-insurance page (its lookup key, FillPaneOrganismeAMO,
 * ShowLibelleOrganisme), the reading of the compulsory, complementary and
 * ALD pages into a CLIENTW2 record (ReadPaneDroitsAMO, ReadPaneSituationAMO,
 * MergeDroitsFlags), and the rights write of the validated patient
 * (SaveDroitsPatient). */
#include "C/patientfile/FicheDroits.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/Pending.h"
#include "C/patientfile/FicheFill.h"
#include "C/patientfile/FicheMutuelle.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/Clients2File.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/Mutuelle.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientsState.h"
#include "C/patients/SaveClients2.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxvx/qxvx.h"
#include "res/PatientFileIds.h"

namespace {

// Byte positions in the practice block: the current practitioner's index and the count are 16-bit
// words, and the practitioners follow from 860, 226 bytes each. COPIE_SIZE is the least length of
// the working record, beyond the last fixed byte the panes write (710).
enum {
  BLOC_PRATIQUE = 2563,        /* the practice block of the configuration library */
  PRATICIEN_INDEX = 751, PRATICIEN_COUNT = 753, PRATICIENS = 860, PRATICIEN_SIZE = 226,
  ITEM_MAX = 31999,
  COPIE_SIZE = 768
};

// In the order of the first six insurer texts: entry i shows textes[i] in FillPaneOrganismeAMO and
// is read back as adresses[i] for the save.
const int kAdresses[6] = {IDC_AMO_ADRESSE1, IDC_AMO_ADRESSE2, IDC_AMO_ADRESSE3,
                          IDC_AMO_ADRESSE4, IDC_AMO_ADRESSE5, IDC_AMO_ADRESSE6};

// The reader SaveDroitsPatient uses to make a patient's record current. SetClients2Reader can
// replace it.
Clients2Reader g_lecture = ReadClients2AndCheck;

/* The form that keeps `page` under `prop`. */
HWND FicheDe(HWND page, int prop)
{
  // Climbs the parents until one names this very page under prop, because the form need not be the
  // direct parent. Failing that, the direct parent is returned.
  for (HWND w = page ? GetParent(page) : NULL; w; w = GetParent(w))
    if (FichePage(w, prop) == page) return w;
  return page ? GetParent(page) : NULL;
}

/* The first characters of the selected item's code, NUL-padded into out (n bytes). */
int CodeSelection(HWND dialog, int item, char *out, int n)
{
  memset(out, 0, (size_t)n);
  char code[140] = "";
  // Used only as the test that a code is selected. The characters themselves come from the item's
  // first field below, whose length is known.
  if (!ComboGetSelCode(dialog, item, code)) return 0;
  ComboRefField f;
  HWND combo = GetDlgItem(dialog, item);
  const void *data = ComboGetSelData(combo);
  if (!data || !ComboRefGetField(data, 1, &f)) return 0;
  // Cut to n bytes without a terminator. A shorter code keeps the zeros set above, so "1" read
  // over two bytes gives '1' and NUL.
  memcpy(out, f.text, (size_t)(f.length < n ? f.length : n));
  return 1;
}

/* The selected item of combo 122 when its text is not "Non renseigné". */
const void *CodeGestionSelection(HWND amo)
{
  HWND combo = GetDlgItem(amo, IDC_DROITS_CODES);
  const void *item = ComboGetSelData(combo);
  if (!item) return NULL;
  ComboRefField f;
  if (!ComboRefGetField(item, 1, &f) || f.length <= 0) return NULL;
  if (CommenceParNonRenseigne(f.text, f.length)) return NULL;
  return item;
}

/* A text of the item reader, blank-padded to its width (ordinal 218), no terminator. */
void Lit(HWND dialog, int item, char *field, int width)
{
  // The reader works in a buffer one byte longer than the field. Record fields touch each other,
  // so a terminator written in place would spoil the first byte of the next one.
  std::vector<char> t((size_t)width + 1);
  Zeruda_GetItemTextPadded(dialog, item, t.data(), width);
  memcpy(field, t.data(), (size_t)width);
}

/* A text "%-*.*s": blank-padded or cut to its width, no terminator. */
void Padde(char *field, int width, const char *text)
{
  // snprintf ends its text with a NUL, which needs the extra byte and must not reach the record.
  // With width 3, "AB" gives "AB " and "ABCD" gives "ABC".
  std::vector<char> t((size_t)width + 1);
  snprintf(t.data(), t.size(), "%-*.*s", width, width, text ? text : "");
  memcpy(field, t.data(), (size_t)width);
}
void PaddeItem(HWND dialog, int item, char *field, int width)
{
  char t[128] = "";
  // A null dialog leaves the text empty, and the field is then filled with blanks.
  if (dialog) GetDlgItemTrimmed(dialog, item, t, sizeof t);
  Padde(field, width, t);
}

/* A registration number: the controls library's compact form when the
 * option is on (NUL-padded), else the item reader's. */
void NumeroSS(HWND dialog, int item, char *field)
{
  if (!GetFicheState()->optionNumSS) {
    Lit(dialog, item, field, 20);
    return;
  }
  char t[64] = "", compact[21];
  GetDlgItemTextA(dialog, item, t, sizeof t);
  Qctrl_NumSSCompact(t, (int)strlen(t), compact, sizeof compact);
  // Exactly 20 bytes are filled and no terminator is promised: a number of 20 characters takes the
  // whole field.
  memset(field, 0, 20);
  memcpy(field, compact, strnlen(compact, 20));
}

// Copied byte by byte because the record's fields sit at odd offsets such as 291 and 293, where a
// direct 16- or 32-bit store would be misaligned.
void Poke16(uint8_t *r, int at, int16_t v) { memcpy(r + at, &v, 2); }
void Poke32(uint8_t *r, int at, int32_t v) { memcpy(r + at, &v, 4); }

/* The copy of an item as a terminated text (its code and label fields). */
std::string TexteItem(const void *item)
{
  if (!item) return std::string();
  const char *b = (const char *)item;
  // An item holds two fields, each a length byte and its characters; the high bit of that byte is
  // not part of the length. A code of 2 and a label of 5 put the second length at byte 3 and make
  // 2 + 2 + 5 = 9 bytes in all.
  const int code = (unsigned char)b[0] & 0x7F;
  const int label = (unsigned char)b[1 + code] & 0x7F;
  const int n = 2 + code + label;
  if (n < 1 || n > ITEM_MAX) return std::string();
  return std::string(b, (size_t)n);
}

/* Combo `item` emptied, then holding a copy of `text` (an item) as its
 * single item, selected. */
void ItemSeul(HWND dialog, int item, const char *text)
{
  HWND combo = GetDlgItem(dialog, item);
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const int i = FichePageAjouteItem(combo, text, 0);
  if (i >= 0) SendMessageA(combo, CB_SETCURSEL, (WPARAM)i, 0);
}

}  // namespace

/* ---- Shared by the panes and the form's save ---- */

int CommenceParNonRenseigne(const char *text, int length)
{
  // text need not be terminated, since exactly n characters are compared, ignoring case. A text
  // shorter than the placeholder cannot match and is refused before it is read.
  const int n = (int)strlen(ComboRefNonRenseigne);
  if (!text || length < n) return 0;
  return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, text, n, ComboRefNonRenseigne, n) == CSTR_EQUAL;
}

void SpecialitePraticien(char *out)
{
  static uint8_t bloc[BLOC_PRATIQUE];
  // "19" is the answer whenever the practice block cannot be copied or its index is out of range.
  // out needs three bytes.
  memcpy(out, "19", 3);
  if (!Vizova_CopyPracticeBlock(GetFrameState()->cabinetCourant, bloc)) return;
  int16_t index, count;
  memcpy(&index, bloc + PRATICIEN_INDEX, 2);
  memcpy(&count, bloc + PRATICIEN_COUNT, 2);
  // The index must be below the stored count and its two bytes must lie inside the block. Index 7
  // ends at 860 + 1582 + 2 = 2444 and passes, while index 8 would end at 2670, past 2563.
  if (index < 0 || index >= count || PRATICIENS + PRATICIEN_SIZE * index + 2 > BLOC_PRATIQUE) return;
  memcpy(out, bloc + PRATICIENS + PRATICIEN_SIZE * index, 2);
  out[2] = 0;
}

const void *ComboGetSelData(HWND combo)
{
  if (!combo) return NULL;
  const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (sel == CB_ERR) return NULL;
  const LRESULT data = SendMessageA(combo, CB_GETITEMDATA, (WPARAM)sel, 0);
  // The placeholder entry carries the address of ComboRefNonRenseigne itself as its data, so it is
  // recognised by pointer and counts as no selection. The pointer returned belongs to the combo:
  // it must not be freed here or used after the combo is emptied.
  if (data == CB_ERR || data == 0 || (const char *)data == ComboRefNonRenseigne) return NULL;
  return (const void *)data;
}

// cle takes six bytes, five for the key and a NUL. By default it is the exemption character, two
// of the regime and "00": exemption '1' and regime "01" give "10100". A selected management code
// replaces the whole key.
void CleOrganismeDepuisPage(HWND amo, char *cle)
{
  memset(cle, 0, 6);
  char exo[2];
  // CodeSelection clears its output when nothing is selected, so both the result and the character
  // are tested before '0' is used instead.
  cle[0] = CodeSelection(amo, IDC_AMO_EXONERATION, exo, 1) && exo[0] ? exo[0] : '0';
  CodeSelection(amo, IDC_AMO_REGIME, cle + 1, 2);
  memcpy(cle + 3, "00", 2);
  const void *item = CodeGestionSelection(amo);
  ComboRefField f;
  if (!item || !ComboRefGetField(item, 1, &f)) return;
  char code[6] = {0};
  memcpy(code, f.text, (size_t)(f.length < 5 ? f.length : 5));
  // Code "12345" becomes the key "12345" in this mode. In the other one the key starts with '0'
  // and keeps four characters, "01234".
  if (vxIsModeTalvo()) {
    memcpy(cle, code, 5);
  } else {
    cle[0] = '0';
    memcpy(cle + 1, code, 4);
  }
}

// The block is zeroed at allocation, and the caller must release it with GlobalFree. Null means
// the allocation failed.
char *GetCleOrganismeAMO(HWND amo)
{
  char *bloc = (char *)GlobalAlloc(GPTR, CLE_ORGANISME_SIZE);
  if (!bloc) return NULL;
  CleOrganismeDepuisPage(amo, bloc);
  if (amo) SetDlgItemTextA(amo, IDC_AMO_ORGANISME, bloc + CLE_ORGANISME_LIBELLE);
  return bloc;
}

int ShowLibelleOrganisme(HWND page, const void *clientw2)
{
  char *bloc = (char *)GlobalAlloc(GPTR, CLE_ORGANISME_SIZE);
  if (!bloc) return 1;
  const char *r = (const char *)clientw2;
  if (r) {
    // Byte 264 and the pair at 366 are where SaveDroitsPatient stores the first three characters
    // of the key. Without a record they stay zero.
    bloc[0] = r[264];
    bloc[1] = r[366];
    bloc[2] = r[367];
  }
  ImpModule133(page, bloc);
  // Ends the block with a NUL before its label is shown, so the text cannot run past the
  // allocation.
  bloc[CLE_ORGANISME_SIZE - 2] = 0;
  if (page) SetDlgItemTextA(page, IDC_AMO_ORGANISME, bloc + CLE_ORGANISME_LIBELLE);
  GlobalFree(bloc);
  return 1;
}

// Returns nonzero when the texts shown came from the record, 0 when they came from the lookup or
// there were none. Mode 0 reads the stored texts, any other mode allows the lookup. Without a
// record the key is built from the page and the two combos are left as they are.
int FillPaneOrganismeAMO(HWND page, const void *clientw2, int mode)
{
  if (!page) return 0;
  char *cle = (char *)GlobalAlloc(GPTR, CLE_ORGANISME_SIZE - 1);
  if (!cle) return 0;
  const char *r = (const char *)clientw2;
  char ref[5] = {0};
  const char *reference = NULL;
  if (r) {
    cle[0] = r[264] ? r[264] : '0';
    cle[1] = r[366];
    cle[2] = r[367];
    memcpy(cle + 3, "00", 2);
    // A stored management code replaces the key built above. With 'O' at 387 its four characters
    // follow the first byte of the key; otherwise they start the key and the fifth comes from 381.
    // SaveDroitsPatient writes these same two layouts, so both places must change together.
    if (r[377]) {
      if (r[387] == 'O') {
        memcpy(cle + 1, r + 377, 4);
      } else {
        memcpy(cle, r + 377, 4);
        cle[4] = r[381];
      }
    }
    // The insured person's reference goes to the lookup only when the record has 'O' at 657.
    // ReadPaneDroitsAMO always writes 'N' there.
    if (r[657] == 'O') {
      memcpy(ref, r + 265, 4);
      reference = ref;
    }
  } else {
    CleOrganismeDepuisPage(page, cle);
  }

  /* The texts: those stored in the record, else the lookup's. */
  const char *textes[8] = {NULL};
  int count = 0, stockes = 0;
  Clients2Textes *extraits = NULL;
  if (NumPatientCourant() && r && mode == 0 && ExtractClients2Textes(r, &extraits)) {
    for (int i = 0; i < 8 && i < extraits->count; i++) textes[i] = extraits->textes[i];
    count = extraits->count;
    for (int i = 0; i < count && i < 8; i++) stockes |= textes[i] && textes[i][0];
    // Eight empty texts count as nothing stored, so the fields below are cleared as if no text had
    // been extracted.
    if (!stockes) count = 0;
  }
  DezodOrganisme org;
  // The lookup needs the first two characters of the key and is skipped in mode 0. The wait cursor
  // is put back whether it finds something or not.
  if (cle[0] && cle[1] && !stockes && mode) {
    char specialite[3];
    SpecialitePraticien(specialite);
    HCURSOR avant = SetCursor(LoadCursor(NULL, IDC_WAIT));
    if (CbtCall30(page, atoi(specialite), cle, 0, reference, &org) && org.trouve) {
      // These pointers lead into org, which is why it is declared outside this block: they are
      // still read when the controls are filled below.
      for (int i = 0; i < 6; i++) textes[i] = org.textes[i];
      textes[6] = org.caisse;
      textes[7] = org.code;
      count = org.count;
    }
    SetCursor(avant);
  }
  // A line without a text is emptied, so no address of the previous insurer remains.
  for (int i = 0; i < 6; i++) SetDlgItemTextA(page, kAdresses[i], i < count && textes[i] ? textes[i] : "");
  if (r) {
    if (count > 6 && textes[6] && textes[6][0]) {
      ItemSeul(page, IDC_AMO_CAISSE, textes[6]);
      char centre[5] = {0};
      memcpy(centre, r + 371, 4);
      // The centre stored in the record wins. When it is blank, it is taken from the second field
      // of the fund item just put in the combo, provided that field starts with four digits: "1234
      // ..." gives "1234".
      if ((unsigned char)centre[0] > ' ') {
        SetDlgItemTextA(page, IDC_AMO_CENTRE, centre);
      } else {
        ComboRefField f;
        const void *item = ComboGetSelData(GetDlgItem(page, IDC_AMO_CAISSE));
        if (item && ComboRefGetField(item, 2, &f) && f.length >= 4 && isdigit((unsigned char)f.text[0]) &&
            isdigit((unsigned char)f.text[1]) && isdigit((unsigned char)f.text[2]) &&
            isdigit((unsigned char)f.text[3])) {
          memcpy(centre, f.text, 4);
          SetDlgItemTextA(page, IDC_AMO_CENTRE, centre);
        }
      }
    } else if (count <= 6) {
      // Reached only when no fund text was supplied at all. A fund text that is present but empty
      // leaves the combo as it was.
      SendDlgItemMessageA(page, IDC_AMO_CAISSE, CB_SETCURSEL, (WPARAM)-1, 0);
    }
    if (count > 7 && textes[7] && textes[7][0]) ItemSeul(page, IDC_DROITS_CODES, textes[7]);
    else SendDlgItemMessageA(page, IDC_DROITS_CODES, CB_SETCURSEL, (WPARAM)-1, 0);
  }
  // Freed only now because textes may point into this block until the last control is filled.
  if (extraits) GlobalFree(extraits);
  GlobalFree(cle);
  return stockes;
}

// Writes the panes at fixed offsets of a record that must reach at least byte 710. Fields outside
// those it names keep their stored value, so it is meant to run over a copy of the patient's
// record. The sibling pages are found through the form that holds amo.
int ReadPaneDroitsAMO(HWND amo, void *record)
{
  if (!record) return 0;
  uint8_t *r = (uint8_t *)record;
  char *t = (char *)record;
  HWND form = FicheDe(amo, IDC_FICHE_PAGE_DROITS);
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  HWND ald = FichePage(form, IDC_FICHE_PAGE_ALD);
  char text[64] = "";

  GetDlgItemTrimmed(form, IDC_FICHE_NUMERO, text, sizeof text);
  Poke32(r, 0, atoi(text));
  PaddeItem(form, IDC_FICHE_CIVILITE, t + 4, 3);
  PaddeItem(form, IDC_FICHE_NOM, t + 7, 27);
  PaddeItem(form, IDC_FICHE_PRENOM, t + 34, 27);
  PaddeItem(contact, IDC_CONTACT_NOM2, t + 61, 27);
  memset(r + 88, 0, 160);

  /* Birth date and time as digits, every other character '0'. */
  char naissance[13];
  GetDlgItemTrimmed(form, IDC_FICHE_NAISSANCE, text, sizeof text);
  const char *date = DateTexteVersAAAAMMJJ(text);
  memcpy(naissance, date, 8);
  char heure[16] = "";
  if (ald) GetDlgItemTrimmed(ald, IDC_ALD_HEURE, heure, sizeof heure);
  const char *deuxPoints = strchr(heure, ':');
  char hhmm[5] = "0000";
  // Takes at most two characters on each side of the colon: "14:05" gives "1405" and "9:30" gives
  // "0930". A text without a colon leaves "0000".
  if (deuxPoints) {
    const int h = (int)(deuxPoints - heure);
    if (h >= 2) memcpy(hhmm, deuxPoints - 2, 2);
    else if (h == 1) hhmm[1] = heure[0];
    memcpy(hhmm + 2, deuxPoints + 1, strnlen(deuxPoints + 1, 2));
  }
  memcpy(naissance + 8, hhmm, 4);
  // A blank or partial date or time must still give twelve digits, so whatever is not a digit
  // becomes '0'.
  for (int i = 0; i < 12; i++)
    if (naissance[i] < '0' || naissance[i] > '9') naissance[i] = '0';
  memcpy(t + 248, naissance, 12);
  char rang[8] = "";
  if (ald) GetDlgItemTrimmed(ald, IDC_ALD_RANG, rang, sizeof rang);
  // Only a single digit from 1 to 9 is accepted. An empty field, "0" or "12" gives rank '1'.
  t[260] = rang[0] >= '1' && rang[0] <= '9' && !rang[1] ? rang[0] : '1';

  char qualite[2];
  CodeSelection(amo, IDC_AMO_QUALITE, qualite, 2);
  memcpy(t + 261, qualite, 2);
  PaddeItem(amo, IDC_AMO_EXO_TEXTE, t + 264, 1);
  PaddeItem(amo, IDC_AMO_REF_ASSUREUR, t + 265, 4);
  NumeroSS(amo, IDC_AMO_NUMSS, t + 271);
  Poke32(r, 291, 0);
  char code[8] = "";
  ComboGetSelCode(amo, IDC_AMO_DROITS_CODE, code);
  // Guarantees a terminator for atoi below, even if the code filled the whole buffer.
  code[sizeof code - 1] = 0;
  Poke16(r, 293, (int16_t)atoi(code));
  Poke32(r, 295, GetDlgItemDate(amo, IDC_AMO_DROITS_DATE));
  Lit(amo, IDC_AMO_DROITS_TEXTE, t + 299, 35);
  memset(r + 334, 0, 9);
  NumeroSS(form, IDC_FICHE_NUMSS, t + 344);
  r[364] = 0;
  CodeSelection(amo, IDC_AMO_REGIME, t + 366, 2);
  char caisse[8] = "";
  if (amo) GetDlgItemTextA(amo, IDC_AMO_CODE_CAISSE, caisse, sizeof caisse);
  // A fund code typed in the field wins over the list. If the field starts with a blank or is
  // empty, the first three characters of the selected fund's code are used, padded with NULs.
  if ((unsigned char)caisse[0] <= ' ') {
    char fonds[4];
    CodeSelection(amo, IDC_AMO_CAISSE, fonds, 3);
    memcpy(t + 368, fonds, 3);
  } else {
    Lit(amo, IDC_AMO_CODE_CAISSE, t + 368, 3);
  }
  PaddeItem(amo, IDC_AMO_CENTRE, t + 371, 4);
  PaddeItem(amo, IDC_AMO_CODE375, t + 375, 2);
  memset(r + 388, 0, 7);
  t[657] = 'N';
  // 'O' or 'N' by the button checked, and a blank when neither is or the page does not exist, so
  // that "not answered" stays distinct from "no".
  t[709] = ald && IsDlgButtonChecked(ald, IDC_ALD_OUI) ? 'O' : ald && IsDlgButtonChecked(ald, IDC_ALD_NON) ? 'N' : ' ';
  // The byte is the reverse of the box: 0 when it is checked, 'A' when it is not.
  t[710] = form && IsDlgButtonChecked(form, IDC_FICHE_AFFICHE_AGE) ? 0 : 'A';
  return 1;
}

// Handles the complementary insurer's situation in two ways. With an insurer named, the two
// payment boxes alone decide the code. Without one, the code comes from the first box and possibly
// the ALD page, and the leftovers of an insurer are cleared.
int ReadPaneSituationAMO(HWND amc, void *record)
{
  if (!record) return 0;
  uint8_t *r = (uint8_t *)record;
  char organisme[64] = "";
  if (amc) GetDlgItemTrimmed(amc, IDC_ORGANISMES, organisme, sizeof organisme);
  const int p1 = amc && IsDlgButtonChecked(amc, IDC_AMC_PAIEMENT1) == BST_CHECKED;
  const int p2 = amc && IsDlgButtonChecked(amc, IDC_AMC_PAIEMENT2) == BST_CHECKED;
  if (organisme[0]) {
    // Neither box gives 1, the first alone 2, both 3, the second alone 4.
    Poke16(r, 637, (int16_t)(p1 ? (p2 ? 3 : 2) : (p2 ? 4 : 1)));
  } else {
    r[639] = 'N';
    int16_t situation = p1 ? 2 : 1;
    HWND form = FicheDe(amc, IDC_FICHE_PAGE_AMC);
    HWND ald = FichePage(form, IDC_FICHE_PAGE_ALD);
    if (GetClie4ModifFlag() && ald) {
      const PackedDate debut = GetDlgItemDate(ald, IDC_ALD_DEBUT_DROITS), fin = GetDlgItemDate(ald, IDC_ALD_FIN_DROITS);
      const PackedDate today = TodayPacked();
      // The ALD page changes the situation only while today lies between its two dates, both
      // included, and both must be filled in.
      if (debut && fin && Qxtype_DateApresOuEgale(today, debut) && Qxtype_DateAvantOuEgale(today, fin)) {
        char code[8] = "";
        ComboGetSelCodeNum(ald, IDC_ALD_AT_CODE, code);
        code[sizeof code - 1] = 0;
        const int at = atoi(code);
        char specialite[3];
        SpecialitePraticien(specialite);
        // Code 11 gives situation 2 for specialty "18" only, while codes 12 to 14 give 3 whatever
        // the specialty. Any other code keeps the value set from the first payment box.
        if (at == 11 && !strncmp(specialite, "18", 2)) situation = 2;
        else if (at >= 12 && at <= 14) situation = 3;
      }
    }
    Poke16(r, 637, situation);
    // Drops the form's copy of the rights. SaveDroitsPatient therefore takes bytes 686 and 691 out
    // of that copy before it calls this method; they are cleared in the record here.
    FreeCopieDroitsFiche();
    r[686] = 0;
    r[691] = 0;
    if (amc) CheckDlgButton(amc, IDC_AMC_CASE117, BST_UNCHECKED);
  }
  r[687] = amc && IsDlgButtonChecked(amc, IDC_AMC_CASE119) == BST_CHECKED ? 'O' : 'N';
  r[690] = amc && IsDlgButtonChecked(amc, IDC_AMC_CASE1119) == BST_CHECKED ? 'O' : 'N';
  return 1;
}

// Works on the record currently loaded, so the patient's record must have been read first. It only
// adds bits to the masks and never clears one; an invalid row or no current record leaves them
// unchanged.
void MergeDroitsFlags(int ligne, uint8_t *masque1, uint8_t *masque2)
{
  const CLIENTW2 *c2 = Clients2Courant();
  if (ligne < 1 || ligne > 7 || !c2) return;
  // Keeps the bits from ligne - 1 up to 6: row 1 gives 0x7F, row 3 gives 0x7C and row 7 gives
  // 0x40. Bit 7 is never taken.
  const uint8_t bits = (uint8_t)((0x7F >> (ligne - 1)) << (ligne - 1));
  if (masque1) *masque1 |= (uint8_t)(c2->masqueAld1 & bits);
  if (masque2) *masque2 |= (uint8_t)(c2->masqueAld2 & bits);
}

// Null puts the standard reader back.
void SetClients2Reader(Clients2Reader reader) { g_lecture = reader ? reader : ReadClients2AndCheck; }

/* ---- The rights write ---- */

namespace {

/* Whether patient n has a CLIENTS2.DAT record: 1 yes, 0 no, -1 unknown. */
int Clients2Existe(int32_t numero)
{
  int st = B_OK;
  BtrClients2 *t = OpenTable<BtrClients2>(&st);
  if (!t) return -1;
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &numero, 4);
  st = t->Index(B_GET_KEY_EQUAL, 0, 0);
  delete t;
  // Only "key not found" proves that there is no record. Any other error is reported as unknown,
  // so that the caller does not create a record over one it failed to see.
  return st == B_OK ? 1 : st == B_KEY_NOT_FOUND ? 0 : -1;
}

/* The 121-byte block of a whole stored record, or null. */
const void *Bloc121Stocke(const std::vector<char> &rec)
{
  if (rec.size() < CLIENTW2_HEADER_END) return NULL;
  const Clients2Pair &p = Clients2Head(rec.data())->pairs[C2_BLOC_121];
  // The length must be exact and the whole block must lie after the header and inside the record,
  // since these offsets come from the stored data.
  if (p.length != BLOC121_SIZE || p.offset < CLIENTW2_HEADER_END || (size_t)p.offset + BLOC121_SIZE > rec.size())
    return NULL;
  return rec.data() + p.offset;
}

/* The rights block inside a whole record (pair 7), or null. */
const uint8_t *DroitsStockes(const std::vector<char> &rec)
{
  if (rec.size() < CLIENTW2_HEADER_END) return NULL;
  const Clients2Pair &p = Clients2Head(rec.data())->pairs[C2_BLOC_DROITS];
  // Any nonzero length is accepted, but a full DROITS_BLOC_SIZE must fit, because the caller
  // copies that many bytes whatever the stored length.
  if (p.length == 0 || p.offset < CLIENTW2_HEADER_END || (size_t)p.offset + DROITS_BLOC_SIZE > rec.size()) return NULL;
  return (const uint8_t *)rec.data() + p.offset;
}

}  // namespace

int SaveDroitsPatient(HWND amo, HWND amc, HWND ald, int32_t numero, const char *texte102, const char *telephone3,
                      const char *email, void *bloc121, uint16_t appariement, void *clie4Copie, void *mutuelle,
                      void *droits, void *bloc56, uint8_t *masque1, uint8_t *masque2)
{
  (void)ald, (void)bloc121;
  if (numero <= 0) return 0;
  FicheEditState *e = &GetFicheState()->edition;

  /* 1-2. The stored record whole (the pending fetch's two bytes in it), or
   * a new one when the patient has none. A record that exists but cannot be
   * read is not written over. */
  uint8_t attente686 = 0, attente691 = 0;
  const int attente = e->copieDroits != NULL;
  // Kept in locals because ReadPaneSituationAMO may free the copy further down.
  if (attente) {
    attente686 = e->copieDroits[686];
    attente691 = e->copieDroits[691];
  }
  std::vector<char> rec;
  // The number is compared as well: after a read that did not load this patient, the current
  // record could still be someone else's.
  const int lu = g_lecture(numero) && Clients2Courant() && Clients2Courant()->numero == numero;
  if (lu) {
    // Put into the current record before it is copied, so that the working copy carries them too.
    if (attente) {
      Clients2Courant()->droitsCarte1 = attente686;
      Clients2Courant()->droitsCarte2 = attente691;
    }
    rec.assign((const char *)Clients2Courant(), (const char *)Clients2Courant() + Clients2Taille());
  } else if (Clients2Existe(numero) != 0) {
    // Reached when the record exists but was not read, and also when its existence is unknown.
    // Only a proven absence lets a new record start from zeros.
    LOG(ERROR) << "SaveDroitsPatient : the CLIENTS2.DAT record of " << numero << " could not be read, not written";
    return 0;
  }
  // The panes write at fixed offsets, so a short or new record is extended with zeros first.
  // Pointers into rec are taken only after this step, because resizing may move its data.
  if (rec.size() < COPIE_SIZE) rec.resize(COPIE_SIZE, 0);
  char qualiteStockee[2] = {0, 0};
  // The stored quality is kept for the comparison of step 9, as the panes overwrite that field in
  // the working copy.
  if (lu) memcpy(qualiteStockee, Clients2Courant()->qualite, 2);

  /* 3-4. The change masks, then the panes. */
  for (int ligne = 1; ligne <= 7; ligne++) MergeDroitsFlags(ligne, masque1, masque2);
  uint8_t *copie = (uint8_t *)rec.data();
  ReadPaneDroitsAMO(amo, copie);
  ReadPaneSituationAMO(amc, copie);
  CLIENTW2 *fixe = (CLIENTW2 *)copie;
  // Replaces the number ReadPaneDroitsAMO read from the form's field, so that the caller's number
  // is the one written.
  fixe->numero = numero;

  /* 5. The rights block: right periods and ALD rows. */
  uint8_t bloc[DROITS_BLOC_SIZE];
  const uint8_t *stocke = lu ? DroitsStockes(rec) : NULL;
  if (stocke) memcpy(bloc, stocke, sizeof bloc);
  else memset(bloc, 0, sizeof bloc);
  DroitsBloc *b = (DroitsBloc *)bloc;
  b->nombrePeriodes = 0;
  const MUTUELLE *m = (const MUTUELLE *)mutuelle;
  HWND form = FicheDe(amo, IDC_FICHE_PAGE_DROITS);
  HWND pageAld = FichePage(form, IDC_FICHE_PAGE_ALD);
  // With another complementary insurer than the current client's, the old right periods no longer
  // apply and are cleared, unless the rights were imported.
  if (m && m->organisme != (int16_t)ClientCourant()->codeMutuelle && !e->droitsAmcImportes) {
    memset(b->periodes, 0, sizeof b->periodes);
  } else {
    const int items[3][2] = {{IDC_ALD_PERIODE7, IDC_ALD_PERIODE8},
                             {IDC_ALD_PERIODE9, IDC_ALD_PERIODE10},
                             {IDC_ALD_PERIODE11, IDC_ALD_PERIODE12}};
    // Each period takes eight bytes, start then end, and keeps its place even when an earlier one
    // is empty. If only the second is filled, its dates go to bytes 8 to 15 and the count is 1.
    // One date is enough for a period to count.
    for (int i = 0; i < 3; i++) {
      const int32_t debut = pageAld ? GetDlgItemDate(pageAld, items[i][0]) : 0;
      const int32_t fin = pageAld ? GetDlgItemDate(pageAld, items[i][1]) : 0;
      memcpy(b->periodes + 8 * i, &debut, 4);
      memcpy(b->periodes + 8 * i + 4, &fin, 4);
      if (debut > 0 || fin > 0) b->nombrePeriodes++;
    }
  }
  if (droits) {
    // Everything from byte 54 on, and the row count at byte 4, come from the caller's block. The
    // periods computed above lie outside the copied part and must not be taken from it.
    memcpy(bloc + 54, (const uint8_t *)droits + 54, DROITS_BLOC_SIZE - 54);
    memcpy(&b->nombreLignesAld, (const uint8_t *)droits + 4, 2);
  } else {
    /* SaveAldTable gives no ALD block yet: the stored rows and count stay. */
    TALVO_PENDING("SaveDroitsPatient : the ALD rows of SaveAldTable");
  }
  // A patient who had no rights block and still has no period or ALD row gets none. A stored block
  // is written back even when emptied, so that the removal reaches the file.
  const int sansBloc = !stocke && b->nombrePeriodes == 0 && b->nombreLignesAld == 0;

  /* 6. The insurer's texts, the fund item and the management code. */
  char adresses[6][256];
  for (int i = 0; i < 6; i++) {
    adresses[i][0] = 0;
    if (amo) GetDlgItemTextA(amo, kAdresses[i], adresses[i], sizeof adresses[i]);
  }
  // Copied into strings that live until the write, since the arguments below keep only pointers to
  // them.
  const std::string caisse = TexteItem(ComboGetSelData(amo ? GetDlgItem(amo, IDC_AMO_CAISSE) : NULL));
  const void *gestion = amo ? CodeGestionSelection(amo) : NULL;
  const std::string code122 = TexteItem(gestion);

  /* 7. The insurer key. */
  char *cle = GetCleOrganismeAMO(amo);
  if (!cle) return 0;
  // The exemption and regime bytes read from the pane are replaced by those of the key, so the
  // record and the lookup key agree.
  copie[264] = (uint8_t)cle[0];
  memcpy(copie + 366, cle + 1, 2);
  // Key "12345" is stored here as "1234" at 377 and '5' at 381. In the other mode key "01234"
  // drops its leading '0' and "1234" goes to 377. The flag at 387 tells FillPaneOrganismeAMO which
  // layout to rebuild.
  if (vxIsModeTalvo()) {
    memcpy(copie + 377, cle, 4);
    copie[381] = (uint8_t)cle[4];
    copie[387] = 'N';
  } else {
    memcpy(copie + 377, cle + 1, 4);
    copie[387] = 'O';
  }
  GlobalFree(cle);

  /* 8. A kept attestation resets the word of 647 (not while a card is read). */
  int32_t attestation;
  memcpy(&attestation, (const uint8_t *)&GetFicheState()->agregat + SCLIENT_ATTESTATION, 4);
  if (attestation && !GetModeCarteClients2() && (fixe->mot647 == 1 || fixe->mot647 == 2)) fixe->mot647 = 0;

  /* 9. A member whose quality becomes the insured person's pays for itself. */
  const int devientPayeur = lu && memcmp(qualiteStockee, "00", 2) != 0 && memcmp(fixe->qualite, "00", 2) == 0;

  /* 10. */
  if (amc && IsMutuelleModifiee(amc)) SetDroitsModifFlag();
  fixe->appariement = appariement;

  /* 11. The write. */
  SaveClients2Args a;
  memset(&a, 0, sizeof a);
  a.numero = numero;
  a.depuisFiche = 1;
  a.fixe = fixe;
  for (int i = 0; i < CLIENTW2_TEXTES; i++) a.textes[i] = adresses[i];
  a.itemOrganisme = caisse.c_str();
  // Null tells the write that there is no rights block, as distinct from a block full of zeros.
  a.droits = sansBloc ? NULL : bloc;
  a.texte748 = texte102 ? texte102 : "";
  a.texte756 = telephone3 ? telephone3 : "";
  a.texte760 = email ? email : "";
  a.centre = gestion ? code122.c_str() : NULL;
  // The block comes from the stored record, not from the parameter of the same name. It points
  // into rec, which must not be resized before the write is done.
  a.bloc121 = lu ? Bloc121Stocke(rec) : NULL;
  a.clie4Travail = clie4Copie;
  a.mutuelle = mutuelle;
  a.bloc56 = bloc56;
  a.masque1 = masque1;
  a.masque2 = masque2;
  a.droitsImportes = e->droitsAmcImportes;
  a.droitsModifies = TakeFicheDroitsModifies();
  const int ok = SaveClients2Patient(&a);
  // Only after a successful write is the patient attached to itself as payer, so a failed save
  // leaves the payer link as it was.
  if (ok && devientPayeur) RattachePatientAuPayeur(numero, numero);
  if (!ok) LOG(ERROR) << "SaveDroitsPatient : the rights of " << numero << " were not written";
  return ok;
}
