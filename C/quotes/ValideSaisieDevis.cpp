/* Turning the line-entry panel of a proposition window into a quote line:
 * a new line (mode 100) or the caret line changed (mode 101), written
 * through the quote-line writer; a multiple act becomes one line per
 * component act. A refused line leaves nothing written: a new line is
 * discarded, a changed line gets its parts back. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/care/ActeVersSoin.h"
#include "C/care/CodageDents.h"
#include "C/care/ReglesFacturation.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/QuotesServices.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/SaisieDevis.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/QuotesIds.h"

namespace {

// Carries the entry panel into a line block, applies the act's rules to it, writes it and shows it
// in the list. The order matters: the teeth feed the rules, the rules settle the currency, and the
// amounts are then converted to that currency. A new block belongs to this code until the list
// accepts it, and a changed line is edited in place inside the block the list refers to. A
// multiple act takes a parallel path that loads its component acts one after another into the
// shared act record and puts the multiple act back at the end.
enum { REGLE_HONORAIRES_CMU = 1012003, REGLE_MATERIAUX_1 = 1012004, REGLE_MATERIAUX_2 = 267270 };
// FLAGS_DENTS is 0x10 + 0x04 and does not overlap 0x08, so the tooth bits and the whole-mouth bit
// can be changed apart from each other.
const uint8_t FLAG_TOUTE_BOUCHE = 0x08, FLAGS_DENTS = 0x14;
// Two separate bits of soin2.octet74.
const uint8_t NPC = 0x20, SMG = 0x40;

int16_t NumDevis(HWND w) { return (int16_t)(INT_PTR)GetPropA(w, MAKEINTATOM(PROP_DEVIS_NUMERO)); }
int16_t Proposition(HWND w) { return (int16_t)(INT_PTR)GetPropA(w, MAKEINTATOM(PROP_DEVIS_PROPOSITION)); }

char SorteChoisie(HWND w)
{
  // The first entry, or no selection at all (CB_ERR), gives 'S'.
  const LRESULT i = SendDlgItemMessageA(w, IDC_SAISIE_DEVIS_SORTE, CB_GETCURSEL, 0, 0);
  return i == 1 ? 'A' : i == 2 ? 'C' : 'S';
}

int32_t *CaseMontant(soinW *s, char sorte)
{
  return sorte == 'A' ? &s->montantA : sorte == 'C' ? &s->montantC : &s->montantS;
}

/* The typed amount of field `id` in the line's currency. */
int32_t MontantChamp(HWND w, int id, int ligneEuro, int enEuros)
{
  char t[40] = "";
  GetDlgItemTextA(w, id, t, sizeof t);
  // The text is read in the currency of the panel's euro box and brought to the line's; the
  // deposit goes the opposite way when it is shown again.
  return EnDevise(ParseMontant(t), enEuros, ligneEuro);
}

/* The alternative fees of the CCAM detail by the low-income cover. */
void HonorairesCmu(LigneDevis *l, const NactePara *acte, int32_t date)
{
  sclient patient;
  Dedod_RemplitAgregat(NumPatientCourant(), &patient);
  const char *src = Dedod_IsPatientCMUALaDate(patient, date) ? acte->texteImpressionCmu : acte->texteImpression;
  memcpy(l->soin2.texteImpression, src, sizeof l->soin2.texteImpression);
}

int TexteVide(const char *t)
{
  // Spaces, tabs and line ends count as empty. The unsigned cast keeps accented letters, which are
  // negative as plain char, from passing for blanks.
  for (; *t; t++)
    if ((unsigned char)*t > ' ') return 0;
  return 1;
}

