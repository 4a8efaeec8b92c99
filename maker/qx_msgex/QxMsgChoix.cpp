/* The choice box: a text, an icon and up to three buttons of the caller's
 * choosing, as a dialog built in memory. */
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qx_msgex/QxMsgScript.h"

#include <stdlib.h>

#include <string>
#include <vector>

namespace {

// Runs a modal dialog with the caller's text, icon and buttons, without a dialog resource.
// QxMsg_BoiteChoix splits the button texts, lets the script or guard answer first, then computes
// sizes in dialog units and writes the template into a Gabarit in the order header, title, font,
// icon, text, buttons. ChoixProc gets a Boite as creation parameter, colours the text with it and
// ends the dialog with a code derived from the control number. Both objects are locals of
// QxMsg_BoiteChoix, which outlives the modal dialog.
enum { MAX_BOUTONS = 4, ID_TEXTE = 100, ID_ICONE = 101, ID_BOUTON = 200 };

// Empty lines are dropped without using up a number: A, an empty line and B give two buttons, B
// being the second. Null gives none.
std::vector<std::string> Boutons(const char *texts)
{
  std::vector<std::string> out;
  std::string s = texts ? texts : "";
  size_t start = 0;
  while (start <= s.size() && out.size() < MAX_BOUTONS) {
    size_t end = s.find("\r\n", start);
    std::string b = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!b.empty()) out.push_back(b);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return out;
}

/* The in-memory template: words aligned as DLGTEMPLATE requires. */
struct Gabarit {
  std::vector<WORD> w;
  void Align(void)
  {
    // Each control must start on a DWORD boundary; an odd word count is one word short of it.
    if (w.size() % 2) w.push_back(0);
  }
  void Texte(const std::string &s)
  {
    // n includes the ending zero, so the string is stored terminated. A failed conversion stores
    // one zero word, an empty string.
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, NULL, 0);
    std::vector<WCHAR> wide(n > 0 ? n : 1);
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, wide.data(), n);
    for (int i = 0; i < n; i++) w.push_back(wide[i]);
    if (n <= 0) w.push_back(0);
  }
  void Controle(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classe, const std::string &text)
  {
    Align();
    DLGITEMTEMPLATE item = {style | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy, id};
    const WORD *p = (const WORD *)&item;
    w.insert(w.end(), p, p + sizeof item / 2);
    // 0xFFFF announces a predefined class number instead of a class name: 0x0080 is a button,
    // 0x0082 a static control.
    w.push_back(0xFFFF);
    w.push_back(classe);
    Texte(text);
    // No creation data follows the control.
    w.push_back(0);
  }
};

struct Boite {
  UINT flags;
  COLORREF couleurTexte;
  HBRUSH fond;   /* the text's background when the text colour is too light to read on the face */
};

// Brightness from 0 to 255 in integers: pure red gives 255 * 299 / 1000 = 76.
int Luminance(COLORREF c) { return (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000; }

INT_PTR CALLBACK ChoixProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    // Later messages do not carry the Boite, so it is stored here; before that WM_CTLCOLORSTATIC
    // finds null and keeps the default colours.
    SetWindowLongPtrA(dlg, DWLP_USER, lp);
    const Boite *b = (const Boite *)lp;
    LPCSTR icon = IDI_INFORMATION;
    if (b->flags & MB_ICONQUESTION) icon = IDI_QUESTION;
    else if ((b->flags & MB_ICONMASK) == MB_ICONWARNING) icon = IDI_WARNING;
    else if ((b->flags & MB_ICONMASK) == MB_ICONERROR) icon = IDI_ERROR;
    SendDlgItemMessageA(dlg, ID_ICONE, STM_SETICON, (WPARAM)LoadIconA(NULL, icon), 0);
    return TRUE;
  }
  case WM_CTLCOLORSTATIC: {
    const Boite *b = (const Boite *)GetWindowLongPtrA(dlg, DWLP_USER);
    if (b && GetDlgCtrlID((HWND)lp) == ID_TEXTE) {
      // With a brush the roles are swapped: the caller's colour becomes the background and the
      // text takes the system's button text colour.
      if (b->fond) {
        SetTextColor((HDC)wp, GetSysColor(COLOR_BTNTEXT));
        SetBkColor((HDC)wp, b->couleurTexte);
        return (INT_PTR)b->fond;
      }
      SetTextColor((HDC)wp, b->couleurTexte);
      SetBkColor((HDC)wp, GetSysColor(COLOR_BTNFACE));
      return (INT_PTR)GetSysColorBrush(COLOR_BTNFACE);
    }
    return FALSE;
  }
  case WM_COMMAND: {
    WORD id = LOWORD(wp);
    // Control 201 gives 23 + 1 = 24, QXMSG_CHOIX_2. Escape and the caption's close button arrive
    // as IDCANCEL.
    if (id >= ID_BOUTON && id < ID_BOUTON + MAX_BOUTONS) EndDialog(dlg, QXMSG_CHOIX_1 + (id - ID_BOUTON));
    else if (id == IDCANCEL) EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  }
  return FALSE;
}

}  // namespace

