/* qxpict32.dll and qxpicto2018.dll: the maker's two toolbar picture
 * libraries (stand-ins) of the new look, loaded while pictures are set and
 * freed afterwards. Both hold the same pictures under the same numbers (the
 * 2018 set larger): three per button state set, for the states normal (n),
 * focused (n + 2) and disabled (n + 3). */
#ifndef MAKER_QXPICT32_H
#define MAKER_QXPICT32_H

/* The state offsets of a picture set from its first number. */
#define QXPICT_NORMAL 0
#define QXPICT_FOCUSED 2
#define QXPICT_DISABLED 3

/* Observations button (104): none, some. */
#define QXPICT_OBS_VIDE 2729
#define QXPICT_OBS_ECRITES 5066
/* Prescription button (118): no medication, medication. */
#define QXPICT_ORDO 5110
#define QXPICT_ORDO_MEDICAMENTS 5114
/* Antecedents button (105), without and with intolerances: no questionnaire
 * date; a questionnaire older than six months; a more recent one. */
#define QXPICT_ANT_SANS_DATE 5118
#define QXPICT_ANT_ALERTE_SANS_DATE 5122
#define QXPICT_ANT_ANCIEN 4950
#define QXPICT_ANT_ALERTE_ANCIEN 4954
#define QXPICT_ANT_RECENT 4942
#define QXPICT_ANT_ALERTE_RECENT 4946

#endif
