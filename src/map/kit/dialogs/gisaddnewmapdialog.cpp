/*
 * Builds the add-map form once, with the rows for each map kind in place, then shows or hides rows
 * to fit the choice. showDialog() clears the fields and calls applyGisMode(), which ends in
 * applyOffline(), where the height for the visible rows is settled. confirm() checks the fields
 * and either emits a signal and closes, or hands an offline package to startUnpack(). That runs
 * ZipAndUnzip on a worker thread, and unzipFinished() emits the signal once the tiles are there.
 * m_unpacking spans the time between the two and blocks a second start.
 */
#include "map/kit/dialogs/gisaddnewmapdialog.h"
#include "map/kit/widgets/mapdialoghead.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "common/zipandunzip.h"
#include "map/kit/tiles/maptilesource.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString tr(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

} // namespace

// The labels get no text here. initForm() connects the widgets and fills in the texts, so it has
// to be the last step, when every widget exists. Called from a constructor, it runs this class's
// version even for a derived object.
GisAddNewMapDialog::GisAddNewMapDialog(QWidget *parent)
    : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("GisAddNewMapDialog"));
    resize(416, 538);
    auto *main = new QVBoxLayout(this);
    main->setSpacing(9);
    const MapDialogHead head = MapDialogHead::make(this, QStringLiteral(":/images/home/common/common_16/add_16.png"));
    m_title = head.title;
    m_close = head.close;
    main->addLayout(head.row);
    main->addStretch();

    auto *rows = new QVBoxLayout;
    rows->setSpacing(24);
    // Adds one label above one field, with an optional button beside the field. The label comes in
    // by reference because the helper creates it and stores it in the caller's member.
    auto row = [&](QLabel *&label, const char *labelName, QWidget *field, QPushButton *button = nullptr) {
        auto *box = new QVBoxLayout;
        box->setSpacing(12);
        label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        label->setMinimumWidth(330);
        box->addWidget(label);
        if (button) {
            auto *line = new QHBoxLayout;
            line->setSpacing(3);
            line->addWidget(field);
            line->addWidget(button);
            box->addLayout(line);
        } else {
            box->addWidget(field);
        }
        rows->addLayout(box);
    };
    auto combo = [&](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(330);
        return c;
    };
    auto path = [&](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // A path can only come from the file chooser, so doVerifyLineEditText() checks it for
        // being empty and nothing more.
        e->setReadOnly(true);
        e->setMinimumWidth(300);
        return e;
    };
    auto chooser = [&](const char *name) {
        auto *b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QLatin1String(name));
        b->setFixedWidth(30);
        return b;
    };
    m_mapType = combo("comboBoxMapType");
    row(m_mapTypeLabel, "labelMapType", m_mapType);
    m_dataType = combo("comboBoxGisMapDataType");
    row(m_dataTypeLabel, "labelGisMapDataType", m_dataType);
    m_loadType = combo("comboBoxGisMapLoadType");
    row(m_loadTypeLabel, "labelGisMapLoadType", m_loadType);
    m_offlinePath = path("lineEditOfflineGisMapPath");
    m_selectOffline = chooser("pushButtonSelectOfflinePath");
    row(m_offlineLabel, "labelOfflineGisMapPath", m_offlinePath, m_selectOffline);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEditLocalMapName"));
    m_name->setMinimumWidth(330);
    m_name->setMaxLength(64);
    row(m_nameLabel, "labelLocalMapName", m_name);
    m_path = path("lineEditLocalMapPath");
    m_selectPicture = chooser("pushButtonSelectMap");
    row(m_pathLabel, "labelLocalMapPath", m_path, m_selectPicture);
    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addLayout(rows);
    centre->addStretch();
    main->addLayout(centre);
    main->addStretch();
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    main->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_confirm, m_cancel}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);
    for (QPushButton *b : {m_cancel, m_confirm, m_selectOffline, m_selectPicture})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(line, 14);
    initForm();
}

GisAddNewMapDialog::~GisAddNewMapDialog()
{
    // quit() only ends the worker's event loop, so an unpack already running finishes first and
    // wait() blocks until then. m_zip may be deleted only after that, as its code would still be
    // running on the other thread.
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
    // It has no parent to delete it, unlike the thread and the progress dialog. Null when no
    // unpack was ever started, which delete accepts.
    delete m_zip;
}

void GisAddNewMapDialog::initForm()
{
    hide();
    // Only the load type is connected for good. The map type's handler is made anew in
    // showDialog(), because it is wanted only while the GIS map is offered.
    connect(m_loadType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) {
        applyOffline(dataOf(m_loadType) == 2);
        setFixedHeight(m_height);
    });
    connect(m_confirm, &QPushButton::clicked, this, &GisAddNewMapDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_selectPicture, &QPushButton::clicked, this, &GisAddNewMapDialog::selectPicture);
    connect(m_selectOffline, &QPushButton::clicked, this, &GisAddNewMapDialog::selectPackage);
    // Comes last to fill the boxes. The dialog is still hidden here, so no row mode is applied
    // until showDialog().
    retranslateUi();
}

