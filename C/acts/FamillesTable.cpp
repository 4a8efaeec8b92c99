/* The family table FAMACTES.DAT: the fillers of family boxes, the lookups
 * and the creation of a family under the practice's lowest free code. */
#include "C/acts/Familles.h"

#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"

static const char *const FichierFamilles = "%sFAMACTES.DAT";

/* Reads the first (premier 1) or the next family of the practice into the
 * working record. -> the status; 9 when the practice has no more. */
static int LitFamille(int cabinet, int premier)
{
  FamActeRec *f = GetFamActeRecord();
  int st;
  if (premier) {
    const char key[2] = {(char)cabinet, 0};
    st = BtrFamActOperation(B_GET_GE, key);
  } else {
    st = BtrFamActOperation(B_GET_NEXT, NULL);
  }
  if (st == B_OK && f->cabinet != (int8_t)cabinet) st = B_END_OF_FILE;
  return st;
}

int FillFamilles(HWND box, int combo)
{
  if (!box) return 0;
  SendMessageA(box, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  TableCodesTenue table(TABLE_FAMACTES);
  if (!table.Ok()) return 0;
  const int cabinet = CabinetCourant();
  int st = LitFamille(cabinet, 1);
  if (st != B_OK) {
    if (st != B_END_OF_FILE) ErrBtrv(st, FichierFamilles);
    return 0;
  }
  SendMessageA(box, WM_SETREDRAW, FALSE, 0);
  int n = 0;
  for (; st == B_OK; st = LitFamille(cabinet, 0)) {
    const FamActeRec *f = GetFamActeRecord();
    char text[FAMILLE_ITEM_LEN];
    FormatFamilleItem(text, f->nom, f->icone, f->code, f->position);
    /* Before the first item placed at or after this position (or unreadable). */
    const int count = (int)SendMessageA(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    int at = -1;
    for (int i = 0; i < count && at < 0; i++) {
      char lu[FAMILLE_ITEM_LEN * 2];
      FamilleItem item;
      if (!GetFamilleBoxText(box, i, combo, lu, sizeof lu) || !ParseFamilleItem(lu, &item) ||
          item.position >= f->position)
        at = i;
    }
    SendMessageA(box, combo ? CB_INSERTSTRING : LB_INSERTSTRING, (WPARAM)at, (LPARAM)text);
    n++;
  }
  if (st != B_END_OF_FILE) ErrBtrv(st, FichierFamilles);
  SendMessageA(box, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(box, NULL, TRUE);
  return n;
}

int FillFamillesList(HWND list) { return FillFamilles(list, 0); }
int FillFamillesCombo(HWND combo) { return FillFamilles(combo, 1); }

int GetMaxPositionFamille(int cabinet)
{
  TableCodesTenue table(TABLE_FAMACTES);
  if (!table.Ok()) return 0;
  int max = 0;
  for (int st = LitFamille(cabinet, 1); st == B_OK; st = LitFamille(cabinet, 0))
    if (GetFamActeRecord()->position > max) max = GetFamActeRecord()->position;
  return max;
}

int FindFamilleByName(int cabinet, const char *nom20, int16_t *code)
{
  *code = -1;
  for (int st = LitFamille(cabinet, 1); st == B_OK; st = LitFamille(cabinet, 0)) {
    const FamActeRec *f = GetFamActeRecord();
    if (memcmp(f->nom, nom20, FAMILLE_NOM_LEN) == 0) {
      *code = f->code;
      return 1;
    }
  }
  return 0;
}

/* The lowest code of the practice that no family holds, 1..99; -1 when all
 * are taken or the table does not answer. */
static int CodeLibre(int cabinet)
{
  FamActeRec *f = GetFamActeRecord();
  const char fin[2] = {(char)cabinet, (char)FAMILLE_CODE_MAX + 1};
  int borne = 1;
  if (BtrFamActOperation(B_GET_LESS, fin) == B_OK && f->cabinet == (int8_t)cabinet) borne = f->code + 1;
  for (int code = 1; code < borne && code <= FAMILLE_CODE_MAX; code++) {
    const char key[2] = {(char)cabinet, (char)code};
    const int st = BtrFamActOperation(B_GET_EQUAL, key);
    if (st == B_KEY_NOT_FOUND) return code;
    if (st != B_OK) return -1;
  }
  return borne <= FAMILLE_CODE_MAX ? borne : -1;
}

/* -> the code, or -1 with the insert's status (0 when none was tried). */
static int InsereFamille(const char *nom, int icone, int position, int cabinet, int *status)
{
  *status = B_OK;
  if (icone < 0 || icone > FAMILLE_ICONE_MAX) return -1;
  const int code = CodeLibre(cabinet);
  if (code < 0) return -1;
  FamActeRec *f = GetFamActeRecord();
  memset(f, 0, sizeof *f);
  f->cabinet = (int8_t)cabinet;
  f->code = (int8_t)code;
  memset(f->nom, ' ', sizeof f->nom);
  for (size_t i = 0; i < FAMILLE_NOM_LEN && nom && nom[i]; i++) f->nom[i] = nom[i];
  f->icone = (uint16_t)icone;
  f->position = (uint16_t)position;
  *status = BtrFamActOperation(B_INSERT, NULL);
  if (*status != B_OK) return -1;
  LOG(INFO) << "CreeFamille : famille " << code << " du cabinet " << cabinet;
  return code;
}

int CreeFamille(const char *nom, int icone, int position, int cabinet)
{
  int status;
  return InsereFamille(nom, icone, position, cabinet, &status);
}

int AjouteFamille(const char *nom, int icone, int position)
{
  TableCodesTenue table(TABLE_FAMACTES);
  if (!table.Ok()) return -1;
  int status;
  const int code = InsereFamille(nom, icone, position, CabinetCourant(), &status);
  if (code < 0 && status != B_OK && status != B_DUPLICATE_KEY) ErrBtrv(status, FichierFamilles);
  return code;
}

/* ---- The family dialog's writes ---- */

/* The family (practice, code) read with wait lock into the working record. */
static int LitFamilleVerrou(int cabinet, int code)
{
  const char key[2] = {(char)cabinet, (char)code};
  return BtrFamActOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, key);
}

int ModifieFamille(const char *nom, int code, int icone, int position)
{
  TableCodesTenue table(TABLE_FAMACTES);
  if (!table.Ok()) return 0;
  int st = LitFamilleVerrou(CabinetCourant(), code);
  if (st != B_OK) {
    ErrBtrv(st, FichierFamilles);
    return 0;
  }
  FamActeRec *f = GetFamActeRecord();
  memset(f->nom, ' ', sizeof f->nom);
  for (size_t i = 0; i < FAMILLE_NOM_LEN && nom && nom[i]; i++) f->nom[i] = nom[i];
  f->position = (uint16_t)position;
  f->icone = (uint16_t)icone;
  st = BtrFamActOperation(B_UPDATE, NULL);
  if (st != B_OK) {
    ErrBtrv(st, FichierFamilles);
    return 0;
  }
  return 1;
}

int FamilleUtilisee(int code, int *status)
{
  *status = B_OK;
  if (!OpenBtrActePara()) {
    *status = B_TABLE_NOT_OPEN;
    return 0;
  }
  const int16_t cabinet = CabinetCourant();
  CleFamilleActePara(cabinet, code);
  int st = BtrActeParaOperation(B_GET_GE, 1);
  int utilisee = 0;
  if (st == B_OK) {
    const NactePara *a = GetNactePara();
    utilisee = a->cabinet == cabinet && (a->famille[0] - '0') * 10 + (a->famille[1] - '0') == code;
  } else if (st != B_END_OF_FILE && st != B_KEY_NOT_FOUND) {
    *status = st;
  }
  BtrActeParaOperation(B_CLOSE, 0);
  return utilisee;
}

int SupprimeFamille(int code)
{
  int st;
  HWND focus = GetFocus();
  HWND parent = focus ? GetParent(focus) : NULL;
  {
    ScopedActeCourant garde;
    if (FamilleUtilisee(code, &st)) {
      ShowMessageId(parent, IDS_FAMILLE_UTILISEE);
      return 0;
    }
  }
  if (st != B_OK) {
    ErrBtrv(st, "%sPARACT.DAT");
    return 0;
  }
  if (!AskQuestionId(parent, IDS_FAMILLE_SUPPRIMER, 1)) return 0;
  TableCodesTenue table(TABLE_FAMACTES);
  if (!table.Ok()) return 0;
  st = LitFamilleVerrou(CabinetCourant(), code);
  if (st == B_OK) st = BtrFamActOperation(B_DELETE, NULL);
  if (st != B_OK) {
    ErrBtrv(st, FichierFamilles);
    return 0;
  }
  return 1;
}

/* Each listed family's position becomes its index + 1, in place: its record
 * read with wait lock and updated, so that nothing else of it, and no family
 * another workstation created meanwhile, is lost. A failure is reported and
 * the others go on. -> the number of families written. */
int RenumeroteFamilles(HWND liste)
{
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (n <= 0) return 0;
  TableCodesTenue table(TABLE_FAMACTES);
  if (!table.Ok()) return 0;
  const int cabinet = CabinetCourant();
  int ecrites = 0;
  for (int i = 0; i < n; i++) {
    char texte[FAMILLE_ITEM_LEN * 2];
    FamilleItem item;
    if (!GetFamilleBoxText(liste, i, 0, texte, sizeof texte) || !ParseFamilleItem(texte, &item)) continue;
    int st = LitFamilleVerrou(cabinet, item.code);
    if (st == B_OK) {
      GetFamActeRecord()->position = (uint16_t)(i + 1);
      st = BtrFamActOperation(B_UPDATE, NULL);
    }
    if (st == B_OK) ecrites++;
    else ErrBtrv(st, FichierFamilles);
  }
  return ecrites;
}