OptionsBoiteChoix QxMsg_OptionsChoix(const char *boutons, int boutonDefaut, COLORREF couleurTexte)
{
  OptionsBoiteChoix o = {};
  o.boutons = boutons;
  for (CouleurBoutonChoix &c : o.couleurs) {
    c.couleur = GetSysColor(COLOR_BTNFACE);
    c.index = -1;
  }
  o.boutonDefaut = boutonDefaut;
  o.couleurTexte = couleurTexte;
  return o;
}

int QxMsg_BoiteChoix(HWND parent, const char *text, const char *title, UINT flags, const OptionsBoiteChoix *options)
{
  std::vector<std::string> boutons = Boutons(options ? options->boutons : NULL);
  QxMsgShown shown{text ? text : "", title ? title : "", flags, IDCANCEL, parent,
                   options && options->boutons ? options->boutons : ""};
  int answer = IDCANCEL;
  // Asked before the test for buttons, so that a box without any is recorded too.
  if (QxMsgScript_Take(shown, &answer)) return answer;
  // Null options also give no buttons, so options can be dereferenced from here on.
  if (boutons.empty()) return IDCANCEL;

  /* Dialog units: the text beside the icon, the buttons right-aligned under
   * it, each as wide as its text needs (about 4 units a character). */
  const short bh = 14, gap = 6, margin = 7;
  std::vector<short> bw;
  int total = 0;
  for (const std::string &t : boutons) {
    int w = (int)t.size() * 4 + 14;
    // "Oui" needs 26 units and is raised to 50; "Oui pour tout" gets 13 * 4 + 14 = 66.
    bw.push_back((short)(w < 50 ? 50 : w > 200 ? 200 : w));
    total += bw.back() + gap;
  }
  // The gap after the last button is taken off. Widths 50, 66, 50 and 66 give 256 - 6 + 14 = 264.
  const short width = (short)(total - gap + 2 * margin > 260 ? total - gap + 2 * margin : 260);
  /* The text's height: its lines, each wrapped at about 4 units a character. */
  const int parLigne = (width - 2 * margin - 30) / 4;
  int lines = 0;
  for (const char *p = text ? text : "";;) {
    const char *eol = strchr(p, '\n');
    const int n = (int)(eol ? eol - p : strlen(p));
    // At the least width of 260 a line holds 54 characters, so 100 characters count as two lines
    // and an empty line as one.
    lines += n / parLigne + 1;
    if (!eol) break;
    p = eol + 1;
  }
  short textHeight = (short)(lines * 9 + 4);
  if (textHeight < 20) textHeight = 20;
  short height = (short)(margin + textHeight + gap + bh + margin);
  int defaut = options->boutonDefaut >= 1 && options->boutonDefaut <= (int)boutons.size() ? options->boutonDefaut : 1;

  Gabarit g;
  DLGTEMPLATE head = {DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                      (WORD)(2 + boutons.size()), 0, 0, width, height};
  const WORD *p = (const WORD *)&head;
  g.w.insert(g.w.end(), p, p + sizeof head / 2);
  g.w.push_back(0);  /* no menu */
  g.w.push_back(0);  /* the dialog class */
  g.Texte(title ? title : "");
  g.w.push_back(8);
  g.Texte("MS Shell Dlg");
  g.Controle(SS_ICON, margin, margin, 20, 20, ID_ICONE, 0x0082, "");
  g.Controle(SS_LEFT | SS_NOPREFIX, margin + 30, margin, (short)(width - 2 * margin - 30), textHeight, ID_TEXTE, 0x0082,
             text ? text : "");
  short x = (short)(width - margin - (total - gap));
  for (size_t i = 0; i < boutons.size(); i++) {
    DWORD style = WS_TABSTOP | ((int)i + 1 == defaut ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    g.Controle(style, x, (short)(height - margin - bh), bw[i], bh, (WORD)(ID_BOUTON + i), 0x0080, boutons[i]);
    x = (short)(x + bw[i] + gap);
  }
  Boite boite = {flags, options->couleurTexte, NULL};
  // On a face of brightness 240, yellow text (225) differs by 15 and gets the brush; black differs
  // by 240 and does not.
  if (abs(Luminance(options->couleurTexte) - Luminance(GetSysColor(COLOR_BTNFACE))) < 96)
    boite.fond = CreateSolidBrush(options->couleurTexte);
  INT_PTR r = DialogBoxIndirectParamA(GetModuleHandleA(NULL), (LPCDLGTEMPLATEA)g.w.data(), parent, ChoixProc,
                                      (LPARAM)&boite);
  // ChoixProc hands the brush out for painting, so it can go only once the dialog has ended.
  if (boite.fond) DeleteObject(boite.fond);
  return r == QXMSG_CHOIX_1 || r == QXMSG_CHOIX_1 + 1 || r == QXMSG_CHOIX_1 + 2 ? (int)r : IDCANCEL;
}
