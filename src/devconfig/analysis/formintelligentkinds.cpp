/*
 * Gives each rule type's form its look by hiding or showing rows around the common set-up of
 * FormIntelligentWidget. The order matters: the common part hides the rows that depend on a switch
 * and calls the virtual retranslateUi, so a row it hides, or one a parent class hides, has to be
 * shown after that call.
 */
#include "devconfig/analysis/formintelligentkinds.h"

#include "clientlib/i18n/applanguagetr.h"

void FormInvadeWidget::initForm()
{
    setLimitPeoplesVisible(false);
    setTimeVisible(false);
    setPathJudgmentVisible(false);
    setCrossingTimeVisible(false);
    setHumanCNTParamVisible(false);
    FormIntelligentWidget::initForm();
}

void FormMultiTripWireWidget::initForm()
{
    FormInvadeWidget::initForm();
    // Shown after the parent's set-up, which hides this row.
    setCrossingTimeVisible(true);
    setHumanCNTParamVisible(false);
}

void FormLotierWidget::initForm()
{
    setLimitPeoplesVisible(false);
    setCrossingTimeVisible(false);
    setTimeLabelText(AppLanguageTr::translate("TK_WanderingTime"));
    setHumanCNTParamVisible(false);
    FormIntelligentWidget::initForm();
}

void FormLotierWidget::retranslateUi()
{
    // The common texts leave out the time label, so the form sets it again on a language change.
    setTimeLabelText(AppLanguageTr::translate("TK_WanderingTime"));
    FormIntelligentWidget::retranslateUi();
}

void FormMultiLoiterWidget::initForm()
{
    setLimitTypeVisible(false);
    setPathJudgmentVisible(false);
    setUploadInfoVisible(false);
    FormLotierWidget::initForm();
    // The parent's initForm has just hidden this row; shown any earlier, it would be gone again.
    setLimitPeoplesVisible(true);
    setHumanCNTParamVisible(false);
}

void FormLegacyWidget::initForm()
{
    setLimitTypeVisible(false);
    setLimitSizeVisible(false);
    setLimitPeoplesVisible(false);
    setPathJudgmentVisible(false);
    setCrossingTimeVisible(false);
    setTimeLabelText(AppLanguageTr::translate("TK_LegacyTime"));
    FormIntelligentWidget::initForm();
    // The common set-up hides both size rows, so they are shown after it, here without the switch
    // row that otherwise governs them.
    setSizeRangeVisible(true);
    setHumanCNTParamVisible(false);
}

void FormLegacyWidget::retranslateUi()
{
    setTimeLabelText(AppLanguageTr::translate("TK_LegacyTime"));
    FormIntelligentWidget::retranslateUi();
}

void FormRemovalWidget::initForm()
{
    setHumanCNTParamVisible(false);
    FormLegacyWidget::initForm();
    setTimeLabelText(AppLanguageTr::translate("TK_RemoveTime"));
}

void FormRemovalWidget::retranslateUi()
{
    setTimeLabelText(AppLanguageTr::translate("TK_RemoveTime"));
    // Goes straight to the common texts and passes over FormLegacyWidget's version, which would
    // put the left-object label back.
    FormIntelligentWidget::retranslateUi();
}

void FormSignalAbnormalityWidget::initForm()
{
    // The common set-up first, so the buttons, switches and validators work
    // when a load brings the control row back; then this form's look.
    FormIntelligentWidget::initForm();
    setLimitControlsVisible(false);
    setCtrlVisible(false);
    setRegionControlsVisible(false);
    setHumanCNTParamVisible(false);
}

void FormHumanCNTParamWidget::initForm()
{
    retranslateUi();
    setLimitControlsVisible(false);
    setRegionControlsVisible(true);
    FormIntelligentWidget::initForm();
}
