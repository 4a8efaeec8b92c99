/* Language and platform tests, answered from one cached language abbreviation
 * (the user locale's three-letter code, upper case: FRA, FRC, ENG, ENU...). */
#ifndef FRAME_LANGUE_H
#define FRAME_LANGUE_H

int IsLangueFRA(void); /* exactly "FRA" */
int IsLangueFR(void);  /* any French locale */
int IsLangueCH(void);  /* begins with "CH" */
int IsLangueENG(void); /* exactly "ENG" */
int IsWindowsNT(void);
int IsWindows9x(void);

/* Tests: empty the cache, or fill it with a given abbreviation (null = empty). */
void SetLangueCache(const char *abbrev);

#endif
