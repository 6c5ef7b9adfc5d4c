#include "access/terminal/extaddperson.h"
#include "access/accessforms.h"

#include "access/terminal/terminalrows.h"
#include "common/commonlogkinds.h"

#include "clientlib/access/daxclientaccessterminalmanager.h"
#include "clientlib/ai/facepicturecopy.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/calendarpluginpopup.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "dm/devicerecords.h"
#include "message/accessterminalmessages.h"
#include "message/aiimportmessages.h"
#include "message/filemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using accessform::named;

namespace {

constexpr int kMaxName = 20;
constexpr int kMaxCard = 20;

using terminalrows::trKey;

QString displayFormat()
{
    return DateTimeFormat::chosen(terminalrows::wireTimeFormat());
}

} // namespace

ExtAddPerson::ExtAddPerson(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog);
    setObjectName(QStringLiteral("ExtAddPerson"));
    resize(496, 503);
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    m_logo = named(new QLabel(this), "logoLabel");
    m_title = named(new QLabel(this), "titleLabel");
    m_close = named(new QPushButton(this), "pushButtonClose");
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_close->setFlat(true);
    header->addWidget(m_logo);
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_close);
    layout->addLayout(header);
    auto *grid = new QGridLayout;
    grid->setSpacing(15);
    grid->setContentsMargins(40, 15, 25, 15);
    static const char *const captionNames[] = {"nameLabel", "CardIdlabel", "labelWorkNumber", "labelValidTime",
                                               "picLabel"};
    static const int captionRows[] = {0, 1, 2, 3, 5};
    for (int i = 0; i < 5; ++i) {
        m_captions[i] = named(new QLabel(this), captionNames[i]);
        grid->addWidget(m_captions[i], captionRows[i], 0);
    }
    m_name = named(new QLineEdit(this), "nameLineEdit");
    m_card = named(new QLineEdit(this), "idcardLineEdit");
    m_workNumber = named(new QLineEdit(this), "lineEditWorkNumber");
    m_validity = named(new QLineEdit(this), "lineEditValidTime");
    for (QLineEdit *e : {m_name, m_card, m_workNumber, m_validity})
        e->setMinimumHeight(30);
    m_validity->setMinimumWidth(300);
    grid->addWidget(m_name, 0, 1, 1, 3);
    grid->addWidget(m_card, 1, 1, 1, 3);
    grid->addWidget(m_workNumber, 2, 1, 1, 3);
    grid->addWidget(m_validity, 3, 1, 1, 3);
    m_picture = named(new QLabel(this), "picshowLabel");
    m_picture->setMinimumSize(96, 120);
    m_picture->setMaximumWidth(200);
    m_picture->setAlignment(Qt::AlignCenter);
    // The picture's place shows before one is chosen.
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_choice = named(new QPushButton(QStringLiteral("..."), this), "choicePushButton");
    m_choice->setMinimumSize(40, 30);
    grid->addWidget(m_picture, 5, 1, 1, 2);
    grid->addWidget(m_choice, 5, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 3);
    m_saveNew = named(new QPushButton(this), "saveNewPushButton");
    m_save = named(new QPushButton(this), "savePushButton");
    m_cancel = named(new QPushButton(this), "cancelPushButton");
    // As wide as its text asks in every language.
    m_saveNew->setMinimumSize(100, 28);
    for (QPushButton *b : {m_save, m_cancel}) {
        b->setMinimumSize(80, 28);
        b->setMaximumWidth(100);
    }
    grid->addWidget(m_saveNew, 7, 1);
    grid->addWidget(m_save, 7, 2);
    grid->addWidget(m_cancel, 7, 3);
    layout->addLayout(grid);
    m_loading = new ZNLoaddingWidget(this);

    AppStyleHelper::updateWidgetStyle(m_title, 7);
    for (QPushButton *b : {m_saveNew, m_save, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    m_picture->installEventFilter(this);
    setTabOrder(m_choice, m_save);
    setTabOrder(m_save, m_cancel);
    setTabOrder(m_cancel, m_name);
    m_card->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_card));
    m_card->setMaxLength(kMaxCard);
    m_name->setMaxLength(kMaxName);
    m_workNumber->setMaxLength(5);
    m_validity->setReadOnly(true);
    QAction *calendar = m_validity->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")),
                                              QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("calendarAction"));
    connect(calendar, &QAction::triggered, this, [this] { showCalendar(); });
    m_calendar = new CalendarPluginPopup(
            this, [this](const QDateTime &begin, const QDateTime &end) { slot_CalendarChanged(begin, end); });
    connect(m_close, &QPushButton::clicked, this, &ExtAddPerson::shortcutClose);
    m_validity->setText(defaultValidity());
    m_validity->setCursorPosition(0);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

ExtAddPerson::~ExtAddPerson() = default;

QString ExtAddPerson::defaultValidity()
{
    const QDateTime begin(QDate(2000, 1, 1), QTime(0, 0));
    const QDateTime end(QDate(2037, 1, 1), QTime(23, 59, 59));
    return begin.toString(displayFormat()) + QLatin1Char('~') + end.toString(displayFormat());
}

