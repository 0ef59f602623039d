// The frame command table: the id of every menu item, accelerator and tool-bar button of the
// program. The frame's handlers answer them, the record file stores them, and the List reports
// take their kind (incidences, coordinates, ...) by the id of their menu item.
#pragma once

enum FrmCmd : int {
  // File
  CM_FILENEW = 131,  // status-bar hint only
  CM_FILENEWTEXT = 132,
  CM_FILENEWMODEL = 133,
  CM_FILENEWDOME = 134,
  CM_FILEOPEN = 136,
  CM_FILESAVE = 137,
  CM_FILESAVEAS = 138,
  CM_FILEPRINT = 139,
  CM_FILECLOSE = 140,  // status-bar hint only
  CM_FILEEXIT = 141,
  CM_FILERECENT = 142,       // the first of ten recent-file entries
  CM_FILERECENT_LAST = 151,  // the tenth
  // Edit
  // An id of its own: on 151, the tenth recent entry's, Cut would open a recent file.
  CM_EDITCUT = 158,
  CM_EDITCOPY = 152,
  CM_EDITPASTE = 153,
  CM_EDITFIND = 154,
  CM_EDITREPLACE = 155,
  CM_EDITNEXT = 156,
  CM_EDITRENAME = 157,
  // Add and Delete (greyed)
  CM_ADDLOADING = 171,
  CM_ADDMATERIAL = 172,
  CM_ADDSECPRO = 173,
  CM_ADDMEMBER = 174,
  CM_ADDJOINT = 175,
  CM_DELLOADING = 191,
  CM_DELMATERIAL = 192,
  CM_DELSECPRO = 193,
  CM_DELMEMBER = 194,
  CM_DELJOINT = 195,
  // Run
  CM_RUNSCAN = 211,
  CM_RUNSOLVE = 212,
  CM_RUNSCANSACS = 214,
  CM_RUNGREP = 215,
  CM_RUNCHECK = 216,
  CM_RUNTOPOS = 217,
  // List > Member
  CM_LISTMEMINC = 230,
  CM_LISTMEMOFS = 231,
  CM_LISTMEMREL = 232,
  CM_LISTMEMLOA = 233,
  CM_LISTMEMSTF = 234,
  CM_LISTMEMANGLE = 235,
  CM_LISTMEMTEMPLATE = 236,
  CM_LISTMEMDIS = 239,
  CM_LISTMEMFORDET = 241,
  CM_LISTMEMFORMAX = 242,
  CM_LISTMEMSTRDET = 243,
  CM_LISTMEMSTRMAX = 244,
  CM_LISTMEMUCDET = 245,
  CM_LISTMEMUCMAX = 246,
  CM_LISTMEMUCVERIFY = 247,
  CM_LISTGRUPS = 249,
  // List > Joint
  CM_LISTJOICOORD = 251,
  CM_LISTJOIFIX = 252,
  CM_LISTJOIFREE = 253,
  CM_LISTJOILOA = 254,
  CM_LISTJOIDIS = 255,
  CM_LISTJOIFOR = 256,
  CM_LISTSUPREA = 257,
  // List
  CM_LISTMAT = 271,
  CM_LISTSECTIONS = 272,
  CM_LISTUNITS = 273,
  CM_LISTLOADING = 274,  // status-bar hint only
  CM_LISTTOOUTPUT = 275,
  CM_LISTSYSINFO = 276,
  CM_LISTLOADETAIL = 277,
  CM_LISTLOASUMMARY = 278,
  CM_LISTCONST = 279,
  // View
  CM_VIEWALL = 311,
  CM_VIEWZOOM = 312,
  CM_VIEWISOMETRIC = 313,
  CM_VIEWPAN = 316,
  CM_VIEWROTATE = 317,
  CM_VIEWTODXF = 318,
  CM_VIEWCLIPBOARD = 319,  // status-bar hint only
  CM_VIEWMSG = 320,
  CM_VIEWMSGPREV = 321,
  CM_VIEWMSGNEXT = 322,
  CM_VIEWPRINT = 323,  // status-bar hint; File > Print is recorded with it
  CM_VIEWSETTINGS = 324,
  CM_VIEWREFRESH = 325,
  CM_GOLINE = 326,
  // Show
  CM_SHOWPLANE = 331,
  CM_SHOWJOINT = 332,
  CM_SHOWMEMBER = 333,
  CM_SHOWLOADING = 334,
  CM_SHOWSECTION = 335,
  // Window
  CM_WININPUT = 350,
  CM_WINPLOT = 351,
  CM_WINOUTPUT = 352,
  CM_WINWAVE = 353,
  CM_WINFONT = 354,
  CM_WINCASCADE = 355,
  CM_WINTILE = 356,
  CM_WINCLOSEALL = 357,
  CM_WINUPDATE = 358,
  CM_WINNEXT = 360,
  // Help
  CM_HELPINDEX = 371,
  CM_HELPKEYWORD = 372,
  CM_HELPALTER = 373,
  CM_HELPABOUT = 374,
  // Tool
  CM_TOOLANGLE = 701,
  CM_TOOLECHO = 702,
  CM_TOOLKEYS = 703,
  CM_TOOLRECORD = 704,
  CM_TOOLPLAY = 705,
};

// The frame's user message that starts the run of a file named on the command line.
constexpr int EV_STARTRUN = 2036;