/* Step 4: the teeth of field 301 into the line; the coverage weight. */
int DentsDuPanneau(HWND w, LigneDevis *l, const NactePara *acte, int mode)
{
  char texte[101] = "";
  GetDlgItemTextA(w, IDC_SAISIE_DEVIS_DENTS, texte, sizeof texte);
  uint8_t zones[4] = {0, 0, 0, 0}, sorte = 0;
  uint32_t masque = 0, lactees = 0;
  int poids = 0;
  if (acte->flagsDessin & FLAG_TOUTE_BOUCHE) {
    // The whole-mouth bit replaces the tooth bits, and the tooth mask is cleared with them so that
    // the line does not say both.
    l->soin.flags = (uint8_t)((l->soin.flags | FLAG_TOUTE_BOUCHE) & ~FLAGS_DENTS);
    l->soin.masqueDents = 0;
    const int lu = CodeDentsDepuisTexte(texte, zones, &masque, &lactees, &sorte, &poids, 1);
    int somme = 0, dent = 0;
    // A value of 11 or more is a tooth, a smaller one a zone. Zones 1 and 2 add up to 3 and are
    // accepted; a single 11 is refused, and so is 1 with 3, whose sum is 4.
    for (uint8_t z : zones) {
      somme += z;
      dent |= z >= 11;
    }
    const int acceptee = lu && !dent && poids > 0 && somme <= 3;
    /* A whole-mouth act keeps an arch it was given, never a tooth. */
    if (acceptee) memcpy(l->soin.zones, zones, 4);
    else memset(l->soin.zones, 0, 4);
    // An empty field stays silent; the message is for typed text that was not kept.
    if (!TexteVide(texte) && !acceptee) MessageTexteAvecTitre(w, "Cet acte est paramétré à toute la bouche.", MB_OK | MB_ICONINFORMATION);
    return poids;
  }
  const int lu = CodeDentsDepuisTexte(texte, zones, &masque, &lactees, &sorte, &poids, 1);
  // A new block is zeroed, so its date is 0 and today is used.
  const int32_t date = l->date ? l->date : TodayPacked();
  // A new line whose act needs an arch, and whose text names neither 1 nor 2, asks the user. The
  // answer becomes the first zone, the teeth are dropped and the weight is 1.
  if (Dadodor_IsActeCCAMALaDate(w, acte, date) && (acte->styleMot & 1) && zones[0] != 1 && zones[0] != 2 &&
      zones[1] != 1 && zones[1] != 2 && zones[2] != 1 && zones[2] != 2 && zones[3] != 1 && zones[3] != 2 &&
      mode == MODE_LIGNE_NOUVELLE) {
    memset(l->soin.zones, 0, 4);
    l->soin.zones[0] = AskMaxillaire(w, date) ? 1 : 2;
    l->soin.flags = (uint8_t)(l->soin.flags & ~FLAGS_DENTS);
    l->soin.masqueDents = 0;
    return 1;
  }
  // Text that cannot be read and is not blank passes through neither branch, so the line keeps the
  // teeth it had.
  if (lu) {
    l->soin.masqueDents = masque;
    l->soin.flags = (uint8_t)((l->soin.flags & ~(FLAGS_DENTS | FLAG_TOUTE_BOUCHE)) | sorte);
    memcpy(l->soin.zones, zones, 4);
    l->soin2.masqueLactees = lactees;
  } else if (poids == 0 && TexteVide(texte)) {
    l->soin.masqueDents = 0;
    l->soin.flags = 0;
    memset(l->soin.zones, 0, 4);
    SetDlgItemTextA(w, IDC_SAISIE_DEVIS_DENTS, "");
  }
  return poids;
}

/* Step 8: the CCAM tooth rules; 0 when the user declines to force them. */
int ReglesDentsCCAM(HWND w, const LigneDevis *l, int poids)
{
  if (!(l->soin2.flags & SOIN2_FLAG_CCAM) || (l->soin.flags & FLAG_TOUTE_BOUCHE)) return 1;
  char code[8] = "";
  memcpy(code, l->soin2.codeCCAM, 7);
  int32_t minimum = -1, valeur = 0;
  if (Qxbtt_NombreDentsCCAM(w, code, (unsigned char)l->soin2.activite, (unsigned char)l->soin2.phase, l->soin.date,
                            &minimum, &valeur))
    return 1;
  // With a minimum of 3 and a weight of 2 the user is asked whether to go on. No is the default
  // button, so a plain Enter refuses the line.
  if (minimum > 0 && poids < minimum) {
    char modele[512] = "", texte[600];
    LoadResString(IDS_DENTS_MINIMUM_CCAM, modele, sizeof modele);
    snprintf(texte, sizeof texte, modele, (int)minimum);
    return MessageTexteAvecTitre(w, texte, MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) == IDYES;
  }
  return DentsCCAMAcceptees(w, &l->soin, &l->soin2, minimum);
}

