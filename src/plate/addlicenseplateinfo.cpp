/*
 * Builds and runs the dialog that adds or edits one license plate. The constructor lays out the
 * widgets and applies the flags; showDialog picks adding or editing, and setLicensePlateInfo fills
 * in a stored record. Libraries arrive later through a request that initComboBox sends, so a save
 * is refused until a library tree exists. Saving checks the texts, builds a record from the form,
 * sends an add or modify request, and ends in answered, which either clears the form or leaves it
 * for another try. The custom validity window lives only as text in its field, as begin~end in the
 * display format.
 */
#include "plate/addlicenseplateinfo.h"
#include "common/named.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/treenode.h"
#include "plate/platelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/calendarpluginpopup.h"
#include "plate/lib/platelibrules.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aiimportmessages.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kPlateLibraryType = 2;
constexpr int kMaxPlate = 20;
constexpr int kMaxRemark = 50;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// Begin and end both set to this value mean that the plate has no time limit; recordFromForm
// writes it and isPermanent recognises it.
const char kPermanent[] = "1970-01-01 00:00:00";
const char kModule[] = "TK_LicensePlateLibManage";

// The same format must write and read the custom window: the text is split at "~" and each half is
// parsed with it. A format containing "~" would break the split, and whatever the format leaves
// out is lost on saving.
QString displayFormat()
{
    return DateTimeFormat::chosen(QLatin1String(kTimeFormat));
}

} // namespace

// Holds the widgets of the dialog. The pointers have no value until build runs, so build has to
// come before any other use; the dialog is the parent of the widgets.
struct AddLicensePlateInfo::Form
{
    QLabel *logoLabel, *titleLabel;
    QPushButton *pushButtonClose;
    QLabel *libNameLabel, *labelPlateLib, *label, *labelValidTime, *label_2, *customTimeLabel, *labelLibId;
    QLineEdit *lineEditLibName, *lineEdit, *lineEdit_2, *lineEditCustomTime, *lineEditNote;
    ZNComboBoxWithTree *comboBoxPlateLib;
    QComboBox *comboBox;
    QLabel *displayLabel;
    QPushButton *saveNewPushButton, *savePushButton, *cancelPushButton;