void GisAddNewMapDialog::retranslateUi()
{
    auto fill = [](QComboBox *box, std::initializer_list<std::pair<const char *, int>> items) {
        // clear() and addItem() change the current index, and without the blocker each change
        // would run the row handlers on a half-filled box.
        const QSignalBlocker quiet(box);
        box->clear();
        for (const auto &[key, data] : items)
            box->addItem(tr(key), data);
    };
    // The numbers stored with the entries are what the rest of the class compares with through
    // dataOf(): map type 1 is GIS and 2 a picture, load type 1 is online and 2 offline. The shown
    // texts are never compared, so they may change with the language.
    fill(m_mapType, {{"TK_GisMap", 1}, {"TK_LocalMap", 2}});
    fill(m_dataType, {{"TK_OSM", 2}});
    fill(m_loadType, {{"TK_Online", 1}, {"TK_Offline", 2}});
    m_title->setText(tr("TK_AddMap"));
    m_mapTypeLabel->setText(tr("TK_MapType"));
    m_dataTypeLabel->setText(tr("TK_GisMapDataType"));
    m_loadTypeLabel->setText(tr("TK_GisMapLoadType"));
    m_offlineLabel->setText(tr("TK_OfflineGisMapPath"));
    m_nameLabel->setText(tr("TK_MapName"));
    m_pathLabel->setText(tr("TK_MapPath"));
    m_confirm->setText(tr("TK_Confirm"));
    m_cancel->setText(tr("TK_Cancel"));
    // Refilling puts each box back on its first entry without a signal, so a dialog on screen must
    // have its rows and height set again to match. m_allowGis keeps a picture-only dialog from
    // gaining the GIS rows.
    if (isVisible()) {
        applyGisMode(m_allowGis && dataOf(m_mapType) == 1);
        setFixedHeight(m_height);
    }
}

// An empty box has no current data and gives 0, which matches none of the stored values.
int GisAddNewMapDialog::dataOf(QComboBox *box) const
{
    return box->currentData().toInt();
}

void GisAddNewMapDialog::showDialog(bool allowGis)
{
    // Stands as it is for a picture-only dialog. With allowGis, applyOffline() overwrites it
    // below.
    m_height = allowGis ? kGisHeight : kPictureHeight;
    m_allowGis = allowGis;
    for (QLineEdit *e : {m_name, m_path, m_offlinePath}) {
        e->clear();
        e->setPlaceholderText(QString());
    }
    // Drops the handler of the previous showing. Otherwise each showing would add one more
    // connection, and resetting the index would already run it.
    m_mapType->disconnect(this);
    m_mapType->setCurrentIndex(0);
    m_mapType->setVisible(allowGis);
    m_mapTypeLabel->setVisible(allowGis);
    if (allowGis) {
        connect(m_mapType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) {
            applyGisMode(dataOf(m_mapType) == 1);
            setFixedHeight(m_height);
        });
    }
    // The load type is not reset, so applyGisMode() reads the last choice: with Offline still
    // selected the dialog opens with the package row and a height of 430.
    applyGisMode(allowGis);
    // The dialog can be shown again while an earlier unpack still runs, and Confirm then stays off
    // until unzipFinished().
    m_confirm->setEnabled(!m_unpacking);
    // Has to follow applyGisMode(), which may have changed m_height.
    setFixedHeight(m_height);
    showZNDialog();
}

// The GIS rows and the picture rows exclude each other. The map type row is left to showDialog(),
// since it must stay visible for switching back.
void GisAddNewMapDialog::applyGisMode(bool gis)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_dataTypeLabel, m_dataType, m_loadTypeLabel, m_loadType})
        w->setVisible(gis);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nameLabel, m_name, m_pathLabel, m_path, m_selectPicture})
        w->setVisible(!gis);
    applyOffline(gis && dataOf(m_loadType) == 2);
}

void GisAddNewMapDialog::applyOffline(bool offline)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_offlineLabel, m_offlinePath, m_selectOffline})
        w->setVisible(offline);
    // Without the GIS choice the picture height of 280 stays. With it, the picture rows get 350
    // and not 280, because the map type row is shown above them.
    if (m_allowGis)
        m_height = offline ? kOfflineHeight : kGisHeight;
}

// Appends the reasons to message and returns false when the text is refused. An empty field counts
// only if its row belongs to the current mode. isVisibleTo(this) asks just that, and unlike
// isVisible() it does not depend on the dialog itself being on screen.
bool GisAddNewMapDialog::doVerifyLineEditText(QLineEdit *edit, QString &message)
{
    const QString text = edit->text();
    if (text.isEmpty()) {
        if (edit == m_name && m_name->isVisibleTo(this))
            message += tr("TK_MapNameEmpty");
        else if (edit == m_path && m_path->isVisibleTo(this))
            message += tr("TK_MapPathEmpty");
        else if (edit == m_offlinePath && m_offlinePath->isVisibleTo(this))
            message += tr("TK_SelectOfflineMapPak");
        else
            return true;
        return false;
    }
    if (edit != m_name || !m_name->isVisibleTo(this))
        return true;
    // The name checks do not stop at the first failure, so a name with several problems gets all
    // the reasons in one message.
    bool ok = true;
    if (text.contains(QLatin1Char(' '))) {
        message += tr("TK_IllegalCharacters");
        ok = false;
    }
    QString why;
    if (APPTextValidator::isStringWithSpecialChar(text, why)) {
        message += why;
        ok = false;
    }
    // Cleared so that a text left by the character check is not added a second time with the
    // length's.
    why.clear();
    if (!APPTextValidator::isStringLengthValid(text, why, 0, 20)) {
        message += why;
        ok = false;
    }
    return ok;
}

