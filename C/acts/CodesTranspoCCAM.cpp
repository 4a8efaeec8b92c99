/* Dialog 229, the transposition fees of CCAM codes (CCAMCDTR.DAT, one table
 * object per action): what differs from dialog 228. The table is the same
 * for every practice and holds no currency: its amounts are euros. An entry
 * is the CCAM code and the 3-character code together (bytes 0 to 9); key 0,
 * the CCAM code alone, admits several entries. */
#include "C/acts/CodesTableEditeur.h"

#include <stdio.h>
#include <string.h>

#include <memory>

#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Scoped.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/RecCodes.h"
#include "res/CodeTablesIds.h"

namespace {

// Supplies dialog 229 with its own fill, save and delete, while messages, drawing and the edit row
// come from the shared engine. Each action opens the table through Ouvre and closes it when the
// TableCCAM goes out of scope or is reset. List entries are display copies made by PourListe, so a
// change or deletion first finds the real record again with TrouveEntree, under lock. The 10 bytes
// of CCAM code and code are what ties a list entry to its record.
const char kFichier[] = "%sCCAMCDTR.DAT";
enum { CCAM_LEN = 7, CODE_LEN = 3, CLE_ENTREE = 10, COMMENTAIRE_MAX = 511 };
/* The first date of a new entry: 1 October 2017. */
const int32_t kDateNouvelleEntree = 1171001;

// VideNouveau walks this table to clear the row, so a column added here is also emptied for a new
// entry.
const ColonneCodes kColonnes[] = {
    {IDC_CODES_CCAM, COL_CCAM, 0},       {IDC_CODES_CODE, COL_CODE, 0},       {IDC_CODES_MONTANT1, COL_MONTANT, 0},
    {IDC_CODES_DATE1, COL_DATE, 0},      {IDC_CODES_MONTANT2, COL_MONTANT, 1}, {IDC_CODES_DATE2, COL_DATE, 1},
    {IDC_CODES_MONTANT3, COL_MONTANT, 2}, {IDC_CODES_DATE3, COL_DATE, 2},      {IDC_CODES_MONTANT4, COL_MONTANT, 3},
    {IDC_CODES_DATE4, COL_DATE, 3},      {IDC_CODES_MONTANT5, COL_MONTANT, 4}};

void VersLigne(const void *rec, int jeu, LigneCodes *l)
{
  const CodeTranspoCCAMRec *r = (const CodeTranspoCCAMRec *)rec;
  memset(l, 0, sizeof *l);
  // The precision stops the read at 7 characters, so the field needs no terminator, and the width
  // pads short codes. The 3-character code below works alike: "FD" becomes "FD ", the form the
  // 10-byte comparisons expect.
  snprintf(l->codeCCAM, sizeof l->codeCCAM, "%-7.7s", r->codeCCAM);
  snprintf(l->code, sizeof l->code, "%-3.3s", r->code);
  const int32_t *m = jeu == 2 ? r->montants2 : r->montants1;
  l->montants[0] = m[0];
  l->montants[1] = m[1];
  l->montants[2] = m[2];
  // Amounts 4 and 5 are separate fields of each fee set, not elements of the arrays; the dates are
  // common to both sets.
  l->montants[3] = jeu == 2 ? r->montant2_4 : r->montant1_4;
  l->montants[4] = jeu == 2 ? r->montant2_5 : r->montant1_5;
  for (int i = 0; i < CODES_MAX_MONTANTS; i++) l->devises[i] = 'O';
  l->dates[0] = r->date1;
  l->dates[1] = r->date2;
  l->dates[2] = r->date3;
  l->dates[3] = r->date4;
  memcpy(l->commentaire, r->commentaire, COMMENTAIRE_MAX);
}

/* The row's values into the record; the other fee set and the reserved
 * bytes stay as the record held them. */
void LigneVersRecord(const LigneCodes *l, int jeu, CodeTranspoCCAMRec *r)
{
  memcpy(r->codeCCAM, l->codeCCAM, CCAM_LEN);
  memcpy(r->code, l->code, CODE_LEN);
  int32_t *m = jeu == 2 ? r->montants2 : r->montants1;
  m[0] = l->montants[0];
  m[1] = l->montants[1];
  m[2] = l->montants[2];
  (jeu == 2 ? r->montant2_4 : r->montant1_4) = l->montants[3];
  (jeu == 2 ? r->montant2_5 : r->montant1_5) = l->montants[4];
  r->date1 = l->dates[0];
  r->date2 = l->dates[1];
  r->date3 = l->dates[2];
  r->date4 = l->dates[3];
  // Clears what a longer earlier comment would leave behind; at most 511 characters are then
  // copied.
  memset(r->commentaire, 0, sizeof r->commentaire);
  size_t n = strlen(l->commentaire);
  memcpy(r->commentaire, l->commentaire, n < (size_t)COMMENTAIRE_MAX ? n : (size_t)COMMENTAIRE_MAX);
}

/* A list entry's copy of the record: its code widened to 6 blank-padded
 * characters (bytes 7 to 12). */
void PourListe(const CodeTranspoCCAMRec *r, CodeTranspoCCAMRec *copie)
{
  *copie = *r;
  char t[8];
  // For "FD" this gives "FD" and four blanks. Bytes 10 to 12 of the copy therefore no longer hold
  // the record's own content, and the copy must not be written back to the table.
  snprintf(t, sizeof t, "%-6.3s", r->code);
  for (int i = 0; i < 6; i++) ((char *)copie)[7 + i] = t[i] ? t[i] : ' ';
}

// Answers null when there is no memory for the block.
HGLOBAL BlocEntree(const CodeTranspoCCAMRec *r)
{
  CodeTranspoCCAMRec copie;
  PourListe(r, &copie);
  return NouveauBlocCodes(&copie, CODETRANSPOCCAM_LEN);
}

void VideNouveau(HWND dlg)
{
  for (int i = 0; i < (int)(sizeof kColonnes / sizeof kColonnes[0]); i++)
    SetWindowTextA(ChampLigne(dlg, kColonnes[i].id), "");
  // The starting values come after the loop, which would otherwise erase them.
  SetWindowTextA(ChampLigne(dlg, IDC_CODES_CCAM), "HB");
  SetWindowTextA(ChampLigne(dlg, IDC_CODES_CODE), "FD");
  SetWindowTextA(ChampLigne(dlg, IDC_CODES_DATE1), PackedDateText(kDateNouvelleEntree));
  SetDlgItemTextA(dlg, IDC_CODES_COMMENTAIRE, "");
}

// End of file is the normal end of a walk and shows no error.
void Rapporte(int st)
{
  if (st != B_OK && st != B_END_OF_FILE) ErrBtrv(st, kFichier);
}

// Closes the file before freeing the object, on each way out of a function that holds a TableCCAM.
struct FermeTable {
  void operator()(BtrCodeTranspoCCAM *t) const
  {
    t->Index(B_CLOSE, 0, 0);
    delete t;
  }
};
typedef std::unique_ptr<BtrCodeTranspoCCAM, FermeTable> TableCCAM;

// Answers an empty pointer when the table does not open or its buffer cannot hold a full record.
// The open status is not passed on, so callers can only test the pointer.
TableCCAM Ouvre(void)
{
  int st;
  BtrCodeTranspoCCAM *t = OpenTable<BtrCodeTranspoCCAM>(&st);
  if (t && !t->EnsureRecordCapacity(CODETRANSPOCCAM_LEN)) {
    delete t;
    t = NULL;
  }
  return TableCCAM(t);
}

/* Positions the table on the entry (CCAM code and code, the 10 key bytes)
 * with a wait lock: get equal on the CCAM code, then get next. -> status;
 * 4 when the CCAM code has no such entry. */
int TrouveEntree(BtrCodeTranspoCCAM *t, const char *cle10)
{
  // Key 0 covers the CCAM code alone, so get equal lands on the first of possibly several entries.
  // If a CCAM code has entries "FD " and "XX ", a search for the second reads "FD " first, then
  // reaches it with get next.
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, cle10, CCAM_LEN);
  int st = t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
  while (st == B_OK) {
    const char *r = (const char *)t->pRec;
    // The walk has left this CCAM code's group, so no later record can match.
    if (memcmp(r, cle10, CCAM_LEN) != 0) return B_KEY_NOT_FOUND;
    if (memcmp(r, cle10, CLE_ENTREE) == 0) return B_OK;
    st = t->Index(B_GET_NEXT + B_SINGLE_WAIT_LOCK, 0, 0);
  }
  return st == B_END_OF_FILE ? B_KEY_NOT_FOUND : st;
}