    void build(AddLicensePlateInfo *dialog)
    {
        dialog->setObjectName(QStringLiteral("AddLicensePlateInfo"));
        dialog->resize(513, 370);
        auto *top = new QVBoxLayout(dialog);
        auto *title = new QHBoxLayout;
        title->setSpacing(1);
        title->setContentsMargins(0, 5, 0, 1);
        logoLabel = named(new QLabel(dialog), "logoLabel");
        logoLabel->setMinimumSize(30, 30);
        logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/add_16.png")));
        titleLabel = named(new QLabel(dialog), "titleLabel");
        titleLabel->setMaximumHeight(40);
        pushButtonClose = named(new QPushButton(dialog), "pushButtonClose");
        pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
        pushButtonClose->setFlat(true);
        title->addWidget(logoLabel);
        title->addWidget(titleLabel);
        title->addStretch(1);
        title->addWidget(pushButtonClose);
        top->addLayout(title);

        auto *grid = new QGridLayout;
        grid->setContentsMargins(30, 0, 30, 0);
        // Makes the label of a grid row and stores it through the reference, so the member named
        // in the call is set here and nowhere else.
        const auto row = [&](int r, QLabel *&l, const char *ln, QWidget *field) {
            l = named(new QLabel(dialog), ln);
            grid->addWidget(l, r, 0);
            grid->addWidget(field, r, 1);
            field->setMinimumHeight(30);
        };
        lineEditLibName = named(new QLineEdit(dialog), "lineEditLibName");
        row(0, libNameLabel, "libNameLabel", lineEditLibName);
        comboBoxPlateLib = named(new ZNComboBoxWithTree(dialog), "comboBoxPlateLib");
        row(1, labelPlateLib, "labelPlateLib", comboBoxPlateLib);
        // Rows 2 and 4 are read-only twins of rows 1 and 3: the library and the validity as plain
        // text. The constructor shows one set or the other, depending on the flags.
        lineEdit = named(new QLineEdit(dialog), "lineEdit");
        lineEdit->setReadOnly(true);
        row(2, label, "label", lineEdit);
        comboBox = named(new QComboBox(dialog), "comboBox");
        row(3, labelValidTime, "labelValidTime", comboBox);
        lineEdit_2 = named(new QLineEdit(dialog), "lineEdit_2");
        lineEdit_2->setReadOnly(true);
        row(4, label_2, "label_2", lineEdit_2);
        lineEditCustomTime = named(new QLineEdit(dialog), "lineEditCustomTime");
        row(5, customTimeLabel, "customTimeLabel", lineEditCustomTime);
        lineEditNote = named(new QLineEdit(dialog), "lineEditNote");
        row(6, labelLibId, "labelLibId", lineEditNote);
        top->addLayout(grid);
        displayLabel = named(new QLabel(dialog), "displayLabel");
        // The label also shows error text from failed requests; as plain text, any markup in it
        // appears literally.
        displayLabel->setTextFormat(Qt::PlainText);
        top->addWidget(displayLabel);
        top->addStretch(1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        saveNewPushButton = named(new QPushButton(dialog), "saveNewPushButton");
        savePushButton = named(new QPushButton(dialog), "savePushButton");
        cancelPushButton = named(new QPushButton(dialog), "cancelPushButton");
        for (QPushButton *b : {saveNewPushButton, savePushButton, cancelPushButton}) {
            b->setMinimumSize(80, 28);
            buttons->addWidget(b);
        }
        buttons->addStretch(1);
        top->addLayout(buttons);
    }
};

// The flags are bits that add up: 2 makes the form a read-only view, 4 hides Save and 8 hides
// Cancel. With 10, for instance, the fields are disabled and both Cancel and Save-and-new are
// hidden, while Save stays.
AddLicensePlateInfo::AddLicensePlateInfo(QWidget *parent, int flags, bool customTimeVisible)
    : ZNDialog(parent), ui(new Form), m_flags(flags), m_customTimeVisible(customTimeVisible)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    ui->build(this);
    ui->label->hide();
    ui->lineEdit->hide();
    ui->label_2->hide();
    ui->lineEdit_2->hide();
    if (flags & 2) {
        ui->saveNewPushButton->hide();
        for (QWidget *w : std::initializer_list<QWidget *>{ui->lineEditLibName, ui->comboBox, ui->lineEditCustomTime,
                                                           ui->lineEditNote})
            w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{ui->comboBoxPlateLib, ui->labelPlateLib,
                                                           ui->labelValidTime, ui->comboBox})
            w->hide();
        for (QWidget *w : std::initializer_list<QWidget *>{ui->label, ui->lineEdit, ui->label_2, ui->lineEdit_2})
            w->show();
        ui->lineEdit->setEnabled(false);
        ui->lineEdit_2->setEnabled(false);
    }
    if (flags & 4)
        ui->savePushButton->hide();
    if (flags & 8)
        ui->cancelPushButton->hide();
    initForm();
    // Connects the on_..._clicked slots by the object names given in build, so it must run after
    // build, and renaming a button there silently cuts its slot off. The close button in the title
    // has no such slot and is connected in initForm.
    QMetaObject::connectSlotsByName(this);
}

AddLicensePlateInfo::~AddLicensePlateInfo() = default;

