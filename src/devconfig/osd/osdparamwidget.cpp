#include "devconfig/osd/osdparamwidget.h"
#include "devconfig/osd/osdcontrols.h"
#include "devconfig/osd/facepanelosdpanel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/osd/osdmovewidget.h"
#include "devconfig/osd/osdpictureframe.h"

#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

template<class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

using namespace osdcontrols;

OSDParamWidget::OSDParamWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OSDParamWidget"));
    resize(381, 649);
    auto *outer = new QVBoxLayout(this);
    auto *scroll = named(new QScrollArea(this), "scrollArea");
    scroll->setWidgetResizable(true);
    auto *contents = named(new QWidget(scroll), "scrollAreaWidgetContents");
    scroll->setWidget(contents);
    outer->addWidget(scroll);
    auto *column = new QVBoxLayout(contents);

    // Camera panel.
    m_camera = named(new QWidget(contents), "widget_2");
    auto *camera = new QVBoxLayout(m_camera);
    m_rowsHost = named(new QWidget(m_camera), "widget");
    auto *rowsBox = new QVBoxLayout(m_rowsHost);
    rowsBox->setContentsMargins(0, 0, 0, 0);
    m_rows = new QGridLayout;
    m_rows->setContentsMargins(20, 0, 0, 0);
    m_time = named(new QCheckBox(m_rowsHost), "Time");
    m_name = named(new QCheckBox(m_rowsHost), "Name");
    m_custom = named(new QCheckBox(m_rowsHost), "Custom");
    m_baseline = named(new QLineEdit(m_rowsHost), "BaselineEdit");
    m_add = named(plusMinus(m_rowsHost, true), "AddButton");
    m_rows->addWidget(m_time, 0, 0);
    m_rows->addWidget(m_name, 1, 0);
    m_rows->addWidget(m_custom, 2, 0);
    m_rows->addWidget(m_baseline, 2, 1);
    m_rows->addWidget(m_add, 2, 2);
    rowsBox->addLayout(m_rows);
    camera->addWidget(m_rowsHost);
    auto *line = named(new QFrame(m_camera), "line_4");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    AppStyleHelper::updateWidgetStyle(line, 14);
    camera->addWidget(line);
    auto *format = new QGridLayout;
    format->setContentsMargins(20, 0, 0, 0);
    format->setVerticalSpacing(8);
    m_timeFormatText = named(new QLabel(m_camera), "TimeFormatText");
    m_timeFormat = named(new QComboBox(m_camera), "TimeFormat");
    m_charactersText = named(new QLabel(m_camera), "CharactersText");
    m_font = named(new QComboBox(m_camera), "CharactersFont");
    m_alpha = named(new QComboBox(m_camera), "FontTransparent");
    m_color = named(new QComboBox(m_camera), "FontColor");
    format->addWidget(m_timeFormatText, 1, 0);
    format->addWidget(m_timeFormat, 1, 1, 1, 3);
    format->addWidget(m_charactersText, 2, 0);
    format->addWidget(m_font, 2, 1);
    format->addWidget(m_alpha, 2, 2);
    format->addWidget(m_color, 2, 3);
    camera->addLayout(format);
    m_bright = named(new QCheckBox(m_camera), "BrigthBackCharacters");
    auto *brightRow = new QHBoxLayout;
    brightRow->setContentsMargins(20, 0, 0, 0);
    brightRow->addWidget(m_bright);
    camera->addLayout(brightRow);
    column->addWidget(m_camera);

    m_panel = new FacePanelOsdPanel(contents);
    column->addWidget(m_panel);
    column->addStretch(1);
    // The labels follow the picture as the video widget and its frames change.
    m_picture = new OsdPictureFrame(this);
    connect(m_picture, &OsdPictureFrame::mayHaveMoved, this, &OSDParamWidget::followPicture);
    buildBindings();
    initForm();
}

