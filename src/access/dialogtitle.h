#pragma once

// The title row of the access-control dialogs: the notice icon ("label_6"),
// the title ("labelTitle"), a stretch and the close button
// ("pushButtonClose", no keyboard focus), which closes the owner.

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace access {
QHBoxLayout *dialogTitleRow(QWidget *owner, QLabel *&title, QPushButton *&close);
} // namespace access
