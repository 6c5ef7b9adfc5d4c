#include "ai/kit/personinfoform.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "common/buttonrow.h"
#include "common/personchoices.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
const char *const kForever = "1970-01-01 00:00:00";
const char *const kDateFormat = "yyyy-MM-dd";

template <class Widget>
Widget *make(QWidget *parent, const char *objectName)
{
    auto *w = new Widget(parent);
    w->setObjectName(QString::fromLatin1(objectName));
    return w;
}
} // namespace

void PersonInfoForm::build(QWidget *dialog)
{
    title = make<QLabel>(dialog, "titleLabel");
    name = make<QLineEdit>(dialog, "nameLineEdit");
    gender = make<QComboBox>(dialog, "genderComboBox");
    birthday = make<QDateEdit>(dialog, "dateEdit");
    birthday->setCalendarPopup(true);
    birthday->setMaximumDate(QDate::currentDate());
    birthday->setDate(QDate(1990, 1, 1));
    number = make<QLineEdit>(dialog, "idcardLineEdit");
    type = make<QComboBox>(dialog, "comboBoxType");
    library = make<ZNComboBoxWithTree>(dialog, "libComboBox");
    remarkLabel = new QLabel(dialog);
    remark = make<QLineEdit>(dialog, "censusLineEdit");
    permanent = make<QCheckBox>(dialog, "checkBoxPermanent");
    validBegin = make<QDateTimeEdit>(dialog, "dateTimeEditBegin");
    validEnd = make<QDateTimeEdit>(dialog, "dateTimeEditEnd");
    for (QDateTimeEdit *e : {validBegin, validEnd}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(DateTimeFormat::chosen(QString::fromLatin1(kTimeFormat)));
    }
    card = make<QLineEdit>(dialog, "cardLineEdit");
    password = make<QLineEdit>(dialog, "passwordLineEdit");
    password->setEchoMode(QLineEdit::Password);
    password->setMaxLength(16);
    pictureList = make<QListWidget>(dialog, "pictureList");
    pictureList->setViewMode(QListView::IconMode);
    pictureList->setIconSize(QSize(72, 90));
    pictureList->setFixedHeight(120);
    pictureList->setFlow(QListView::LeftToRight);
    addPic = make<QPushButton>(dialog, "addPicPushButton");
    removePic = make<QPushButton>(dialog, "removePicPushButton");
    save = make<QPushButton>(dialog, "savePushButton");
    cancel = make<QPushButton>(dialog, "cancelPushButton");
    nvrLibrary = make<QComboBox>(dialog, "nvrLibComboBox");
    nvrLibrary->hide();

    auto *grid = new QGridLayout;
    const auto addRow = [&](int row, const char *objectName, QWidget *field) {
        return personchoices::addRow(grid, dialog, row, objectName, field, labels);
    };
    addRow(0, "nameLabel", name);
    addRow(1, "genderLabel", gender);
    addRow(2, "birthdayLabel", birthday);
    addRow(3, "CardIdlabel", number);
    addRow(4, "labelType", type);
    addRow(5, "libLabel", library);
    grid->addWidget(nvrLibrary, 5, 1);
    grid->addWidget(remarkLabel, 6, 0);
    grid->addWidget(remark, 6, 1);
    auto *validity = new QWidget(dialog);
    auto *validityRow = new QHBoxLayout(validity);
    validityRow->setContentsMargins(0, 0, 0, 0);
    validityRow->addWidget(permanent);
    validityRow->addWidget(validBegin);
    validityRow->addWidget(validEnd);
    addRow(7, "validLabel", validity);
    addRow(8, "cardLabel", card);
    addRow(9, "passwordLabel", password);
    auto *pictures = new QWidget(dialog);
    auto *picRow = new QVBoxLayout(pictures);
    picRow->setContentsMargins(0, 0, 0, 0);
    picRow->addWidget(pictureList);
    auto *picButtons = new QHBoxLayout;
    picButtons->addWidget(addPic);
    picButtons->addWidget(removePic);
    picButtons->addStretch();
    picRow->addLayout(picButtons);
    addRow(10, "picLabel", pictures);
    auto *buttons = buttonsAtRight({save, cancel});
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 12, 20, 16);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    for (QPushButton *b : {save, cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
}

void PersonInfoForm::retranslate(bool customer, bool existing)
{
    const char *keys[] = {"TK_Name", "TK_Gender", "TK_Birthday", "TK_IDcard", "TK_Type", "TK_FaceLib",
                          "TK_ValidTime", "TK_AccessCard", "TK_AccessPassword", "TK_pic"};
    for (int i = 0; i < labels.size() && i < int(sizeof keys / sizeof *keys); ++i)
        labels[i]->setText(AppLanguageTr::translate(keys[i]));
    remarkLabel->setText(AppLanguageTr::translate(customer ? "TK_GuardianAccount" : "TK_Remark"));
    const int chosenGender = gender->currentIndex();
    gender->clear();
    gender->addItem(AppLanguageTr::translate("TK_Male"), 1);
    gender->addItem(AppLanguageTr::translate("TK_female"), 2);
    gender->setCurrentIndex(qMax(chosenGender, 0));
    birthday->setDisplayFormat(DateTimeFormat::chosen(QString::fromLatin1(kDateFormat)));
    permanent->setText(AppLanguageTr::translate("TK_PermanentValidity"));
    password->setPlaceholderText(AppLanguageTr::translate(existing ? "TK_PasswordUnchanged" : "TK_Optional"));
    addPic->setText(AppLanguageTr::translate("TK_AddPicture"));
    removePic->setText(AppLanguageTr::translate("TK_Delete"));
    save->setText(AppLanguageTr::translate("TK_Save"));
    cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    title->setText(AppLanguageTr::translate(existing ? "TK_personEdit" : "TK_AddPerson"));
}

void PersonInfoForm::showRecorderFields(bool recorder)
{
    library->setVisible(!recorder);
    nvrLibrary->setVisible(recorder);
    for (QWidget *w : {static_cast<QWidget *>(remarkLabel), static_cast<QWidget *>(remark),
                       static_cast<QWidget *>(card), static_cast<QWidget *>(password)})
        w->setVisible(!recorder);
    for (QLabel *l : qAsConst(labels))
        if (l->objectName() == QLatin1String("cardLabel") || l->objectName() == QLatin1String("passwordLabel"))
            l->setVisible(!recorder);
}

void PersonInfoForm::showBirthday(const std::string &stored)
{
    const QDate date = QDate::fromString(QString::fromStdString(stored).left(10), QString::fromLatin1(kDateFormat));
    if (date.isValid())
        birthday->setDate(date);
}

std::string PersonInfoForm::birthdayText() const
{
    return birthday->date().toString(QString::fromLatin1(kDateFormat)).toStdString();
}

bool PersonInfoForm::permanentRange(const std::string &begin, const std::string &end)
{
    return begin == kForever && end == kForever;
}

void PersonInfoForm::showValidity(const std::string &begin, const std::string &end, bool permanentValidity)
{
    permanent->setChecked(permanentValidity);
    if (permanentValidity)
        return;
    validBegin->setDateTime(QDateTime::fromString(QString::fromStdString(begin), QString::fromLatin1(kTimeFormat)));
    validEnd->setDateTime(QDateTime::fromString(QString::fromStdString(end), QString::fromLatin1(kTimeFormat)));
}

std::string PersonInfoForm::validBeginText() const
{
    return permanent->isChecked() ? std::string(kForever)
                                  : validBegin->dateTime().toString(QString::fromLatin1(kTimeFormat)).toStdString();
}

std::string PersonInfoForm::validEndText() const
{
    return permanent->isChecked() ? std::string(kForever)
                                  : validEnd->dateTime().toString(QString::fromLatin1(kTimeFormat)).toStdString();
}

bool PersonInfoForm::validityWrong() const
{
    return !permanent->isChecked() && validBegin->dateTime() >= validEnd->dateTime();
}

void PersonInfoForm::permanentToggled(bool checked)
{
    validBegin->setEnabled(!checked);
    validEnd->setEnabled(!checked);
    if (!checked && validBegin->dateTime() >= validEnd->dateTime()) {
        validBegin->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        validEnd->setDateTime(QDateTime(QDate::currentDate().addYears(1), QTime(23, 59, 59)));
    }
}