void ExtAddPerson::retranslateUi()
{
    static const char *const keys[] = {"TK_Name", "TK_CardNumber", "TK_WorkNumber", "TK_ValidTime", "TK_pic"};
    for (int i = 0; i < 5; ++i)
        m_captions[i]->setText(trKey(keys[i]));
    m_saveNew->setText(trKey("TK_SaveAndNew"));
    m_save->setText(trKey("TK_Save"));
    m_cancel->setText(trKey("TK_Cancel"));
    // Each button as wide as its text asks under the style, in the language
    // shown; Save and Cancel stay within their width when the text allows.
    for (QPushButton *b : {m_saveNew, m_save, m_cancel}) {
        b->ensurePolished();
        const int wanted = b->sizeHint().width();
        b->setMinimumWidth(std::max(b == m_saveNew ? 100 : 80, wanted));
        if (b != m_saveNew)
            b->setMaximumWidth(std::max(100, wanted));
    }
    m_title->setText(trKey(m_mode == 2 ? "TK_personView" : "TK_AddPerson"));
}

void ExtAddPerson::showWithMode(int mode)
{
    m_mode = mode;
    m_logo->setFixedSize(36, 36);
    if (mode == 0) {
        m_name->clear();
        m_workNumber->clear();
        m_card->clear();
        setButtonEnable(true);
        m_logo->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    } else {
        setButtonEnable(false);
        m_logo->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/autoSearch_16.png")));
    }
    m_title->setText(trKey(mode == 2 ? "TK_personView" : "TK_AddPerson"));
    showZNDialog();
}

void ExtAddPerson::setPersonInfo(const ST_MSGNvrPersonIndex &person, const QString &picturePath)
{
    m_picture->clear();
    m_name->setText(QString::fromStdString(person.get_person_name()));
    m_card->setText(QString::fromStdString(person.get_card_no()));
    m_workNumber->setText(QString::number(person.get_work_no()));
    const QDateTime begin = QDateTime::fromString(QString::fromStdString(person.get_valid_begin()),
                                                  terminalrows::wireTimeFormat());
    const QDateTime end = QDateTime::fromString(QString::fromStdString(person.get_valid_end()),
                                                terminalrows::wireTimeFormat());
    m_validity->setText(begin.toString(displayFormat()) + QLatin1Char('~') + end.toString(displayFormat()));
    m_validity->setCursorPosition(0);
    QImage image;
    if (!picturePath.isEmpty() && ImageFile::tryLoad(picturePath, image))
        m_picture->setPixmap(QPixmap::fromImage(
                image.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ExtAddPerson::setButtonEnable(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_card, m_validity, m_choice, m_workNumber})
        w->setEnabled(enabled);
    for (QPushButton *b : {m_saveNew, m_save, m_cancel})
        b->setVisible(enabled);
}

void ExtAddPerson::slot_CalendarChanged(const QDateTime &start, const QDateTime &stop)
{
    m_validity->setText(start.toString(displayFormat()) + QLatin1Char('~') + stop.toString(displayFormat()));
    m_validity->setCursorPosition(0);
}

void ExtAddPerson::showCalendar()
{
    const QStringList parts = m_validity->text().split(QLatin1Char('~'));
    if (parts.size() != 2 || !m_calendar || !m_calendar->isAvailable())
        return;
    const QPoint at = mapToGlobal(m_validity->geometry().bottomLeft() + QPoint(0, 15));
    m_calendar->setRange(QDateTime::fromString(parts[0], displayFormat()),
                         QDateTime::fromString(parts[1], displayFormat()));
    m_calendar->show(at);
}

bool ExtAddPerson::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonPress) {
        if (m_mode != 2)
            on_choicePushButton_clicked();
        return true;
    }
    return ZNDialog::eventFilter(watched, event);
}

void ExtAddPerson::hideEvent(QHideEvent *event)
{
    ZNDialog::hideEvent(event);
    Q_EMIT signalClose();
}