/* Step 16: the text of 308 as the line's observation, trailing blanks cut. */
void ObservationDuPanneau(HWND w, LigneDevis *l)
{
  HWND c = GetDlgItem(w, IDC_SAISIE_DEVIS_OBS);
  const int n = c ? GetWindowTextLengthA(c) : 0;
  std::string t(n + 1, '\0');
  if (c) GetWindowTextA(c, &t[0], n + 1);
  // The length Windows announces can exceed the text really copied, so the end is found from the
  // text itself.
  int fin = (int)strlen(t.c_str());
  while (fin > 0 && (unsigned char)t[fin - 1] <= ' ') fin--;
  t.resize(fin);
  if (t.empty()) {
    if (l->obs) {
      // The block is emptied and not freed, so the handle in the line stays valid for later use.
      char *p = (char *)GlobalLock(l->obs);
      if (p) *p = 0;
      GlobalUnlock(l->obs);
    }
    return;
  }
  // One byte more than the text, for its zero. When the reallocation fails the old block and its
  // text remain in the line.
  HGLOBAL h = l->obs ? GlobalReAlloc(l->obs, t.size() + 1, GMEM_MOVEABLE) : GlobalAlloc(GMEM_MOVEABLE, t.size() + 1);
  if (!h) return;
  l->obs = h;
  char *p = (char *)GlobalLock(h);
  if (p) {
    memcpy(p, t.c_str(), t.size() + 1);
    GlobalUnlock(h);
  }
}

/* The caret item's height after its observation changed (the list's
 * measure; an item without text keeps the row height). */
void HauteurItem(HWND liste, int index)
{
  MEASUREITEMSTRUCT m;
  memset(&m, 0, sizeof m);
  m.CtlID = IDC_DEVIS_LISTE;
  m.itemID = (UINT)index;
  m.itemHeight = (UINT)SendMessageA(liste, LB_GETITEMHEIGHT, (WPARAM)-1, 0);
  m.itemData = (ULONG_PTR)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)index, 0);
  // A list with variable heights asks for an item's height when the item is added, so a later
  // change of text has to be measured and set by hand.
  MesureLigneDevis(GetParent(liste), &m);
  SendMessageA(liste, LB_SETITEMHEIGHT, (WPARAM)index, m.itemHeight);
}

void SelectionneSeul(HWND liste, int index)
{
  // The index -1 clears the whole selection; done after the next call it would also clear the new
  // one.
  SendMessageA(liste, LB_SETSEL, FALSE, -1);
  SendMessageA(liste, LB_SETSEL, TRUE, index);
  SendMessageA(liste, LB_SETCARETINDEX, (WPARAM)index, FALSE);
}

}  // namespace

