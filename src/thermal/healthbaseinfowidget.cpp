/*
 * Shows one person's health record and lets a new examination entry be typed over it.
 * queryHealthArchive empties the form, asks the server, and hands the answer to setShowData, which
 * fills the fields and starts the face download. The edit and readOnly flags decide which buttons
 * and fields are visible, through setEditState and setExamDataVisible. Answers come back
 * asynchronously, so requests carry the generation number that clearShowData raises, and an answer
 * for a person no longer shown does not touch the form. Saving sends a separate entry and returns
 * the form to the read state only when the server has accepted it.
 */
#include "thermal/healthbaseinfowidget.h"
#include "common/sunkenline.h"

#include "thermal/healthdynamicpic.h"
#include "thermal/healthhistorywidget.h"
#include "thermal/models/healthrows.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/thermal/daxclienthealthrecords.h"

#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/airecords.h"
#include "message/thermalmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace {
// kNoData stands for "no face known" and kUnload for "a face exists but could not be fetched". The
// second is only ever painted: picturePath does not take its value.
const QString kNoData = QStringLiteral(":/images/home/charts/ai/image_nodate.png");
const QString kUnload = QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");

// The order is also the layout: the constructor puts values 0 to 2 in the left grid and 3 to 5 in
// the right one. kValueNames and kValueKeys are indexed by the same numbers, so a new value has to
// be added to all three at the same position.
enum Value { Name, Birthday, Class, Gender, Number, Created, ValueCount };
const char *const kValueNames[ValueCount] = {"labelNameValue", "labelBirthdayValue", "labelClassValue",
                                             "labelGenderValue", "labelNumValue", "labelCreatTimeValue"};
const char *const kValueKeys[ValueCount] = {"TK_Name", "TK_Birthday", "TK_Class", "TK_Gender", "TK_IDcard",
                                            "TK_CreatTime"};
// Past and Family must stay adjacent and in this order, because the constructor reaches them as
// Past + i. Both sight fields share one caption, so captions and edits are not indexed alike:
// caption 3 belongs to edit 4 (Past).
enum Edit { Height, Weight, SightLeft, SightRight, Past, Family, EditCount };
const char *const kEditNames[EditCount] = {"lineEditHeight", "lineEditWeight", "lineEditSightLeft",
                                           "lineEditSightRight", "lineEditImportantIllness", "lineEditFamilyIllness"};
} // namespace

struct HealthBaseInfoWidget::Private
{
    // Zero or less means that nobody is selected; updating and saving are then refused.
    int personId = -1;
    bool edit = false;
    bool readOnly = false;
    // Path of the picture that has really arrived. It leaves kNoData only when a download
    // succeeds, so after a failed one the label shows kUnload while this still says kNoData.
    QString picturePath = kNoData;
    PersonHealthArchive shown;
    // Number of the current filling of the form. A callback remembers the value it started with
    // and compares it on arrival; a difference means the form was cleared in between.
    int generation = 0;

    QLabel *dot = nullptr;
    QLabel *title = nullptr;
    QFrame *line = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *history = nullptr;
    QPushButton *update = nullptr;
    QLabel *picture = nullptr;
    QLabel *captions[ValueCount] = {};
    QLabel *values[ValueCount] = {};
    QLabel *examTitle = nullptr;
    QLabel *editCaptions[5] = {};
    QLineEdit *edits[EditCount] = {};
    QLabel *cm = nullptr;
    QLabel *kg = nullptr;
    QLabel *sightShown = nullptr;
    HealthHistoryWidget *historyDialog = nullptr;
};

