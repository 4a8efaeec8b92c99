/* Dialog 228, the transposition codes of the current practice (CODESFD.DAT,
 * through the shared table object): what differs from the other code-table
 * editors. The list holds the practice's entries in key-1 order. */
#include "C/acts/CodesTableEditeur.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "res/CodeTablesIds.h"

namespace {

// Connects the shared code-table editor to CODESFD.DAT: the public functions forward to the engine
// with kDefCodesTranspo, and the engine calls back the parts that belong to this table. A record
// reaches the edit row through VersLigne and returns through LigneVersRecord, so a field added to
// one has to be added to the other. Reads and writes go through kTable, whose operations work on
// the shared table object's current record. Only the layout is worked out here, and dialog 229
// uses it too.
const char kFichier[] = "%sCODESFD.DAT";
enum { CODE_LEN = 6, COMMENTAIRE_MAX = 150 };

// The last number is the slot in the row's amounts or dates: date slot 1 is the date shown between
// amounts 2 and 3. It must agree with the slots VersLigne fills.
const ColonneCodes kColonnes[] = {
    {IDC_CODES_CODE, COL_CODE, 0},     {IDC_CODES_MONTANT1, COL_MONTANT, 0}, {IDC_CODES_DATE1, COL_DATE, 0},
    {IDC_CODES_MONTANT2, COL_MONTANT, 1}, {IDC_CODES_DATE2, COL_DATE, 1},  {IDC_CODES_MONTANT3, COL_MONTANT, 2}};

}  // namespace

// Kept outside the unnamed namespace because dialog 229's definition uses the same list. That is
// why it names controls that are no column here, such as IDC_CODES_CCAM and IDC_CODES_DATE3.
const int kRelaisTranspo[] = {IDC_CODES_CCAM,    IDC_CODES_CODE,    IDC_CODES_MONTANT1, IDC_CODES_DATE1,
                              IDC_CODES_MONTANT2, IDC_CODES_DATE2,  IDC_CODES_MONTANT3, IDC_CODES_DATE3,
                              IDC_CODES_DATE4,    IDC_CODES_DEVISE1, IDC_CODES_DEVISE2, IDC_CODES_DEVISE3,
                              IDC_CODES_DEVISE4,  IDC_CODES_DEVISE5};
const int kNbRelaisTranspo = sizeof kRelaisTranspo / sizeof kRelaisTranspo[0];

namespace {

void VersLigne(const void *rec, int jeu, LigneCodes *l)
{
  const CodeTranspoRec *r = (const CodeTranspoRec *)rec;
  memset(l, 0, sizeof *l);
  CodeSurSix(l->code, r->code);
  // Fee set 2 is read only for jeu 2; any other value means set 1. Currencies and dates exist once
  // in the record, so both sets share them.
  const int32_t *m = jeu == 2 ? r->montants2 : r->montants1;
  for (int i = 0; i < 3; i++) {
    l->montants[i] = m[i];
    l->devises[i] = r->devise[i];
  }
  l->dates[0] = r->date1;
  l->dates[1] = r->date2;
  // The field may be full, with no terminating zero; the memset above supplies the one that ends
  // the text in the row.
  memcpy(l->commentaire, r->commentaire, COMMENTAIRE_MAX);
}

/* The row's values into the record; what the row does not show stays. */
void LigneVersRecord(const LigneCodes *l, int jeu, void *rec)
{
  CodeTranspoRec *r = (CodeTranspoRec *)rec;
  ChiffresCabinet(r->cabinet);
  memcpy(r->code, l->code, CODE_LEN);
  // The record holds the code's third character a second time; both copies must change together.
  // For "ABCDEF" this byte is 'C'.
  r->octet10 = l->code[2];
  int32_t *m = jeu == 2 ? r->montants2 : r->montants1;
  for (int i = 0; i < 3; i++) {
    m[i] = l->montants[i];
    r->devise[i] = l->devises[i];
  }
  r->date1 = l->dates[0];
  r->date2 = l->dates[1];
  // Zeroing first removes the tail of a longer old comment. A text of 150 characters or more fills
  // the field and leaves no terminator.
  memset(r->commentaire, 0, COMMENTAIRE_MAX);
  size_t n = strlen(l->commentaire);
  memcpy(r->commentaire, l->commentaire, n < (size_t)COMMENTAIRE_MAX ? n : (size_t)COMMENTAIRE_MAX);
}

void VideNouveau(HWND dlg)
{
  // Relies on the control ids from IDC_CODES_CODE to IDC_CODES_MONTANT3 being consecutive; an id
  // inserted in that range would be cleared as well.
  for (int id = IDC_CODES_CODE; id <= IDC_CODES_MONTANT3; id++) SetWindowTextA(ChampLigne(dlg, id), "");
  SetDlgItemTextA(dlg, IDC_CODES_COMMENTAIRE, "");
}

// Key number 1 is fixed here: it starts with the practice digits, so one practice's entries follow
// each other in code order. kTable gives the offset of those digits as the key's start.
int OperationTranspo(int operation, const char *key) { return BtrCodeTranspoOperation(operation, key, 1); }
void *RecordTranspo(void) { return GetCodeTranspoRecord(); }

const CodesTablePartagee kTable = {OpenBtrCodeTranspo, OperationTranspo, RecordTranspo,
                                   offsetof(CodeTranspoRec, cabinet)};

}  // namespace

