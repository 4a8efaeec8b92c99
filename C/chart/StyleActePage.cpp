/* The drawing-style page (template 353): its loading, its controls and the
 * preview of one tooth drawn by the drawing library. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/care/LigneHisto.h"
#include "C/chart/ChartLater.h"
#include "C/chart/StyleActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/Qschm.h"
#include "C/tables/ActeSoinState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

/* The face boxes and their bits of the faces word. */
const struct {
  // Control identifier, compared with the one a click brings to Commande.
  int id;
  // Bit 0x040 has no box. Clicks change just the bit of their own box, so a 0x040 loaded with the
  // style is written back unchanged.
  uint16_t bit;
} kFaces[] = {{IDC_STYLE_FACE_MESIALE, 0x001},  {IDC_STYLE_FACE_LINGUALE, 0x002},   {IDC_STYLE_FACE_DISTALE, 0x004},
              {IDC_STYLE_FACE_VESTIB, 0x008},   {IDC_STYLE_FACE_CERVICALE, 0x010},  {IDC_STYLE_FACE_OCCLUSALE, 0x020},
              {IDC_STYLE_RACINE_MESIALE, 0x080}, {IDC_STYLE_RACINE_DISTALE, 0x100}, {IDC_STYLE_APEX_MESIAL, 0x200},
              {IDC_STYLE_APEX_DISTAL, 0x400}};

// The index is the stored value, in bits 4-9 of the descriptor: Prémolaire is 3, stored as 0x30.
// Reordering the texts would change the meaning of saved acts.
const char *const kGroupes[] = {" ", "Incisivocanin", "Prémolomolaire", "Prémolaire", "Molaire",
                                "Première prémolaire maxillaire"};
// Likewise indexed by the stored value, in bits 10-15: "Dent permanente" is 6, stored as 0x1800.
const char *const kGenres[] = {" ",
                               "Dent temporaire avec alvéolectomie",
                               "Dent temporaire sans alvéolectomie",
                               "Dent permanente avec alvéolectomie",
                               "Dent permanente sans alvéolectomie",
                               "Dent temporaire",
                               "Dent permanente"};

// Set by Defile just around AfficheCode, which then leaves the colour bars alone.
int g_suivi;   /* a graphic-code thumb is being dragged */
// Filling an edit box sends EN_CHANGE. Without this guard, blanking the count during loading would
// reach Commande and reset the loaded nbDents to 0.
int g_charge;  /* the page is being loaded: its controls' notices are no edits */