HealthBaseInfoWidget::HealthBaseInfoWidget(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("HealthBaseInfoWidget"));
    auto *outer = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    d->dot = new QLabel(this);
    d->dot->setPixmap(QPixmap(QStringLiteral(":/images/home/charts/title_dot.png")));
    d->title = new QLabel(this);
    d->title->setObjectName(QStringLiteral("labelTitle"));
    title->addWidget(d->dot);
    title->addWidget(d->title);
    title->addStretch(1);
    const auto button = [this, title](const char *name, const char *icon, int minWidth) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setMinimumWidth(minWidth);
        title->addWidget(b);
        return b;
    };
    d->save = button("pushButtonSave", ":/images/home/common/common_16/save_16.png", 80);
    d->cancel = button("pushButtonCancel", ":/images/home/common/common_16/cancel_16.png", 80);
    d->history = button("pushButtonHistory", ":/images/home/common/common_16/file_16.png", 80);
    d->update = button("pushButtonUpdateRecords", ":/images/home/common/common_16/edit_16.png", 80);
    outer->addLayout(title);
    d->line = flatLine(this, "line_2");
    outer->addWidget(d->line);

    auto *person = new QHBoxLayout;
    person->setSpacing(4);
    d->picture = new QLabel(this);
    d->picture->setObjectName(QStringLiteral("labelPersonImg"));
    d->picture->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    person->addWidget(d->picture);
    person->addSpacing(20);
    for (int g = 0; g < 2; ++g) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(9);
        for (int i = 0; i < 3; ++i) {
            // Maps grid and row to the Value index: grid 1, row 2 gives 1 * 3 + 2 = 5, which is
            // Created.
            const int v = g * 3 + i;
            d->captions[v] = new QLabel(this);
            d->values[v] = new QLabel(this);
            d->values[v]->setObjectName(QLatin1String(kValueNames[v]));
            // Names and numbers come from the server; as plain text, a value containing markup
            // characters is shown literally instead of being rendered.
            d->values[v]->setTextFormat(Qt::PlainText);
            grid->addWidget(d->captions[v], i, 0);
            grid->addWidget(d->values[v], i, 1);
        }
        person->addLayout(grid);
        person->addStretch(1);
    }
    outer->addLayout(person, 3);

    auto *exam = new QVBoxLayout;
    exam->setSpacing(10);
    auto *examTitle = new QHBoxLayout;
    d->examTitle = new QLabel(this);
    d->examTitle->setObjectName(QStringLiteral("labelExamTitle"));
    auto *examLine = new QFrame(this);
    examLine->setFrameShape(QFrame::HLine);
    examLine->setFixedHeight(1);
    AppStyleHelper::updateWidgetStyle(examLine, 14);
    examTitle->addWidget(d->examTitle);
    examTitle->addWidget(examLine, 1);
    exam->addLayout(examTitle);
    for (int e = 0; e < EditCount; ++e) {
        d->edits[e] = new QLineEdit(this);
        d->edits[e]->setObjectName(QLatin1String(kEditNames[e]));
    }
    d->edits[Past]->setMaxLength(200);
    d->edits[Family]->setMaxLength(200);
    for (int i = 0; i < 5; ++i)
        d->editCaptions[i] = new QLabel(this);
    d->cm = new QLabel(QStringLiteral("cm"), this);
    d->cm->setObjectName(QStringLiteral("labelCm"));
    d->kg = new QLabel(QStringLiteral("kg"), this);
    d->kg->setObjectName(QStringLiteral("labelKg"));
    d->sightShown = new QLabel(this);
    d->sightShown->setObjectName(QStringLiteral("labelSightShowValue"));
    d->edits[Height]->setAlignment(Qt::AlignRight);
    d->edits[Weight]->setAlignment(Qt::AlignRight);
    d->edits[SightLeft]->setAlignment(Qt::AlignCenter);
    d->edits[SightRight]->setAlignment(Qt::AlignCenter);
    auto *measures = new QHBoxLayout;
    measures->addWidget(d->editCaptions[0]);
    measures->addWidget(d->edits[Height]);
    measures->addWidget(d->cm);
    measures->addStretch(1);
    measures->addWidget(d->editCaptions[1]);
    measures->addWidget(d->edits[Weight]);
    measures->addWidget(d->kg);
    measures->addStretch(1);
    measures->addWidget(d->editCaptions[2]);
    measures->addWidget(d->edits[SightLeft]);
    measures->addWidget(d->edits[SightRight]);
    measures->addWidget(d->sightShown);
    measures->addStretch(1);
    exam->addLayout(measures);
    for (int i = 0; i < 2; ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(d->editCaptions[3 + i]);
        row->addWidget(d->edits[Past + i], 1);
        exam->addLayout(row);
    }
    outer->addLayout(exam, 2);
    // Has to come last: initForm styles, connects and hides the widgets created above, and would
    // meet null pointers if called earlier.
    initForm();
}

HealthBaseInfoWidget::~HealthBaseInfoWidget() = default;