// The values are positional and must follow the member order of CodesTableDef. Unlike dialog 229's
// definition, this one supplies kTable and LigneVersRecord, which the shared fill, save and delete
// work with.
const CodesTableDef kDefCodesTranspo = {
    CODETRANSPO_LEN, offsetof(CodeTranspoRec, code), CODE_LEN, 0, IDC_CODES_CODE, CODE_LEN, kColonnes,
    sizeof kColonnes / sizeof kColonnes[0], COMMENTAIRE_MAX, 32, 1, 0, kRelaisTranspo, kNbRelaisTranspo, kFichier,
    FillListeCodesTranspo, SaveCodeTranspo, DeleteCodeTranspo, LayoutCodesTranspoDlg, VideNouveau, VersLigne,
    &kTable, LigneVersRecord, NULL, 1};

INT_PTR CALLBACK CodesTranspo_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  return CodesEditeurMessage(&kDefCodesTranspo, dlg, msg, wp, lp);
}

LRESULT CALLBACK ListeCodesTranspo_WndProc(HWND list, UINT msg, WPARAM wp, LPARAM lp)
{
  return CodesListeMessage(list, msg, wp, lp);
}

void InitCodesTranspoDlg(HWND dlg, char *sortie) { InitCodesEditeur(&kDefCodesTranspo, dlg, sortie); }

void DrawItemCodeTranspo(const DRAWITEMSTRUCT *dis, HWND list) { DessineLigneCodes(&kDefCodesTranspo, dis, list); }

int ShowCodeTranspoSel(HWND dlg) { return AfficheSelectionCodes(dlg); }

int PrepareNewTarifTranspo(HWND dlg)
{
  PrepareNouveauTarifLigne(dlg);
  return 0;
}

uint16_t FillListeCodesTranspo(HWND list) { return FillListeCabinet(&kDefCodesTranspo, list); }

int SaveCodeTranspo(HWND dlg, int nouveau) { return SaveCodeCabinet(&kDefCodesTranspo, dlg, nouveau); }

void DeleteCodeTranspo(HWND dlg) { DeleteCodeCabinet(&kDefCodesTranspo, dlg); }

namespace {

// A missing control gives an empty rectangle, so it counts as zero height in the layout, and Place
// then skips it.
RECT RectDans(HWND dlg, int id)
{
  RECT r = {0, 0, 0, 0};
  HWND c = GetDlgItem(dlg, id);
  if (c) {
    GetChildRect(c, dlg, &r);
  }
  return r;
}

// Anchors a control by its bottom edge; left, width and height stay as measured.
void Place(HWND dlg, int id, const RECT &r, int bottom)
{
  HWND c = GetDlgItem(dlg, id);
  if (c) MoveWindow(c, r.left, bottom - (r.bottom - r.top), r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

// Stacks the controls upwards from the bottom of the dialog, the list taking what remains. With a
// client height of 400, a help line of 20 and a frame of 60, the help starts at 380, the frame
// spans 318 to 378, the comment ends at 374 and the list at 314.
void LayoutCodesTranspoDlg(HWND dlg)
{
  RECT client;
  GetClientRect(dlg, &client);
  RECT aide = RectDans(dlg, IDC_CODES_AIDE), cadre = RectDans(dlg, IDC_CODES_CADRE_COMMENTAIRE),
       comment = RectDans(dlg, IDC_CODES_COMMENTAIRE), libelle = RectDans(dlg, IDC_CODES_LIBELLE_COMMENTAIRE),
       liste = RectDans(dlg, IDC_CODES_LISTE);
  const int hAide = aide.bottom - aide.top;
  const int topAide = client.bottom - hAide;
  Place(dlg, IDC_CODES_AIDE, aide, client.bottom);
  Place(dlg, IDC_CODES_AIDE_FRANCS, RectDans(dlg, IDC_CODES_AIDE_FRANCS), client.bottom);
  const int topCadre = topAide - 2 - (cadre.bottom - cadre.top);
  Place(dlg, IDC_CODES_CADRE_COMMENTAIRE, cadre, topAide - 2);
  const int basComment = topAide - 6;
  Place(dlg, IDC_CODES_COMMENTAIRE, comment, basComment);
  Place(dlg, IDC_CODES_LIBELLE_COMMENTAIRE, libelle, basComment - (comment.bottom - comment.top) - 3);
  int basListe = topCadre - 4;
  // In a very low dialog the list keeps 20 pixels of height, even if it then overlaps the comment
  // frame.
  if (basListe < liste.top + 20) basListe = liste.top + 20;
  MoveWindow(GetDlgItem(dlg, IDC_CODES_LISTE), liste.left, liste.top, liste.right - liste.left, basListe - liste.top,
             TRUE);
  static const int repeints[] = {IDC_CODES_AIDE, IDC_CODES_CADRE_COMMENTAIRE, IDC_CODES_COMMENTAIRE,
                                 IDC_CODES_LIBELLE_COMMENTAIRE};
  // Done after the last move, so that the overlapping frame, label and comment are redrawn at
  // their final places.
  for (int id : repeints) InvalidateRect(GetDlgItem(dlg, id), NULL, TRUE);
}
