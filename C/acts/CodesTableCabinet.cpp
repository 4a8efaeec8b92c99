/* The list fill, the save and the delete of the two code tables that are a
 * practice's own (CODESFD.DAT, CODESECU.DAT), through their shared table
 * object: an entry is the practice digits followed by its code, which is
 * also the key the entry is read and locked by. */
#include "C/acts/CodesTableEditeur.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "res/CodeTablesIds.h"

void ChiffresCabinet(char out[2])
{
  char t[8];
  snprintf(t, sizeof t, "%2.2d", CabinetCourant() % 100);
  memcpy(out, t, 2);
}

namespace {

/* The key of an entry: the practice digits and the code. */
void Cle(const CodesTableDef *def, const char *code, char key[16])
{
  memset(key, 0, 16);
  ChiffresCabinet(key);
  memcpy(key + 2, code, def->codeLen);
}

void Rapporte(const CodesTableDef *def, int st)
{
  if (st != B_OK && st != B_END_OF_FILE) ErrBtrv(st, def->fichier);
}

/* The record as a list entry's block: its code blank-padded for display. */
void PourListe(const CodesTableDef *def, const void *rec, unsigned char copie[256])
{
  memcpy(copie, rec, def->recLen);
  char *code = (char *)copie + def->codeOffset;
  for (int i = 0; i < def->codeLen; i++)
    if (!code[i]) code[i] = ' ';
}

HGLOBAL Bloc(const CodesTableDef *def, const void *rec)
{
  unsigned char copie[256];
  PourListe(def, rec, copie);
  return NouveauBlocCodes(copie, def->recLen);
}

}  // namespace

uint16_t FillListeCabinet(const CodesTableDef *def, HWND list)
{
  const CodesTablePartagee *t = def->partagee;
  if (!t->ouvre()) return 0;
  char key[16] = {0};
  ChiffresCabinet(key);
  const char *r = (const char *)t->record();
  int st = t->operation(B_GET_GE, key);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  while (st == B_OK && memcmp(r + t->cabinetOffset, key, 2) == 0) {
    HGLOBAL h = Bloc(def, r);
    if (!h || AjouteEntreeCodes(list, h) < 0) break;
    st = t->operation(B_GET_NEXT, NULL);
  }
  Rapporte(def, st);
  t->operation(B_CLOSE, NULL);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, NULL, TRUE);
  return (uint16_t)SendMessageA(list, LB_GETCOUNT, 0, 0);
}

int SaveCodeCabinet(const CodesTableDef *def, HWND dlg, int nouveau)
{
  const CodesTablePartagee *t = def->partagee;
  HWND list = ListeCodes(dlg);
  LigneCodes l;
  LitLigne(dlg, &l);
  /* An empty code (trimmed, it can begin with a blank no other way) is refused. */
  if (l.code[0] == ' ') return -1;
  unsigned char entree[256];
  int index = -1;
  if (nouveau) {
    int deja = ChercheCodeListe(list, def, l.code);
    if (deja >= 0) return deja;
  } else {
    index = LitEntreeSelection(dlg, entree);
    if (index < 0) return -1;
  }
  if (def->verifie && !def->verifie(&l)) return -1;
  /* A new entry's block first: without memory nothing is written. */
  HGLOBAL bloc = nouveau ? NouveauBlocCodes(NULL, def->recLen) : NULL;
  if (nouveau && !bloc) return -1;
  if (!t->ouvre()) {
    if (bloc) GlobalFree(bloc);
    return nouveau ? -1 : index;
  }
  void *r = t->record();
  if (nouveau) {
    memset(r, 0, def->recLen);
  } else {
    char key[16];
    Cle(def, (const char *)entree + def->codeOffset, key);
    int st = t->operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, key);
    if (st != B_OK) {
      /* Gone or held meanwhile: nothing is written, the list shows the file again. */
      Rapporte(def, st);
      t->operation(B_CLOSE, NULL);
      RechargeListeCodes(dlg);
      return (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
    }
  }
  ReporteMontantSeul(l.montants, l.devises, &l.dates[1], def->date2DuJour ? TodayPacked() : 0);
  def->versRecord(&l, JeuTarifs(dlg), r);
  int st = t->operation(nouveau ? B_INSERT : B_UPDATE, NULL);
  unsigned char ecrit[256];
  PourListe(def, r, ecrit);
  t->operation(B_CLOSE, NULL);
  if (st != B_OK) {
    Rapporte(def, st);
    if (bloc) GlobalFree(bloc);
    return nouveau ? -1 : index;
  }
  if (nouveau) return AjouteEntreeCodes(list, RempliBlocCodes(bloc, ecrit, def->recLen));
  /* Without memory the changed entry is missing until the list is filled again. */
  HGLOBAL h = Bloc(def, ecrit);
  if (!h) {
    SendMessageA(list, LB_DELETESTRING, index, 0);
    return 0;
  }
  return RemplaceEntreeCodes(list, def, index, h);
}

void DeleteCodeCabinet(const CodesTableDef *def, HWND dlg)
{
  const CodesTablePartagee *t = def->partagee;
  HWND list = ListeCodes(dlg);
  char texte[16] = "", code[8];
  GetWindowTextA(ChampLigne(dlg, IDC_CODES_CODE), texte, sizeof texte);
  CodePadde(texte, def->codeLen, code);
  int index = ChercheCodeListe(list, def, code);
  if (index >= 0 && t->ouvre()) {
    char key[16];
    Cle(def, code, key);
    int st = t->operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, key);
    if (st == B_OK) st = t->operation(B_DELETE, NULL);
    Rapporte(def, st);
    if (st == B_OK) SendMessageA(list, LB_DELETESTRING, index, 0);
    t->operation(B_CLOSE, NULL);
  }
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
}
