/* Editing one quote line outside the panel: its drawing style, its act in
 * the act sheet; and the end of an entry (panel or assistant) on a
 * proposition window. The act sheet changes the line in memory only: its
 * callers write it. */
#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/care/ReglesFacturation.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/DialogueDevis.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "maker/DADODOR/DADODOR.h"
#include "res/QuotesIds.h"

// Works on the line holding the list's caret, which need not be a selected one. Returns 0 without
// opening anything when there is no caret line or its item carries no block; otherwise the result
// of EditeStyleLigneDevis.
int EditeLigneDevisCaret(HWND fenetre, int16_t numDevis, int proposition)
{
  HWND liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
  const int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  if (caret < 0) return 0;
  const LigneDevisRef *item = (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)caret, 0);
  // LB_GETITEMDATA reports failure as LB_ERR (-1), which a null test alone would let through as a
  // pointer.
  if (!item || (LRESULT)item == LB_ERR || !item->bloc) return 0;
  return EditeStyleLigneDevis(fenetre, numDevis, proposition, item->bloc, item->index);
}

// The sheet works on a zeroed temporary copy, so the caller's line stays untouched when it returns
// 0. Otherwise only soin and soin2 come back, and the coverage marks from byte 73 of soin are
// rebuilt for CCAM prosthesis codes.
int EditeActeLigneDevis(HWND parent, LigneDevis *ligne)
{
  if (!ligne) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneHisto));
  LigneHisto *acte = h ? (LigneHisto *)GlobalLock(h) : NULL;
  if (!acte) {
    if (h) GlobalFree(h);
    return 0;
  }
  acte->soin = ligne->soin;
  acte->soin2 = ligne->soin2;
  const int32_t un = 1;
  memcpy((char *)acte + 116, &un, 4);
  const INT_PTR r = ShowFicheActeLigne(parent, (uint8_t *)acte);
  if (r) {
    ligne->soin = acte->soin;
    ligne->soin2 = acte->soin2;
    char *marques = (char *)&ligne->soin + 73;
    if ((ligne->soin2.flags & SOIN2_FLAG_CCAM) && GetClasseCodeProthese(ligne->soin2.codeCCAM) > 0) {
      ScopedActeCourant garde;
      char code[7];
      memcpy(code, ligne->soin.codeActe, 6);
      code[6] = 0;
      if (ligne->soin2.bridge != 'O') {
        // Six bytes with the terminator: 73-76 become 'N', 77 'R' and 78 zero.
        memcpy(marques, "NNNNR", 6);
      } else if (LoadActeParaByCode(code) != 0) {
        marques[0] = 'O';
        marques[3] = 'E';
        marques[4] = 'D';
        marques[5] = 0;
      } else {
        const NactePara *a = GetNactePara();
        // Three marks go to bytes 73-75, then five to 76-80, taken from offset 59 of the act for a
        // child and 54 otherwise. Age is judged at the line's own date, not today's.
        memcpy(marques, (const char *)a + 43, 3);
        const int enfant =
            Soin_TestSiEnfantAlaDate2(ClientCourant()->dateNaissance, &ligne->soin, &ligne->soin2, ligne->soin.date);
        memcpy(marques + 3, (const char *)a + (enfant ? 59 : 54), 5);
      }
    }
  }
  GlobalUnlock(h);
  GlobalFree(h);
  return (int)r;
}

// A null window falls back to the assistant's window in the shared state; with neither, nothing
// happens.
void TermineSaisieAssistantDevis(HWND fenetre)
{
  EtatDevis *e = GetEtatDevis();
  if (!fenetre) fenetre = e->fenetreAssistant;
  if (!fenetre) return;
  HWND liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
  // Read before the entry is closed, so the same line can be selected again afterwards.
  const int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  OuvreFermeSaisieLigne(fenetre, 0);
  AxAssistantBiblioCCAMManager &a = AssistantBiblioCCAM();
  if (a.IsAssistantCreated()) a.CloseTalvoAssistant();
  if (HWND c = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_BRIDGE)) ShowWindow(c, SW_HIDE);
  if (HWND c = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_BRIDGE_TEXTE)) ShowWindow(c, SW_HIDE);
  // Index -1 deselects every line, leaving the caret line as the sole selection below.
  SendMessageA(liste, LB_SETSEL, FALSE, -1);
  if (caret < 0) return;
  SendMessageA(liste, LB_SETSEL, TRUE, caret);
  SendMessageA(liste, LB_SETCARETINDEX, (WPARAM)caret, FALSE);
  SendMessageA(liste, LB_SETTOPINDEX, (WPARAM)caret, 0);
}
