/* qxbtrdll: the maker's raw Btrieve call library (stand-in). The program
 * hands it the session options and ends the session; the records themselves
 * go through the record-class library (qxbtrcl). */
#ifndef MAKER_QXBTRDLL_H
#define MAKER_QXBTRDLL_H

/* ordinal 5: session options such as "/T:15"; answers 0 when accepted, else
 * an engine status. */
int Qxbtrdll_SetSessionOptions(const char *options);

/* ordinal 6: end of the session. */
void Qxbtrdll_EndSession(void);

/* Test seam: the answer of ordinal 5 (0 = accepted). */
void Qxbtrdll_SetOptionsAnswerForTest(int status);

#endif
