/* The prosthesis element types and materials of PropThrp.ini: the lookups
 * that the act editor and the quotes use, and the dialog 165 that keeps both
 * lists. */
#include "C/acts/PropThrp.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/acts/FicheActeInterne.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ActsIds.h"

namespace {

const char SECTION_TYPES[] = "Type Element";
const char SECTION_MATERIAUX[] = "Materiau";
const char SEPARATEUR[] = " - ";

enum {
  CLE_TYPE_MAX = 4,
  CLE_MATERIAU_MAX = 3,
  LIBELLE_MAX = 256,
  MATERIAUX_MAX = 32,
  CLES_TAILLE = 32768,
  BLOC_MATERIAUX = 140,
  PAGE_SKIN_STYLE = 165
};

/* The key names of a section, in the file's order. */
std::vector<std::string> ClesSection(const std::string &fichier, const char *section)
{
  // With a null key name Windows returns all the key names, each ended by a zero byte and the last
  // followed by a second one; an empty section gives an empty vector.
  std::vector<std::string> cles;
  std::vector<char> tampon(CLES_TAILLE, 0);
  GetPrivateProfileStringA(section, NULL, "", tampon.data(), CLES_TAILLE, fichier.c_str());
  for (const char *p = tampon.data(); *p; p += strlen(p) + 1) cles.push_back(p);
  return cles;
}

int LitLibelle(const char *section, const char *cle, char *out)
{
  // Emptied first, so the caller has a valid empty text when the file is missing. The result is
  // the label's length, hence 0 for an empty value.
  out[0] = 0;
  const std::string fichier = PropThrpFichier();
  if (fichier.empty() || !Vizova_FileExists(fichier.c_str())) return 0;
  return (int)GetPrivateProfileStringA(section, cle, "", out, LIBELLE_MAX, fichier.c_str());
}

/* Adds the entries of a section to a list box or a combo box. */
void RemplitListe(HWND w, int liste, const std::string &fichier, const char *section, int cleMax)
{
  for (const std::string &c : ClesSection(fichier, section)) {
    char libelle[LIBELLE_MAX] = "";
    GetPrivateProfileStringA(section, c.c_str(), "", libelle, sizeof libelle, fichier.c_str());
    if (!libelle[0]) continue;
    // With cleMax 4 a key "ABCDEF" is shown as "ABCD - label"; cleMax 0 keeps the whole key.
    const std::string entree = (cleMax ? c.substr(0, (size_t)cleMax) : c) + SEPARATEUR + libelle;
    SendMessageA(w, liste ? LB_ADDSTRING : CB_ADDSTRING, 0, (LPARAM)entree.c_str());
  }
}

/* Writes a list's entries as the section, replacing it whole. */
void EcritSection(HWND liste, const std::string &fichier, const char *section, int cleMax)
{
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  // Leaves before the deletion below, so a failed count does not cost the section its contents.
  if (n < 0) return;
  // A null key deletes the whole section. Without this, entries removed from the list would
  // survive in the file; an empty list leaves no section.
  WritePrivateProfileStringA(section, NULL, NULL, fichier.c_str());
  for (int i = 0; i < n; i++) {
    char cle[LIBELLE_MAX], libelle[LIBELLE_MAX];
    if (!SplitEntreePropThrp(TexteEntreeListe(liste, i).c_str(), cle, sizeof cle, libelle, sizeof libelle)) continue;
    if (!cle[0]) continue;
    // Keys that become equal once cut write the same line of the section, and the last one in the
    // list stays.
    if (cleMax) cle[cleMax] = 0;
    WritePrivateProfileStringA(section, cle, libelle, fichier.c_str());
  }
}

/* ---- Dialog 165 ---- */

struct Colonne {
  // The control ids of one half of the dialog, so that types and materials share the same code.
  int liste, cle, libelle, ajouter, remplacer, supprimer;
};
const Colonne kTypes = {IDC_PROPTHRP_TYPES, IDC_PROPTHRP_TYPE_CODE, IDC_PROPTHRP_TYPE_LIBELLE,
                        IDC_PROPTHRP_TYPE_AJOUTER, IDC_PROPTHRP_TYPE_REMPLACER, IDC_PROPTHRP_TYPE_SUPPRIMER};
const Colonne kMateriaux = {IDC_PROPTHRP_MATERIAUX, IDC_PROPTHRP_MAT_NUMERO, IDC_PROPTHRP_MAT_LIBELLE,
                            IDC_PROPTHRP_MAT_AJOUTER, IDC_PROPTHRP_MAT_REMPLACER, IDC_PROPTHRP_MAT_SUPPRIMER};

void InitPropThrp(HWND dlg)
{
  SetToolWindowStyle(dlg);
  LimitDlgItemText(dlg, IDC_PROPTHRP_TYPE_CODE, CLE_TYPE_MAX);
  LimitDlgItemText(dlg, IDC_PROPTHRP_TYPE_LIBELLE, LIBELLE_MAX);
  LimitDlgItemText(dlg, IDC_PROPTHRP_MAT_NUMERO, CLE_MATERIAU_MAX);
  LimitDlgItemText(dlg, IDC_PROPTHRP_MAT_LIBELLE, LIBELLE_MAX);
  SendDlgItemMessageA(dlg, IDC_PROPTHRP_TYPES, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(dlg, IDC_PROPTHRP_MATERIAUX, LB_RESETCONTENT, 0, 0);
  FillListesPropThrp(dlg);
}

/* The selected entry into the key and label fields. */
void MontreSelection(HWND dlg, const Colonne &c)
{
  HWND liste = GetDlgItem(dlg, c.liste);
  const int sel = (int)SendMessageA(liste, LB_GETCURSEL, 0, 0);
  if (sel < 0) return;
  char cle[LIBELLE_MAX], libelle[LIBELLE_MAX];
  if (!SplitEntreePropThrp(TexteEntreeListe(liste, sel).c_str(), cle, sizeof cle, libelle, sizeof libelle)) return;
  SetDlgItemTextA(dlg, c.cle, cle);
  SetDlgItemTextA(dlg, c.libelle, libelle);
}

// Add, replace or delete in the list box only; the file changes when SavePropThrp runs.
void Modifie(HWND dlg, const Colonne &c, int commande)
{
  HWND liste = GetDlgItem(dlg, c.liste);
  int sel = (int)SendMessageA(liste, LB_GETCURSEL, 0, 0);
  if (commande == c.supprimer) {
    if (sel >= 0) SendMessageA(liste, LB_DELETESTRING, (WPARAM)sel, 0);
    return;
  }
  // The test compares addresses, so c must be kMateriaux itself and not a copy. A number such as
  // 300 becomes 255 in the field before it is read below, because material numbers are stored as
  // single bytes.
  if (&c == &kMateriaux && GetDlgItemNumber(dlg, c.cle) > 255) SetDlgItemTextA(dlg, c.cle, "255");
  char cle[LIBELLE_MAX] = "", libelle[LIBELLE_MAX + 1] = "";
  GetDlgItemTrimmed(dlg, c.cle, cle, sizeof cle);
  GetDlgItemTextA(dlg, c.libelle, libelle, sizeof libelle);
  const std::string entree = std::string(cle) + SEPARATEUR + libelle;
  if (commande == c.ajouter) {
    // A key already in the list is not added a second time; the list and its selection stay as
    // they are.
    if (IsKeyInPropList(liste, cle)) return;
    sel = (int)SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)entree.c_str());
  } else {
    if (sel < 0) return;
    SendMessageA(liste, LB_DELETESTRING, (WPARAM)sel, 0);
    // LB_INSERTSTRING does not sort, so the entry keeps its place. When the last of three is
    // replaced, index 2 equals the remaining count and the text goes to the end.
    sel = (int)SendMessageA(liste, LB_INSERTSTRING, (WPARAM)sel, (LPARAM)entree.c_str());
  }
  // Negative here means that the list box refused the text.
  if (sel < 0) return;
  SendMessageA(liste, LB_SETCURSEL, (WPARAM)sel, 0);
  SendMessageA(liste, LB_SETTOPINDEX, (WPARAM)sel, 0);
}