// The camera's text format is read from its first item and written to every
// item; a setting the camera does not offer (its box disabled) keeps each
// item's own value.
void OSDParamWidget::buildBindings()
{
    QComboBox *timeFormat = m_timeFormat;
    QComboBox *alpha = m_alpha;
    m_format = new FieldBinding(this, {
            FieldRow("TimeFormat", "timeFormat", FieldKind::ComboIndex,
                     FieldMap(
                             [timeFormat](const QVariant &v) {
                                 return QVariant(v.toInt() - 1 < timeFormat->count() ? v.toInt() - 1 : -1);
                             },
                             [timeFormat](const QVariant &v) {
                                 return timeFormat->isEnabled() ? QVariant(v.toInt() + 1) : QVariant();
                             })),
            FieldRow("FontTransparent", "alpha", FieldKind::ComboIndex,
                     FieldMap(
                             [](const QVariant &v) {
                                 for (int i = 0; i < 4; ++i) {
                                     if (v.toInt() == kAlphas[i])
                                         return QVariant(i);
                                 }
                                 return QVariant();
                             },
                             [alpha](const QVariant &v) {
                                 const int a = v.toInt();
                                 if (!alpha->isEnabled())
                                     return QVariant();
                                 return QVariant(a >= 0 && a < 4 ? kAlphas[a] : 0);
                             })),
            FieldRow("BrigthBackCharacters", "brightBackCharacters", FieldKind::CheckBox),
    });
}

OSDParamWidget::~OSDParamWidget()
{
    delete m_dialog;
}

const QString &OSDParamWidget::facePanelPattern()
{
    return FacePanelOsdPanel::pattern();
}

void OSDParamWidget::initForm()
{
    m_labels.clear();
    m_checks.clear();
    m_queue.clear();
    retranslateUi();
    connect(m_add, &QPushButton::clicked, this, &OSDParamWidget::slot_addOsdItem);
    connect(m_custom, &QCheckBox::clicked, this, &OSDParamWidget::slot_customBase);
    connect(m_time, &QCheckBox::clicked, this, &OSDParamWidget::slot_time);
    connect(m_name, &QCheckBox::clicked, this, &OSDParamWidget::slot_name);
    connect(m_baseline, &QLineEdit::textChanged, this, &OSDParamWidget::slot_lineEditChanged);
    m_panel->hide();
}

void OSDParamWidget::retranslateUi()
{
    auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    m_time->setText(tr("TK_Time"));
    m_name->setText(tr("TK_DevName"));
    m_custom->setText(tr("TK_Custom"));
    for (QCheckBox *b : m_checks) {
        if (b != m_custom)
            b->setText(tr("TK_Custom"));
    }
    m_timeFormatText->setText(tr("TK_TimeFormat"));
    m_charactersText->setText(tr("TK_Characters"));
    m_bright->setText(tr("TK_BrigthBackCharacters"));
    m_panel->retranslateUi();
    for (int i = 0; i < m_color->count() && i < 8; ++i)
        m_color->setItemText(i, tr(kColors[i].key));
}

void OSDParamWidget::setVideoWidget(QWidget *video)
{
    m_picture->setVideoWidget(video);
}

int OSDParamWidget::boxFontSize(bool defaultSmall) const
{
    const int i = m_font->currentIndex();
    if (i >= 0 && i < 3)
        return kSizes[i];
    return defaultSmall ? 16 : 0;
}

// ---- ability ----

void OSDParamWidget::setOsdAbility(TelvarGetOSDAbilityResponseMessage ability)
{
    m_camera->show();
    m_panel->hide();
    m_ability = ability;
    applyOsdAbility();
}