// Returns 1 once the line is in the file, even if it cannot be listed, and 0 when nothing was
// entered. The act comes from the shared act record, which must already hold the one chosen in the
// panel.
int ValideSaisieLigneDevis(HWND w, int mode)
{
  EtatDevis *e = GetEtatDevis();
  NactePara *acte = GetNactePara();
  HWND liste = GetDlgItem(w, IDC_DEVIS_LISTE);
  /* 1. */
  const int enEuros = IsDlgButtonChecked(w, IDC_DEVIS_EURO) == BST_CHECKED;
  const int caseCCAM = IsDlgButtonChecked(w, IDC_SAISIE_DEVIS_CCAM) == BST_CHECKED;
  const int caseNPC = IsDlgButtonChecked(w, IDC_SAISIE_DEVIS_NPC) == BST_CHECKED;
  const char sorte = SorteChoisie(w);

  /* 2. The line: a new block, or the caret line's own. */
  HGLOBAL bloc = NULL;
  int index = 0, caret = -1;
  if (mode == MODE_LIGNE_NOUVELLE) {
    bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneDevis));
    if (!bloc) return 0;
  } else {
    if (e->modeSaisie != MODE_LIGNE_MODIFIEE) return 0;
    caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
    const LigneDevisRef *ref =
        caret >= 0 ? (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)caret, 0) : NULL;
    // LB_ERR is tested as well as NULL, because a failed list message would otherwise pass for a
    // pointer.
    if (!ref || (LRESULT)ref == LB_ERR || !ref->bloc) return 0;
    bloc = ref->bloc;
    index = ref->index;
  }
  LigneDevis *l = (LigneDevis *)GlobalLock(bloc);
  if (!l) {
    if (mode == MODE_LIGNE_NOUVELLE) GlobalFree(bloc);
    return 0;
  }
  // A changed line can be any element of its block; a new block has one line, at index 0.
  l += index;
  /* A refusal: a new line is discarded, a changed line restored. */
  const soinW soinAvant = l->soin;
  const soinW2 soin2Avant = l->soin2;
  // Unlocks the block in both cases and frees it for a new line, so l must not be used afterwards.
  // It serves up to step 19, where the block is unlocked for the writer.
  auto refuse = [&]() {
    if (mode == MODE_LIGNE_NOUVELLE) {
      if (l->obs) GlobalFree(l->obs);
      GlobalUnlock(bloc);
      GlobalFree(bloc);
    } else {
      l->soin = soinAvant;
      l->soin2 = soin2Avant;
      GlobalUnlock(bloc);
    }
    return 0;
  };

  /* 3, 4. */
  const int bis = TestSiActIsCcam_Bis(w, *acte);
  FocusDlgItem(w, IDC_SAISIE_DEVIS_DENTS);
  int poids = DentsDuPanneau(w, l, acte, mode);

  /* 5. */
  if (caseCCAM) {
    char code[8];
    Zeruda_GetItemTextPadded(w, IDC_SAISIE_DEVIS_CODE, code, 7);
    memset(l->soin2.codeCCAM, 0, sizeof l->soin2.codeCCAM);
    memcpy(l->soin2.codeCCAM, code, 7);
    l->soin2.flags |= SOIN2_FLAG_CCAM;
  } else {
    char lettres[6], coef[32] = "";
    Zeruda_GetItemTextPadded(w, IDC_SAISIE_DEVIS_CODE, lettres, 5);
    memcpy(l->soin.lettreCle, lettres, 5);
    GetDlgItemTextA(w, IDC_SAISIE_DEVIS_COEF, coef, sizeof coef);
    l->soin.coef = ParseMontant2Dec(coef);
    l->soin2.flags &= (uint16_t)~SOIN2_FLAG_CCAM;
  }
  /* 6. */
  char bridge = 0;
  HWND case411 = GetDlgItem(w, IDC_SAISIE_DEVIS_BRIDGE);
  // The box counts only for a CCAM prosthesis code and while the user can see and use it;
  // otherwise bridge stays 0 and the line keeps the mark it had.
  if ((l->soin2.flags & SOIN2_FLAG_CCAM) && GetClasseCodeProthese(l->soin2.codeCCAM) > 0 && case411 &&
      IsWindowEnabled(case411) && IsWindowVisible(case411))
    bridge = IsDlgButtonChecked(w, IDC_SAISIE_DEVIS_BRIDGE) == BST_CHECKED ? 'O' : 'N';
  if (bridge) l->soin2.bridge = bridge;

  /* 7. The act's rules. */
  const unsigned char premier = (unsigned char)acte->code[0];
  // A changed line goes through the act's rules again only when the CCAM test above says so;
  // otherwise it keeps its date.
  if (mode == MODE_LIGNE_NOUVELLE || bis) {
    const int32_t aujourdhui = TodayPacked();
    l->soin.date = l->date = l->soin2.date = aujourdhui;
    char z[4];
    ZonesActeDevis(l->soin.zones, z);
    /* The teeth are the panel's, whatever the rules leave. */
    const uint32_t masque = l->soin.masqueDents, lactees = l->soin2.masqueLactees;
    const uint8_t drapeaux = l->soin.flags & (FLAGS_DENTS | FLAG_TOUTE_BOUCHE);
    uint8_t zones[4];
    memcpy(zones, l->soin.zones, 4);
    if (!ActP_to_histo(w, acte, &l->soin, &l->soin2, z[0], z[1], z[2], z[3], 'D', 0, 0)) return refuse();
    l->soin.masqueDents = masque;
    l->soin2.masqueLactees = lactees;
    // Only the three tooth and mouth bits come from the panel. If the rules leave 0x49 and the
    // panel gave 0x04, clearing 0x1C leaves 0x41 and the result is 0x45.
    l->soin.flags = (uint8_t)((l->soin.flags & ~(FLAGS_DENTS | FLAG_TOUTE_BOUCHE)) | drapeaux);
    memcpy(l->soin.zones, zones, 4);
    // An act with no currency mark counts as a euro act.
    if (l->soin.euro != 'O') l->soin.euro = acte->euro == 'O' || acte->euro == 0 ? 'O' : 'N';
    if (premier != 7 && premier != ' ' && premier != 0) {
      // For a real act the two boxes as they were read in step 1 win over what the rules have set.
      if (caseCCAM) l->soin2.flags |= SOIN2_FLAG_CCAM;
      else l->soin2.flags &= (uint16_t)~SOIN2_FLAG_CCAM;
      CheckDlgButton(w, IDC_SAISIE_DEVIS_CCAM, caseCCAM ? BST_CHECKED : BST_UNCHECKED);
      if (caseNPC) l->soin2.octet74 |= NPC;
      else l->soin2.octet74 &= (uint8_t)~NPC;
      CheckDlgButton(w, IDC_SAISIE_DEVIS_NPC, caseNPC ? BST_CHECKED : BST_UNCHECKED);
    }
  } else {
    l->soin.euro = enEuros ? 'O' : 'N';
  }
  // Must follow step 7, which settles the line's currency; the fee, the deposit and the
  // manufacturing cost are converted with it.
  const int ligneEuro = l->soin.euro == 'O';

  /* 8. */
  if (!ReglesDentsCCAM(w, l, poids)) return refuse();

  /* 9. */
  char t[32];
  Zeruda_GetItemTextPadded(w, IDC_SAISIE_DEVIS_ACTE, t, 6);
  // The fields of the record have a fixed width and are padded with blanks, so no closing zero is
  // copied.
  memcpy(l->soin.codeActe, t, 6);
  Zeruda_GetItemTextPadded(w, IDC_SAISIE_DEVIS_LIBELLE, t, 20);
  memcpy(l->soin.libelle, t, 20);
  if (caseNPC) l->soin2.octet74 |= NPC;
  else l->soin2.octet74 &= (uint8_t)~NPC;
  l->soin2.association = 0;
  if (l->soin2.flags & SOIN2_FLAG_CCAM) {
    LRESULT c = SendDlgItemMessageA(w, IDC_SAISIE_DEVIS_CLASSE, CB_GETCURSEL, 0, 0);
    // The list index becomes a digit: index 3 gives '4', and no selection gives '1'.
    l->soin2.association = (char)('1' + (c < 0 ? 0 : c));
  }

  /* 10. The fee in the slot of the chosen kind; the element type where
   * the kind letter puts it. With no act chosen the kind letter follows the
   * kind chosen, so that letter, fee and element type agree. */
  const int32_t honoraires = MontantChamp(w, IDC_SAISIE_DEVIS_MONTANT, ligneEuro, enEuros);
  int32_t element = 0;
  // Read before the slots are cleared and the letter changes, because the element's place depends
  // on that letter; it is put back under the new one.
  const int aElement = GetMontantKind(&l->soin, &element);
  l->soin.montantS = l->soin.montantA = l->soin.montantC = 0;
  *CaseMontant(&l->soin, sorte) = honoraires;
  l->soin.colonne = sorte;
  if (aElement) SetMontantKind(&l->soin, element);

  /* 11. */
  l->soin.duree = GetDlgItemMontant(w, IDC_SAISIE_DEVIS_BASE);
  l->rembSecu = GetDlgItemMontant(w, IDC_SAISIE_DEVIS_SECU);
  l->rembMut = GetDlgItemMontant(w, IDC_SAISIE_DEVIS_MUT);
  // Only an amount the user typed becomes fixed; a computed one is stored without being fixed.
  if (e->secuTapee) l->fixeSecu = l->rembSecu;
  if (e->mutTapee) l->fixeMut = l->rembMut;

  /* 12. */
  l->acompte = MontantChamp(w, IDC_SAISIE_DEVIS_ACOMPTE, ligneEuro, enEuros);
  // The deposit cannot exceed the fee: 15000 typed against a fee of 12000 becomes 12000, and the
  // panel is corrected to show it.
  if (l->acompte > honoraires) {
    l->acompte = honoraires;
    SetDlgItemMontantFmt(w, IDC_SAISIE_DEVIS_ACOMPTE, EnDevise(honoraires, ligneEuro, enEuros), enEuros);
  }
  /* 13. */
  GetDlgItemTextA(w, IDC_SAISIE_DEVIS_PANNEAU, t, sizeof t);
  l->numPanneau = (int16_t)atoi(t);
  l->soin.marqueObs = (acte->flags239 & 1) ? 'O' : 'N';
  l->coutFab = MontantChamp(w, IDC_SAISIE_DEVIS_FABRICATION, ligneEuro, enEuros);

  /* 14. */
  if (mode == MODE_LIGNE_NOUVELLE) {
    if (premier != 7 && premier != 0) {
      int32_t code;
      memcpy(&code, acte->elementProthese, 4);
      SetMontantKind(&l->soin, code);
      if (acte->flag191 == 'O') l->soin.octets101[0] = 'O';
      if (acte->flag224 == 'O') {
        // The materials text comes back as a block of its own, which the line then owns; when none
        // comes back the line keeps what it had.
        HGLOBAL m = AjouteMateriauxObs(NULL, acte->materiaux);
        if (m) {
          if (l->obs) GlobalFree(l->obs);
          l->obs = m;
        }
      }
      // A cost typed in the panel is put back over the one computed from the act; a typed 0 lets
      // the computed cost stand.
      const int32_t fab = l->coutFab;
      FiguresCoutLigneDevis(l, acte);
      if (fab) l->coutFab = fab;
    }
    // With three lines in the list the new one gets 4.
    l->soin.numSoin = (int32_t)SendMessageA(liste, LB_GETCOUNT, 0, 0) + 1;
  }
  /* 15. */
  if (acte->regleImpression == REGLE_HONORAIRES_CMU) HonorairesCmu(l, acte, l->soin.date);
  /* 16. */
  ObservationDuPanneau(w, l);
  /* 17. */
  RecalculePlafondsLigneDevis(l);
  sclient patient;
  Dedod_RemplitAgregat(NumPatientCourant(), &patient);
  if (IsPatientSMG(patient)) l->soin2.octet74 |= SMG;
  /* 18. */
  if ((l->soin2.flags & SOIN2_FLAG_CCAM) && GetClasseCodeProthese(l->soin2.codeCCAM) > 0 && l->soin2.bridge != 'O')
    memcpy((char *)&l->soin + 73, "NNNNR", 6);

  /* 19. */
  GlobalUnlock(bloc);
  if (!EcritLigneDevis(NumDevis(w), Proposition(w), bloc, (short)index, (short)mode, 1)) {
    if (mode == MODE_LIGNE_NOUVELLE) {
      // The block was unlocked for the writer and may have moved, so it is locked again to reach
      // the text before both are freed.
      LigneDevis *n = (LigneDevis *)GlobalLock(bloc);
      if (n && n->obs) GlobalFree(n->obs);
      GlobalUnlock(bloc);
      GlobalFree(bloc);
    }
    return 0;
  }

  /* 20. */
  if (mode == MODE_LIGNE_NOUVELLE) {
    LigneDevis copie;
    LigneDevis *n = (LigneDevis *)GlobalLock(bloc);
    copie = *n;
    GlobalUnlock(bloc);
    // From a successful call on, the list holds the block. On failure the line is already in the
    // file, so the memory is released and the result is still 1.
    if (!AjouteItemLigneDevis(liste, bloc, 0, &copie)) {
      LOG(ERROR) << "ValideSaisieLigneDevis : the line is written but could not be listed";
      if (copie.obs) GlobalFree(copie.obs);
      GlobalFree(bloc);
      return 1;
    }
    caret = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0) - 1;
  } else {
    HauteurItem(liste, caret);
  }
  SelectionneSeul(liste, caret);
  CalculMontantsProposition(w, 0, 0, NULL, 0);
  return 1;
}

