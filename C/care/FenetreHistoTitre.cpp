/* The history window's title and the practice's amount titles. */
#include "C/care/FenetreHisto.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/care/HistoTotaux.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/CareIds.h"

void GetTitreMontantCabinet(char colonne, char out[16])
{
  // Emptied first, so that a letter other than 'A' or 'C' answers "".
  out[0] = 0;
  const ConstWCabinet &c = GetFrameState()->cabinets.current.cabinet;
  const char *t = colonne == 'A' ? c.valeurs[0] : colonne == 'C' ? c.valeurs[1] : NULL;
  if (!t) return;
  // Fifteen raw bytes are taken because the field may fill its width without a final zero. The
  // zero at out[15] bounds the length search and the trim that follow.
  memcpy(out, t, 15);
  out[15] = 0;
  out[strnlen(out, 15)] = 0;
  Qctrl_Trim(out);
}

void AfficheNomPatientHisto(HWND w)
{
  char t[16];
  GetTitreMontantCabinet('A', t);
  SetDlgItemTextA(w, IDC_HISTO_ENTETE_MONTANT2, t);
  // The same buffer serves twice, as each call starts by emptying it.
  GetTitreMontantCabinet('C', t);
  SetDlgItemTextA(w, IDC_HISTO_ENTETE_MONTANT3, t);
}

int SetTitreFenetreHisto(HWND w)
{
  const int16_t vue = GetEtatTotauxHisto()->vue;
  // Any view other than plan or initial takes the title of performed care.
  const UINT id = vue == VUE_HISTO_PLAN ? IDS_HISTO_TITRE_PLAN
                  : vue == VUE_HISTO_INITIAL ? IDS_HISTO_TITRE_INITIAL : IDS_HISTO_TITRE_REALISES;
  char vueTexte[128] = "";
  LoadResString(id, vueTexte, sizeof vueTexte);
  Qctrl_Trim(vueTexte);
  /* the index entry's long names when it belongs to the record, else the record's */
  return SetCaptionTitreNomPatient(w, vueTexte);
}