void OSDParamWidget::applyOsdAbility()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_timeFormat, m_font, m_alpha, m_color, m_bright, m_timeFormatText,
                                                       m_charactersText})
        w->setEnabled(true);
    const auto &types = m_ability.get_timeFormatAbility().get_types();
    m_timeFormat->clear();
    for (const TelvarTimeFormatType &t : types)
        m_timeFormat->addItem(QString::fromStdString(t.get_name()));
    disconnect(m_font, nullptr, this, nullptr);
    m_font->clear();
    m_font->addItems({AppLanguageTr::translate("TK_Small"), AppLanguageTr::translate("TK_Mid"),
                      AppLanguageTr::translate("TK_Big")});
    connect(m_font, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &OSDParamWidget::slot_fontSizeChanged);
    const TelvarOSDFontAbility &font = m_ability.get_fontAbility();
    m_alpha->clear();
    for (const int a : font.get_alphas())
        m_alpha->addItem(transparencyText(a));
    m_color->clear();
    for (const ColorEntry &c : kColors)
        m_color->addItem(swatch(c), AppLanguageTr::translate(c.key));
    if (!types.empty() && types.front().get_value() == -2) {
        m_timeFormat->setEnabled(false);
        m_timeFormatText->setEnabled(false);
    }
    if (!font.get_sizes().empty() && font.get_sizes().front() == -2) {
        m_font->setEnabled(false);
        m_bright->setEnabled(false);
        m_charactersText->setEnabled(false);
    }
    if (!font.get_alphas().empty() && font.get_alphas().front() == -2)
        m_alpha->setEnabled(false);
    if (!font.get_colors().empty() && font.get_colors().front().get_red() == -2)
        m_color->setEnabled(false);
}

// ---- camera load and read-back ----

void OSDParamWidget::setOsdParam(const TelvarGetOSDResponseMessage *param)
{
    m_camera->show();
    m_panel->hide();
    std::vector<TelvarOSD> items;
    param->get(items);
    if (items.empty())
        return;
    m_stored = *param;
    clearOsdItems();
    m_picture->watchWindows();
    const QRect pic = m_picture->picture();
    const int limit = m_ability.get_maxOsdCount() - 2;
    for (const TelvarOSD &o : items) {
        OsdMoveWidget *l = nullptr;
        if (o.get_type() == 1 && o.get_enable()) {
            slot_name(true);
            m_name->setChecked(true);
            l = m_labels.value(3);
        } else if (o.get_type() == 4 && o.get_enable()) {
            slot_time(true);
            m_time->setChecked(true);
            l = m_labels.value(1);
        } else if (o.get_type() == 5 && (!m_name->isEnabled() || m_queue.size() < limit) && !o.get_plainText().empty()) {
            m_queue.append(o);
        }
        if (l) {
            l->setOsdFontSize(o.get_fontSize());
            l->move(OsdPictureFrame::place(o.get_x(), o.get_y(), pic));
        }
    }
    if (m_queue.isEmpty()) {
        registerFixedRow(2);
    } else {
        for (int i = 0; i < m_queue.size(); ++i) {
            const TelvarOSD &q = m_queue.at(i);
            const QString text = QString::fromStdString(q.get_plainText());
            if (i == 0) {
                registerFixedRow(q.get_index());
                m_baseline->blockSignals(true);
                m_baseline->setText(text);
                m_baseline->blockSignals(false);
            } else {
                addCustomRow(q.get_index(), text);
            }
            createCustomLabel(q.get_index(), text);
            if (q.get_enable()) {
                m_labels.value(q.get_index())->show();
                m_checks.value(q.get_index())->setChecked(true);
            }
        }
    }
    for (const TelvarOSD &q : m_queue) {
        if (OsdMoveWidget *l = m_labels.value(q.get_index())) {
            l->setOsdFontSize(q.get_fontSize());
            l->move(OsdPictureFrame::place(q.get_x(), q.get_y(), pic));
        }
    }
    m_placedFor = pic;
    const TelvarOSD &first = items.front();
    m_format->load(first);
    int color = 0;
    for (int i = 0; i < 8; ++i) {
        if (kColors[i].r == first.get_red() && kColors[i].g == first.get_green() && kColors[i].b == first.get_blue())
            color = i;
    }
    m_color->setCurrentIndex(color);
    int size = -1;
    for (const TelvarOSD &o : items) {
        if (o.get_index() == 1) {
            size = o.get_fontSize();
            break;
        }
    }
    if (size < 0 && !m_queue.isEmpty())
        size = m_queue.last().get_fontSize();
    for (int i = 0; i < 3; ++i) {
        if (size == kSizes[i])
            m_font->setCurrentIndex(i);
    }
    if (m_checks.size() >= limit)
        m_add->setEnabled(false);
}

