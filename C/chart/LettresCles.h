/* NGAP key-letter predicates: act families recognised by their key letters
 * (the three characters at care-line offset 64 or act offset 30). Each takes
 * the letters (null: none) and answers 1 or 0. */
#ifndef CHART_LETTRESCLES_H
#define CHART_LETTRESCLES_H

/* "K" or "KC" followed by a blank or the end; "SF" followed by the end, a
 * blank or "I"; "AM" followed by E, I, O, P or Y. */
int IsLettreCleK_SF_AM(const char *lettres);
/* "I" followed by D, F or K: the travel allowances. */
int IsLettreCleDeplacement(const char *lettres);
/* Letters beginning "KFA" or "KFB". */
int IsLettreCleKFAouKFB(const char *lettres);
/* Letters beginning "PRA". */
int IsLettreClePRA(const char *lettres);
/* Letters beginning "ZN". */
int IsLettreCleZN(const char *lettres);
/* "K" or "KC" followed by a blank or the end. */
int IsLettreCleKouKC(const char *lettres);
/* Letters beginning "TO". */
int IsLettreCleTO(const char *lettres);

#endif
