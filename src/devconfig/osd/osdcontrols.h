#pragma once

// What the OSD page's files share: the options of the camera items' text
// (font sizes by index, colours with their names, transparencies) and the
// plus and minus buttons of the rows.

class QIcon;
class QPushButton;
class QString;
class QWidget;

namespace osdcontrols {

inline constexpr int kSizes[] = {16, 32, 64};

struct ColorEntry
{
    const char *key;
    int r, g, b;
};
inline constexpr ColorEntry kColors[] = {
    {"TK_BlackColor", 0, 0, 0},   {"TK_Red", 255, 0, 0},     {"TK_Orange", 255, 100, 0}, {"TK_Yellow", 255, 255, 0},
    {"TK_Green", 0, 255, 0},      {"TK_Cyan", 0, 255, 255},  {"TK_BlueColor", 0, 0, 255}, {"TK_Purple", 255, 0, 255},
};
inline constexpr int kAlphas[] = {0, 16, 32, 48};

// A swatch of the colour beside its name.
QIcon swatch(const ColorEntry &c);
// The name of a transparency the camera offers; empty for another value.
QString transparencyText(int alpha);

QPushButton *plusMinus(QWidget *parent, bool plus);

} // namespace osdcontrols
