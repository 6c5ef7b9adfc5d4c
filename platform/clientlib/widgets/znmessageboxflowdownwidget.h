#pragma once

#include <QtWidgets/QLabel>

class QPropertyAnimation;

// A message that slides down over the top of a widget and fades away.
// Kind 1 success, 2 warning, 3 error.
class ZNMessageBoxFlowDownWidget : public QLabel
{
    Q_OBJECT
public:
    // Shows text over parent (its window when null) for a few seconds;
    // durationMs 0 means the default. The box deletes itself.
    static ZNMessageBoxFlowDownWidget *showMessage(const QString &text, QWidget *parent, int kind,
                                                   int durationMs = 0);

private:
    ZNMessageBoxFlowDownWidget(const QString &text, QWidget *parent, int kind);
};
