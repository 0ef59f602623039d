// The user-action record file: made at start with a header naming the date, the system and
// the user, kept as ".rec" at the end when recording is on, else removed.
#pragma once

// The header's three lines into out (size characters); an unset variable is an empty text.
char* str_recHeader(char* out, int size);
void open_recFile();
void close_recFile();
// The record file's name ("%s%d.dbg" of the program directory and the run id); empty
// before open_recFile.
const char* get_recFileName();