// Compares the first 10 bytes, which PourListe leaves in place when it widens the code. Answers -1
// when no entry matches.
int ChercheEntreeListe(HWND list, const char *cle10)
{
  int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    HGLOBAL h = (HGLOBAL)SendMessageA(list, LB_GETITEMDATA, i, 0);
    ScopedGlobalLock p(h);
    if (p.Get() && memcmp(p.Get(), cle10, CLE_ENTREE) == 0) return i;
  }
  return -1;
}

}  // namespace

// The members after VersLigne are left out, as this table has its own fill, save and delete
// instead of the shared table object.
const CodesTableDef kDefCodesTranspoCCAM = {
    CODETRANSPOCCAM_LEN, 0, CCAM_LEN, 1, IDC_CODES_CCAM, CODE_LEN, kColonnes, sizeof kColonnes / sizeof kColonnes[0],
    COMMENTAIRE_MAX, 32, 0, 1, kRelaisTranspo, kNbRelaisTranspo, kFichier, FillListeCodesTranspoCCAM,
    SaveCodeTranspoCCAM, DeleteCodeTranspoCCAM, LayoutCodesTranspoDlg, VideNouveau, VersLigne};

INT_PTR CALLBACK CodesTranspoCCAM_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  return CodesEditeurMessage(&kDefCodesTranspoCCAM, dlg, msg, wp, lp);
}