void AddLicensePlateInfo::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->titleLabel, 7);
    for (QPushButton *b : {ui->saveNewPushButton, ui->savePushButton, ui->cancelPushButton})
        AppStyleHelper::updateWidgetStyle(b, 1);
    // Any mode below 1 means adding, so a dialog that has not been through showDialog adds.
    m_mode = -1;
    ui->displayLabel->hide();
    ui->customTimeLabel->hide();
    ui->lineEditCustomTime->hide();
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &AddLicensePlateInfo::shortcutClose);
    retranslateUi();
    // The operator can't type here, so the text comes only from code that writes it in the display
    // format with one "~".
    ui->lineEditCustomTime->setReadOnly(true);
    QAction *calendar = ui->lineEditCustomTime->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")),
                                                          QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &AddLicensePlateInfo::slot_ShowZNCalendarWidget);
    m_calendar = new CalendarPluginPopup(
            this, [this](const QDateTime &begin, const QDateTime &end) { slot_CalendarChanged(begin, end); });
    // Gives the field a complete window from the start; slot_ShowZNCalendarWidget does nothing
    // unless the text splits into two parts.
    presetCustomWindow();
    // The operator choosing "Custom": a window offered when the form was
    // filled may have ended since, and then a new one starts now.
    connect(ui->comboBox, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const QStringList parts = ui->lineEditCustomTime->text().split(QLatin1Char('~'));
        if (index == 1
            && (parts.size() != 2 || QDateTime::fromString(parts[1], displayFormat()) <= QDateTime::currentDateTime()))
            presetCustomWindow();
    });
    initComboBox();
}

void AddLicensePlateInfo::retranslateUi()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    ui->titleLabel->setText(tr("TK_AddLicensePlateLib"));
    ui->libNameLabel->setText(tr("TK_LicensePlate"));
    ui->labelPlateLib->setText(tr("TK_LicensePlateLib"));
    ui->label->setText(tr("TK_LicensePlateLib"));
    ui->labelValidTime->setText(tr("TK_ValidTime"));
    ui->label_2->setText(tr("TK_ValidTime"));
    ui->customTimeLabel->setText(tr("TK_CustomTime"));
    ui->labelLibId->setText(tr("TK_remark"));
    ui->saveNewPushButton->setText(tr("TK_SaveAndNew"));
    ui->savePushButton->setText(tr("TK_Save"));
    ui->cancelPushButton->setText(tr("TK_Cancel"));
    // The first call comes from initForm before the box is filled, when there are no items to
    // rename. Later the items are renamed in place, so the chosen validity stays.
    if (ui->comboBox->count() == 2) {
        ui->comboBox->setItemText(0, tr("TK_PermanentValidity"));
        ui->comboBox->setItemText(1, tr("TK_Custom"));
    }
}