void ExtAddPerson::on_choicePushButton_clicked()
{
    QString path = FileChooser::getOpenFileName(this, trKey("TK_OpenFile"), QString(), QStringLiteral("*.png *.jpg *.bmp"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty())
        loadPicture(path);
}

void ExtAddPerson::loadPicture(const QString &path)
{
    QImage image;
    if (!ImageFile::tryLoad(path, image)) {
        setTips(trKey("TK_LoadFailed"), 1);
        return;
    }
    m_picture->setPixmap(QPixmap::fromImage(image.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_chosenPicture = path;
}

bool ExtAddPerson::checkInput(QString *reason)
{
    QStringList reasons;
    const QString name = m_name->text().trimmed();
    const QString card = m_card->text().trimmed();
    QString message;
    if (name.isEmpty())
        reasons << trKey("TK_NameEmpty");
    else if (APPTextValidator::isStringWithSpecialChar(name, message) || name.size() > kMaxName)
        reasons << (message.isEmpty() ? trKey("TK_TerminalNameInvalid") : message);
    if (card.isEmpty())
        reasons << trKey("TK_CardNumberEmpty");
    else if (!terminalrows::isCard(card))
        reasons << trKey("TK_FormatError");
    int workNumber = 0;
    if (!terminalrows::workNumberOf(m_workNumber->text(), &workNumber))
        reasons << trKey("TK_TerminalWorkNoInvalid");
    QString begin, end;
    if (!terminalrows::validityOf(m_validity->text(), displayFormat(), &begin, &end))
        reasons << trKey("TK_InvalidTime");
    if (reasons.isEmpty() && m_chosenPicture.isEmpty())
        reasons << trKey("TK_PictrueEmpty");
    *reason = reasons.join(QStringLiteral("/"));
    return reasons.isEmpty();
}

void ExtAddPerson::on_saveNewPushButton_clicked()
{
    savePerson(false);
}

void ExtAddPerson::on_savePushButton_clicked()
{
    savePerson(true);
}

void ExtAddPerson::shortcutEnter()
{
    if (m_mode == 0)
        savePerson(true);
}

void ExtAddPerson::on_cancelPushButton_clicked()
{
    shortcutClose();
}

void ExtAddPerson::shortcutClose()
{
    clearInput();
    close();
}

void ExtAddPerson::savePerson(bool closeAfterSave)
{
    if (m_saving)
        return;
    QString reason;
    if (!checkInput(&reason)) {
        setTips(reason, 2);
        return;
    }
    m_closeAfterSave = closeAfterSave;
    m_saving = true;
    m_loading->start(0);
    uploadPicture();
}

void ExtAddPerson::failSave(const QString &text)
{
    m_saving = false;
    m_loading->stop();
    setTips(text, 2);
}

// The upload name first, then the copy in the picture cache, then the
// upload; the person is sent once the picture is on the server.
void ExtAddPerson::uploadPicture()
{
    TelvarFileUploadNameRequestMessage name;
    if (!facepicture::uploadNameRequest(m_chosenPicture, name))
        return failSave(trKey("TK_UploadFailed"));
    name.folder = "terminal";
    const QString source = m_chosenPicture;
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            name, this,
            [this, source](TelvarFileUploadNameResponseMessage &answer) {
                const QString remote = QString::fromStdString(answer.get_remote_name());
                const QString local = facepicture::copyUnderName(source, remote);
                if (local.isEmpty()) {
                    qDebug() << "uploadPic fail" << source;
                    return failSave(trKey("TK_UploadFailed"));
                }
                FileRequest::upload(
                        FileTask::file(local, remote), this, [this, remote] { sendPerson(remote); },
                        [this](const FileRequestError &error) {
                            qDebug() << "ExtAddPerson upload fail" << error.code();
                            failSave(trKey("TK_UploadFailed"));
                        });
            },
            [this](const ClientRequestError &error) { failSave(trKey("TK_UploadFailed") + error.text()); });
}

void ExtAddPerson::sendPerson(const QString &remote)
{
    ST_MSGNvrPersonIndex person;
    person.person_name = m_name->text().trimmed().toStdString();
    person.card_no = m_card->text().trimmed().toStdString();
    int workNumber = 0;
    terminalrows::workNumberOf(m_workNumber->text(), &workNumber);
    person.work_no = workNumber;
    QString begin, end;
    terminalrows::validityOf(m_validity->text(), displayFormat(), &begin, &end);
    person.valid_begin = begin.toStdString();
    person.valid_end = end.toStdString();
    person.pictures = {remote.toStdString()};
    TelvarAddArchiveRequestMessage request;
    ST_MsgChannelUidInfo device;
    device.device_id = m_deviceId;
    request.setDeviceInfo(device);
    request.setNvrArchiveInfo(person);
    const QString name = QString::fromStdString(person.get_person_name());
    DAXClientAccessTerminalManager::instance()->addArchive(
            request, this, [this, name](int code, const TelvarAddArchiveResponseMessage &) {
                m_saving = false;
                m_loading->stop();
                if (code != 0) {
                    setTips(trKey("TK_AddFailed") + ClientRequestError(code).text(), 2);
                    return;
                }
                // The entry names the person and the terminal, never the card.
                const TelvarDevice *terminal = SessionDevices::getDevicesById(m_deviceId);
                CuDAXClientLogManager::instance()->addLog(
                        LogKind::AddPerson,
                        name + QLatin1Char('_')
                                + (terminal ? QString::fromStdString(terminal->get_device_name()) : QString()),
                        QStringLiteral("TK_PersonFaceLibManage"));
                Q_EMIT signalAddPerson();
                clearInput();
                if (m_closeAfterSave)
                    close();
            });
}

void ExtAddPerson::clearInput()
{
    m_chosenPicture.clear();
    m_name->clear();
    m_card->clear();
    m_workNumber->clear();
    m_picture->clear();
}