void HealthBaseInfoWidget::initForm()
{
    for (QPushButton *b : {d->history, d->update, d->save, d->cancel})
        AppStyleHelper::updateWidgetStyle(b, 4);
    AppStyleHelper::updateWidgetStyle(d->line, 14);
    AppStyleHelper::updateWidgetStyle(d->title, 7);
    for (QLineEdit *e : d->edits)
        AppStyleHelper::updateWidgetStyle(e, 12);
    // The slots are connected by hand. Their names also fit Qt's on_object_signal pattern, so
    // calling QMetaObject::connectSlotsByName on this widget as well would run each of them twice
    // per click, and one click would save two entries.
    connect(d->save, &QPushButton::clicked, this, &HealthBaseInfoWidget::on_pushButtonSave_clicked);
    connect(d->cancel, &QPushButton::clicked, this, &HealthBaseInfoWidget::on_pushButtonCancel_clicked);
    connect(d->history, &QPushButton::clicked, this, &HealthBaseInfoWidget::on_pushButtonHistory_clicked);
    connect(d->update, &QPushButton::clicked, this, &HealthBaseInfoWidget::on_pushButtonUpdateRecords_clicked);
    setEditState(false);
    showPicture(kNoData);
    d->historyDialog = new HealthHistoryWidget(this);
    retranslateUi();
    // Nobody shown yet: no units, no history.
    clearShowData();
}

void HealthBaseInfoWidget::retranslateUi()
{
    const QString colon = AppLanguageTr::translate("TK_SpaceColon");
    for (int v = 0; v < ValueCount; ++v)
        d->captions[v]->setText(AppLanguageTr::translate(kValueKeys[v]) + colon);
    const char *editKeys[5] = {"TK_Height", "TK_Weight", "TK_Sight", "TK_ImportantIllness", "TK_FamilyIllness"};
    for (int i = 0; i < 5; ++i)
        d->editCaptions[i]->setText(AppLanguageTr::translate(editKeys[i]) + colon);
    d->history->setText(AppLanguageTr::translate("TK_History"));
    d->update->setText(AppLanguageTr::translate("TK_UpdateRecords"));
    d->save->setText(AppLanguageTr::translate("TK_Save"));
    d->cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    d->examTitle->setText(AppLanguageTr::translate("TK_BodyExamData"));
    // The title's text depends on the edit state, so it is set there. Passing the current state
    // keeps a language change from ending an edit.
    setEditState(d->edit);
}

QString HealthBaseInfoWidget::shownPicturePath() const
{
    return d->picturePath;
}

const PersonHealthArchive &HealthBaseInfoWidget::shownRecord() const
{
    return d->shown;
}

bool HealthBaseInfoWidget::isEditState() const
{
    return d->edit;
}

int HealthBaseInfoWidget::personId() const
{
    return d->personId;
}

HealthHistoryWidget *HealthBaseInfoWidget::historyDialog() const
{
    return d->historyDialog;
}

// Paints only. picturePath is left to the callers, since the placeholders go through here too.
void HealthBaseInfoWidget::showPicture(const QString &path)
{
    d->picture->setPixmap(health::scaledPicture(path));
}

void HealthBaseInfoWidget::queryHealthArchive(int personId)
{
    d->personId = personId;
    clearShowData();
    // Read after clearShowData, which has just raised the number. Taken before it, the copy would
    // be outdated at once and both callbacks would drop their answer.
    const int generation = d->generation;
    ClientRequest::send<TelvarGetHealthArchiveResponseMessage>(
            health::personArchiveRequest(personId, 1), this,
            [this, generation](TelvarGetHealthArchiveResponseMessage &answer) {
                if (generation != d->generation)
                    return;
                DAXClientHealthRecords::instance()->keepPageInfo(answer);
                // An answer without a record counts as a failure. The form stays as clearShowData
                // left it, and the check also protects the front() call below.
                if (answer.get_archiveList().empty()) {
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DataError"), this, 2, 0);
                    Q_EMIT archiveShown(false);
                    return;
                }
                d->shown = answer.get_archiveList().front();
                // Reset before setShowData, which may start the download that later sets the path.
                d->picturePath = kNoData;
                setShowData(d->shown);
                Q_EMIT archiveShown(true);
            },
            [this, generation](const ClientRequestError &error) {
                if (generation != d->generation)
                    return;
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                Q_EMIT archiveShown(false);
            });
}