void InitCodesTranspoCCAMDlg(HWND dlg, char *sortie) { InitCodesEditeur(&kDefCodesTranspoCCAM, dlg, sortie); }

void DrawItemCodeTranspoCCAM(const DRAWITEMSTRUCT *dis, HWND list)
{
  DessineLigneCodes(&kDefCodesTranspoCCAM, dis, list);
}

int ShowCodeTranspoCCAMSel(HWND dlg) { return AfficheSelectionCodes(dlg); }

uint16_t FillListeCodesTranspoCCAM(HWND list)
{
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  TableCCAM t = Ouvre();
  if (t) {
    memset(t->KeyBuf, 0, sizeof t->KeyBuf);
    int st = t->Index(B_GET_FIRST, 0, 0);
    while (st == B_OK) {
      HGLOBAL h = BlocEntree((const CodeTranspoCCAMRec *)t->pRec);
      // A failure here leaves st at B_OK: the list stays partly filled and no table error is
      // shown.
      if (!h || AjouteEntreeCodes(list, h) < 0) break;
      st = t->Index(B_GET_NEXT, 0, 0);
    }
    Rapporte(st);
  } else {
    /* No table to read: the editor browses an empty list. */
    GetCodesEditeurEtat()->sansTable = 1;
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, NULL, TRUE);
  return (uint16_t)SendMessageA(list, LB_GETCOUNT, 0, 0);
}

