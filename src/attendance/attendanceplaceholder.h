#pragma once

// A page of the attendance area that is not part of this version yet: it
// says what it will hold. The data search is such a page for now.

#include "clientlib/widgets/basewidget.h"

class QLabel;

class AttendancePlaceholder : public BaseWidget
{
    Q_OBJECT
public:
    // titleKey names the page, whatKey what it will hold.
    AttendancePlaceholder(const char *objectName, const char *titleKey, const char *whatKey, QWidget *parent);

    void retranslateUi() override;
    QString shownText() const;

private:
    const char *m_titleKey;
    const char *m_whatKey;
    QLabel *m_label = nullptr;
};

// The attendance data tab: statistics and details of attendance records.
class AttendanceSearch : public AttendancePlaceholder
{
    Q_OBJECT
public:
    explicit AttendanceSearch(QWidget *parent = nullptr)
        : AttendancePlaceholder("AttendanceSearch", "TK_AttendanceData", "TK_AttendanceDataComes", parent)
    {
    }
};
