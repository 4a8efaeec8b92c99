/* The CCAM code picker: the reference's codes in a list with their label and
 * tariff, filtered as the user types. */
#include "maker/Didivo32/Didivo32.h"

#include <stdio.h>
#include <string.h>

#include "maker/refdata/RefData.h"

namespace {

HINSTANCE module;

struct Choix {
  char code[8];
  char libelle[1024];
};

int32_t Aujourdhui(void)
{
  SYSTEMTIME t;
  GetLocalTime(&t);
  return ((t.wYear - 1900) * 100 + t.wMonth) * 100 + t.wDay;
}

void Majuscules(const char *src, char *out, size_t taille)
{
  snprintf(out, taille, "%s", src ? src : "");
  CharUpperBuffA(out, (DWORD)strlen(out));
}

/* Every word of the search is in the code's beginning or in its label. */
int Convient(const char *code, const char *libelle, const char *recherche)
{
  char c[16], l[2048], r[256];
  Majuscules(code, c, sizeof c);
  Majuscules(libelle, l, sizeof l);
  Majuscules(recherche, r, sizeof r);
  for (char *mot = strtok(r, " "); mot; mot = strtok(NULL, " "))
    if (strncmp(c, mot, strlen(mot)) != 0 && !strstr(l, mot)) return 0;
  return 1;
}

void Remplit(HWND dlg)
{
  char recherche[256] = "";
  GetDlgItemTextA(dlg, IDC_DIDIVO_RECHERCHE, recherche, sizeof recherche);
  HWND liste = GetDlgItem(dlg, IDC_DIDIVO_LISTE);
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  const int32_t date = Aujourdhui();
  for (int i = 0; i < Refdata_CcamLignes(); i++) {
    const char *code = Refdata_CcamCellule(i, 0);
    const char *libelle = Refdata_CcamLibelle(code);
    if (!code || strlen(code) != 7 || !Refdata_CcamExiste(code, date) || !Convient(code, libelle, recherche)) continue;
    RefValeur v = Refdata_CcamBase(code, date);
    char tarif[24] = "";
    if (v.etat == REF_CONFIRME || v.etat == REF_NON_CONFIRME)
      snprintf(tarif, sizeof tarif, "%ld,%02ld", (long)(v.montant / 100), (long)(v.montant % 100));
    char ligne[1200];
    snprintf(ligne, sizeof ligne, "%s\t%s\t%.900s", code, tarif, libelle ? libelle : "");
    const LRESULT n = SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)ligne);
    if (n >= 0) SendMessageA(liste, LB_SETITEMDATA, (WPARAM)n, (LPARAM)i);
  }
  const LRESULT nombre = SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (nombre > 0) SendMessageA(liste, LB_SETCURSEL, 0, 0);
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  char texte[64];
  snprintf(texte, sizeof texte, nombre > 1 ? "%ld codes" : "%ld code", (long)nombre);
  SetDlgItemTextA(dlg, IDC_DIDIVO_NOMBRE, texte);
}

int Choisit(HWND dlg, Choix *choix)
{
  HWND liste = GetDlgItem(dlg, IDC_DIDIVO_LISTE);
  const LRESULT sel = SendMessageA(liste, LB_GETCURSEL, 0, 0);
  if (sel < 0) return 0;
  const int ligne = (int)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)sel, 0);
  const char *code = Refdata_CcamCellule(ligne, 0);
  if (!code) return 0;
  memset(choix, 0, sizeof *choix);
  strncpy(choix->code, code, 7);
  const char *libelle = Refdata_CcamLibelle(code);
  if (libelle) strncpy(choix->libelle, libelle, sizeof choix->libelle - 1);
  return 1;
}

INT_PTR CALLBACK ChoixProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    SetWindowLongPtrA(dlg, DWLP_USER, lp);
    const int tabs[2] = {40, 80};
    SendDlgItemMessageA(dlg, IDC_DIDIVO_LISTE, LB_SETTABSTOPS, 2, (LPARAM)tabs);
    Remplit(dlg);
    return TRUE;
  }
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_DIDIVO_RECHERCHE:
      if (HIWORD(wp) == EN_CHANGE) Remplit(dlg);
      return TRUE;
    case IDC_DIDIVO_LISTE: /* a double click picks, as Enter does */
    case IDOK:
      if (LOWORD(wp) == IDC_DIDIVO_LISTE && HIWORD(wp) != LBN_DBLCLK) return TRUE;
      if (Choisit(dlg, (Choix *)GetWindowLongPtrA(dlg, DWLP_USER))) EndDialog(dlg, 1);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
    break;
  }
  return FALSE;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) module = instance;
  return TRUE;
}

extern "C" int WINAPI Didivo_ChoixCodeCCAM(HWND owner, void *info, void *resultat)
{
  static Choix choix;
  if (DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_DIDIVO_CHOIX), owner, ChoixProc, (LPARAM)&choix) != 1) return 0;
  if (info) {
    uint8_t *b = (uint8_t *)info;
    const int32_t marque = DIDIVO_MARQUE_CCAM;
    memcpy(b + DIDIVO_INFO_MARQUE, &marque, 4);
    memset(b + DIDIVO_INFO_CODE, 0, 16);
    memcpy(b + DIDIVO_INFO_CODE, choix.code, 7);
  }
  if (resultat) {
    char *r = (char *)resultat;
    memcpy(r, choix.code, 8);
    strncpy(r + 8, choix.libelle, 2048 - 9);
    r[2047] = 0;
  }
  return 1;
}

extern "C" int WINAPI Didivo_ConsulteCodesCCAM(char *code, HWND owner, int mode, char *resultat)
{
  (void)code;
  (void)mode;
  return Didivo_ChoixCodeCCAM(owner, NULL, resultat);
}