// `on` may be any non-zero mask result such as 0x400. CheckDlgButton sends no click notice, so
// ticking a box from code does not run Commande again.
void Coche(HWND page, int id, int on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
int Coche(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
void Active(HWND page, int id, int on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
void Montre(HWND page, int id, int on) { ShowWindow(GetDlgItem(page, id), on ? SW_SHOW : SW_HIDE); }

/* The colour the graphic code edits: the permanent teeth's for code 0, the
 * deciduous teeth's for code 1, the act's otherwise. */
COLORREF *CouleurEditee(void)
{
  // Returns an address so that writes land where the colour lives. For codes 0 and 1 that is the
  // frame's live options, changed before any OK, which is why dialog 127 keeps both opening values
  // for its Cancel. The address depends on the code, so it has to be fetched again once the code
  // has changed.
  StyleActeEdite *s = GetStyleActeEdite();
  FrameOptions &o = GetFrameState()->options;
  return s->code == QSCHM_CODE_SAINE ? &o.clrDent : s->code == QSCHM_CODE_LACTEALE ? &o.clrLact : &s->courante;
}

// No background erase is requested, since Apercu fills the whole client area itself.
void RedessineApercu(HWND page) { InvalidateRect(GetDlgItem(page, IDC_STYLE_APERCU), NULL, FALSE); }

void AfficheComposantes(HWND page, const char *format)
{
  const COLORREF c = *CouleurEditee();
  const int v[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
  for (int i = 0; i < 3; i++) {
    // Relies on the identifiers of the three bars, and of their three value texts, following each
    // other in the order red, green, blue. The caller's format decides the padding: 7 shows as "
    // 7" with %3d and as "007" with %3.3d.
    SetScrollPos(GetDlgItem(page, IDC_STYLE_ROUGE + i), SB_CTL, v[i], TRUE);
    char texte[8];
    snprintf(texte, sizeof texte, format, v[i]);
    SetDlgItemTextA(page, IDC_STYLE_VAL_ROUGE + i, texte);
  }
}

/* The code on bar 133, its name in 138, the preview; the colour bars follow
 * the code except while its thumb is dragged. */
void AfficheCode(HWND page)
{
  StyleActeEdite *s = GetStyleActeEdite();
  SetScrollPos(GetDlgItem(page, IDC_STYLE_CODE), SB_CTL, s->code, TRUE);
  char nom[128];
  NomCodeGraphique(s->code, nom, sizeof nom);
  SetDlgItemTextA(page, IDC_STYLE_NOM_CODE, nom);
  RedessineApercu(page);
  if (!g_suivi) AfficheComposantes(page, "%3d");
}

/* The current colour kept as the material list 1052 shows it. */
void RangeMateriau(void)
{
  StyleActeEdite *s = GetStyleActeEdite();
  // Has to follow each change of the current colour, because AppliqueStyleActeCourant saves the
  // two slots, not the current colour, when there are two materials.
  if (s->deuxMateriaux) s->materiaux[s->materiau ? 1 : 0] = s->courante;
}

void RemplitListe(HWND page, int id, const char *const *textes, int n, int choix)
{
  HWND l = GetDlgItem(page, id);
  SendMessageA(l, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < n; i++) SendMessageA(l, CB_ADDSTRING, 0, (LPARAM)textes[i]);
  // A stored value beyond the list selects the blank first entry; the descriptor itself keeps its
  // value.
  SendMessageA(l, CB_SETCURSEL, (WPARAM)(choix >= 0 && choix < n ? choix : 0), 0);
}

/* What both loadings show of the edited style. */
void AffichePage(HWND page, int existant)
{
  StyleActeEdite *s = GetStyleActeEdite();
  // Read before box 140 can be hidden below, because its state on entry decides at the end whether
  // the count and the element code can be typed.
  const int utilisable140 = Zeruda_IsItemUsable(page, IDC_STYLE_MARQUE);
  g_charge = 1;
  for (int id = IDC_STYLE_ROUGE; id <= IDC_STYLE_BLEU; id++) SetScrollRange(GetDlgItem(page, id), SB_CTL, 0, 255, FALSE);
  for (const auto &f : kFaces) Coche(page, f.id, s->faces & f.bit);
  int max = QschmCodeMax();
  SetScrollRange(GetDlgItem(page, IDC_STYLE_CODE), SB_CTL, 0, max > 0 ? max : 0, FALSE);
  AfficheCode(page);
  // The position is q * 10 + t, so the last tooth, q 3 and t 7, is at 37. Positions ending in 8 or
  // 9 are no tooth and StyleDefileDent ignores them.
  SetScrollRange(GetDlgItem(page, IDC_STYLE_DENT), SB_CTL, 0, 37, FALSE);
  SetScrollPos(GetDlgItem(page, IDC_STYLE_DENT), SB_CTL, s->q * 10 + s->t, TRUE);
  Coche(page, IDC_STYLE_MARQUE, s->marque == 'O');
  Coche(page, IDC_STYLE_FLAG2, s->flags & STYLE_FLAG_162);
  Coche(page, IDC_STYLE_NB_SAISI, s->flags & STYLE_FLAG_NB_SAISI);
  Coche(page, IDC_STYLE_NB_COMPTE, s->flags & STYLE_FLAG_NB_DENTS);
  Active(page, IDC_STYLE_NB_DENTS, s->flags & STYLE_FLAG_NB_SAISI);
  SendDlgItemMessageA(page, IDC_STYLE_NB_DENTS, EM_LIMITTEXT, 2, 0);
  char texte[8] = "";
  // The box stays blank unless the count is in use and between 1 and 32.
  if ((s->flags & STYLE_FLAG_NB_DENTS) && s->nbDents >= 1 && s->nbDents <= 32) snprintf(texte, sizeof texte, "%d", s->nbDents);
  SetDlgItemTextA(page, IDC_STYLE_NB_DENTS, texte);
  const int element = (s->flags & STYLE_FLAG_ELEMENT) != 0;
  Coche(page, IDC_STYLE_SANS_DENT, element);
  SendDlgItemMessageA(page, IDC_STYLE_CODE_DENTS, EM_LIMITTEXT, 2, 0);
  char code[3] = {element ? s->element[0] : (char)0, element ? s->element[1] : (char)0, 0};
  SetDlgItemTextA(page, IDC_STYLE_CODE_DENTS, code);
  for (int id : {IDC_STYLE_CODE_DENTS, IDC_STYLE_LIBELLE_CODE}) {
    Montre(page, id, element);
    Active(page, id, element);
  }
  Coche(page, IDC_STYLE_ARCADE, s->descripteur & 1);
  SendDlgItemMessageA(page, IDC_STYLE_NB_FACES, EM_LIMITTEXT, 1, 0);
  const int nbFaces = (s->descripteur >> 1) & 7;
  // A face count of 5 to 7 is removed from the edited style itself, not just hidden: 0x0C holds 6
  // and becomes 0. Box and text below then agree, and a later save writes the cleared bits.
  if (nbFaces < 1 || nbFaces > 4) s->descripteur &= (uint16_t)~0x0E;
  texte[0] = 0;
  if (nbFaces >= 1 && nbFaces <= 4) snprintf(texte, sizeof texte, "%d", nbFaces);
  SetDlgItemTextA(page, IDC_STYLE_NB_FACES, texte);
  Coche(page, IDC_STYLE_FACES, (s->descripteur & 0x0E) != 0);
  RemplitListe(page, IDC_STYLE_GROUPE, kGroupes, 6, (s->descripteur >> 4) & 0x3F);
  RemplitListe(page, IDC_STYLE_GENRE, kGenres, 7, (s->descripteur >> 10) & 0x3F);
  SendDlgItemMessageA(page, IDC_STYLE_GENRE, CB_SETDROPPEDWIDTH, 200, 0);
  HWND materiau = GetDlgItem(page, IDC_STYLE_MATERIAU);
  if (s->materiauCcam) {
    SendMessageA(materiau, CB_RESETCONTENT, 0, 0);
    if (s->deuxMateriaux) {
      // The first entry names the material whose colour is in slot 0, so the order of the two
      // names depends on the act's code.
      const int ceramique = memcmp(GetNactePara()->codeCCAM, "HBLD043", 7) == 0;
      SendMessageA(materiau, CB_ADDSTRING, 0, (LPARAM)(ceramique ? "Céramique" : "Métal"));
      SendMessageA(materiau, CB_ADDSTRING, 0, (LPARAM)(ceramique ? "Métal" : "Céramique"));
      SendMessageA(materiau, CB_SETCURSEL, 0, 0);
      // CB_SETCURSEL sends no CBN_SELCHANGE, so the matching material and colour have to be set by
      // hand.
      s->materiau = 0;
      s->courante = s->materiaux[0];
    }
    Montre(page, IDC_STYLE_MATERIAU, s->deuxMateriaux);
    // The graphic code was imposed by ChargeStyleDepuisActe for such an act, so its bar is not
    // offered.
    Active(page, IDC_STYLE_CODE, 0);
  } else {
    Montre(page, IDC_STYLE_MATERIAU, 0);
    Active(page, IDC_STYLE_CODE, 1);
  }
  if (existant) {
    Montre(page, IDC_STYLE_MARQUE, 0);
    Active(page, IDC_STYLE_NB_DENTS, 0);
    Active(page, IDC_STYLE_SANS_DENT, 0);
  }
  Active(page, IDC_STYLE_NB_DENTS, utilisable140);
  Active(page, IDC_STYLE_CODE_DENTS, utilisable140);
  Qctrl_SetLabelStyle(GetDlgItem(page, IDC_STYLE_NOM_CODE), 128);
  // Shown a second time because the material block may have replaced the current colour since the
  // first call.
  AfficheCode(page);
  // Cleared after the last text has been set, so that no notice from the loading is taken for an
  // edit.
  g_charge = 0;
}

/* Checking 116, 163 or 164, or a typed count, takes the arch question off. */
void RetireArcade(HWND page)
{
  Coche(page, IDC_STYLE_ARCADE, 0);
  // Bit 0 alone is cleared; faces, group and kind share this word and are kept.
  GetStyleActeEdite()->descripteur &= (uint16_t)~1u;
}

/* Box 700 of the act editor's teeth page follows 164. */
void SuitCase700(HWND page, int on)
{
  HWND hote = GetParent(page);
  // The host window publishes the teeth page as a property under atom 1003. With no such property,
  // or no box 700 on that page, nothing is done.
  HWND dents = hote ? (HWND)GetPropA(hote, MAKEINTATOM(1003)) : NULL;
  if (dents && GetDlgItem(dents, 700)) Coche(dents, 700, on);
}

void ElementCode(HWND page, int on)
{
  StyleActeEdite *s = GetStyleActeEdite();
  // The two characters and their text are kept when the flag goes off, so checking the box again
  // brings the same code back. AppliqueStyleActeCourant looks at the flag and clears the act's
  // zones without it.
  if (on) s->flags |= STYLE_FLAG_ELEMENT;
  else s->flags &= (uint8_t)~STYLE_FLAG_ELEMENT;
  Coche(page, IDC_STYLE_SANS_DENT, on);
  for (int id : {IDC_STYLE_CODE_DENTS, IDC_STYLE_LIBELLE_CODE}) {
    Montre(page, id, on);
    Active(page, id, on);
  }
  SuitCase700(page, on);
}

void EffaceCompte(HWND page)
{
  StyleActeEdite *s = GetStyleActeEdite();
  s->nbDents = 0;
  // This sends EN_CHANGE back to Commande, which reads 0 from the empty box and, for 0, leaves the
  // flags as they are.
  SetDlgItemTextA(page, IDC_STYLE_NB_DENTS, "");
  Active(page, IDC_STYLE_NB_DENTS, 0);
}

void ChoixCouleur(HWND page)
{
  StyleActeEdite *s = GetStyleActeEdite();
  COLORREF perso[16];
  // Sixteen entries of twelve characters, "rrr,ggg,bbb" and a blank, make 192; the eight extra
  // bytes leave room for the terminator.
  char texte[16 * 12 + 8] = "";
  const int lu = ReadProfileString("Actes", "Couleurs", texte, sizeof texte);
  for (int i = 0; i < 16; i++) {
    perso[i] = RGB(255, 255, 255);
    // An entry needs its eleven characters but not the trailing blank: length 11 is enough for the
    // first, 23 for the second. Entries not reached stay white.
    if (lu && (int)strlen(texte) >= (i + 1) * 12 - 1) {
      const char *e = texte + i * 12;
      // atoi stops at the comma, so the fixed offsets 0, 4 and 8 give the three components.
      perso[i] = RGB(atoi(e), atoi(e + 4), atoi(e + 8));
    }
  }
  CHOOSECOLORA cc = {};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = page;
  cc.rgbResult = *CouleurEditee();
  cc.lpCustColors = perso;
  cc.Flags = CC_RGBINIT;
  // The custom colours are saved only when the choice is confirmed; on cancel, both the edited
  // colour and the profile keep their values.
  if (ChooseColorA(&cc)) {
    *CouleurEditee() = cc.rgbResult & 0xFFFFFF;
    AfficheComposantes(page, "%3d");
    RedessineApercu(page);
    texte[0] = 0;
    for (int i = 0; i < 16; i++) {
      char entree[16];
      // Zero padding keeps each entry at twelve characters, which the reading by offset above
      // depends on: RGB(7, 20, 255) gives "007,020,255 ".
      snprintf(entree, sizeof entree, "%3.3d,%3.3d,%3.3d ", GetRValue(perso[i]), GetGValue(perso[i]), GetBValue(perso[i]));
      strcat(texte, entree);
    }
    WriteProfileSetting("Actes", "Couleurs", texte);
  }
  if (s->materiauCcam) {
    RangeMateriau();
    Active(page, IDC_STYLE_CODE, 0);
  }
}

void DefileCouleur(HWND page, int id, int request, int pos)
{
  COLORREF *c = CouleurEditee();
  int v[3] = {GetRValue(*c), GetGValue(*c), GetBValue(*c)};
  const int i = id - IDC_STYLE_ROUGE;
  // Only the component of the moved bar changes. A green of 250 paged down would reach 266 and is
  // held at 255.
  v[i] = StyleDefileComposante(v[i], request, pos);
  *c = RGB(v[0], v[1], v[2]);
  RangeMateriau();
  AfficheComposantes(page, "%3.3d");
  RedessineApercu(page);
}

int Nombre(HWND page, int id)
{
  char texte[4] = "";
  // The size of 3 includes the terminator, so at most two characters are read. Empty or
  // non-numeric text gives 0.
  GetDlgItemTextA(page, id, texte, 3);
  return atoi(texte);
}

void Commande(HWND page, int id, int notification)
{
  StyleActeEdite *s = GetStyleActeEdite();
  for (const auto &f : kFaces)
    if (f.id == id) {
      if (Coche(page, id)) s->faces |= f.bit;
      else s->faces &= (uint16_t)~f.bit;
      RedessineApercu(page);
      SetFocus(GetDlgItem(page, IDC_STYLE_CODE));
      return;
    }
  switch (id) {
  // Enter moves the focus to the next control instead of closing anything.
  case IDOK: SendMessageA(page, WM_NEXTDLGCTL, 0, 0); break;
  case IDC_STYLE_MARQUE: s->marque = Coche(page, id) ? 'O' : 'N'; break;
  case IDC_STYLE_FLAG2:
    if (Coche(page, id)) s->flags |= STYLE_FLAG_162;
    else s->flags &= (uint8_t)~STYLE_FLAG_162;
    break;
  case IDC_STYLE_NB_COMPTE:
    if (Coche(page, id)) {
      s->flags |= STYLE_FLAG_NB_DENTS;
      Active(page, IDC_STYLE_NB_SAISI, 1);
      // The count can be typed only if 116 is checked as well.
      Active(page, IDC_STYLE_NB_DENTS, Coche(page, IDC_STYLE_NB_SAISI));
      RetireArcade(page);
    } else {
      // 116 depends on 163, so unchecking 163 takes both flags off, along with the count.
      s->flags &= (uint8_t)~(STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI);
      Coche(page, IDC_STYLE_NB_SAISI, 0);
      Active(page, IDC_STYLE_NB_SAISI, 0);
      EffaceCompte(page);
    }
    break;
  case IDC_STYLE_NB_SAISI:
    if (Coche(page, id)) {
      // The same dependency from the other side: editing the number implies that it counts, so 163
      // is checked too.
      Coche(page, IDC_STYLE_NB_COMPTE, 1);
      s->flags |= STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI;
      Active(page, IDC_STYLE_NB_DENTS, 1);
      Montre(page, IDC_STYLE_NB_DENTS, 1);
      RetireArcade(page);
      SetFocus(GetDlgItem(page, IDC_STYLE_NB_DENTS));
    } else {
      s->flags &= (uint8_t)~STYLE_FLAG_NB_SAISI;
      EffaceCompte(page);
    }
    break;
  case IDC_STYLE_NB_DENTS: {
    const int n = Nombre(page, id);
    if (notification != EN_CHANGE && notification != EN_UPDATE && notification != EN_KILLFOCUS) break;
    s->nbDents = n >= 0 && n <= 32 ? n : 0;
    // A typed count switches both flags on, whereas 0 leaves them alone; otherwise emptying the
    // box to type another number would uncheck the boxes.
    if (s->nbDents) {
      Coche(page, IDC_STYLE_NB_SAISI, 1);
      Coche(page, IDC_STYLE_NB_COMPTE, 1);
      s->flags |= STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI;
      RetireArcade(page);
    }
    break;
  }
  case IDC_STYLE_SANS_DENT: {
    const int on = Coche(page, id);
    ElementCode(page, on);
    if (on) RetireArcade(page);
    SetFocus(GetDlgItem(page, on ? IDC_STYLE_CODE_DENTS : IDC_STYLE_CODE));
    break;
  }
  case IDC_STYLE_CODE_DENTS:
    if (notification == EN_CHANGE) {
      char texte[4] = "";
      GetDlgItemTextA(page, id, texte, 3);
      s->element[0] = texte[0];
      // An empty box gives two zeros and a single character leaves the second at zero. In both
      // cases EnregistreStyleDansActe does not touch the line's zones.
      s->element[1] = texte[0] ? texte[1] : 0;
    }
    break;
  case IDC_STYLE_ARCADE:
    if (Coche(page, id)) {
      s->descripteur |= 1;
      // The arch question excludes the element code and the count, so both are withdrawn here;
      // RetireArcade does the reverse when one of them is chosen. Box 700 is unchecked along the
      // way.
      ElementCode(page, 0);
      s->flags &= (uint8_t)~(STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI);
      Coche(page, IDC_STYLE_NB_SAISI, 0);
      Coche(page, IDC_STYLE_NB_COMPTE, 0);
      EffaceCompte(page);
    } else {
      s->descripteur &= (uint16_t)~1u;
    }
    break;
  case IDC_STYLE_FACES:
    if (!Coche(page, id)) {
      s->descripteur &= (uint16_t)~0x0Eu;
      SetDlgItemTextA(page, IDC_STYLE_NB_FACES, "");
      SetFocus(GetDlgItem(page, IDC_STYLE_GROUPE));
    } else {
      // Checking the box stores nothing yet: the descriptor changes once a digit is typed in the
      // count, and a digit of 0 unchecks the box again.
      SetFocus(GetDlgItem(page, IDC_STYLE_NB_FACES));
    }
    break;
  case IDC_STYLE_NB_FACES:
    if (notification == EN_CHANGE) {
      // The remainder keeps the number within its three bits, so 9 would become 1 and not spill
      // into the group field. A count of 3 is then stored as 0x06.
      const int n = Nombre(page, id) % 8;
      s->descripteur = (uint16_t)((s->descripteur & ~0x0Eu) | (unsigned)(n << 1));
      Coche(page, IDC_STYLE_FACES, n != 0);
    }
    break;
  case IDC_STYLE_GROUPE:
  case IDC_STYLE_GENRE:
    if (notification == CBN_SELCHANGE) {
      const int choix = (int)SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
      const int decalage = id == IDC_STYLE_GROUPE ? 4 : 10;
      // The field is cleared before the new index goes in, leaving the others intact: group 2 is
      // stored as 0x20, kind 2 as 0x800.
      s->descripteur = (uint16_t)((s->descripteur & ~(0x3Fu << decalage)) | ((unsigned)(choix & 0x3F) << decalage));
    }
    break;
  case IDC_STYLE_MATERIAU:
    if (notification == CBN_SELCHANGE && s->deuxMateriaux) {
      const int choix = (int)SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0) ? 1 : 0;
      if (choix != s->materiau) {
        // The outgoing material's colour is saved before the index moves; in the other order, the
        // colour being edited would overwrite the incoming material's slot.
        s->materiaux[s->materiau] = s->courante;
        s->materiau = choix;
        s->courante = s->materiaux[choix];
      }
      AfficheComposantes(page, "%3.3d");
      RedessineApercu(page);
      Active(page, IDC_STYLE_CODE, 0);
    }
    break;
  case IDC_STYLE_PALETTE: ChoixCouleur(page); break;
  default: break;
  }
}

void Defile(HWND page, HWND barre, int request, int pos)
{
  StyleActeEdite *s = GetStyleActeEdite();
  const int id = GetDlgCtrlID(barre);
  if (id == IDC_STYLE_CODE) {
    // During a drag only the position, name and preview follow the thumb. Any other request,
    // including the release, also refreshes the colour bars.
    g_suivi = request == SB_THUMBTRACK;
    // An unhandled request such as SB_ENDSCROLL returns the same code, so the call just refreshes
    // the display.
    s->code = StyleDefileCode(s->code, QschmCodeMax(), request, pos);
    AfficheCode(page);
    g_suivi = 0;
  } else if (id == IDC_STYLE_DENT) {
    StyleDefileDent(&s->q, &s->t, request, pos);
    SetScrollPos(barre, SB_CTL, s->q * 10 + s->t, TRUE);
    RedessineApercu(page);
  } else if (id >= IDC_STYLE_ROUGE && id <= IDC_STYLE_BLEU) {
    DefileCouleur(page, id, request, pos);
  }
}

/* The preview: the tooth number, then the tooth in the chart's units. */
void Apercu(HWND controle, HDC dc, int code, int faces, COLORREF couleur, int q, int t, int cadre)
{
  RECT client;
  GetClientRect(controle, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (cadre) FrameRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
  // Font, colours, pen and mapping all change below; RestoreDC gives the caller's device context
  // back as it was at this point.
  const int sauve = SaveDC(dc);
  char numero[8];
  snprintf(numero, sizeof numero, "%d%d", q + 1, t + 1);
  HFONT police = GetAppHandles()->hFonts[2];
  if (police) SelectObject(dc, police);
  SetBkMode(dc, TRANSPARENT);
  SIZE taille;
  GetTextExtentPoint32A(dc, numero, (int)strlen(numero), &taille);
  const int x = client.right - 4 - taille.cx, y = client.bottom - 2 - taille.cy;
  SetTextColor(dc, RGB(0, 0, 0));
  // Black, one pixel down and right, then white on top gives the number a shadow. It is drawn
  // before the mapping changes because x and y are in pixels.
  TextOutA(dc, x + 1, y + 1, numero, (int)strlen(numero));
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, x, y, numero, (int)strlen(numero));
  RECT boite;
  // Without a usable box for the tooth, only the number is shown.
  if (QschmBoite(0, q, t, &boite) && boite.right > boite.left && boite.bottom > boite.top) {
    // Leaves 8 pixels on each side. The minimum of 1 keeps the viewport extents from reaching zero
    // in a very small control.
    const int w = client.right - 16 > 1 ? client.right - 16 : 1, h = client.bottom - 16 > 1 ? client.bottom - 16 : 1;
    SetMapMode(dc, MM_ISOTROPIC);
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent, which Windows
    // adjusts to keep the proportions.
    SetWindowExtEx(dc, boite.right - boite.left, boite.bottom - boite.top, NULL);
    SetViewportExtEx(dc, w, h, NULL);
    SetViewportOrgEx(dc, 8, 8, NULL);
    SetWindowOrgEx(dc, boite.left, boite.top, NULL);
    SelectObject(dc, ProgramPen(0));
    const FrameOptions &o = GetFrameState()->options;
    // For an absent tooth the style argument is not the face bits but 0 or 1, according to the
    // chart's CHART_OPTION_NOALV display option.
    const int style = code == QSCHM_CODE_ABSENTE ? ((o.chartDisplayMask & CHART_OPTION_NOALV) ? 1 : 0) : faces;
    QschmSymboleActe(dc, q, t, code, style, o.clrDent, o.clrLact, couleur, 1, 3);
  }
  RestoreDC(dc, sauve);
}

}  // namespace

void ApercuStyleActe(HWND controle, HDC dc, uint16_t code, uint16_t faces, int32_t couleur, int q, int t)
{
  if (!controle || !dc) return;
  const StyleActeEdite *s = GetStyleActeEdite();
  // Quadrant and tooth fall back separately, so one of them can be given alone. Code, faces and
  // colour come from the caller, not from the edited style, and no frame is drawn.
  Apercu(controle, dc, code, faces, (COLORREF)couleur & 0xFFFFFF, q < 0 ? s->q : q, t < 0 ? s->t : t, 0);
}

void InitPageStyleActeCourant(HWND page, int existant)
{
  // Loading comes first because AffichePage reads only the edited style for its values; it also
  // modifies the act when its default tooth is above 48.
  ChargeStyleDepuisActe(GetNactePara());
  AffichePage(page, existant);
}

void InitPageStyleActeLien(HWND page) { InitPageStyleActeCourant(page, 0); }

void InitPageStyleActe(HWND page, const LigneHisto *ligne)
{
  if (!ligne) return;
  ChargeStyleDepuisLigne(ligne);
  AffichePage(page, 0);
  Active(page, IDC_STYLE_MARQUE, 1);
  Montre(page, IDC_STYLE_MARQUE, 0);
  // Done after AffichePage, which enables some of these controls itself. The graphic code, colours
  // and face boxes are not in the list; EnregistreStyleDansActe writes those values into the line.
  for (int id : {IDC_STYLE_NB_SAISI, IDC_STYLE_NB_COMPTE, IDC_STYLE_SANS_DENT, IDC_STYLE_NB_DENTS, IDC_STYLE_ARCADE,
                 IDC_STYLE_FACES, IDC_STYLE_NB_FACES, IDC_STYLE_GROUPE, IDC_STYLE_GENRE})
    Active(page, id, 0);
}

INT_PTR CALLBACK StyleActe_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_COMMAND:
    if (!g_charge) Commande(page, LOWORD(wp), HIWORD(wp));
    return TRUE;
  // The thumb position arrives in 16 bits, and the cast keeps its sign.
  case WM_HSCROLL: Defile(page, (HWND)lp, LOWORD(wp), (short)HIWORD(wp)); return TRUE;
  case WM_STYLE_APERCU: RedessineApercu(page); return TRUE;
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lp;
    if (!di || di->CtlID != IDC_STYLE_APERCU) return FALSE;
    const StyleActeEdite *s = GetStyleActeEdite();
    Apercu(di->hwndItem, di->hDC, s->code, s->faces, s->courante, s->q, s->t, 1);
    return TRUE;
  }
  case WM_CTLCOLORSCROLLBAR: {
    const int id = GetDlgCtrlID((HWND)lp);
    // For this message a dialog procedure returns the brush directly as its result; each colour
    // bar gets its own, and other scroll bars keep the default.
    if (id == IDC_STYLE_ROUGE) return (INT_PTR)ProgramBrush(12);
    if (id == IDC_STYLE_VERT) return (INT_PTR)ProgramBrush(10);
    if (id == IDC_STYLE_BLEU) return (INT_PTR)ProgramBrush(9);
    return FALSE;
  }
  default: return FALSE;
  }
}