// Sets the mode that later decides between an add and a modify request. It also overwrites the
// title, so a text given to setTitle before this call is lost.
void AddLicensePlateInfo::showDialog(int mode, int, const QString &)
{
    m_mode = mode;
    const bool adding = mode < 1;
    const QString title = AppLanguageTr::translate(adding ? "TK_AddLicensePlateInfo" : "TK_EditLicensePlateInfo");
    ui->logoLabel->setPixmap(QPixmap(adding ? QStringLiteral(":/images/home/common/common_16/add_16.png")
                                            : QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    setWindowTitle(title);
    ui->titleLabel->setText(title);
    ui->saveNewPushButton->setVisible(adding && !(m_flags & 2));
    showZNDialog();
}

// Starts a new library read and puts the validity back to permanent. Call it before
// setLicensePlateInfo, which sets the validity of the record and keeps a library already chosen
// here.
void AddLicensePlateInfo::setCurrentLibId(int libraryId)
{
    m_currentLibId = libraryId;
    initComboBox();
}

// Changes only the read-only library text, not the library that a save would use.
void AddLicensePlateInfo::setLibName(const QString &name)
{
    ui->lineEdit->setText(name);
}

void AddLicensePlateInfo::setTitle(const QString &title)
{
    ui->titleLabel->setText(title);
}

// Refills the validity box, which leaves it on permanent, and asks for the libraries again. The
// tree is rebuilt when the answer comes, so callers that need another validity must set it after
// this call.
void AddLicensePlateInfo::initComboBox()
{
    // Clearing the box and adding the first item change the index and would run the slot midway.
    // Disconnecting also keeps repeated calls from stacking connections, since the connect below
    // runs each time.
    disconnect(ui->comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &AddLicensePlateInfo::slot_ValidTimeIndexChanged);
    ui->comboBox->clear();
    ui->comboBox->addItem(AppLanguageTr::translate("TK_PermanentValidity"));
    ui->comboBox->addItem(AppLanguageTr::translate("TK_Custom"));
    ui->customTimeLabel->setVisible(m_customTimeVisible);
    ui->lineEditCustomTime->setVisible(m_customTimeVisible);
    connect(ui->comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AddLicensePlateInfo::slot_ValidTimeIndexChanged);

    m_loaded = false;
    // Only the latest read may fill the tree; the ticket is 0 when no read is pending.
    if (m_libTicket)
        ClientRequest::cancel(m_libTicket);
    const TelvarGetArchiveGroupRequestMessage request(telvar::kUnsetInt, telvar::kUnsetInt, kPlateLibraryType);
    m_libTicket = ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
            request, this,
            [this](TelvarGetArchiveGroupResponseMessage &answer) {
                m_libTicket = 0;
                std::vector<TelvarArchiveGroup> plates;
                for (const TelvarArchiveGroup &g : answer.get_groups())
                    if (g.get_archive_group_type() == kPlateLibraryType)
                        plates.push_back(g);
                const QVector<NODE> nodes = DAXClientPersonLibManager::libraryNodes(plates);
                // Without the flag test, a late answer would bring back the library box that the
                // constructor hid in the read-only view.
                const bool any = !nodes.isEmpty() && !(m_flags & 2);
                ui->comboBoxPlateLib->setVisible(any);
                ui->labelPlateLib->setVisible(any);
                delete m_tree;
                // With no libraries the pointer stays null, which getCurrentLibId reports as 0 and
                // a save then refuses.
                m_tree = nullptr;
                if (!nodes.isEmpty()) {
                    // The box's drop-down: the box shows it and owns it.
                    m_tree = new ZNTreeView;
                    m_tree->clearItemData();
                    m_tree->appendItemData(nodes, false);
                    m_tree->expandThree();
                    // The first library is the fallback. With nodes 3 and 7, a current id of 7
                    // selects the second; an id of 9 matches nothing and selects the first.
                    QString uid = nodes.front().uid;
                    for (const NODE &n : nodes)
                        if (n.id == m_currentLibId) {
                            uid = n.uid;
                            m_oldLibName = n.name;
                            break;
                        }
                    ui->comboBoxPlateLib->setEditable(false);
                    ui->comboBoxPlateLib->setTreeView(m_tree);
                    m_tree->setCurrentItemTo(uid);
                    ui->comboBoxPlateLib->showTreeCurrent();
                }
                m_loaded = true;
                Q_EMIT librariesRefilled();
            },
            [this](const ClientRequestError &error) {
                m_libTicket = 0;
                qWarning().noquote() << "AddLicensePlateInfo: plate libraries not read:" << error.text();
                setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 3);
                // A failed read counts as finished too, and the signal still goes out, so a
                // listener waiting for the refill is released. The tree from an earlier read, if
                // there is one, stays in use.
                m_loaded = true;
                Q_EMIT librariesRefilled();
            });
}

// Returns 0 when there is no tree, nothing is selected or the selected node has no positive id;
// callers treat 0 as no library.
int AddLicensePlateInfo::getCurrentLibId() const
{
    NODE node;
    if (!m_tree || !m_tree->getCurrentItemData(node) || node.id <= 0)
        return 0;
    return node.id;
}

// Accepts three stored forms of "no limit": both ends at the permanent value, both at year 0000,
// or both empty. A mix, such as an empty begin with a real end, counts as a custom window.
bool AddLicensePlateInfo::isPermanent(const std::string &begin, const std::string &end)
{
    return (begin == kPermanent && end == kPermanent) || (begin == "0000-01-01 00:00:00" && end == begin)
           || (begin.empty() && end.empty());
}