// Writes one line for each component act found in the catalogue, with the same teeth and date. A
// failure stops the loop, but the lines written before it stay in the quote and in the list.
int AjoutActeMultipleDevis(HWND w, int)
{
  // A full copy, because loading a component overwrites the shared record; the codes are read from
  // this copy and it is restored after the loop.
  const NactePara multiple = *GetNactePara();
  if ((unsigned char)multiple.code[0] != 7 || (unsigned char)multiple.marqueMZ[0] <= ' ') return 0;
  // Files that were open before the call are left open at the end.
  const int dejaOuvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  HWND liste = GetDlgItem(w, IDC_DEVIS_LISTE);
  const int32_t today = TodayPacked();
  char texte[101] = "";
  GetDlgItemTextA(w, IDC_SAISIE_DEVIS_DENTS, texte, sizeof texte);
  uint8_t zones[4] = {0, 0, 0, 0}, sorte = 0;
  uint32_t masque = 0, lactees = 0;
  int poids = 0;
  CodeDentsDepuisTexte(texte, zones, &masque, &lactees, &sorte, &poids, 1);
  HCURSOR ancien = SetWaitCursor();
  sclient patient;
  Dedod_RemplitAgregat(NumPatientCourant(), &patient);
  const int smg = IsPatientSMG(patient);
  const int16_t cab = CabinetCourant();
  const char *codes = multiple.marqueMZ;
  int dernier = -1, resultat = 1;
  // 160 bytes hold 26 codes of six characters (156 bytes); the last four bytes are not read. A
  // blank code ends the list sooner.
  for (int c = 0; c < 160 / 6; c++) {
    const char *code = codes + 6 * c;
    if ((unsigned char)code[0] <= ' ') break;
    char six[7];
    memcpy(six, code, 6);
    six[6] = 0;
    if (LoadActeParaByCode(six) != 0) {
      LOG(INFO) << "AjoutActeMultipleDevis : " << six << " not in the catalogue, passed over";
      continue;
    }
    NactePara *acte = GetNactePara();
    // The text belongs to this loop until it is stored in the line, so each way out before that
    // frees it separately.
    HGLOBAL obs = ReadObsActeP(cab, acte);
    HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneDevis));
    LigneDevis *l = bloc ? (LigneDevis *)GlobalLock(bloc) : NULL;
    if (!l) {
      if (bloc) GlobalFree(bloc);
      if (obs) GlobalFree(obs);
      break;
    }
    l->soin.masqueDents = masque;
    l->soin.flags = sorte;
    memcpy(l->soin.zones, zones, 4);
    l->soin2.masqueLactees = lactees;
    l->soin.date = l->date = l->soin2.date = today;
    char z[4];
    ZonesActeDevis(l->soin.zones, z);
    if (!ActP_to_histo(w, acte, &l->soin, &l->soin2, z[0], z[1], z[2], z[3], 'D', 0, 0)) {
      LOG(WARNING) << "AjoutActeMultipleDevis : " << six << " refused, the act stops there";
      if (obs) GlobalFree(obs);
      GlobalUnlock(bloc);
      GlobalFree(bloc);
      break;
    }
    // The teeth were set before the call as input for the rules, and are set again because the
    // rules may leave others.
    l->soin.masqueDents = masque;
    l->soin.flags = (uint8_t)((l->soin.flags & ~(FLAGS_DENTS | FLAG_TOUTE_BOUCHE)) | sorte);
    memcpy(l->soin.zones, zones, 4);
    l->soin2.masqueLactees = lactees;
    // A CCAM component whose code is outside '1' to '5', such as a zeroed one, gets '4'.
    if (Dadodor_IsActeCCAMALaDate(w, acte, today) && (l->soin2.association < '1' || l->soin2.association > '5'))
      l->soin2.association = '4';
    l->soin.duree = 0;
    l->rembSecu = l->rembMut = 0;
    if (acte->marqueEtendue == REGLE_MATERIAUX_1 || acte->marqueEtendue == REGLE_MATERIAUX_2) {
      int32_t element;
      memcpy(&element, acte->elementProthese, 4);
      SetMontantKind(&l->soin, element);
      if (acte->flag191 == 'O') l->soin.octets101[0] = 'O';
      if (acte->flag224 == 'O') {
        HGLOBAL m = AjouteMateriauxObs(obs, acte->materiaux);
        if (m) {
          // The block with the materials replaces the first text, which is freed so that the line
          // owns just one.
          if (obs) GlobalFree(obs);
          obs = m;
        }
      }
    }
    FiguresCoutLigneDevis(l, acte);
    if (acte->regleImpression == REGLE_HONORAIRES_CMU) HonorairesCmu(l, acte, today);
    if (smg) l->soin2.octet74 |= SMG;
    int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
    // A list error counts as an empty list, which makes this line number 1.
    l->soin.numSoin = (n < 0 ? 0 : n) + 1;
    /* the sub-act's text is the line's when the act says so */
    const int avecTexte = (acte->flags239 & 0x02) && obs;
    l->obs = obs;
    LigneDevis copie = *l;
    GlobalUnlock(bloc);
    /* numbered inside its write, its detail written with it */
    if (!EcritLigneDevis(NumDevis(w), Proposition(w), bloc, 0, MODE_LIGNE_NOUVELLE, avecTexte)) {
      l = (LigneDevis *)GlobalLock(bloc);
      if (l && l->obs) GlobalFree(l->obs);
      GlobalUnlock(bloc);
      GlobalFree(bloc);
      resultat = 0;
      break;
    }
    l = (LigneDevis *)GlobalLock(bloc);
    // Copied again after the write, which numbers the line; the earlier copy would show the old
    // number.
    copie = *l;
    GlobalUnlock(bloc);
    if (!AjouteItemLigneDevis(liste, bloc, 0, &copie)) {
      // The line is already in the file, so only its memory is released and the next component
      // goes on.
      if (copie.obs) GlobalFree(copie.obs);
      GlobalFree(bloc);
      continue;
    }
    dernier = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0) - 1;
    if (avecTexte) HauteurItem(liste, dernier);
  }
  *GetNactePara() = multiple;
  if (!dejaOuvert) CloseDevisFiles();
  // Still -1 when no component was listed; the user's selection is then left as it is.
  if (dernier >= 0) SelectionneSeul(liste, dernier);
  CalculMontantsProposition(w, 0, 0, NULL, 0);
  SetCursor(ancien);
  return resultat;
}
