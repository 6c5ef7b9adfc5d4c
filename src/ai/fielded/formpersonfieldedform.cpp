#include "ai/fielded/formpersonfielded.h"
#include "ai/fielded/formpersonfielded_p.h"

// The attribute search page's form, built in code, and its sliders.

void FormPersonFielded::buildForm()
{
    resize(1419, 780);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(3);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    const auto label = [this](const char *name, QWidget *parent) {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        // Device names and values come from the server: never markup.
        l->setTextFormat(Qt::PlainText);
        d->labels.insert(QLatin1String(name), l);
        return l;
    };

    // Left: time, tree, person kinds, filtered persons, conditions, buttons.
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_3"));
    left->setFixedWidth(280);
    auto *l = new QVBoxLayout(left);
    l->addWidget(label("labelTime", left));
    d->begin = new QDateTimeEdit(left);
    d->begin->setObjectName(QStringLiteral("dateTimeEditBegin"));
    d->end = new QDateTimeEdit(left);
    d->end->setObjectName(QStringLiteral("dateTimeEditEnd"));
    l->addWidget(d->begin);
    l->addWidget(d->end);
    l->addWidget(label("labelDeviceTree", left));
    d->tree = new ZNTreeView(left);
    d->tree->setObjectName(QStringLiteral("treeViewDevice"));
    l->addWidget(d->tree, 1);
    auto *kinds = new QHBoxLayout;
    kinds->setContentsMargins(18, 0, 0, 0);
    d->stranger = new QCheckBox(left);
    d->stranger->setObjectName(QStringLiteral("checkBoxStranger"));
    d->registrar = new QCheckBox(left);
    d->registrar->setObjectName(QStringLiteral("checkBoxRegistrar"));
    kinds->addWidget(d->stranger);
    kinds->addWidget(d->registrar);
    l->addLayout(kinds);
    d->filtered = new QGroupBox(left);
    d->filtered->setObjectName(QStringLiteral("groupBoxFilteredPerson"));
    d->filtered->setFixedHeight(110);
    d->filtered->setCheckable(true);
    auto *grid = new QGridLayout(d->filtered);
    grid->setHorizontalSpacing(13);
    d->filterQuality = new QCheckBox(d->filtered);
    d->filterQuality->setObjectName(QStringLiteral("checkBoxFilterQuailty"));
    d->filterSize = new QCheckBox(d->filtered);
    d->filterSize->setObjectName(QStringLiteral("checkBoxFilterSize"));
    d->filterTemp = new QCheckBox(d->filtered);
    d->filterTemp->setObjectName(QStringLiteral("checkBoxFilterTemp"));
    grid->addWidget(d->filterQuality, 0, 0);
    grid->addWidget(d->filterSize, 0, 1);
    grid->addWidget(d->filterTemp, 1, 0);
    l->addWidget(d->filtered);
    auto *more = new QHBoxLayout;
    more->addWidget(label("labelMoreCondition", left));
    d->moreCondition = new QPushButton(left);
    d->moreCondition->setObjectName(QStringLiteral("pushButtonMoreCondition"));
    d->moreCondition->setCheckable(true);
    d->moreCondition->setIcon(QIcon(QStringLiteral(":/images/home/charts/ai/show_16.png")));
    more->addWidget(d->moreCondition);
    more->addStretch();
    l->addLayout(more);
    d->scrollArea = new QScrollArea(left);
    d->scrollArea->setObjectName(QStringLiteral("scrollArea"));
    d->scrollArea->setFrameShape(QFrame::NoFrame);
    d->scrollArea->setWidgetResizable(true);
    d->scrollContents = new QWidget;
    d->scrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *conditions = new QVBoxLayout(d->scrollContents);
    {
        auto *block = new QVBoxLayout;
        block->setContentsMargins(9, 9, 9, 9);
        block->setSpacing(15);
        d->mask = new QCheckBox(d->scrollContents);
        d->mask->setObjectName(QStringLiteral("checkBoxMask"));
        block->addWidget(d->mask);
        // One under the other: the texts are longer than a third of the column.
        auto *radios = new QVBoxLayout;
        d->wearMask = new QRadioButton(d->scrollContents);
        d->wearMask->setObjectName(QStringLiteral("radioButtonWearMask"));
        d->notWearMask = new QRadioButton(d->scrollContents);
        d->notWearMask->setObjectName(QStringLiteral("radioButtonNotWearMask"));
        d->undetected = new QRadioButton(d->scrollContents);
        d->undetected->setObjectName(QStringLiteral("radioButtonUndetected"));
        d->wearMask->setChecked(true);
        radios->addWidget(d->wearMask);
        radios->addWidget(d->notWearMask);
        radios->addWidget(d->undetected);
        block->addLayout(radios);
        conditions->addLayout(block);
    }
    for (int i = 0; i < FieldedSliderCount; ++i) {
        conditions->addWidget(fielded::fieldedLine(d->scrollContents, false));
        const FieldedSlider s = fieldedSlider(i, false);
        auto *block = new QVBoxLayout;
        block->setContentsMargins(9, 9, 9, 9);
        block->setSpacing(15);
        d->checks[i] = new QCheckBox(d->scrollContents);
        d->checks[i]->setObjectName(QStringLiteral("checkBox") + QLatin1String(s.name));
        d->sliders[i] = new QxtSpanSlider(Qt::Horizontal, d->scrollContents);
        d->sliders[i]->setObjectName(QStringLiteral("horizontalSlider") + QLatin1String(s.name));
        d->sliders[i]->setFixedHeight(22);
        block->addWidget(d->checks[i]);
        block->addWidget(d->sliders[i]);
        // Room for the value tip above and the range labels below.
        block->addSpacing(14);
        conditions->addLayout(block);
    }
    d->scrollArea->setWidget(d->scrollContents);
    l->addWidget(d->scrollArea, 2);
    auto *buttons = new QHBoxLayout;
    d->reset = new QPushButton(left);
    d->reset->setObjectName(QStringLiteral("pushButtonReset"));
    d->reset->setMinimumSize(80, 30);
    d->query = new QPushButton(left);
    d->query->setObjectName(QStringLiteral("pushButtonQuery"));
    d->query->setMinimumSize(80, 30);
    buttons->addWidget(d->reset);
    buttons->addWidget(d->query);
    l->addLayout(buttons);
    row->addWidget(left);
    row->addWidget(fielded::fieldedLine(this, true));

    // Middle: the result header, the cards or the prompt, the paging bar.
    auto *middle = new QWidget(this);
    auto *m = new QVBoxLayout(middle);
    auto *head = new QHBoxLayout;
    head->addWidget(label("labelResult", middle));
    head->addWidget(label("labelSearchResult", middle));
    head->addStretch();
    d->exportButton = new QPushButton(middle);
    d->exportButton->setObjectName(QStringLiteral("pushButtonExport"));
    // Greyed by the style while disabled.
    d->exportButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    head->addWidget(d->exportButton);
    m->addLayout(head);
    m->addWidget(fielded::fieldedLine(middle, false));
    d->stack = new QStackedWidget(middle);
    d->stack->setObjectName(QStringLiteral("stackedWidgetTable"));
    // A page of cards is taller than the area: it scrolls, the paging bar stays.
    d->flowScroll = new QScrollArea(d->stack);
    d->flowScroll->setFrameShape(QFrame::NoFrame);
    d->flowScroll->setWidgetResizable(true);
    d->flowScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->flow = new ZNFlowView(d->flowScroll, QMargins(60, 30, 60, 10), -1, 20, 20);
    d->flow->setObjectName(QStringLiteral("stackedLayoutWidget"));
    d->flowScroll->setWidget(d->flow);
    d->tipWidget = new PromptWidget(d->stack);
    d->tipWidget->setObjectName(QStringLiteral("tipWidget"));
    d->stack->addWidget(d->flowScroll);
    d->stack->addWidget(d->tipWidget);
    m->addWidget(d->stack, 1);
    d->pageTool = new ZNPageToolView(middle);
    d->pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    d->pageTool->setMinimumHeight(15);
    m->addWidget(d->pageTool);
    row->addWidget(middle, 1);
    row->addWidget(fielded::fieldedLine(this, true));

    // Right: the detail panel.
    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_2"));
    right->setFixedWidth(280);
    right->setStyleSheet(QStringLiteral("FormPersonFielded QWidget#widget_2{background: transparent;}"));
    auto *r = new QVBoxLayout(right);
    r->addWidget(label("labelDetailInfo", right));
    r->addWidget(fielded::fieldedLine(right, false));
    d->bigPixmap = label("labelBigPixmap", right);
    d->bigPixmap->setMinimumHeight(180);
    d->bigPixmap->setFixedHeight(230);
    d->bigPixmap->setAlignment(Qt::AlignCenter);
    r->addWidget(d->bigPixmap);
    static const char *const rows[][2] = {
        {"labelSnapTime", "labelSnapTimeContext"}, {"labelDevice", "labelDeviceIP"},
        {"labelPersonId", "labelPersonIdValue"}, {"labelSimilarity", "labelSimilarityValue"},
        {"labelTemperature", "labelTemperatureValue"}, {"labelMassFraction", "labelMassFractionValue"},
        {"labelConfidence", "labelConfidenceValue"}, {"labelPixmapSize", "labelSizeValue"},
        {"labelIPD", "labelIPDValue"}, {"labelDriftAngle", "labelDriftAngleValue"},
        {"labelElevation", "labelElevationValue"}, {"labelRollAngle", "labelRollAngleValue"},
        {"labelFacemask", "labelFacemaskValue"}, {"labelFilterReason", "labelFilterReasonValue"}};
    for (const auto &pair : rows) {
        auto *h = new QHBoxLayout;
        h->addWidget(label(pair[0], right));
        h->addStretch();
        h->addWidget(label(pair[1], right));
        r->addLayout(h);
    }
    r->addStretch();
    row->addWidget(right);
}

void FormPersonFielded::initSliders(bool spansOnly)
{
    d->fahrenheit = fielded::fieldedFahrenheit();
    for (int i = 0; i < FieldedSliderCount; ++i) {
        const FieldedSlider s = fieldedSlider(i, d->fahrenheit);
        QxtSpanSlider *slider = d->sliders[i];
        slider->setRange(s.minimum, s.maximum);
        slider->setSpan(s.low, s.high);
        if (spansOnly)
            continue;
        if (s.scale != 1.0)
            slider->setDisplayScale(s.scale, s.precision);
        slider->setValueTipVisible(true);
        slider->setMinMaxLabelsVisible(true, 0, 245, 25);
    }
}
