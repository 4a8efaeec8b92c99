/* VIZOVA32: the maker's configuration library (stand-in): folders, current
 * practice, patient and user, program flags, file-exists tests.
 * Each function names the ordinal the program knows it by. */
#ifndef MAKER_VIZOVA32_H
#define MAKER_VIZOVA32_H

/* ordinal 13: the data folder, ending with "\"; null when there is none. */
const char *Vizova_DataDir(void);

/* Test and installer seam: sets the data folder (a trailing "\" is added). */
void Vizova_SetDataDir(const char *dir);

#endif
