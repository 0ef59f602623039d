// The curves of the wave-theory validity diagram (relative depth log10(d / gT2) against
// relative steepness log10(H / gT2)) and the routine that draws them with the current wave.
#pragma once

class drwCanvas;

long double LimitWave_Breaking(long double x);
long double LimitWave_Airy(long double x);
long double LimitWave_Stokes5(long double x);
// Order curve k = 1 .. 5 (orders 4, 6, 8, 10, 12 below it); UNDEF_REAL where not defined.
long double LimitWave_Streamf(long double x, int k);

// Frame of the diagram and its margins in pixels.
constexpr long double WAVDIA_XMIN = -2.7L;
constexpr long double WAVDIA_XMAX = -0.8L;
constexpr long double WAVDIA_YMIN = -4.4L;
constexpr long double WAVDIA_YMAX = -1.5L;
constexpr int WAVDIA_LEFT = 40;
constexpr int WAVDIA_BOTTOM = 30;

// Draws the diagram on dc, for a client of w x h pixels with one logical unit per pixel, y
// upwards, origin bottom left; the axes and the breaking limit with the pen dc holds. The
// current wave's theory and order are left as they are: the cross-hair and label show the
// diagram's own choice.
void plot_waveLimits(drwCanvas& dc, int w, int h);