void AddLicensePlateInfo::setLicensePlateInfo(TelvarArchive record)
{
    m_archiveId = record.get_id();
    ui->lineEditLibName->setText(AppTranslationHelper::getStringAfterTranslation(record.get_name()));
    ui->lineEditNote->setText(QString::fromStdString(record.get_address()));
    // Turns a stored time into the display format; a text that does not parse gives an empty
    // string, so two empty times yield just "~".
    const auto shown = [](const std::string &t) {
        return QDateTime::fromString(QString::fromStdString(t), QLatin1String(kTimeFormat)).toString(displayFormat());
    };
    const QString range = shown(record.get_valid_time_begin()) + QStringLiteral("~") + shown(record.get_valid_time_end());
    ui->lineEditCustomTime->setText(range);
    // A library set earlier wins over that of the record. This must precede initComboBox, whose
    // answer looks for m_currentLibId among the nodes.
    if (record.get_archive_group_id() > 0 && m_currentLibId <= 0)
        m_currentLibId = record.get_archive_group_id();
    initComboBox();
    if (isPermanent(record.get_valid_time_begin(), record.get_valid_time_end())) {
        ui->lineEdit_2->setText(AppLanguageTr::translate("TK_PermanentValidity"));
        ui->comboBox->setCurrentIndex(0);
        // initComboBox has already left the index at 0, so setting 0 again emits no signal; the
        // direct call is what hides the custom time row.
        slot_ValidTimeIndexChanged(0);
        // Replaces the permanent marker times in the hidden field, so that switching to Custom
        // offers a usable window.
        presetCustomWindow();
    } else {
        ui->lineEdit_2->setText(range);
        ui->comboBox->setCurrentIndex(1);
        ui->customTimeLabel->show();
        ui->lineEditCustomTime->show();
    }
}

void AddLicensePlateInfo::slot_ValidTimeIndexChanged(int index)
{
    ui->customTimeLabel->setVisible(index != 0);
    ui->lineEditCustomTime->setVisible(index != 0);
}

void AddLicensePlateInfo::presetCustomWindow()
{
    // A new window starts now and runs a day, so that a plate saved with it
    // is valid from the moment it is stored.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    slot_CalendarChanged(now, now.addDays(1));
}

// Writes the window into the field, which is its only store: the calendar, the expiry check and
// recordFromForm all read it back from there.
void AddLicensePlateInfo::slot_CalendarChanged(const QDateTime &begin, const QDateTime &end)
{
    ui->lineEditCustomTime->setText(begin.toString(displayFormat()) + QStringLiteral("~") + end.toString(displayFormat()));
}

void AddLicensePlateInfo::slot_ShowZNCalendarWidget(bool)
{
    const QStringList parts = ui->lineEditCustomTime->text().split(QLatin1Char('~'));
    if (parts.size() != 2 || !m_calendar || !m_calendar->isAvailable())
        return;
    // The geometry is relative to the dialog, hence the dialog's mapToGlobal. A field at x 130, y
    // 200 and 30 high gives the point (-270, 130): 400 left of the field and 100 above its lower
    // edge.
    const QRect r = ui->lineEditCustomTime->geometry();
    const QPoint anchor = mapToGlobal(QPoint(r.x() - 400, r.y() + r.height() - 100));
    if (QWidget *popup = m_calendar->popup())
        popup->resize(1160, 420);
    m_calendar->setRange(QDateTime::fromString(parts[0], displayFormat()), QDateTime::fromString(parts[1], displayFormat()));
    m_calendar->show(anchor);
}

// Reaches every push button below the dialog, including the close button in the title, so that one
// is disabled during a save as well.
void AddLicensePlateInfo::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
}

