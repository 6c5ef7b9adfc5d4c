#pragma once

// The analysis rule types' forms: each a thin FormIntelligentWidget that
// sets its look (the rows it shows, its time's label) before the first load.

#include "devconfig/analysis/formintelligentwidget.h"

// Intrusion and cordon.
class FormInvadeWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    using FormIntelligentWidget::FormIntelligentWidget;
    void initForm() override;
};

class FormMultiTripWireWidget : public FormInvadeWidget
{
    Q_OBJECT
public:
    using FormInvadeWidget::FormInvadeWidget;
    void initForm() override;
};

// Wandering.
class FormLotierWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    using FormIntelligentWidget::FormIntelligentWidget;
    void initForm() override;
    void retranslateUi() override;
};

// People lingering.
class FormMultiLoiterWidget : public FormLotierWidget
{
    Q_OBJECT
public:
    using FormLotierWidget::FormLotierWidget;
    void initForm() override;
};

// Left object.
class FormLegacyWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    using FormIntelligentWidget::FormIntelligentWidget;
    void initForm() override;
    void retranslateUi() override;
};

class FormRemovalWidget : public FormLegacyWidget
{
    Q_OBJECT
public:
    using FormLegacyWidget::FormLegacyWidget;
    void initForm() override;
    void retranslateUi() override;
};

// Signal abnormality: the "in use" box alone. It runs the common set-up as
// well, so that its buttons and switches work when the ability brings its
// control row back.
class FormSignalAbnormalityWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    using FormIntelligentWidget::FormIntelligentWidget;
    void initForm() override;
};

class FormHumanCNTParamWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    using FormIntelligentWidget::FormIntelligentWidget;
    void initForm() override;
};