void GisAddNewMapDialog::shortcutEnter()
{
    confirm();
}

void GisAddNewMapDialog::confirm()
{
    // shortcutEnter() comes here without the button, so the disabled Confirm alone would not stop
    // a second unpack.
    if (m_unpacking)
        return;
    for (QLineEdit *e : {m_name, m_path, m_offlinePath})
        if (!verifyLineEditText(e))
            return;
    // In a picture-only dialog the hidden map type box still stands on its first entry, GIS, so
    // its value counts only while the box is shown.
    const bool gis = dataOf(m_mapType) == 1 && m_mapType->isVisibleTo(this);
    // The dialog stays open here. unzipFinished() emits the signal and closes it, or leaves it
    // open for another try.
    if (gis && dataOf(m_loadType) == 2) {
        startUnpack(m_offlinePath->text());
        return;
    }
    if (gis)
        emit gisMapModeSelected();
    else
        emit signalMapSelectFinished(m_name->text(), m_path->text());
    close();
}

void GisAddNewMapDialog::selectPicture()
{
    QString chosen = FileChooser::getOpenFileName(this, tr("TK_OpenFile"), QString(),
                                                  QStringLiteral("*.png *.xpm *.jpg *jpeg"));
    if (chosen.isEmpty())
        return;
    chosen.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_path->setText(chosen);
    // A name already typed is kept. baseName() stops at the first dot, so "hall.v2.png" suggests
    // "hall".
    if (m_name->text().isEmpty())
        m_name->setText(QFileInfo(chosen).baseName());
}

void GisAddNewMapDialog::selectPackage()
{
    QString chosen = FileChooser::getOpenFileName(this, tr("TK_OpenFile"), QString(),
                                                  QStringLiteral("*.zip *.rar"));
    if (chosen.isEmpty())
        return;
    chosen.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_offlinePath->setText(chosen);
}

QString GisAddNewMapDialog::offlineTarget()
{
    return MapTileSource::cacheRoot() + QStringLiteral("/OpenStreetMapTiles");
}

void GisAddNewMapDialog::startUnpack(const QString &package)
{
    // Only zip packages are read; a RAR package is refused before anything starts.
    if (package.endsWith(QLatin1String(".rar"), Qt::CaseInsensitive)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr("TK_RarNotSupported"), this, 2);
        return;
    }
    const QString target = offlineTarget();
    QDir().mkpath(target);
    // Thread, worker and progress dialog are made at the first unpack and used again by later
    // ones, so the connections below exist just once.
    if (!m_thread) {
        m_thread = new QThread(this);
        // Made without a parent, because moveToThread() refuses an object that has one.
        m_zip = new ZipAndUnzip;
        m_progress = new DevProgressDialog(this);
        connect(m_zip, &ZipAndUnzip::signalFinished, this, &GisAddNewMapDialog::unzipFinished);
        // started is emitted at each start of the thread, so every m_thread->start() brings one
        // unpack. As m_zip lives on that thread, the work runs there and not on the GUI thread.
        connect(m_thread, &QThread::started, m_zip, &ZipAndUnzip::unzipFileToDirectory);
        m_zip->moveToThread(m_thread);
    }
    // The worker's settings are written from the GUI thread, which is possible without a lock only
    // because the thread is not running yet. They must stay ahead of start().
    m_zip->setPaths(package, target);
    m_zip->setTilePackage(ZipAndUnzip::kMapTileBytes, ZipAndUnzip::kMapPackageBytes);
    m_unpacking = true;
    m_confirm->setEnabled(false);
    m_progress->showAddProcessBar(0, 1);
    m_thread->start();
}

void GisAddNewMapDialog::unzipFinished(bool ok)
{
    // The thread has to be stopped completely, or the start() of a next unpack would do nothing
    // and started would not be emitted again.
    m_thread->quit();
    m_thread->wait();
    m_unpacking = false;
    m_confirm->setEnabled(true);
    m_progress->changeProcess(1, ok ? 0 : 1, ok ? 1 : 0);
    m_progress->close();
    // After a failure the chosen path stays in its field and Confirm is on again, so the user can
    // retry or pick another package.
    if (!ok) {
        ZNMessageBoxFlowDownWidget::showMessage(tr("TK_UnpackFailed"), this, 3);
        return;
    }
    emit gisMapModeSelected();
    close();
}