void CommandePropThrp(HWND dlg, int id, int notification)
{
  for (const Colonne *c : {&kTypes, &kMateriaux}) {
    if (id == c->liste) {
      if (notification == LBN_SELCHANGE) MontreSelection(dlg, *c);
      return;
    }
    if ((id == c->ajouter || id == c->remplacer || id == c->supprimer) && notification == BN_CLICKED) {
      Modifie(dlg, *c, id);
      return;
    }
  }
  // The dialog's result is that of the save, which ShowPropThrp compares with 1; cancelling gives
  // 0 and leaves the file untouched.
  if (id == IDC_PROPTHRP_ENREGISTRER && notification == BN_CLICKED) EndDialog(dlg, SavePropThrp(dlg));
  else if (id == IDCANCEL) EndDialog(dlg, 0);
}

}  // namespace

int EstListBox(HWND w)
{
  char classe[32] = "";
  GetClassNameA(w, classe, sizeof classe);
  CharUpperA(classe);
  // If the class name cannot be read the text stays empty and the control is treated as a combo
  // box.
  return strncmp(classe, "LISTBOX", 7) == 0;
}

std::string PropThrpFichier(void)
{
  const char *dossier = Vizova_DataDir();
  if (!dossier || !dossier[0]) return std::string();
  std::string f = dossier;
  if (f.back() != '\\') f += '\\';
  return f + "PropThrp.ini";
}

int GetTypeElementLibelle(const char *type, char *out) { return LitLibelle(SECTION_TYPES, type, out); }

int GetMateriauLibelle(int numero, char *out)
{
  char cle[8];
  snprintf(cle, sizeof cle, "%d", numero);
  return LitLibelle(SECTION_MATERIAUX, cle, out);
}

