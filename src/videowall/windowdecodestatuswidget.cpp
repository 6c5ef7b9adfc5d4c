/*
 * Shows a decoder status record in a fixed grid of read-only fields. The constructor builds one
 * row per kRows entry, and initForm then sets texts, button styles and the hidden row;
 * setDecodeStatus fills the rows later, addressing them by RowIndex. The decode and connect texts
 * are translated values, so m_decoded is remembered to write them again after a change of
 * language. The three button slots all end in finish, which emits sig_winClosed before it closes
 * the dialog.
 */
#include "videowall/windowdecodestatuswidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "videowall/videowallparts.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/videowallrecords.h"
#include "message/videowallmessages.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace videowall {

// Codes count from 1: code 1 gives names[0], "Private H.264", and code 8 gives names[7], "Standard
// H.265". The range check comes before the index, so 0, 9 or a negative code never reaches the
// array; its upper bound must grow with the list.
QString encodeTypeName(int code)
{
    static const char *const names[] = {"Private H.264", "Standard H.264", "MPEG4",  "ORIGSTREAM",
                                        "PICTURE",       "MJPEG",          "MJPEG2", "Standard H.265"};
    return code >= 1 && code <= 8 ? QString::fromLatin1(names[code - 1]) : QStringLiteral("Unknow");
}

// Counts from 1 as well: 4 gives "RTP", 0 and 5 give "Unknow".
QString packageFormatName(int code)
{
    static const char *const names[] = {"PRIVT", "TS", "PS", "RTP"};
    return code >= 1 && code <= 4 ? QString::fromLatin1(names[code - 1]) : QStringLiteral("Unknow");
}

} // namespace videowall

namespace {
// Rows of the grid, in order: the label's and the line edit's object names
// and the label's key.
struct RowSpec
{
    // The common end of both object names: "Fps" makes labelFps and lineEditFps.
    const char *name;
    // Row keeps this pointer for later translations, so it has to be a string that lives as long
    // as the dialog, as a literal does.
    const char *key;
};
// m_rows is filled in this order and indexed by RowIndex. A new row needs its place in both, or
// values land in the wrong field.
const RowSpec kRows[] = {
    {"WinId", "TK_WindowID"},
    {"ConnectStatus", "TK_ConnectStatus"},
    {"DecodeStatus", "TK_DecodeState"},
    {"ImageWidth", "TK_ImageWidth"},
    {"ImageHeight", "TK_ImageHeight"},
    {"Fps", "TK_FPS"},
    {"AudioFrameRate", "TK_AudioFrameRate"},
    {"StreamRate", "TK_StreamRate"},
    {"EncodeType", "TK_EncodeType"},
    {"PackageFormat", "TK_PackageFormat"},
    {"DecodedVideoFrame", "TK_DecodedVideoFrame"},
};
enum RowIndex { WinId, Connect, Decode, Width, Height, Fps, Audio, StreamRate, Encode, Package, Frames };
} // namespace

WindowDecodeStatusWidget::WindowDecodeStatusWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("WindowDecodeStatusWidget"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(420, 430);
    auto *outer = new QVBoxLayout(this);
    // Only the left margin changes; the other three are read back and set again, as
    // setContentsMargins takes all four.
    outer->setContentsMargins(9, outer->contentsMargins().top(), outer->contentsMargins().right(),
                              outer->contentsMargins().bottom());
    outer->addLayout(videowall::titleRow(this, false, &m_title));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    int r = 0;
    for (const RowSpec &spec : kRows) {
        // Label and edit are children of the dialog, which deletes them; Row only points to them.
        Row row{new QLabel(this), new QLineEdit(this), spec.key};
        row.label->setObjectName(QStringLiteral("label") + QLatin1String(spec.name));
        row.edit->setObjectName(QStringLiteral("lineEdit") + QLatin1String(spec.name));
        row.edit->setReadOnly(true);
        grid->addWidget(row.label, r, 0);
        grid->addWidget(row.edit, r, 1);
        ++r;
        m_rows.push_back(row);
    }
    outer->addLayout(grid);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    // The stretch gives spare height to the line, so the grid stays together at the top.
    outer->addWidget(line, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->setContentsMargins(240, 0, 0, 0);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    // Connects the on_..._clicked slots by object name. It has to come after the buttons exist and
    // are named, or their clicks would reach nothing.
    QMetaObject::connectSlotsByName(this);
    // Needs m_title, both buttons and all the rows, so it comes last.
    initForm();
}

void WindowDecodeStatusWidget::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    // The decoders give no stream rate.
    m_rows[StreamRate].label->hide();
    m_rows[StreamRate].edit->hide();
}

void WindowDecodeStatusWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_WindowDecodeStatus"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    for (const Row &row : m_rows)
        row.label->setText(AppLanguageTr::translate(row.key));
    // An empty decode field means that no status was shown yet; both fields then stay empty
    // instead of claiming "not decoded".
    if (!m_rows[Decode].edit->text().isEmpty()) {
        m_rows[Decode].edit->setText(AppLanguageTr::translate(m_decoded ? "TK_Decoded" : "TK_NotDecoded"));
        m_rows[Connect].edit->setText(AppLanguageTr::translate(m_decoded ? "TK_Connected" : "TK_NotConnected"));
    }
}

void WindowDecodeStatusWidget::setWindowId(const QString &text)
{
    m_rows[WinId].edit->setText(text);
}

void WindowDecodeStatusWidget::setDecodeStatus(const TelvarGetDecoderWindowDecodeStatusInfoResponseMessage &answer)
{
    if (answer.get_statuses().empty())
        return;
    const VideoWallDecodeStatus s = VideoWallDecodeStatus::fromBytes(answer.get_statuses().front());
    // One state feeds two rows: 1 shows decoded and connected, any other value shows not decoded
    // and not connected.
    m_decoded = s.state == 1;
    m_rows[Decode].edit->setText(AppLanguageTr::translate(m_decoded ? "TK_Decoded" : "TK_NotDecoded"));
    m_rows[Connect].edit->setText(AppLanguageTr::translate(m_decoded ? "TK_Connected" : "TK_NotConnected"));
    m_rows[Width].edit->setText(QString::number(s.width));
    m_rows[Height].edit->setText(QString::number(s.height));
    m_rows[Fps].edit->setText(QString::number(s.videoFrameRate));
    m_rows[Audio].edit->setText(QString::number(s.audioFrameRate));
    m_rows[Encode].edit->setText(videowall::encodeTypeName(s.encodeType));
    m_rows[Package].edit->setText(videowall::packageFormatName(s.packageFormat));
    m_rows[Frames].edit->setText(QString::number(s.decodedFrames));
}

void WindowDecodeStatusWidget::finish()
{
    // A directly connected receiver runs before close(), so it must not delete the dialog there;
    // deleteLater() is fine.
    emit sig_winClosed();
    close();
}

void WindowDecodeStatusWidget::on_pushButtonOk_clicked()
{
    finish();
}

void WindowDecodeStatusWidget::on_pushButtonCancel_clicked()
{
    finish();
}

void WindowDecodeStatusWidget::on_pushButtonClose_clicked()
{
    finish();
}
