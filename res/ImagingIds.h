/* Resource ids of the imaging module (store and viewer): block 12350-12399
 * for its pictures. */
#ifndef RES_IMAGINGIDS_H
#define RES_IMAGINGIDS_H

#define IDB_RADIO_VOLUME3D 12351 /* the 3D-volume icon drawn on 3D exam records */

#endif
