/* The history window's set-up (WM_INITDIALOG). */
#include "C/care/FenetreHisto.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/care/HistoDessin.h"
#include "C/care/HistoLater.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "C/tables/EuroConversion.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/CareIds.h"
#include "res/MainIds.h"

namespace {

/* A one-character option of "Historique": '1' on. */
int OptionHisto(const char *cle)
{
  char v[4] = "0";
  ReadProfileString("Historique", cle, v, sizeof v);
  return v[0] == '1';
}

}  // namespace

int InitFenetreHisto(HWND w, RECT *rect)
{
  AppHandlesT *h = GetAppHandles();
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  h->hPanes[APP_PANE_HISTO] = w;
  h->hPanes[APP_PANE_MODIF_SOIN] = NULL;
  /* the display currency of the totals */
  if (ConversionEuroActive())
    SetDlgItemCheck(w, IDC_HISTO_EUROS, 1);
  else if (!Qctrl_AffichageEuro())
    DestroyWindow(GetDlgItem(w, IDC_HISTO_EUROS));
  EnableWindow(GetDlgItem(w, IDC_HISTO_EUROS), FALSE);

  Qctrl_RegisterWindow(w);
  if (rect) GetWindowRect(w, rect);
  for (int id : {IDC_HISTO_VALIDE_SEL, IDC_HISTO_VALIDE_TOUT, IDC_HISTO_DEVIS, IDC_HISTO_STOCK_POPUP})
    ShowWindow(GetDlgItem(w, id), SW_HIDE);
  QuitteModeEditionLigne(w);
  SetTitreFenetreHisto(w);

  /* The saved placement and header layout come first, so that the column
   * table is read from the headers where they stand. */
  RestoreWindowPosition(w, "HISTORIQUE_CCAM90");
  PlaceColonnesHisto(w);
  AfficheNomPatientHisto(w);
  if (f->colonnes) LibereColonnesHisto(f->colonnes);
  f->colonnes = LitColonnesHisto(w);
  if (!f->colonnes) return 0;

  for (int id = IDC_HISTO_TOTAL_PREMIER; id < IDC_HISTO_TOTAL_PREMIER + 9; id++) SetDlgItemFont(w, id, 2);
  for (int id : {IDC_HISTO_TOTAL_SOINS, IDC_HISTO_TOTAL_REGLEMENTS, IDC_HISTO_TOTAL_SOLDE}) SetDlgItemFont(w, id, 2);
  HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
  if (liste) f->procListe = (WNDPROC)SetWindowLongPtrA(liste, GWLP_WNDPROC, (LONG_PTR)HistoListWndProc);

  /* filters and options */
  LitFiltresHisto();
  SetDlgItemCheck(w, IDC_HISTO_FILTRE_COMPTES, e->afficheComptes);
  SetDlgItemCheck(w, IDC_HISTO_FILTRE_ACTES, e->afficheActes);
  SetDlgItemCheck(w, IDC_HISTO_FILTRE_R, e->afficheR);
  SetDlgItemCheck(w, IDC_HISTO_FILTRE_AUTRES, e->afficheAutres);
  SetDlgItemCheck(w, IDC_HISTO_FILTRE_A_PART, e->seulementAPart);
  SetTraceBleueHisto(OptionHisto("Trace bleue"));
  SetDlgItemCheck(w, IDC_HISTO_TRACE_BLEUE, GetTraceBleueHisto());
  const int swap = OptionHisto("Dent-Libelle");
  SetDlgItemCheck(w, IDC_HISTO_DENT_LIBELLE, swap);
  EcritEntetesDentLibelle(w, swap);
  SetDlgItemCheck(w, IDC_HISTO_DENT_GARDER, OptionHisto("Dent-Garder"));
  SetDlgItemCheck(w, IDC_HISTO_BRIDGE, 0);

  /* The window holds the chart state while it is open: built here when no
   * other view holds it (lists an earlier view left freed first), else the
   * state the chart built is shown and held once more. */
  EtatSchemaDentaire *s = GetEtatSchema();
  if (s->VerrouSchema == 0) {
    LibereEtatSchema();
    ResetEtatSchema();
    if (FillListeHisto()) s->VerrouSchema++;
  } else {
    s->VerrouSchema++;
  }
  if (IsSaisieActeOuverte()) DesactiveBoutonsHisto();
  HWND principale = h->hMainWnd;
  AnimateWindowEffect(principale ? GetDlgItem(principale, IDC_MAIN_HISTO) : NULL, w, 0);

  HWND schema = GetChartWindow();
  if (!schema || !IsWindowVisible(schema)) {
    f->modeEditionLigne = 0;
    f->champActe = 0;
    ResetDestinationSaisieActe();
  }
  return 1;
}
