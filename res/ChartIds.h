/* Resource ids of the tooth chart, shared by chart.rc and the program. */
#ifndef RES_CHARTIDS_H
#define RES_CHARTIDS_H

/* Chart state. */
#define IDS_SCHEMA_NOTES 8080        /* head of the list of teeth with notes (item 600) */
#define IDS_SCHEMA_MARQUEUR 8081     /* label of the displacement marker line (20 characters) */
#define IDS_SCHEMA_LACTEE 8082       /* label of a synthetic deciduous line: 2 digits first */
#define IDS_HISTO_DENT_OMBRE 8086    /* line kinds whose amount a selected tooth-history item shadows */

/* Names of the parts of a tooth in the status text (AfficheDentCourante). */
#define IDS_PARTIE_COURONNE 20001
#define IDS_PARTIE_RACINE 20002
#define IDS_PARTIE_FACES 20003
#define IDS_FACE_MESIALE 20004
#define IDS_FACE_DISTALE 20006
#define IDS_FACE_LINGUALE 20008
#define IDS_FACE_PALATINE 20009
#define IDS_FACE_VESTIBULAIRE 20010
#define IDS_FACE_OCCLUSALE 20011
#define IDS_FACE_CERVICALE 20012
#define IDS_RACINE_MESIO_VESTIBULAIRE 20013
#define IDS_RACINE_DISTO_VESTIBULAIRE 20014
#define IDS_APEX_DISTAL 20015
#define IDS_APEX_DISTAL_HAUT 20016
#define IDS_APEX_MESIAL 20017
#define IDS_APEX_MESIAL_HAUT 20018

/* Chart windows: the schema children and the status items of the chart. */
#define IDC_SCHEMA_PRINCIPAL 120
#define IDC_SCHEMA_DOUBLE 121
#define IDC_SCHEMA_CORBEILLE 122
#define IDC_SCHEMA_DATE 101
#define IDC_SCHEMA_DENT 119
#define IDC_SCHEMA_STATUT 600
#define IDC_SCHEMA_STATUT_HORS 100
#define IDC_SCHEMA_NOTE_EDIT 701
#define IDC_SCHEMA_NOTE_LISTE 800

#endif