// Brings the form back to "nobody shown" but leaves personId and the edit state alone; callers
// that want to leave the edit state do so themselves, as the cancel slot does.
void HealthBaseInfoWidget::clearShowData()
{
    // What was shown, and its pictures still on their way, are the previous
    // person's.
    ++d->generation;
    // A picture of an earlier person is dropped.
    FileRequest::cancelAll(this);
    d->shown = PersonHealthArchive();
    d->picturePath = kNoData;
    for (QLabel *v : d->values)
        v->clear();
    d->sightShown->clear();
    for (QLineEdit *e : d->edits) {
        e->clear();
        e->setPlaceholderText(QString());
    }
    showPicture(kNoData);
    d->cm->hide();
    d->kg->hide();
    d->history->hide();
    d->update->hide();
}

void HealthBaseInfoWidget::setShowData(const PersonHealthArchive &record)
{
    d->values[Name]->setText(QString::fromStdString(record.get_name()));
    d->values[Gender]->setText(health::genderText(record.get_gender()));
    d->values[Birthday]->setText(health::dateText(record.get_birthday()));
    d->values[Number]->setText(QString::fromStdString(record.get_certificate_no()));
    d->values[Created]->setText(health::dateText(record.get_create_time()));
    QString group;
    QString parent;
    d->values[Class]->setText(DAXClientHealthRecords::getGroupPath(
            record.get_group_id(), DAXClientPersonLibManager::instance()->getPersonGroupList(), group, parent));
    // A person may have no examination entry yet. The fields then stay empty from the preceding
    // clearShowData, and units and history are hidden, but the update button is still offered
    // outside the read-only mode so that a first entry can be typed.
    if (!record.get_archives().empty()) {
        setExamDataVisible(true);
        const HealthArchiveEntry &e = record.get_archives().front();
        d->edits[Height]->setText(health::measureText(e.get_height()));
        d->edits[Weight]->setText(health::measureText(e.get_weight()));
        d->edits[SightLeft]->setText(health::eyesightText(e.get_left_eyesight()));
        d->edits[SightRight]->setText(health::eyesightText(e.get_right_eyesight()));
        d->sightShown->setText(health::sightText(e.get_left_eyesight(), e.get_right_eyesight()));
        d->edits[Past]->setText(QString::fromStdString(e.get_past_medical()));
        d->edits[Family]->setText(QString::fromStdString(e.get_family_medical()));
    } else {
        setExamDataVisible(false);
    }
    if (!record.get_face_urls().empty()) {
        startDownloadPic(QString::fromStdString(record.get_face_urls().front()));
    } else {
        qDebug() << "HealthBaseInfoWidget::setShowData no face url";
        showPicture(kNoData);
    }
}

void HealthBaseInfoWidget::setEditState(bool edit)
{
    d->edit = edit;
    for (QLineEdit *e : d->edits)
        e->setEnabled(edit);
    const QString title = AppLanguageTr::translate("TK_HealthArchive");
    d->title->setText(edit ? title + QStringLiteral(" > ") + AppLanguageTr::translate("TK_UpdateRecords") : title);
    d->save->setVisible(edit);
    d->cancel->setVisible(edit);
    // The cm label doubles as the memory of whether examination data exists, since
    // setExamDataVisible shows or hides it accordingly. isVisibleTo(this) is needed instead of
    // isVisible, which is false as long as the window itself is not on screen.
    d->history->setVisible(!edit && !d->readOnly && d->cm->isVisibleTo(this));
    d->update->setVisible(!edit && !d->readOnly && d->personId > 0);
    // Sight has two forms: one combined text for reading and two separate fields for typing.
    // Exactly one of the two forms is visible at a time.
    d->sightShown->setVisible(!edit);
    d->edits[SightLeft]->setVisible(edit);
    d->edits[SightRight]->setVisible(edit);
}

void HealthBaseInfoWidget::setExamDataVisible(bool hasExamData)
{
    d->history->setVisible(hasExamData && !d->readOnly);
    d->cm->setVisible(hasExamData);
    d->kg->setVisible(hasExamData);
    d->update->setVisible(!d->readOnly);
    // A record can arrive while an entry is being typed. Without this check its arrival would
    // bring the two buttons back next to save and cancel.
    if (d->edit) {
        d->history->hide();
        d->update->hide();
    }
}

// One-way switch for embedding: nothing here sets readOnly back. Hiding the buttons once would not
// be enough, since setShowData and setEditState set their visibility again; both therefore consult
// the flag.
void HealthBaseInfoWidget::setReadOnlyMode()
{
    d->dot->hide();
    d->title->hide();
    d->line->hide();
    d->history->hide();
    d->update->hide();
    d->readOnly = true;
    updateGeometry();
}