// The plate field is checked against 20 and any other field against 50, with the rules for a plate
// or for a remark; errorText is handed on for the reason.
bool AddLicensePlateInfo::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const bool name = edit == ui->lineEditLibName;
    return PlateLibRules::checkDialogText(edit->text(), name, name ? kMaxPlate : kMaxRemark, errorText);
}

// On false, problem holds a translation key, not finished text, and record is only partly filled
// and must not be sent. The library is checked before the times, so a form lacking both reports
// the library.
bool AddLicensePlateInfo::recordFromForm(TelvarArchive &record, QString &problem) const
{
    record = TelvarArchive();
    const std::string plate = ui->lineEditLibName->text().trimmed().toStdString();
    // Adding leaves the id unset; editing uses the id remembered by setLicensePlateInfo, which
    // must therefore have run first.
    record.id = m_mode < 1 ? telvar::kUnsetInt : m_archiveId;
    record.name = plate;
    // The plate number is stored twice, as name and as certificate number, both trimmed; keep the
    // two equal.
    record.certificate_no = plate;
    record.certificate_type = 4;
    record.archive_group_id = getCurrentLibId();
    record.address = ui->lineEditNote->text().toStdString();
    if (record.archive_group_id <= 0) {
        problem = QStringLiteral("TK_SelectPlateLibrary");
        return false;
    }
    if (ui->comboBox->currentIndex() == 0) {
        record.valid_time_begin = kPermanent;
        record.valid_time_end = kPermanent;
        return true;
    }
    const QStringList parts = ui->lineEditCustomTime->text().split(QLatin1Char('~'));
    const QDateTime begin = parts.size() >= 2 ? QDateTime::fromString(parts[0], displayFormat()) : QDateTime();
    const QDateTime end = parts.size() >= 2 ? QDateTime::fromString(parts[1], displayFormat()) : QDateTime();
    // A window whose begin equals its end passes; only an end before the begin, or a half that
    // does not parse, is refused.
    if (!begin.isValid() || !end.isValid() || end < begin) {
        problem = QStringLiteral("TK_InvalidValidTime");
        return false;
    }
    // The record takes the storage format, not the one chosen for display.
    record.valid_time_begin = begin.toString(QLatin1String(kTimeFormat)).toStdString();
    record.valid_time_end = end.toString(QLatin1String(kTimeFormat)).toStdString();
    return true;
}

void AddLicensePlateInfo::shortcutEnter()
{
    on_savePushButton_clicked();
}

void AddLicensePlateInfo::on_savePushButton_clicked()
{
    // The Enter shortcut gets here without the button, so disabling buttons is not enough to stop
    // a second save; m_saving does that. The plate is verified first, and the remark only if the
    // plate passes.
    if (m_saving || !verifyLineEditText(ui->lineEditLibName) || !verifyLineEditText(ui->lineEditNote))
        return;
    // Read when the answer arrives, in answered and resetInput, so it must be set before the
    // request is sent.
    m_closeAfterSave = true;
    saveLicensePlateInfo();
}

void AddLicensePlateInfo::on_saveNewPushButton_clicked()
{
    if (m_saving || !verifyLineEditText(ui->lineEditLibName) || !verifyLineEditText(ui->lineEditNote))
        return;
    m_closeAfterSave = false;
    saveLicensePlateInfo();
}