HGLOBAL BuildLibelleMateriaux(const uint8_t *materiaux)
{
  if (!materiaux) return NULL;
  // Stops at the first zero byte or after 32, so a full array needs no terminator: {3, 12, 0}
  // gives "(3+12)".
  const size_t n = strnlen((const char *)materiaux, MATERIAUX_MAX);
  std::string texte = "Mat\xe9riaux: (";
  for (size_t i = 0; i < n; i++) texte += (i ? "+" : "") + std::to_string(materiaux[i]);
  texte += ") ";
  int trouves = 0;
  for (size_t i = 0; i < n; i++) {
    char libelle[LIBELLE_MAX];
    // A number without a label stays in the parentheses but adds nothing after them.
    if (!GetMateriauLibelle(materiaux[i], libelle) || !libelle[0]) continue;
    if (trouves++) texte += " + ";
    texte += libelle;
  }
  // Numbers alone are not worth a text: without a single label the caller gets null.
  if (!trouves) return NULL;
  // The block has at least 140 bytes, and more when the text with its terminator needs it.
  const size_t taille = texte.size() + 1 > (size_t)BLOC_MATERIAUX ? texte.size() + 1 : (size_t)BLOC_MATERIAUX;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, taille);
  char *p = h ? (char *)GlobalLock(h) : NULL;
  // Covers both a failed allocation and a failed lock; only the second has a block to free.
  if (!p) {
    if (h) GlobalFree(h);
    return NULL;
  }
  memcpy(p, texte.c_str(), texte.size() + 1);
  GlobalUnlock(h);
  return h;
}

int FillListesPropThrp(HWND dialog)
{
  const std::string fichier = PropThrpFichier();
  // Tested before either control is emptied, so a missing file leaves them unchanged.
  if (fichier.empty() || !Vizova_FileExists(fichier.c_str())) return 0;
  HWND types = GetDlgItem(dialog, IDC_PROPTHRP_TYPES);
  HWND materiaux = GetDlgItem(dialog, IDC_PROPTHRP_MATERIAUX);
  // The types control may be either kind, and list and combo boxes take different messages. A
  // combo also gets a first entry with empty key and label, which allows choosing no type.
  const int liste = types && EstListBox(types);
  if (materiaux) SendMessageA(materiaux, LB_RESETCONTENT, 0, 0);
  if (types) {
    SendMessageA(types, liste ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
    if (!liste) SendMessageA(types, CB_ADDSTRING, 0, (LPARAM)SEPARATEUR);
    RemplitListe(types, liste, fichier, SECTION_TYPES, CLE_TYPE_MAX);
  }
  if (materiaux) RemplitListe(materiaux, 1, fichier, SECTION_MATERIAUX, 0);
  return 1;
}

int SplitEntreePropThrp(const char *entree, char *key, int keySize, char *label, int labelSize)
{
  key[0] = 0;
  label[0] = 0;
  // The first dash decides: "AB - x - y" gives the key "AB" and the label "x - y", while a key
  // that itself holds a dash is cut there.
  const char *tiret = strchr(entree, '-');
  if (!tiret || keySize < 1) return 0;
  ClePropThrp(entree, key, keySize - 1);
  key[keySize - 1] = 0;
  const char *l = tiret + 1;
  if (*l == ' ') l++;
  snprintf(label, (size_t)labelSize, "%s", l);
  return 1;
}

int IsKeyInPropList(HWND list, const char *key)
{
  const int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    char cle[LIBELLE_MAX], libelle[LIBELLE_MAX];
    // The comparison is exact, upper and lower case included, and uses the key as the list shows
    // it.
    if (SplitEntreePropThrp(TexteEntreeListe(list, i).c_str(), cle, sizeof cle, libelle, sizeof libelle) &&
        !strcmp(cle, key))
      return 1;
  }
  return 0;
}

int SavePropThrp(HWND dialog)
{
  HWND types = GetDlgItem(dialog, IDC_PROPTHRP_TYPES);
  HWND materiaux = GetDlgItem(dialog, IDC_PROPTHRP_MATERIAUX);
  const std::string fichier = PropThrpFichier();
  // Both lists are checked before the first write, so a missing one leaves both sections as they
  // were.
  if (!types || !materiaux || fichier.empty()) return 0;
  EcritSection(types, fichier, SECTION_TYPES, CLE_TYPE_MAX);
  EcritSection(materiaux, fichier, SECTION_MATERIAUX, 0);
  return 1;
}

INT_PTR CALLBACK PropThrp_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    InitPropThrp(dlg);
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(dlg, (HDC)wp, PAGE_SKIN_STYLE);
    // A dialog procedure hands its message result back through DWLP_MSGRESULT; 1 tells Windows
    // that the background is already painted.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_COMMAND:
    CommandePropThrp(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int ShowPropThrp(HWND parent)
{
  return ModalAxDialog(ResInstance(), IDD_PROP_THRP, parent, PropThrp_DlgProc, 0) == 1;
}
