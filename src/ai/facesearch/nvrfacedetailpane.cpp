#include "ai/facesearch/nvrfacedetailpane.h"

#include "ai/facesearch/facesearchform.h"
#include "ai/facesearch/nvrfacehitmodel.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "common/named.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace nvrfacedetail {

// Caption and value object names of the pane's rows, in order, with the
// caption's text.
const char *const kRows[][3] = {
        {"pictimeLabel", "pictimeinfoLabel", "TK_SnapTime"},
        {"picdeviceLabel", "deviceinfoLabel", "TK_Device"},
        {"labelPersonName", "labelPersonNameInfo", "TK_PersonName"},
        {"labelFaceLib", "labelFaceLibInfo", "TK_FaceLib"},
        {"labelTemp", "labelTempInfo", "TK_TheTemperature"},
        {"labelWearMask", "labelWearMaskValue", "TK_IsWearMask"},
};

constexpr int kSpacing = 10;

} // namespace nvrfacedetail

NvrFaceDetailPane::NvrFaceDetailPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("widget_detail"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(nvrfacedetail::kSpacing);
    m_title = named(new QLabel(this), "detailslabel");
    QFont bold = m_title->font();
    bold.setPointSize(12);
    bold.setWeight(75);
    m_title->setFont(bold);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(m_title);
    column->addWidget(faceSearchLine(this, "line_5", false));
    m_picWidget = named(new QWidget(this), "picWidget");
    m_picWidget->setMinimumHeight(153);
    auto *picLayout = new QHBoxLayout(m_picWidget);
    picLayout->setContentsMargins(0, 0, 0, 0);
    m_bigPic = named(new QLabel(m_picWidget), "BigPiclabel");
    m_bigPic->setAlignment(Qt::AlignCenter);
    m_bigPic->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    picLayout->addWidget(m_bigPic);
    column->addWidget(m_picWidget);
    for (const auto &r : nvrfacedetail::kRows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        auto *caption = named(new QLabel(this), r[0]);
        caption->setMinimumHeight(15);
        auto *value = named(new QLabel(this), r[1]);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextFormat(Qt::PlainText);
        line->addWidget(caption);
        line->addWidget(value, 1);
        column->addLayout(line);
        m_rows.insert(QLatin1String(r[0]), caption);
        m_rows.insert(QLatin1String(r[1]), value);
    }
    m_addToLib = named(new QPushButton(this), "addtoLibPushButton");
    m_imageSearch = named(new QPushButton(this), "imageSearchPushButton");
    for (QPushButton *b : {m_addToLib, m_imageSearch}) {
        b->setFixedSize(200, 28);
        b->setFocusPolicy(Qt::NoFocus);
        column->addWidget(b, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

void NvrFaceDetailPane::applyStyles()
{
    for (QPushButton *b : {m_addToLib, m_imageSearch})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(m_title, 8);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line_5")), 14);
}

void NvrFaceDetailPane::retranslate()
{
    m_title->setText(AppLanguageTr::translate("TK_DetailInfo"));
    for (const auto &r : nvrfacedetail::kRows)
        m_rows.value(QLatin1String(r[0]))->setText(AppLanguageTr::translate(r[2]));
    m_addToLib->setText(AppLanguageTr::translate("TK_AddToLibBtn"));
    m_imageSearch->setText(AppLanguageTr::translate("TK_SearchbyImage"));
}

void NvrFaceDetailPane::setPaneWidth(int width)
{
    setFixedWidth(width);
    m_picWidget->setFixedHeight((width - 12) * 9 / 16);
}

void NvrFaceDetailPane::showPicture(const QString &path)
{
    QImage image;
    if (!path.isEmpty() && ImageFile::tryLoad(path, image))
        m_bigPic->setPixmap(QPixmap::fromImage(image).scaled(m_bigPic->size(), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation));
    else
        m_bigPic->clear();
}

void NvrFaceDetailPane::clearPicture()
{
    m_bigPic->clear();
}

void NvrFaceDetailPane::showHit(const NvrFaceHit &hit, const QString &time, const QString &camera)
{
    m_rows.value(QStringLiteral("pictimeinfoLabel"))->setText(time);
    m_rows.value(QStringLiteral("deviceinfoLabel"))->setText(camera);
    const bool feature = hit.kind == NvrFaceHitModel::Feature;
    // A picture-search record names no person, library, temperature or
    // mask: its rows are cleared, not left from an earlier card.
    m_rows.value(QStringLiteral("labelPersonName"))->setVisible(feature);
    m_rows.value(QStringLiteral("labelPersonNameInfo"))->setVisible(feature);
    m_rows.value(QStringLiteral("labelPersonNameInfo"))->setText(feature ? hit.person : QString());
    m_rows.value(QStringLiteral("labelFaceLibInfo"))->setText(feature ? hit.library : QString());
    m_rows.value(QStringLiteral("labelTempInfo"))
            ->setText(feature && hit.temperature > 0 ? QStringLiteral("%1").arg(hit.temperature) : QString());
    m_rows.value(QStringLiteral("labelWearMask"))->setVisible(feature);
    QLabel *mask = m_rows.value(QStringLiteral("labelWearMaskValue"));
    mask->setVisible(feature);
    if (feature)
        mask->setText(AppLanguageTr::translate(hit.mask == 1   ? "TK_WearMask"
                                               : hit.mask == 2 ? "TK_MaskUncovered"
                                                               : "TK_MaskUndetected"));
}
