#include "attendance/attendanceplaceholder.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

AttendancePlaceholder::AttendancePlaceholder(const char *objectName, const char *titleKey, const char *whatKey,
                                             QWidget *parent)
    : BaseWidget(parent), m_titleKey(titleKey), m_whatKey(whatKey)
{
    setObjectName(QString::fromLatin1(objectName));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("labelPlaceholder"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    retranslateUi();
}

void AttendancePlaceholder::retranslateUi()
{
    m_label->setText(AppLanguageTr::translate(m_titleKey) + QLatin1Char('\n') + AppLanguageTr::translate(m_whatKey));
}

QString AttendancePlaceholder::shownText() const
{
    return m_label->text();
}
