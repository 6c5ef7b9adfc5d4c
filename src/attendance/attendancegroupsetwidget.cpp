/*
 * Builds a small frameless dialog around one name field and uses it both for adding and for
 * renaming a group. showDialog stores the mode, which picks the title and is sent along with the
 * name. The save button is wired to shortcutEnter, so both ways of confirming check the field
 * first, then emit and close. Cancelling closes without a signal.
 */
#include "attendance/attendancegroupsetwidget.h"

#include "attendance/attendanceforms.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


AttendanceGroupSetWidget::AttendanceGroupSetWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("AttendanceGroupSetWidget"));
    resize(425, 163);
    auto *root = new QVBoxLayout(this);
    auto *title = attendanceform::titleBar(this, logoLabel, "logoLabel", titleLabel, "titleLabel", pushButtonClose);
    logoLabel->setMinimumSize(30, 30);
    titleLabel->setMaximumHeight(40);
    root->addLayout(title, 1);
    auto *grid = new QGridLayout;
    grid->setSpacing(15);
    grid->setContentsMargins(30, 20, 30, 10);
    NameLabel = namedChild<QLabel>(this, "NameLabel");
    lineEditName = namedChild<QLineEdit>(this, "lineEditName");
    lineEditName->setMinimumHeight(30);
    savePushButton = namedChild<QPushButton>(this, "savePushButton");
    cancelPushButton = namedChild<QPushButton>(this, "cancelPushButton");
    for (QPushButton *b : {savePushButton, cancelPushButton}) {
        b->setFixedWidth(80);
        b->setMinimumHeight(28);
    }
    // The field spans columns 1 to 3 and the buttons below sit in columns 1 and 3, beneath its two
    // ends.
    grid->addWidget(NameLabel, 1, 0);
    grid->addWidget(lineEditName, 1, 1, 1, 3);
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 4);
    grid->addWidget(savePushButton, 2, 1);
    grid->addWidget(cancelPushButton, 2, 3);
    root->addLayout(grid, 8);
    connect(savePushButton, &QPushButton::clicked, this, &AttendanceGroupSetWidget::shortcutEnter);
    connect(cancelPushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    // Comes last, because it sets texts and styles on the widgets made above.
    initForm();
}

AttendanceGroupSetWidget::~AttendanceGroupSetWidget() = default;

void AttendanceGroupSetWidget::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(savePushButton, 1);
    AppStyleHelper::updateWidgetStyle(cancelPushButton, 1);
}

void AttendanceGroupSetWidget::retranslateUi()
{
    NameLabel->setText(AppLanguageTr::translate("TK_AttendanceName"));
    savePushButton->setText(AppLanguageTr::translate("TK_Save"));
    cancelPushButton->setText(AppLanguageTr::translate("TK_Cancel"));
    titleLabel->setText(AppLanguageTr::translate(m_mode ? "TK_MotifyAttendanceGroup" : "TK_AddAttendanceGroup"));
}

void AttendanceGroupSetWidget::setGroupName(const QString &name)
{
    lineEditName->setText(name);
}

// A rename keeps the field's text, so setGroupName has to supply the current name; an add clears
// the field, so a name set beforehand is lost.
void AttendanceGroupSetWidget::showDialog(int mode)
{
    m_mode = mode;
    if (mode) {
        logoLabel->setStyleSheet(QStringLiteral("QLabel{image: url(:/images/home/common/common_16/edit_16.png);}"));
    } else {
        logoLabel->setStyleSheet(QStringLiteral("QLabel{image: url(:/images/home/common/common_16/add_16.png);}"));
        lineEditName->clear();
        lineEditName->setPlaceholderText(QString());
    }
    titleLabel->setText(AppLanguageTr::translate(mode ? "TK_MotifyAttendanceGroup" : "TK_AddAttendanceGroup"));
    showZNDialog();
}

// An empty errorText means the name is accepted. An edit other than the name field passes
// unchecked, with errorText left untouched.
bool AttendanceGroupSetWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit != lineEditName)
        return true;
    errorText = attendanceform::nameProblem(edit->text());
    return errorText.isEmpty();
}

void AttendanceGroupSetWidget::shortcutEnter()
{
    if (!verifyLineEditText(lineEditName))
        return;
    // The text goes out as typed, and the dialog closes without waiting to learn whether the group
    // could be saved.
    Q_EMIT sendSetAttendanceGroup(m_mode, lineEditName->text());
    close();
}

void AttendanceGroupSetWidget::shortcutClose()
{
    close();
}
