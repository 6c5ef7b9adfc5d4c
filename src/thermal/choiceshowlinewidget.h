#pragma once

// The small window in which the operator picks which areas of the history
// curve get lines: at most eight, as many as the curve has area buttons.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QList>
#include <QtCore/QMap>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class ChoiceShowLineWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxLines = 8;

    explicit ChoiceShowLineWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    // The areas offered (id -> name) and those that now have lines; builds
    // one check box per area.
    void setLineData(const QMap<int, QString> &areaNames, const QMap<int, QPushButton *> &shownLines);

    QCheckBox *areaBox(int areaId) const { return m_boxes.value(areaId); }

Q_SIGNALS:
    // The chosen area ids in ascending order, possibly none; then the close request.
    void signal_refreshCurve(QList<int> areaIdList);
    void signal_closeWidget();

private Q_SLOTS:
    void slot_clickedChange(bool checked);
    void slot_selectAll(bool checked);
    void slot_confirm(bool checked);

private:
    int checkedCount() const;

    QCheckBox *m_all;
    QWidget *m_boxArea;
    QLabel *m_tip;
    QPushButton *m_confirm;
    QMap<int, QString> m_areaNames;
    QMap<int, QPushButton *> m_shownLines;
    QMap<int, QCheckBox *> m_boxes;
};
