// String and path helpers on fixed-size character arrays: bounded copies and appends that
// warn when they cut, report-line builders, tokens, case, tabs, names and path parts.
#pragma once

// A size argument counts the terminating zero: at most size - 1 characters are stored, and a
// cut is reported as "<label>: big string, trunc from [len] to [max] chars".
int strLen(const char* s);
char* endStr(char* s);

int chk_bigStr(const char* label, unsigned len, unsigned max);
char* mystrncpy(char* d, const char* s, int n, int size);
char* mystrcpy(char* d, const char* s, int size);
char* mystrcat(char* d, const char* s, int size, int warn = 1);
char* mystrncat(char* d, const char* s, int n, int size);

// Report lines (192 characters): a text that would not fit is cut or left out, never written
// past the line.
char* sCat(char* line, int width, const char* txt, int size);
char* sCat_unit(char* line, int width, const char* name, const char* unit);
char* iCat(char* line, int width, int val);
char* rCat(char* line, int width, int prec, long double x, long double scale);

char* skip_white(const char* s);
char* trim_white(char* s);
char* skip_space(char* s, int maxLen);
char* skip_words(const char* s, int n);
int extrStr(const char* s, char* out, int size, const char** rest = nullptr);
char* aft_colon(const char* s);
char* default_str(const char* s);
int get_cardNme(const char* line, char* out);
int get_trailInt(char* s, char* end, int* nChr, int* val);
const char* find_chrs(const char* pos, const char* set, const char* end, int n);
const char* skip_CRLF(const char* pos, const char* end);

char* strLwr(char* s);
char* strUpr(char* s);
const char* cpy_lwr(const char* s, char* out, int keep);
int mystrnicmp(const char* s, const char* t, int n);

// Tab stops every 8 columns, counted in the expanded line.
int tab_spaces(int col);
char* expand_tabs(char* line, int* newLen, int maxLen);
int repl_tabs(char* s);
int is_print(int c);
char* wrap_txt(char* s, int width, int size);

int chk_name(char* name);
void swap_names(char* a, char* b);
void swap_str(char* name, int from, int to);
char* justify(char* s, int width, int size);
void ovw_subStr(char* line, const char* pat, const char* repl);

// "/", "\\" and ":" all separate folders; the extension is looked for in the file name only.
char* find_ext(const char* path);
char* find_fileNme(const char* path);
char* get_folder(char* out, const char* path);