void HealthBaseInfoWidget::on_pushButtonUpdateRecords_clicked()
{
    if (d->readOnly || d->personId <= 0)
        return;
    setEditState(true);
}

void HealthBaseInfoWidget::on_pushButtonHistory_clicked()
{
    d->historyDialog->showHistory(d->personId);
}

bool HealthBaseInfoWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    QString why;
    if (edit == d->edits[Height] || edit == d->edits[Weight])
        why = health::checkMeasure(edit->text());
    else if (edit == d->edits[SightLeft] || edit == d->edits[SightRight])
        why = health::checkEyesight(edit->text());
    // The two illness fields match neither branch, so they leave why empty and pass with whatever
    // text they hold.
    if (why.isEmpty())
        return true;
    errorText += why;
    return false;
}

bool HealthBaseInfoWidget::verifyInput()
{
    bool ok = true;
    // The call stands to the left of "&& ok" on purpose: every field is then checked even after an
    // earlier one failed. Written the other way round, a bad height would keep the weight and both
    // sights from being checked.
    for (int e : {Height, Weight, SightLeft, SightRight})
        ok = verifyLineEditText(d->edits[e]) && ok;
    return ok;
}

void HealthBaseInfoWidget::on_pushButtonSave_clicked()
{
    // Only a typed entry is saved: never the values merely shown.
    if (!d->edit || d->readOnly || d->personId <= 0 || !verifyInput())
        return;
    TelvarHealthArchive entry;
    entry.obj_id = d->personId;
    entry.height = d->edits[Height]->text().toFloat();
    entry.weight = d->edits[Weight]->text().toFloat();
    entry.left_eyesight = health::eyesightValue(d->edits[SightLeft]->text());
    entry.right_eyesight = health::eyesightValue(d->edits[SightRight]->text());
    entry.past_medical = d->edits[Past]->text().toStdString();
    entry.family_medical = d->edits[Family]->text().toStdString();
    TelvarAddHealthArchiveRequestMessage request;
    request.setHealthArchiveInfo(entry);
    const int generation = d->generation;
    ClientRequest::send<TelvarAddHealthArchiveResponseMessage>(
            request, this,
            [this, generation, entry](TelvarAddHealthArchiveResponseMessage &) {
                // If another person was queried or the edit cancelled meanwhile, the form is left
                // alone. The entry was stored all the same, so the message and the signal below
                // are sent in either case.
                if (generation == d->generation) {
                    d->sightShown->setText(health::sightText(entry.get_left_eyesight(), entry.get_right_eyesight()));
                    setEditState(false);
                    // Needed for a person's first entry: the cm label is still hidden then, so
                    // setEditState alone would leave the history button and the units hidden.
                    setExamDataVisible(true);
                }
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SaveSuccess"), this, 1, 0);
                Q_EMIT saved(true);
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                Q_EMIT saved(false);
            });
}

void HealthBaseInfoWidget::on_pushButtonCancel_clicked()
{
    // The typed text is thrown away by reading the record again. This also raises the generation,
    // so the answer to a save still under way no longer changes the form, though it is still
    // reported through saved.
    setEditState(false);
    queryHealthArchive(d->personId);
}

void HealthBaseInfoWidget::shortcutEnter()
{
    if (d->edit)
        on_pushButtonSave_clicked();
}

void HealthBaseInfoWidget::shortcutClose()
{
    if (d->edit)
        on_pushButtonCancel_clicked();
}

void HealthBaseInfoWidget::startDownloadPic(const QString &url)
{
    // Returns without painting; the picture set by clearShowData stays.
    if (url.isEmpty()) {
        qDebug() << "HealthBaseInfoWidget::startDownloadPic null url";
        return;
    }
    const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(url);
    // The target directory has to exist before the download writes into it. An address without a
    // local path, or a directory that cannot be created, is shown like a failed download.
    if (local.isEmpty() || !QDir().mkpath(QFileInfo(local).absolutePath())) {
        showPicture(kUnload);
        return;
    }
    // No generation check is needed in these callbacks, unlike in the requests above:
    // clearShowData cancels this widget's downloads when the person changes.
    FileRequest::download(
            FileTask::file(local, url), this,
            [this, local] {
                d->picturePath = local;
                showPicture(local);
                Q_EMIT pictureShown(d->picturePath);
            },
            [this](const FileRequestError &error) {
                showPicture(kUnload);
                qDebug() << "HealthBaseInfoWidget::processTransEvent() download  fail" << error.code();
            });
}