void OSDParamWidget::getOsdParam(std::vector<TelvarOSD> *out)
{
    std::vector<TelvarOSD> list;
    m_stored.get(list);
    while (int(list.size()) < m_ability.get_maxOsdCount())
        list.emplace_back();
    const int n = int(list.size());
    const int colorIndex = m_color->currentIndex();
    const int size = m_font->currentIndex() == 1 ? 32 : m_font->currentIndex() == 2 ? 64 : 16;
    for (TelvarOSD &o : list) {
        o.set_enable(false);
        if (o.get_type() != 1 && o.get_type() != 4)
            o.setPlainText(std::string());
        o.set_red(colorIndex >= 0 && colorIndex < 8 ? kColors[colorIndex].r : 0);
        o.set_green(colorIndex >= 0 && colorIndex < 8 ? kColors[colorIndex].g : 0);
        o.set_blue(colorIndex >= 0 && colorIndex < 8 ? kColors[colorIndex].b : 0);
        o.set_fontSize(size);
        o.set_fontSize2(size);
        m_format->store(o);
        o.set_type(5);
    }
    const QRect pic = m_picture->picture();
    auto place = [&](TelvarOSD &o, int key) {
        if (OsdMoveWidget *l = m_labels.value(key)) {
            const QPoint p = OsdMoveWidget::toPercent(l->pos() - pic.topLeft(), pic.width(), pic.height());
            o.set_x(p.x());
            o.set_y(p.y());
        }
    };
    if (n >= 1) {
        TelvarOSD &o = list[0];
        o.set_enable(m_time->isChecked());
        o.set_type(4);
        o.setPlainText(std::string());
        place(o, 1);
    }
    if (n >= 3) {
        TelvarOSD &o = list[2];
        o.set_enable(m_name->isChecked());
        o.set_type(1);
        o.setPlainText(std::string());
        place(o, 3);
    }
    const int fixedKey = m_checks.key(m_custom, 0);
    if (fixedKey < 1)
        return;
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) {
        const int k = it.key();
        QCheckBox *box = it.value();
        if (box == m_time || box == m_name || k > n)
            continue;
        TelvarOSD &o = list[size_t(k - 1)];
        o.set_enable(box->isChecked());
        o.set_type(5);
        const QLineEdit *edit = box == m_custom ? m_baseline : m_edits.value(k);
        if (edit)
            o.setPlainText(edit->text().toStdString());
        place(o, k);
    }
    out->insert(out->end(), list.begin(), list.end());
    m_stored = TelvarGetOSDResponseMessage();
    for (const TelvarOSD &o : list)
        m_stored.add(o);
    m_placedFor = pic;
}

// ---- resizing ----

void OSDParamWidget::followPicture()
{
    if (m_camera->isHidden() || !m_placedFor.isValid())
        return;
    const QRect before = m_placedFor;
    const QRect now = m_picture->picture();
    if (before == now || now.isEmpty())
        return;
    for (OsdMoveWidget *l : m_labels) {
        const QPoint percent = OsdMoveWidget::toPercent(l->pos() - before.topLeft(), before.width(), before.height());
        l->move(OsdPictureFrame::place(percent.x(), percent.y(), now));
    }
    m_placedFor = now;
}

// ---- face panels ----

void OSDParamWidget::setFacePanelOsdParam(const TelvarGetOSDResponseMessage *param)
{
    clearOsdItems();
    m_camera->hide();
    m_panel->show();
    std::vector<TelvarOSD> items;
    param->get(items);
    m_panel->load(items);
}

void OSDParamWidget::getFacePanelOsdParam(std::vector<TelvarOSD> *out) const
{
    m_panel->store(out);
}
