#pragma once

// What the OSD page's files share: the label font sizes by index and the
// plus and minus buttons of the rows.

class QPushButton;
class QWidget;

namespace osdcontrols {

inline constexpr int kSizes[] = {16, 32, 64};

QPushButton *plusMinus(QWidget *parent, bool plus);

} // namespace osdcontrols
