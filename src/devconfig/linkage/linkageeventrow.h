#pragma once

// A row of LinkageEventWidget, shared by the page's files: its controls and
// what its reads stand for.

#include "devconfig/linkage/linkageeventwidget.h"
#include "message/linkagemessages.h"

#include <QtCore/QList>

#include <optional>

class QComboBox;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class ZNCheckboxComboBox;

struct LinkageEventWidget::Row
{
    bool ptz = true;
    bool fixed = false;
    QPushButton *button = nullptr;
    QComboBox *target = nullptr;
    QComboBox *presets = nullptr;          // PTZ
    ZNCheckboxComboBox *ports = nullptr;   // IO
    QLineEdit *interval = nullptr;         // IO
    QList<QWidget *> widgets;
    // The context of the row's reads: gone with the row, so are their answers.
    QObject *guard = nullptr;
    // Answers of an earlier choice are dropped.
    int generation = 0;
    // The stored action of a target the lists do not offer.
    std::optional<TelvarAlarmLinkageAction> kept;
    // The stored action whose second list is still being read: what the
    // row stands for until the answer fills it.
    std::optional<TelvarAlarmLinkageAction> filling;
};
