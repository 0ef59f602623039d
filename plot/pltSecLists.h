// The section names of a plot view's visible members, split by whether their section is shown:
// the two lists of the Sections dialog.
#pragma once

#include <string>
#include <vector>

class pltView;

// Each name once, in member order; returns the number of visible members.
int fill_secLists(pltView& v, std::vector<std::string>& shown, std::vector<std::string>& hidden);