// Sends nothing if the form does not make a valid record, but still emits saveAnswered(false), so
// a listener hears of a refusal just as it hears of a failed request.
void AddLicensePlateInfo::saveLicensePlateInfo()
{
    TelvarArchive record;
    QString problem;
    if (!recordFromForm(record, problem)) {
        ui->displayLabel->setText(AppLanguageTr::translate(problem));
        ui->displayLabel->show();
        setTips(AppLanguageTr::translate(problem), 2);
        Q_EMIT saveAnswered(false);
        return;
    }
    // The log names the library the record goes to.
    NODE library;
    if (m_tree)
        m_tree->getCurrentItemData(library);
    // Built before sending and copied into the callbacks, because the tree and the fields may have
    // changed by the time the answer comes. Library "Gate" and plate "AB123" give "Gate_AB123".
    // Passing both texts in one arg call keeps a "%2" inside the library name from being replaced.
    const QString logText = QStringLiteral("%1_%2").arg(library.name, QString::fromStdString(record.get_name()));
    m_saving = true;
    setButtonEnable(false);
    if (m_mode < 1) {
        TelvarAddArchiveRequestMessage request;
        request.setArchive(record);
        ClientRequest::send<TelvarAddArchiveResponseMessage>(
                request, this,
                [this, logText](TelvarAddArchiveResponseMessage &) {
                    // Goes out before answered runs, so listeners are called while the fields
                    // still hold the plate and m_saving is still set.
                    Q_EMIT signalAddLicensePlateInfo();
                    answered(true, LogKind::AddPlate, logText, QString(), QString());
                },
                [this](const ClientRequestError &error) {
                    answered(false, 0, QString(), QStringLiteral("TK_AddFailed"), error.text());
                });
        return;
    }
    // A change of library moves the plate in the same change: it is never
    // in two libraries, nor in none.
    TelvarModifyArchiveRequestMessage request;
    request.setArchive(record);
    ClientRequest::send<TelvarModifyArchiveResponseMessage>(
            request, this,
            [this, logText](TelvarModifyArchiveResponseMessage &) {
                Q_EMIT signalModifyLicensePlateInfo();
                answered(true, LogKind::ModifyPlate, logText, QString(), QString());
            },
            [this](const ClientRequestError &error) {
                answered(false, 0, QString(), QStringLiteral("TK_ModifyFailed"), error.text());
            });
}

// The common end of add and modify requests. It lifts the save lock first, then logs and clears on
// success or shows the error on failure, and emits saveAnswered last, when the form is in its
// final state.
void AddLicensePlateInfo::answered(bool ok, int logType, const QString &logText, const QString &failKey,
                                   const QString &error)
{
    m_saving = false;
    setButtonEnable(true);
    if (ok) {
        CuDAXClientLogManager::instance()->addLog(logType, logText, QLatin1String(kModule));
        // Remembers the library just used before initComboBox rereads the list, so that the next
        // plate starts with the same one.
        m_currentLibId = getCurrentLibId();
        // Copied first because resetInput may close the dialog, which emits signal_closeDlg; a
        // listener that changes the flag can't alter the branch below.
        const bool close = m_closeAfterSave;
        resetInput();
        // After Save-and-new the libraries are read again and the validity returns to permanent.
        if (!close)
            initComboBox();
    } else {
        // The input stays for the operator to mend.
        const QString text = AppLanguageTr::translate(failKey) + error;
        ui->displayLabel->setText(text);
        ui->displayLabel->show();
        setTips(text, 3);
    }
    Q_EMIT saveAnswered(ok);
}

// Clears plate, remark and message, and closes the dialog after a plain save. The library and
// validity are not touched here.
void AddLicensePlateInfo::resetInput()
{
    ui->lineEditLibName->clear();
    ui->displayLabel->clear();
    ui->displayLabel->hide();
    ui->lineEditNote->clear();
    if (m_closeAfterSave)
        close();
}

void AddLicensePlateInfo::shortcutClose()
{
    on_cancelPushButton_clicked();
}

// Drops the typed texts before closing, so that a dialog object shown again does not start with
// them; the chosen library and validity stay.
void AddLicensePlateInfo::on_cancelPushButton_clicked()
{
    ui->lineEditLibName->clear();
    ui->displayLabel->clear();
    ui->lineEditNote->clear();
    close();
}

// Cancel and a closing save both pass through here by way of close(), so signal_closeDlg is
// emitted for either, before the base class handles the event.
void AddLicensePlateInfo::closeEvent(QCloseEvent *event)
{
    Q_EMIT signal_closeDlg();
    ZNDialog::closeEvent(event);
}