// Answers the list index to select, or -1 to keep the row open. The order matters: key check,
// record lookup, amount shift, write, and only then the list, so that a refused write leaves the
// list entry as it was.
int SaveCodeTranspoCCAM(HWND dlg, int nouveau)
{
  HWND list = ListeCodes(dlg);
  LigneCodes l;
  LitLigne(dlg, &l);
  // A CCAM code starting with a blank is refused before the table is touched.
  if (l.codeCCAM[0] == ' ') return -1;
  char cle[CLE_ENTREE];
  memcpy(cle, l.codeCCAM, CCAM_LEN);
  memcpy(cle + CCAM_LEN, l.code, CODE_LEN);
  const int jeu = JeuTarifs(dlg);
  CodeTranspoCCAMRec r;
  memset(&r, 0, sizeof r);
  int index = -1;
  TableCCAM t;
  HGLOBAL bloc = NULL;
  if (nouveau) {
    int deja = ChercheEntreeListe(list, cle);
    // An entry with the same 10 bytes is already listed: it gets selected and nothing is written.
    if (deja >= 0) return deja;
    /* The entry's block first: without memory nothing is written. */
    bloc = NouveauBlocCodes(NULL, CODETRANSPOCCAM_LEN);
    if (!bloc) return -1;
    t = Ouvre();
    if (!t) {
      GlobalFree(bloc);
      return -1;
    }
  } else {
    CodeTranspoCCAMRec entree;
    index = LitEntreeSelection(dlg, &entree);
    if (index < 0) return -1;
    t = Ouvre();
    if (!t) return index;
    char cleEntree[CLE_ENTREE];
    // The search uses the key of the selected entry, not the one typed, since the row may hold
    // changed codes.
    memcpy(cleEntree, &entree, CLE_ENTREE);
    int st = TrouveEntree(t.get(), cleEntree);
    if (st != B_OK) {
      Rapporte(st);
      // Closes this table object before the list is filled again, because the fill opens its own.
      t.reset();
      RechargeListeCodes(dlg);
      return (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
    }
    // Starts from the record just read, so the fee set not on screen and the reserved bytes
    // survive the update.
    memcpy(&r, t->pRec, sizeof r);
  }
  // A lone first amount moves to slot 3: {2500, 0, 0} becomes {0, 0, 2500}, and an empty date 2
  // becomes today. It must run before the row is copied into the record; amounts 4 and 5 play no
  // part in the test.
  ReporteMontantSeul(l.montants, l.devises, &l.dates[1], TodayPacked());
  LigneVersRecord(&l, jeu, &r);
  memcpy(t->pRec, &r, sizeof r);
  t->RecLen = CODETRANSPOCCAM_LEN;
  int st = t->Index(nouveau ? B_INSERT : B_UPDATE, 0, 0);
  // Closing here also releases the record lock before an error box can wait for the user.
  t.reset();
  if (st != B_OK) {
    Rapporte(st);
    if (bloc) GlobalFree(bloc);
    return nouveau ? -1 : index;
  }
  CodeTranspoCCAMRec affiche;
  PourListe(&r, &affiche);
  if (nouveau) return AjouteEntreeCodes(list, RempliBlocCodes(bloc, &affiche, CODETRANSPOCCAM_LEN));
  /* Without memory the changed entry is missing until the list is filled again. */
  HGLOBAL h = NouveauBlocCodes(&affiche, CODETRANSPOCCAM_LEN);
  // The old entry would show outdated values, so it is removed and the first entry is selected.
  if (!h) {
    SendMessageA(list, LB_DELETESTRING, index, 0);
    return 0;
  }
  return RemplaceEntreeCodes(list, &kDefCodesTranspoCCAM, index, h);
}

void DeleteCodeTranspoCCAM(HWND dlg)
{
  HWND list = ListeCodes(dlg);
  CodeTranspoCCAMRec entree;
  int index = LitEntreeSelection(dlg, &entree);
  if (index < 0) return;
  TableCCAM t = Ouvre();
  if (!t) return;
  char cle[CLE_ENTREE];
  memcpy(cle, &entree, CLE_ENTREE);
  int st = TrouveEntree(t.get(), cle);
  // Deletes the record TrouveEntree has just positioned on and locked. The list entry goes only if
  // this succeeds.
  if (st == B_OK) st = t->Index(B_DELETE, 0, 0);
  Rapporte(st);
  if (st == B_OK) SendMessageA(list, LB_DELETESTRING, index, 0);
  t.reset();
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
}
