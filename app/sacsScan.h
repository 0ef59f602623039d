// Run > Scan SACS output: the largest member and joint unity checks read page by page from
// the listing SACS wrote beside the model's input, put into the model for the plot view.
#pragma once

#include <cstdio>
#include <string>

class Model;

constexpr const char* SACS_MEM_HEAD = "ELEMENT STRESS REPORT AT MAXIMUM UNITY CHECK";
constexpr const char* SACS_JOI_HEAD = "J O I N T   C A N   D E T A I L   R E P O R T";
// A report heading stands within this many lines of its page's form feed.
constexpr int SACS_HEAD_LINES = 7;
// Listing lines are read up to this many characters.
constexpr int SACS_LINE_LEN = 192;

// Which unity-check report a listing page holds.
enum class SacsRep { NONE, JOINT, MEMBER };

// The listing beside the input: its file name cut at the first '.', then ".out"; the folder
// stays whatever dots it has ("/d/v1.2/jacket.v2.sac" gives "/d/v1.2/jacket.out").
std::string sacs_lisNme(const char* inpNme);

struct SacsCount {
  long nLines = 0;
  int nJoiUC = 0;
  int nMemUC = 0;
};

// The page loop over an open listing: 1 when the buffer holds (or a line read holds) a form
// feed, 0 at the end of the file.
int sacs_getLin(FILE* fp, long& nLin, char* buf);
// Which report the page holds, from at most SACS_HEAD_LINES lines after its form feed.
SacsRep sacs_findRep(FILE* fp, long& nLin, char* buf, const char* joiHead, const char* memHead);
// The report lines into the model up to the next form feed or the end; the count of values.
int sacs_joiUC(Model* m, FILE* fp, long& nLin, char* buf);
int sacs_memUC(Model* m, FILE* fp, long& nLin, char* buf);
// The whole scan of the listing into the model (its solution reset first); recorded as 214
// with the input name under the frame's title. 0 when there is no model or no listing.
int scan_sacsOutput(Model* m, SacsCount* count);
