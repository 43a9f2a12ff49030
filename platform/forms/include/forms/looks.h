#pragma once
// Units and colours as the Windows forms toolkit gave them: positions and
// sizes in twips (15 per pixel on the users' screens), colours as &HBBGGRR.
#include <QColor>
#include <cstdint>

namespace plat::forms {

constexpr int kTwipsPerPixel = 15;

// Whole pixels for a twips value, rounded half away from zero.
int pixelsFromTwips(double twips);
double twipsFromPixels(int pixels);

// &HBBGGRR (red in the low byte) to and from Qt. toQColor also takes the
// Windows system colours, &H80000000 plus the index (&H80000004 menu,
// &H8000000F button face, … &H80000018 tooltip background), as the
// application palette has them when it is called.
QColor toQColor(std::int32_t bgr);
std::int32_t fromQColor(const QColor& c);

}  // namespace plat::forms
