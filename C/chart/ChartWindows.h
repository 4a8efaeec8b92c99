/* The schema windows of the tooth chart: the class "bouche" (the chart's
 * children 120 and 121), their list mode, painting, background, caption and
 * status texts, style, counters and marks, the waste bin, the paint entries
 * other subsystems draw the schema with, and the painting of one tooth
 * (DessineDentSchema and its companions). */
#ifndef CHART_CHARTWINDOWS_H
#define CHART_CHARTWINDOWS_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"

/* The class name of the schema children. */
extern const char ClasseSchemaBouche[];
/* Registers "bouche" (the program's instance); 1 when registered or already so. */
int RegisterBoucheClass(HINSTANCE instance);
LRESULT CALLBACK BoucheWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

/* The chart dialog (AppHandles pane APP_PANE_SCHEMA), null when closed. */
HWND GetChartWindow(void);
HWND GetSchemaPrincipal(void);
HWND GetSchemaDouble(void);

int GetModeListeSchema(HWND w);
void SetModeListeSchema(HWND w, int mode);
void RetireModeListeSchema(HWND w);

void PeintSchema(HWND schema, int buffered, int mode, int erase, int extra);
void PeintFondSchema(HWND w, HDC dc, const RECT *rect);
void MajStyleSchema(HWND chart, int vue);
void RedessineCorbeille(void);
void RedessinePlageDents(HWND schema, int de, int a);
void AfficheTitreSchema(HWND w);
int AfficheDentCourante(HWND w, int item);
/* The status of a schema child's selection: in the chart window its item
 * IDC_SCHEMA_STATUT, elsewhere the schema parent's IDC_SCHEMA_STATUT_HORS. */
void AfficheSelectionSchema(HWND schema);
/* The status text itself (what AfficheDentCourante writes into `item`: the
 * parts of the selected tooth, or the teeth selected in the library), and
 * the tooth text of chart item 119 (" %d ", then "- %d " for a range end). */
void TexteDentCourante(int item, char *texte, int taille);
void TexteNumeroDent(char *texte, int taille);
void DessineSchemaInitial(HWND w);
void DessineSchemaPourRadio(HWND w);
int DessineSchemaImpression(HDC dc, RECT *rect, int liste, int dessin);
void DessineCompteurDent(HDC dc, int q, int t, int valeur);
void DessineMarqueNote(HDC dc, int q, int t, int mode);
void DessineMarqueDent(HDC dc, int croix, int q, int t);
void SauveFondGlisse(HWND w);
void RestaureFondGlisse(HWND w);
void DessineImageGlisse(HWND w);
void DeplaceImageGlisse(HWND w);
COLORREF GetCouleurTransparente(HBITMAP bitmap);
/* The cursor of the chart's schema children (the finger while no act is
 * chosen, the act cursor while one is). */
void SetCurseurSchema(HCURSOR curseur);
HCURSOR ChargeCurseurDoigt(void);
HCURSOR ChargeCurseurMain(void);
int IsActeChoisiSaisie(void);

/* ---- One tooth (PeintDent.cpp) ---- */
/* The style word of a state byte: the chart style with the displacement bits
 * moved to bits 8-9 and 12-13. */
int MotStyleDent(int style, uint8_t etat);
/* Status bits of a list: 1 deciduous, 2 absent, 4 replaced (bits in and out). */
int EtatDentListes(HGLOBAL bloc, int nb, int lactee, int absente, int remplacee);
void DessineDentSchema(HDC dc, int q, int t, int ecran, int mode, int options, int styleEcran, int etat);
void DessineActeDent(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int ecran, int styleEcran);
HBITMAP CreeImageGlisseActe(HWND schema, int q, int t, int index);
void DessineCorbeilleSchema(HWND chart, HDC dc);
/* One item of the tooth-history list 101 (columns under the window's header
 * controls 102 to 107). */
void DessineLigneHistoDent(const DRAWITEMSTRUCT *di, HWND fenetre);
/* The picture of the waste bin for a counter value (3333, 3334 or 3335). */
int BitmapCorbeille(int compteur);
void TraitsColonneListe(HDC dc, const RECT *rect);
int CompareLignesHistoDent(HWND liste, const COMPAREITEMSTRUCT *cmp);
/* The order of two tooth-history lines: date 0 on either side gives 0,
 * else by date, then care number (unsigned). */
int CompareLignesHisto(const soinW *a, const soinW *b);

/* ---- The windows around the chart window, its assistants and its drawing
 * overlay (temporary bodies in ChartPending.cpp) ---- */
/* The tooth-history window (template 124, HistoDent.cpp) created (flag 1)
 * or destroyed; 1. */
int OuvreFermeHistoDent(int flag, HWND chart);
/* The balance window (template 158, Solde.cpp) created and shown (flag 1) or
 * destroyed; 1. */
int OuvreFermeSolde(int flag, HWND chart);
/* The full-screen view of schema 120 (command 111) or 121 (125) in a
 * maximised topmost popup of class "ZoomQ", until a key press or a button
 * release (ZoomSchema.cpp). */
void AfficheZoomSchema(int commande);
/* The confirmation of a change of the working line on the chart (dialog
 * 157, DemandeActeDent.cpp): kind 1 validation, 2 move, 3 deletion, plus
 * the count of selected lines times 65536; the destination is the chart
 * state's DentCible. 0 cancelled, 1 OK, 2 OK for all the lines (the box is
 * offered for two lines or more, never for a move); 0 without a dialog for
 * another kind. The entry windows are disabled while it runs. */
enum { DEMANDE_VALIDATION = 1, DEMANDE_DEPLACEMENT = 2, DEMANDE_SUPPRESSION = 3 };
int DemandeActeDent(HWND owner, int sorteEtNombre);
/* The radio (505) or bridge (506) assistant shown in place of the second schema; 0. */
int OuvreAssistantChart(int commande);
/* Closes the assistant shown in the chart (the view kept with the flag). */
int FermeAssistantsChart(int garderVue);
/* The drawing overlay of the current patient (Dessin*.cpp): loaded from
 * DESSIN.DAT (1 when read; 0 when the file cannot be opened or holds no
 * record at or after the patient's key), saved (1 when written; 0 when the
 * file cannot be opened, a write failed — the file then keeps the drawing
 * it had and the edits stay marked modified — or there is no shape, the
 * patient's records being deleted all the same), freed (1), and its tool
 * palette opened (flag 1) or closed (flag 0: 0 when the user keeps it open). */
int ChargeDessinPatient(void);
int EnregistreDessinPatient(void);
int LibereDessinPatient(void);
int AfficheOutilsDessin(HWND chart, int flag);

#endif
